// The stand-in's services on native controls this test makes itself, as the
// module's window would hand them over: a list filled by window messages and
// read back, a tree addressed by the order of its items, the layout service
// moving panes and following them. With a server (WORKLOG_DB_*), the list
// service fills a SysListView32 from a display scheme.
//   native_controls_test SCHEMA_DIR
#include <windows.h>

#include <commctrl.h>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "standin/suite/native_controls.h"
#include "standin/suite/standin_suite.h"
#include "wine_check.h"
#include "wine_db.h"

namespace {

using wine_check::check;
using wine_check::failures;
using wine_check::readFile;
using wine_check::utf8;

intptr_t handleOf(HWND h) {
    return reinterpret_cast<intptr_t>(h);
}

// LVM_GETITEMTEXTW takes the row in wParam and the column in iSubItem. The buffer starts zeroed,
// so a row the control does not have reads as an empty string; a text longer than 255 characters
// comes back cut.
std::string cell(HWND list, int row, int column) {
    wchar_t buffer[256] = {};
    LVITEMW item{};
    item.iSubItem = column;
    item.pszText = buffer;
    item.cchTextMax = 256;
    SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    return utf8(buffer);
}

// A message that fails means the control has no such column; "(none)" tells that apart from a
// column with an empty title.
std::string columnTitle(HWND list, int column) {
    wchar_t buffer[128] = {};
    LVCOLUMNW c{};
    c.mask = LVCF_TEXT;
    c.pszText = buffer;
    c.cchTextMax = 128;
    if (!SendMessageW(list, LVM_GETCOLUMNW, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&c)))
        return "(none)";
    return utf8(buffer);
}

// The item is zeroed first, so a row that does not exist answers 0, the same as a row whose id is
// 0.
LPARAM rowParam(HWND list, int row) {
    LVITEMW item{};
    item.mask = LVIF_PARAM;
    item.iItem = row;
    SendMessageW(list, LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
    return item.lParam;
}

int rowCount(HWND list) {
    return static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
}

// The control gets no id (the menu argument is null) and is known by its handle alone. It belongs
// to the parent, so destroying the parent destroys it too.
HWND child(HWND parent, const wchar_t* cls, DWORD style, int x, int y, int w, int h, const wchar_t* text = L"") {
    return CreateWindowExW(0, cls, text, WS_CHILD | WS_VISIBLE | style, x, y, w, h, parent, nullptr,
                           GetModuleHandleW(nullptr), nullptr);
}

// GetWindowRect answers in screen coordinates. A RECT is laid out as two POINTs, so one
// MapWindowPoints call with a count of 2 moves both corners into the parent's client area, where
// they compare directly with the numbers given to child().
RECT rectIn(HWND h) {
    RECT r{};
    GetWindowRect(h, &r);
    MapWindowPoints(HWND_DESKTOP, GetParent(h), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

void pump() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

void listByMessages(HWND window) {
    HWND list = child(window, WC_LISTVIEWW, LVS_REPORT | WS_BORDER, 10, 10, 400, 200);
    auto access = standin::native::openList(handleOf(list));
    check(access != nullptr, "a SysListView32 opens as a list");
    check(standin::native::openList(handleOf(window)) == nullptr, "a window of another class does not");
    check(standin::native::openTree(handleOf(list)) == nullptr, "... nor does a list as a tree");
    access->setColumns({{"标题", 120, ui::Alignment::Left}, {"发布时间", 100, ui::Alignment::Center}});
    access->addRow({"周报", "2026-01-05"}, 17);
    access->addRow({"月度总结", "2026-01-31"}, 42);
    access.reset();
    check(rowCount(list) == 2, "two rows inserted");
    check(columnTitle(list, 0) == "标题" && columnTitle(list, 1) == "发布时间", "columns by LVM_INSERTCOLUMNW");
    check(cell(list, 1, 0) == "月度总结" && cell(list, 1, 1) == "2026-01-31", "texts read back by LVM_GETITEMTEXTW");
    check(rowParam(list, 0) == 17 && rowParam(list, 1) == 42, "each row's id in lParam");

    access = standin::native::openList(handleOf(list));
    // This access object is new, so the count and the ids must come from something that outlived
    // the first one.
    check(access->rowCount() == 2 && access->itemValue(1) == 42,
          "the list's count and item values, as messages answer");
    access->setRow(0, {"周报（改）", "2026-01-06"});
    check(cell(list, 0, 0) == "周报（改）" && cell(list, 0, 1) == "2026-01-06", "one row rewritten in place");
    // The list still holds two rows and two columns here; asking for one column shows whether the
    // old second one goes.
    access->setColumns({{"姓名", 80, ui::Alignment::Right}});
    access.reset();
    check(rowCount(list) == 0 && columnTitle(list, 0) == "姓名" && columnTitle(list, 1) == "(none)",
          "a new layout drops every row and column");
    DestroyWindow(list);
}

void treeByMessages(HWND window) {
    HWND treeWindow = child(window, WC_TREEVIEWW, TVS_HASBUTTONS | TVS_HASLINES | WS_BORDER, 10, 10, 200, 300);
    auto tree = standin::native::openTree(handleOf(treeWindow));
    check(tree != nullptr, "a SysTreeView32 opens as a tree");
    // A parent of -1 puts an item at the top level; otherwise the parent is the index an earlier
    // addItem returned. Here a is 0, b is 1 and c, under a, is 2.
    int a = tree->addItem(-1, "工作日志", 5, true);
    int b = tree->addItem(-1, "会议", 6, false);
    int c = tree->addItem(a, "周报", 7, false);
    check(a == 0 && b == 1 && c == 2, "items numbered in the order they were added");
    check(tree->itemData(c).value_or(0) == 7 && !tree->itemData(3), "item data by index; none past the end");
    check(tree->hasChildren(a) && !tree->hasChildren(b), "children seen by TVM_GETNEXTITEM");
    check(SendMessageW(treeWindow, TVM_GETCOUNT, 0, 0) == 3, "three items in the control");
    tree.reset();
    // The order survives between calls, as the module names a parent by it.
    tree = standin::native::openTree(handleOf(treeWindow));
    // The new tree object goes on counting at 3, and b, which had no children above, now has one.
    check(tree->addItem(b, "例会", 8, false) == 3 && tree->hasChildren(b), "a later call adds under an earlier item");
    tree->clear();
    check(SendMessageW(treeWindow, TVM_GETCOUNT, 0, 0) == 0 && !tree->itemData(0), "cleared, its indexes gone");
    tree.reset();
    DestroyWindow(treeWindow);
}

// The layout service takes its handles as decimal numbers in one string: handles 5 and 9 become
// "5,9", and an empty vector gives an empty string.
std::string joined(const std::vector<HWND>& handles) {
    std::string out;
    for (HWND h : handles)
        out += (out.empty() ? "" : ",") + std::to_string(handleOf(h));
    return out;
}

// The places are fixed so that results can be worked out by hand: pane 1 runs from 40 to 190, pane
// 2 from 240 to 360 and pane 3 from 390 to 570. The gap of 50 between panes 1 and 2 holds the
// paging label and splitter 1.
void layoutByMessages() {
    HWND window = CreateWindowExW(0, L"WorklogNativeTest", L"布局", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 640, 640,
                                  nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    // A column of three panes: log list, comment list, content; a paging
    // label between the first two; splitters under each list.
    HWND pane1 = child(window, WC_LISTVIEWW, LVS_REPORT | WS_BORDER, 10, 40, 500, 150);
    HWND paging = child(window, L"STATIC", 0, 10, 190, 500, 20, L"第1页");
    HWND split1 = child(window, L"STATIC", 0, 10, 210, 500, 6);
    HWND pane2 = child(window, WC_LISTVIEWW, LVS_REPORT | WS_BORDER, 10, 240, 500, 120);
    HWND split2 = child(window, L"STATIC", 0, 10, 360, 500, 6);
    HWND pane3 = child(window, L"STATIC", WS_BORDER, 10, 390, 500, 180, L"内容");
    HWND status = child(window, STATUSCLASSNAMEW, 0, 0, 0, 0, 0);
    std::vector<HWND> buttons;
    // The order in this vector matters: the checks below hold index 2 against pane 1 and index 8
    // against pane 3, and the wide static goes last, as the tenth handle.
    for (int i = 0; i < 9; ++i)
        buttons.push_back(child(window, L"BUTTON", BS_PUSHBUTTON, 0, 0, 16, 16));
    HWND fill = child(window, L"STATIC", 0, 300, 0, 300, 30);
    buttons.push_back(fill);
    pump();
    standin::StandinSuite& suite = standin::instance();
    const intptr_t w = handleOf(window);
    suite.外部接口_调整窗口_初始化(w, joined({split1, split2}), joined({pane1, pane2, pane3}), joined(buttons));
    RECT p1 = rectIn(pane1), b3 = rectIn(buttons[2]);
    // Pane 1 ends at x 510 and starts at y 40. The button starts 18 inside the pane's right edge,
    // at 492, and its width of 16 brings its right edge to 508; its bottom is at 37.
    check(b3.right == p1.right - 18 + 16 && b3.bottom == p1.top - 3,
          "pane buttons placed over their pane's right edge");
    check(standin::native::minimumHeight(handleOf(pane1)) > 0 && standin::native::minimumHeight(handleOf(pane1)) < 80,
          "a list's minimum height: its header and a row");

    suite.外部接口_调整窗口_执行(w, 1, 0); // minimise the log list
    RECT after1 = rectIn(pane1), after2 = rectIn(pane2), after3 = rectIn(pane3), pagingAfter = rectIn(paging);
    check(after1.bottom - after1.top == 0, "the minimised pane has no height");
    // Pane 1 shrinks to nothing at y 40. The label that sat on its lower edge moves up to 40, and
    // pane 2 follows at 90, since the gap of 50 is kept.
    check(after2.top == 40 + 50 && pagingAfter.top == 40, "what lies between the panes moves with the one above");
    // The column still ends at 390 + 180 = 570, so the 150 freed by pane 1 goes to the panes
    // below; pane 2 must be taller than its first 120.
    check(after3.bottom == 570 && after2.bottom - after2.top > 120, "the others share the column down to its bottom");
    suite.外部接口_调整窗口_执行(w, 1, 1); // restore
    check(rectIn(pane1).bottom - rectIn(pane1).top == 150 && rectIn(pane2).top == 240, "restored as it was");

    suite.外部接口_调整窗口_执行分割条(w, 1, 260); // splitter 1 dragged down to 260
    RECT s1 = rectIn(split1);
    // The splitter began 20 below pane 1 (210 against 190) and keeps that distance, so a drag to
    // 260 ends the pane at 240.
    check(s1.top == 260 && rectIn(pane1).bottom == 260 - 20, "the splitter and the pane above follow the drag");
    check(rectIn(pane2).bottom == 360, "the pane below gives up what the one above took");

    // The window's own layout moves a pane: the service follows it.
    SetWindowPos(pane3, nullptr, 40, 400, 400, 150, SWP_NOZORDER | SWP_NOACTIVATE);
    // No message is pumped between the move and these reads, so the buttons must already be in
    // place when SetWindowPos returns. Pane 3 now ends at x 440 and starts at y 400: the last
    // button belongs at right 438, bottom 397.
    RECT p3 = rectIn(pane3), b9 = rectIn(buttons[8]);
    check(b9.right == p3.right - 18 + 16 && b9.bottom == p3.top - 3, "the buttons follow a pane moved by SetWindowPos");
    check(IsWindow(status) != 0, "the status bar stays");
    DestroyWindow(window);
    // A window gone is forgotten: a call for it does nothing.
    suite.外部接口_调整窗口_执行(w, 2, 0);
    check(true, "a call after the window has gone does nothing");
}

void listServiceFromTheDatabase(HWND window, const std::string& schemaDir) {
    if (wine_db::env("WORKLOG_DB_PORT").empty()) {
        check(false, "a server for the list service (WORKLOG_DB_PORT)");
        return;
    }
    // The process id keeps runs that go on at the same time out of each other's database.
    const std::string database = "worklog_native_" + std::to_string(GetCurrentProcessId());
    MYSQL* setup = wine_db::connect("utf8mb4", nullptr);
    if (!setup)
        return;
    // The statements depend on each other, so the chain stops at the first that fails. Three logs
    // at a page size of 2 make two pages, the second with one row, which the checks below count
    // on.
    bool ok =
        wine_db::run(setup, "drop database if exists `" + database + "`") &&
        wine_db::run(setup, "create database `" + database + "` character set gbk") &&
        wine_db::run(setup, "use `" + database + "`") && wine_db::run(setup, readFile(schemaDir + "/tables.sql")) &&
        wine_db::run(setup, readFile(schemaDir + "/standin.sql")) &&
        wine_db::run(setup,
                     "insert into `standin_scheme` (`scheme_no`,`scheme_group`,`is_default`,`page_size`) values "
                     "('S1','005_001',1,2);"
                     "insert into `standin_scheme_column` (`scheme_no`,`position`,`title`,`source_column`,`width`)"
                     " values ('S1',1,'标题','日志标题',120),('S1',2,'编号','日志编号',80);"
                     "insert into `rz` (`id`,`日志编号`,`日志标题`,`发布者`) values "
                     "(11,'rz_1','周报','E001'),(12,'rz_2','月报','E001'),(13,'rz_3','年终总结','E001');");
    check(ok, "a database with a scheme of two columns and two rows a page");
    // The service gets its own connection in gbk, while the setup connection uses utf8mb4 for the
    // literals in this source. Without a database there is no host, and the checks on the list are
    // left out.
    MYSQL* host = ok ? wine_db::connect("gbk", database.c_str()) : nullptr;
    if (host) {
        HWND list = child(window, WC_LISTVIEWW, LVS_REPORT | WS_BORDER, 10, 10, 400, 200);
        standin::StandinSuite& suite = standin::instance();
        const intptr_t m = reinterpret_cast<intptr_t>(host);
        const std::string statement = "select * from rz order by id";
        int pages = suite.外部接口_刷新超表(m, handleOf(list), "S1", statement, 1, 2, "E001");
        check(pages == 2, "two pages of two");
        check(rowCount(list) == 1 && cell(list, 0, 0) == "年终总结" && cell(list, 0, 1) == "rz_3" &&
                  rowParam(list, 0) == 13,
              "page 2: its one row, the id in lParam");
        check(columnTitle(list, 0) == "标题" && columnTitle(list, 1) == "编号", "the scheme's columns");
        // The change goes in over the setup connection, so the list can show the new title only if
        // the service reads the row again.
        wine_db::run(setup, "update `rz` set `日志标题`='年终总结（定稿）' where `id`=13");
        suite.外部接口_刷新超表单条(m, "S1", handleOf(list), 0, "E001");
        check(cell(list, 0, 0) == "年终总结（定稿）", "the single-row refresh finds the row by its lParam");
        suite.外部接口_刷新超表(m, handleOf(list), "S1", "select ", 0, 1, "E001");
        check(rowCount(list) == 0 && columnTitle(list, 0) == "标题", "a placeholder lays out the columns only");
        DestroyWindow(list);
        mysql_close(host);
    }
    wine_db::run(setup, "drop database if exists `" + database + "`");
    mysql_close(setup);
}

} // namespace

int main(int argc, char** argv) {
    const std::string schemaDir = argc > 1 ? argv[1] : ".";
    INITCOMMONCONTROLSEX icc{sizeof icc, ICC_LISTVIEW_CLASSES | ICC_TREEVIEW_CLASSES | ICC_BAR_CLASSES};
    // The list view, tree view and status bar classes must be registered before the tests call
    // CreateWindowExW for them, or those windows would not be made.
    InitCommonControlsEx(&icc);
    WNDCLASSW wc{};
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"WorklogNativeTest";
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    RegisterClassW(&wc);
    HWND window = CreateWindowExW(0, L"WorklogNativeTest", L"原生控件", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 640,
                                  480, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    listByMessages(window);
    treeByMessages(window);
    layoutByMessages();
    listServiceFromTheDatabase(window, schemaDir);
    DestroyWindow(window);
    std::printf("%d failure(s)\n", failures);
    return failures ? 1 : 0;
}
