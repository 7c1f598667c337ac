// The Win32 binding of the UI models, under Wine: the native controls show
// the models, what another library writes into a control with messages (A
// and W forms) reaches its model, clicks and notifications raise the models'
// events, and the modal runner, the close filter, the keys and the message
// boxes behave as on Windows.
//   binding_test GROUP [SKIN_DIR] [SCREENSHOT_DIR]     GROUP: controls, modal, screenshot
#include <windows.h>

#include <commctrl.h>
#include <richedit.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>

#include "ui/controls.h"
#include "ui/document_view.h"
#include "ui/image_group.h"
#include "ui/report_list.h"
#include "ui/rich_text_edit.h"
#include "ui/services.h"
#include "ui/toolbar.h"
#include "ui/tree_view.h"
#include "ui/win32/win32_ui.h"
#include "ui/window.h"
#include "wine_check.h"

namespace {

using wine_check::check;
using wine_check::failures;

using ui::win32::utf8;
using ui::win32::wide;

// A control's handle is the number of its native window, so the tests can send messages to it
// directly.
HWND hwnd(const ui::Control& c) {
    return reinterpret_cast<HWND>(c.handle());
}

// Two passes: the first call only measures, the second fills a string of that size. The length is
// passed explicitly, so no terminating zero is counted, and empty text gives an empty string. Code
// page 936 is GBK.
std::string gbk(const std::string& text) {
    std::wstring w = wide(text);
    int n = WideCharToMultiByte(936, 0, w.data(), static_cast<int>(w.size()), nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(936, 0, w.data(), static_cast<int>(w.size()), out.data(), n, nullptr, nullptr);
    return out;
}

std::string className(HWND h) {
    wchar_t name[128] = {};
    GetClassNameW(h, name, 128);
    return utf8(name);
}

// For a window of this process the call asks the control itself by WM_GETTEXT, so the result is
// what the control holds, cut at 1023 characters.
std::string windowText(HWND h) {
    wchar_t text[1024] = {};
    GetWindowTextW(h, text, 1024);
    return utf8(text);
}

// Reads the cell from the native list, not from the model. The buffer starts zeroed, so a row that
// does not exist reads as empty text.
std::string listCell(HWND list, int row, int column) {
    wchar_t text[512] = {};
    LVITEMW it{};
    it.iSubItem = column;
    it.pszText = text;
    it.cchTextMax = 512;
    SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&it));
    return utf8(text);
}

// The row's lParam, where the binding keeps the model's item value; zero when there is no such
// row, as the structure starts zeroed.
LPARAM listValue(HWND list, int row) {
    LVITEMW it{};
    it.mask = LVIF_PARAM;
    it.iItem = row;
    SendMessageW(list, LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&it));
    return it.lParam;
}

// Inserts with a raw message, as another library would, going around the model. The result is the
// index the list really used, which may differ from `at`. The text is copied because the structure
// wants a writable pointer.
int insertRowW(HWND list, int at, const std::string& text, LPARAM value) {
    std::wstring w = wide(text);
    LVITEMW it{};
    it.mask = LVIF_TEXT | LVIF_PARAM;
    it.iItem = at;
    it.pszText = w.data();
    it.lParam = value;
    return static_cast<int>(SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&it)));
}

// The A form of the same insertion: the bytes are GBK, and the binding has to turn them into the
// model's UTF-8.
int insertRowA(HWND list, int at, const std::string& utf8Text, LPARAM value) {
    std::string a = gbk(utf8Text);
    LVITEMA it{};
    it.mask = LVIF_TEXT | LVIF_PARAM;
    it.iItem = at;
    it.pszText = a.data();
    it.lParam = value;
    return static_cast<int>(SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&it)));
}

void setCellA(HWND list, int row, int column, const std::string& utf8Text) {
    std::string a = gbk(utf8Text);
    LVITEMA it{};
    it.iSubItem = column;
    it.pszText = a.data();
    SendMessageA(list, LVM_SETITEMTEXTA, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&it));
}

// Appends behind the parent's last child. The returned item handle is what later messages name the
// item by; the model uses indexes instead.
HTREEITEM insertItemW(HWND tree, HTREEITEM parent, const std::string& text, LPARAM data) {
    std::wstring w = wide(text);
    TVINSERTSTRUCTW ins{};
    ins.hParent = parent;
    ins.hInsertAfter = TVI_LAST;
    ins.item.mask = TVIF_TEXT | TVIF_PARAM;
    ins.item.pszText = w.data();
    ins.item.lParam = data;
    return reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&ins)));
}

HTREEITEM insertItemA(HWND tree, HTREEITEM parent, const std::string& utf8Text, LPARAM data) {
    std::string a = gbk(utf8Text);
    TVINSERTSTRUCTA ins{};
    ins.hParent = parent;
    ins.hInsertAfter = TVI_LAST;
    ins.item.mask = TVIF_TEXT | TVIF_PARAM;
    ins.item.pszText = a.data();
    ins.item.lParam = data;
    return reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&ins)));
}

std::string treeText(HWND tree, HTREEITEM item) {
    return wine_check::utf8(wine_check::treeItemText(tree, item));
}

// CB_GETLBTEXT takes no buffer size, so an item read here must stay below 256 characters.
std::string comboText(HWND combo, int i) {
    wchar_t text[256] = {};
    SendMessageW(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
    return utf8(text);
}

// GetWindowRect answers in screen coordinates. Mapping the rectangle as two points carries both
// corners into the parent's client area, where the models have their positions.
ui::Rect placeInParent(HWND h) {
    RECT r;
    GetWindowRect(h, &r);
    MapWindowPoints(nullptr, GetParent(h), reinterpret_cast<POINT*>(&r), 2);
    return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

// Plays a control's notification to its parent. `header` may be the first member of a larger
// structure, since the receiver casts the pointer according to the code. SendMessage returns once
// the parent is done, so a check can follow immediately.
void notifyParent(HWND control, UINT code, NMHDR* header) {
    header->hwndFrom = control;
    header->idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(control));
    header->code = code;
    SendMessageW(GetParent(control), WM_NOTIFY, header->idFrom, reinterpret_cast<LPARAM>(header));
}

// The same for controls that report by WM_COMMAND: id and code in wParam, the control's window in
// lParam.
void commandParent(HWND control, WORD code) {
    SendMessageW(GetParent(control), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(control), code),
                 reinterpret_cast<LPARAM>(control));
}

// Runs `step` once after `ms` on this thread's loop (the modal loop, when one runs).
std::function<void()>* g_step = nullptr;
// The timer would repeat, so it is killed first. The step is moved out and the slot emptied before
// it runs, which lets a step call after() again without overwriting the function that is
// executing.
void CALLBACK runStep(HWND, UINT, UINT_PTR id, DWORD) {
    KillTimer(nullptr, id);
    if (g_step && *g_step) {
        auto run = std::move(*g_step);
        *g_step = nullptr;
        run();
    }
}
// One step can wait at a time: another call before the timer fires replaces it. The timer belongs
// to the thread and to no window, so whichever message loop is running dispatches it, including
// the inner loop of a dialog, a menu or a message box.
void after(UINT ms, std::function<void()> step) {
    static std::function<void()> pending;
    pending = std::move(step);
    g_step = &pending;
    SetTimer(nullptr, 0, ms, runStep);
}

// Handles messages for about `ms` milliseconds and at least once. The short sleep keeps the wait
// from using a whole processor.
void pump(int ms = 50) {
    DWORD until = GetTickCount() + static_cast<DWORD>(ms);
    do {
        ui::win32::processPendingMessages();
        Sleep(5);
    } while (GetTickCount() < until);
}

// ---------------------------------------------------------------- controls

void handlesAreWindows() {
    // One control of each kind in a single window, made in dependency order: the group box has to
    // exist before the label inside it.
    ui::Window w("w", "句柄");
    ui::Label label("label", &w, "标签");
    ui::EditBox edit("edit", &w);
    ui::EditBox memo("memo", &w, true);
    ui::Button button("button", &w, "按钮");
    ui::CheckBox checkBox("check", &w, "选择");
    ui::RadioButton radio("radio", &w, "单选");
    ui::ComboBox combo("combo", &w);
    ui::GroupBox group("group", &w, "分组");
    ui::ReportList list("list", &w);
    ui::TreeView tree("tree", &w);
    ui::ToolBar bar("bar", &w);
    ui::StatusBar status("status", &w);
    ui::TabControl tabs("tabs", &w);
    ui::Splitter splitter("splitter", &w, ui::Orientation::Horizontal);
    ui::CheckedListBox checks("checks", &w);
    ui::DocumentView doc("doc", &w);
    ui::ImageButton image("image", &w);
    ui::PictureBox picture("picture", &w);
    ui::Timer timer("timer", &w);
    ui::PopupMenu menu("menu", &w);
    ui::Label inGroup("inGroup", &group, "组内");

    struct Expect {
        ui::Control* c;
        const char* cls;
    };
    // Several kinds share a native class: check box, radio button and group box are all "Button",
    // and the checked list is a list view. Only the class is compared here.
    const Expect table[] = {
        {&label, "Static"},
        {&edit, "Edit"},
        {&memo, "Edit"},
        {&button, "Button"},
        {&checkBox, "Button"},
        {&radio, "Button"},
        {&combo, "ComboBox"},
        {&group, "Button"},
        {&list, "SysListView32"},
        {&tree, "SysTreeView32"},
        {&bar, "ToolbarWindow32"},
        {&status, "msctls_statusbar32"},
        {&tabs, "SysTabControl32"},
        {&checks, "SysListView32"},
    };
    for (const Expect& e : table) {
        check(IsWindow(hwnd(*e.c)) && className(hwnd(*e.c)) == e.cls,
              e.c->name() + "'s handle is a " + e.cls + " window (" + className(hwnd(*e.c)) + ")");
        // The reverse way, from HWND to model, which the binding needs to bring messages back to
        // the right control.
        check(ui::Control::find(e.c->handle()) == e.c, e.c->name() + " is found by its HWND");
    }
    check(IsWindow(hwnd(w)) && GetParent(hwnd(w)) == nullptr, "the window's handle is a top-level window");
    check(GetParent(hwnd(label)) == hwnd(w), "a control is a child of its parent's window");
    check(GetParent(hwnd(inGroup)) == hwnd(group), "a control in a group box is the group box's child");
    // Only the start of the name is compared, so the class may carry a suffix.
    check(className(hwnd(splitter)).rfind("WorklogSplitter", 0) == 0, "the splitter is a window of our class");
    check(IsWindow(hwnd(doc)) && IsWindow(hwnd(image)) && IsWindow(hwnd(picture)) && IsWindow(hwnd(timer)),
          "document view, image button, picture box and timer are windows");
    check(IsMenu(reinterpret_cast<HMENU>(menu.handle())), "the pop-up menu's handle is a menu");
    // ES_MULTILINE counts only when the window is created. Setting it later has no effect, so the
    // constructor's flag must reach the creation.
    check((GetWindowLongW(hwnd(memo), GWL_STYLE) & ES_MULTILINE) &&
              !(GetWindowLongW(hwnd(edit), GWL_STYLE) & ES_MULTILINE),
          "a multi-line edit is made multi-line from the start");
    // Remembers a window from before the short-lived label, to see that making and destroying one
    // control does not rebuild the others.
    const HWND gone = hwnd(label);
    {
        ui::Label shortLived("shortLived", &w);
        check(IsWindow(hwnd(shortLived)), "a control made later has its window at once");
    }
    check(IsWindow(gone), "... and others keep theirs when it goes");
}

void reportList() {
    ui::Window w("w", "列表");
    ui::ReportList list("list", &w);
    list.move(0, 0, 300, 200);
    list.setMultipleSelection(true);
    list.addColumn("标题", 120);
    list.addColumn("作者", 80);
    list.addRow({"甲", "一"}, 11);
    list.addRow({"乙", "二"}, 12);
    // The handle is taken once and used to the end; the list must keep its window through all the
    // changes below.
    const HWND h = hwnd(list);
    check(ListView_GetItemCount(h) == 2 && listCell(h, 1, 0) == "乙" && listCell(h, 1, 1) == "二",
          "the model's rows show in the list");
    check(listValue(h, 0) == 11 && listValue(h, 1) == 12, "each row's item value is its lParam");
    check((GetWindowLongW(h, GWL_STYLE) & LVS_TYPEMASK) == LVS_REPORT &&
              !(GetWindowLongW(h, GWL_STYLE) & LVS_SINGLESEL),
          "report view with several rows selectable");
    check(ListView_GetExtendedListViewStyle(h) & LVS_EX_FULLROWSELECT, "full-row selection");
    list.setItemValue(1, 22);
    check(listValue(h, 1) == 22, "a new item value goes into the row's lParam");

    int selectedEvents = 0, lastSelected = -1;
    list.onRowSelected = [&](int r) {
        ++selectedEvents;
        lastSelected = r;
    };

    // The new row goes between the two, so the row that was at 1 must move to 2 in the model as
    // well.
    check(insertRowW(h, 1, "丙", 13) == 1 && list.rowCount() == 3 && list.cellText(1, 0) == "丙" &&
              list.itemValue(1) == 13 && list.cellText(2, 0) == "乙",
          "LVM_INSERTITEMW from outside: the model has the row at its place with its value");
    // An index past the end is allowed and means the end. The model must use the index the list
    // answers, 3, and not the 100 it was asked for.
    const int real = insertRowW(h, 100, "丁", 14);
    check(real == 3 && list.rowCount() == 4 && list.cellText(3, 0) == "丁",
          "the row asked for at 100 goes where the list put it (" + std::to_string(real) + ")");
    check(insertRowA(h, 0, "戊午", 15) == 0 && list.cellText(0, 0) == "戊午" && list.itemValue(0) == 15,
          "LVM_INSERTITEMA with GBK text: the model holds it in UTF-8");
    setCellA(h, 0, 1, "己未");
    check(list.cellText(0, 1) == "己未" && listCell(h, 0, 1) == "己未", "LVM_SETITEMTEXTA with GBK text");
    {
        // Changes text and value in one message. By now row 2 is the one inserted first from
        // outside, since the GBK row went in at the top.
        std::wstring t = L"庚";
        LVITEMW it{};
        it.mask = LVIF_TEXT | LVIF_PARAM;
        it.iItem = 2;
        it.pszText = t.data();
        it.lParam = 99;
        SendMessageW(h, LVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&it));
    }
    check(list.cellText(2, 0) == "庚" && list.itemValue(2) == 99, "LVM_SETITEMW: text and item value");
    // A change taken over from a message must not be sent to the list again, or the list would
    // hold rows twice.
    check(ListView_GetItemCount(h) == list.rowCount(), "nothing of it echoed back onto the list");

    // Selected and focused together is what a plain click leaves behind. It makes the row current
    // and raises the event once.
    ListView_SetItemState(h, 2, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    check(list.currentRow() == 2 && list.selectedRows() == std::set<int>{2} && selectedEvents == 1 && lastSelected == 2,
          "a row selected by message is the model's current row, with the event");
    // Selected without focused only widens the selection, so the current row stays at 2 and the
    // event count at 1.
    ListView_SetItemState(h, 4, LVIS_SELECTED, LVIS_SELECTED);
    check(list.selectedRows() == (std::set<int>{2, 4}) && list.currentRow() == 2 && selectedEvents == 1,
          "a second row added to the selection: both selected, no new event");
    // The model's own selection replaces both rows. The list answers it with change notifications,
    // and the count going from 1 to 2, not 3, shows that they were not taken for a new choice.
    list.selectRow(1);
    check(selectedEvents == 2 && ListView_GetSelectedCount(h) == 1 &&
              (ListView_GetItemState(h, 1, LVIS_SELECTED) & LVIS_SELECTED),
          "the model's selection shows on the list without an echoed event");

    // Five rows become four. The current row was 1 and lies behind the deleted row 0, so it
    // becomes 0 and still names the same content.
    SendMessageW(h, LVM_DELETEITEM, 0, 0);
    check(list.rowCount() == 4 && list.cellText(0, 0) == "甲" && list.currentRow() == 0,
          "LVM_DELETEITEM: the rows and the current row move up");

    int activated = -1, clicked = -1;
    list.onActivated = [&](int r) { activated = r; };
    list.onClicked = [&](int r) { clicked = r; };
    // A notification made by hand, with the row in iItem; no mouse position is involved.
    NMITEMACTIVATE act{};
    act.iItem = 2;
    notifyParent(h, NM_DBLCLK, &act.hdr);
    check(activated == 2, "a double click activates its row");
    // Row 0 is already current here, so no selection change would report this click; it has to
    // arrive through its own notification.
    act.iItem = 0;
    notifyParent(h, NM_CLICK, &act.hdr);
    check(clicked == 0, "a click on the current row is the row's click");

    {
        // The title is kept in a writable local because the column structure takes a non-const
        // pointer.
        std::string title = gbk("附加");
        LVCOLUMNA col{};
        col.mask = LVCF_TEXT | LVCF_WIDTH;
        col.pszText = title.data();
        col.cx = 60;
        SendMessageA(h, LVM_INSERTCOLUMNA, 2, reinterpret_cast<LPARAM>(&col));
    }
    check(list.columns().size() == 3 && list.columns()[2].title == "附加" && list.columns()[2].width == 60,
          "LVM_INSERTCOLUMNA: the model has the column");
    SendMessageW(h, LVM_SETCOLUMNWIDTH, 0, 150);
    check(list.columns()[0].width == 150, "LVM_SETCOLUMNWIDTH: the model's width follows");

    SendMessageW(h, LVM_DELETEALLITEMS, 0, 0);
    check(list.rowCount() == 0 && list.currentRow() == -1 && list.selectedRows().empty(),
          "LVM_DELETEALLITEMS empties the model");
    // Alternates the two ways of adding: by model at 0, by message at 1, by model at 2. The last
    // one lands at the end only if the model counted the row that came by message. It also has one
    // cell for three columns.
    list.addRow({"辛", "八", "附"}, 31);
    insertRowW(h, 1, "壬", 32);
    list.addRow({"癸"}, 33);
    check(ListView_GetItemCount(h) == 3 && listCell(h, 2, 0) == "癸" && listValue(h, 2) == 33 &&
              list.cellText(1, 0) == "壬",
          "model rows and rows by message after each other: list and model agree");
    check(list.minimumHeight() > 20, "the list tells its least height");
}

void treeView() {
    ui::Window w("w", "树");
    ui::TreeView tree("tree", &w);
    tree.move(0, 0, 200, 300);
    // The first argument is the parent's index in the model, with -1 for the top level.
    tree.addItem(-1, "2026年", 1);
    tree.addItem(0, "2026年01月", 2);
    const HWND h = hwnd(tree);
    HTREEITEM root = TreeView_GetRoot(h);
    check(root && treeText(h, root) == "2026年" && treeText(h, TreeView_GetChild(h, root)) == "2026年01月",
          "the model's items show in the tree");
    int events = 0;
    tree.onSelectionChanged = [&] { ++events; };

    // The tree knows items by handle, the model by index: the new item, a child of the root, must
    // become index 2 with parent 0.
    HTREEITEM added = insertItemW(h, root, "2026年02月", 3);
    check(tree.count() == 3 && tree.items()[2].parent == 0 && tree.itemData(2) == 3 && tree.itemText(2) == "2026年02月",
          "TVM_INSERTITEMW: the model has the item under its parent with its data");
    // Its parent is the item that itself came by message, so this works only if that item's handle
    // was recorded with index 2.
    HTREEITEM a = insertItemA(h, added, "第三日", 4);
    check(tree.count() == 4 && tree.itemText(3) == "第三日" && tree.items()[3].parent == 2,
          "TVM_INSERTITEMA with GBK text");
    TreeView_SelectItem(h, a);
    check(tree.currentItem() == 3 && events == 1, "TVM_SELECTITEM: the model's current item, with the event");
    // Raises the model's event one time. The tree's own selection notification must not add
    // another, hence 2 and not 3.
    tree.setCurrentItem(0);
    check(TreeView_GetSelection(h) == root && events == 2, "the model's current item shows, without an echo");
    {
        std::wstring t = L"二月";
        TVITEMW it{};
        it.mask = TVIF_TEXT | TVIF_HANDLE;
        it.hItem = added;
        it.pszText = t.data();
        SendMessageW(h, TVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&it));
    }
    check(tree.itemText(2) == "二月", "TVM_SETITEMW: the model's text follows");
    // The item at index 2 takes its child at 3 along, and the count drops from 4 to 2.
    TreeView_DeleteItem(h, added);
    check(tree.count() == 2 && tree.itemText(1) == "2026年01月", "TVM_DELETEITEM takes the item and its children");
    // After the deletions the remaining indexes must still lead to the right tree items, otherwise
    // this child would end up under another parent.
    tree.addItem(0, "2026年03月", 5);
    check(treeText(h, TreeView_GetNextSibling(h, TreeView_GetChild(h, root))) == "2026年03月",
          "a model item after the messages shows in its place");
    // The macro sends TVM_DELETEITEM with TVI_ROOT, a special value and no real item handle, so
    // the binding has to treat it as the whole tree.
    TreeView_DeleteAllItems(h);
    check(tree.count() == 0 && tree.currentItem() == -1, "TVM_DELETEITEM of the root empties the model");
}

void comboBox() {
    ui::Window w("w", "组合框");
    ui::ComboBox combo("combo", &w);
    combo.move(0, 0, 120, 20);
    combo.addString("第1页");
    const HWND h = hwnd(combo);
    check(SendMessageW(h, CB_GETCOUNT, 0, 0) == 1 && comboText(h, 0) == "第1页", "the model's items show");
    int events = 0;
    combo.onSelectionChanged = [&] { ++events; };
    // Clears and refills the box as an outside library would; the model's first item must be gone
    // before the three new ones are counted.
    SendMessageW(h, CB_RESETCONTENT, 0, 0);
    SendMessageW(h, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"第1页"));
    SendMessageW(h, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"第2页"));
    std::string third = gbk("第3页");
    SendMessageA(h, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(third.c_str()));
    check(combo.count() == 3 && combo.items()[2] == "第3页" && comboText(h, 2) == "第3页",
          "CB_RESETCONTENT and CB_ADDSTRING (W, and A in GBK): the model has the items");
    check(SendMessageW(h, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(L"第2页")) == 1,
          "CB_FINDSTRINGEXACT finds the page");
    // The combo box sends no CBN_SELCHANGE for this message, so the model can learn the index only
    // from the message itself and raises no event for it.
    SendMessageW(h, CB_SETCURSEL, 1, 0);
    check(combo.currentIndex() == 1 && events == 0, "CB_SETCURSEL: the model's current item, no event");
    // An item put in front shifts the selected one from 1 to 2; the deletion below brings it back
    // to 1.
    SendMessageW(h, CB_INSERTSTRING, 0, reinterpret_cast<LPARAM>(L"首页"));
    check(combo.count() == 4 && combo.items()[0] == "首页" && combo.currentIndex() == 2,
          "CB_INSERTSTRING: the model's items and current item move");
    SendMessageW(h, CB_DELETESTRING, 0, 0);
    check(combo.count() == 3 && combo.currentIndex() == 1, "CB_DELETESTRING");
    // A person's choice is both parts: the selection changes, then the parent hears CBN_SELCHANGE.
    // As the message alone sends no notification, the second part is sent by hand.
    SendMessageW(h, CB_SETCURSEL, 2, 0);
    commandParent(h, CBN_SELCHANGE);
    check(combo.currentIndex() == 2 && events == 1, "the user's choice raises the model's event");
    combo.addString("第4页");
    combo.select(3);
    check(SendMessageW(h, CB_GETCOUNT, 0, 0) == 4 && SendMessageW(h, CB_GETCURSEL, 0, 0) == 3,
          "the model's additions and selection after the messages");
}

void geometry() {
    ui::Window w("w", "位置");
    w.move(40, 40, 400, 300);
    ui::Label label("label", &w, "标签");
    ui::ReportList list("list", &w);
    label.move(10, 20, 100, 30);
    check(placeInParent(hwnd(label)) == (ui::Rect{10, 20, 100, 30}), "the model's rectangle places the control");
    // The frame and caption come on top of the design size: 400 by 300 is what the controls inside
    // can use.
    RECT client;
    GetClientRect(hwnd(w), &client);
    check(client.right == 400 && client.bottom == 300, "the window's rectangle is its client area");
    int moved = 0;
    list.addGeometryListener([&](ui::Control&) { ++moved; });
    // Moves the control without going through the model, as the suite's layout service may.
    // Position and size change together and must reach the listeners as a single call.
    SetWindowPos(hwnd(list), nullptr, 5, 6, 200, 150, SWP_NOZORDER | SWP_NOACTIVATE);
    check(list.rect() == (ui::Rect{5, 6, 200, 150}) && moved == 1,
          "SetWindowPos from outside: the model's rectangle follows and its listeners run");
    MoveWindow(hwnd(list), 7, 8, 210, 160, TRUE);
    check(list.rect() == (ui::Rect{7, 8, 210, 160}) && moved == 2, "MoveWindow too");
    // The count rises by one: the native move this causes does not come back as a second change.
    list.move(1, 2, 30, 40);
    check(placeInParent(hwnd(list)) == (ui::Rect{1, 2, 30, 40}) && moved == 3, "and back from the model");
    ui::Splitter splitter("splitter", &w, ui::Orientation::Horizontal);
    splitter.move(0, 100, 200, 8);
    // The pointer goes from y 4 to y 24, so the proposal is 100 + 20 = 120. The handler does not
    // move the splitter, and its top must stay at 100.
    int proposed = -1;
    splitter.onDrag = [&](int p) { proposed = p; };
    SendMessageW(hwnd(splitter), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 4));
    SendMessageW(hwnd(splitter), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(5, 24));
    SendMessageW(hwnd(splitter), WM_LBUTTONUP, 0, MAKELPARAM(5, 24));
    check(proposed == 120 && splitter.rect().top == 100,
          "dragging the splitter proposes its new top and leaves the moving to the handler");
    label.setVisible(false);
    check(!IsWindowVisible(hwnd(label)), "a hidden model hides its control");
    label.setEnabled(false);
    check(!IsWindowEnabled(hwnd(label)), "a disabled model disables its control");
}

// At another DPI (the window moved to a screen of 144 DPI): the models keep
// their design pixels and the controls take the window's; what another
// library moves comes back to the nearest design pixel and stays where it
// was put; the conversion takes every design value there and back unchanged.
void scaledGeometry() {
    // The rounding has to be reversible: 101 at 144 DPI is 151.5, rounded to 152, and 152 * 96 /
    // 144 = 101.3 gives 101 again. Negative values are included, as controls can lie left of or
    // above their parent. The loops stop at the first value that fails.
    bool roundTrips = true;
    for (int dpi : {120, 144, 168, 192})
        for (int v = -50; v <= 4000 && roundTrips; ++v)
            roundTrips = ui::win32::toDesign(ui::win32::toNative(v, dpi), dpi) == v;
    check(roundTrips, "a design value taken to 120, 144, 168 or 192 DPI and back is the same value");

    ui::Window w("w", "缩放");
    w.move(40, 40, 400, 300);
    ui::Label label("label", &w, "标签");
    label.move(10, 20, 101, 30);
    ui::ReportList list("list", &w);
    list.move(0, 60, 300, 200);
    list.addColumn("标题", 101);
    list.addRow({"甲"}, 1);
    ui::win32::bind(w);
    RECT frame{};
    GetWindowRect(hwnd(w), &frame);
    // Windows proposes the window's new rectangle with this message. Three halves is the step from
    // 96 to 144 DPI.
    const RECT proposed{frame.left, frame.top, frame.left + (frame.right - frame.left) * 3 / 2,
                        frame.top + (frame.bottom - frame.top) * 3 / 2};
    SendMessageW(hwnd(w), WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&proposed));
    // The width 101 becomes 151.5 and is rounded up to 152; the other three values are even and
    // scale without a rest.
    check(placeInParent(hwnd(label)) == (ui::Rect{15, 30, 152, 45}) && label.rect() == (ui::Rect{10, 20, 101, 30}),
          "at 144 DPI the control is half as large again, its model as designed");
    check(ListView_GetColumnWidth(hwnd(list), 0) == 152 && list.columns()[0].width == 101,
          "and so is the list's column");
    RECT client{};
    GetClientRect(hwnd(w), &client);
    // MulDiv rounds to the nearest, the same rule the model's numbers follow.
    check(w.rect().width == MulDiv(client.right, 96, 144) && w.rect().height == MulDiv(client.bottom, 96, 144),
          "the window's model has its client area in design pixels");
    // Divided by 1.5: 7 gives 4.7, so 5; 8 gives 5.3, so 5; 61 gives 40.7, so 41; 31 gives 20.7,
    // so 21. The model is rounded, the control is not.
    SetWindowPos(hwnd(label), nullptr, 7, 8, 61, 31, SWP_NOZORDER | SWP_NOACTIVATE);
    check(label.rect() == (ui::Rect{5, 5, 41, 21}) && placeInParent(hwnd(label)) == (ui::Rect{7, 8, 61, 31}),
          "moved from outside: the model to the nearest design pixel, the control where it was put");
    // Changing another property must not place the control again: from the rounded model its left
    // edge would become 5 * 1.5, rounded to 8, and it would creep away from the 7 it was given.
    label.setText("另一个标签");
    check(placeInParent(hwnd(label)) == (ui::Rect{7, 8, 61, 31}), "and it stays there as the model changes");
    label.move(10, 20, 101, 30);
    check(placeInParent(hwnd(label)) == (ui::Rect{15, 30, 152, 45}), "a new design rectangle is scaled again");
    // 61 / 1.5 is 40.7, so the model holds 41.
    ListView_SetColumnWidth(hwnd(list), 0, 61);
    check(list.columns()[0].width == 41, "a column width set from outside, in design pixels");
}

void buttonsAndTexts(const std::string& skinDir) {
    ui::Window w("w", "按钮");
    w.move(40, 40, 600, 400);
    ui::Button button("button", &w, "确定");
    ui::CheckBox fuzzy("check", &w, "模糊查询");
    ui::RadioButton r1("r1", &w, "甲"), r2("r2", &w, "乙");
    ui::EditBox edit("edit", &w);
    ui::Label label("label", &w);
    // A click lands inside a button that has a size.
    button.move(10, 50, 80, 26);
    // The two radio buttons share the window as parent, which is what makes them one group below.
    fuzzy.move(100, 50, 90, 22);
    r1.move(200, 50, 50, 22);
    r2.move(260, 50, 50, 22);
    edit.move(10, 80, 200, 22);
    label.move(10, 110, 200, 20);
    // Clicks reach only a window that is shown.
    ui::modalRunner().showModeless(w);
    // Gives the window time to appear and paint before the first click.
    pump(300);
    int clicks = 0, changes = 0;
    button.onClicked = [&] { ++clicks; };
    edit.onChanged = [&] { ++changes; };
    check(windowText(hwnd(button)) == "确定", "a button shows its caption");
    SendMessageW(hwnd(button), BM_CLICK, 0, 0);
    check(clicks == 1, "BM_CLICK raises the button's click");
    button.setEnabled(false);
    check(!IsWindowEnabled(hwnd(button)), "... a disabled model, a disabled button");
    SendMessageW(hwnd(fuzzy), BM_CLICK, 0, 0);
    check(fuzzy.checked() && SendMessageW(hwnd(fuzzy), BM_GETCHECK, 0, 0) == BST_CHECKED,
          "a click checks the check box, model and control");
    // Checks one after the other. The second click has to clear the first button in the model as
    // well as on the screen.
    SendMessageW(hwnd(r1), BM_CLICK, 0, 0);
    SendMessageW(hwnd(r2), BM_CLICK, 0, 0);
    check(!r1.checked() && r2.checked() && SendMessageW(hwnd(r1), BM_GETCHECK, 0, 0) == BST_UNCHECKED &&
              SendMessageW(hwnd(r2), BM_GETCHECK, 0, 0) == BST_CHECKED,
          "radio buttons of one parent are one group");
    edit.setText("工作日志");
    check(windowText(hwnd(edit)) == "工作日志" && changes == 0, "the edit shows the model's text, no event");
    // The edit control reports this as a change just as it does typing, so the binding must tell
    // the two apart: the text is taken over, the event is not raised.
    SetWindowTextW(hwnd(edit), L"外部写入");
    check(edit.text() == "外部写入" && changes == 0,
          "text set from outside reaches the model without the user's event");
    // Puts the caret behind the four characters, so the typed letter is appended.
    SendMessageW(hwnd(edit), EM_SETSEL, 4, 4);
    SendMessageW(hwnd(edit), WM_CHAR, 'a', 0);
    check(edit.text() == "外部写入a" && changes == 1, "typing is the user's edit, with its event");
    label.setText("标签文字");
    check(windowText(hwnd(label)) == "标签文字", "a label shows its text");

    ui::ToolBar bar("bar", &w);
    bar.move(0, 0, 600, 40);
    bar.addButton("新建", -1);
    bar.addButton("", -1, ui::ToolBar::Style::Separator);
    bar.addButton("打印", -1, ui::ToolBar::Style::DropDown);
    int tool = -1, dropped = -1;
    bar.onClicked = [&](int i) { tool = i; };
    bar.onDropDown = [&](int i, int, int) { dropped = i; };
    const HWND tb = hwnd(bar);
    check(SendMessageW(tb, TB_BUTTONCOUNT, 0, 0) == 3, "the toolbar holds its buttons");
    // The toolbar's command ids are the model's indexes plus one: id 1 is button 0 here, and id 3
    // is button 2 in the drop-down below.
    SendMessageW(GetParent(tb), WM_COMMAND, MAKEWPARAM(1, BN_CLICKED), reinterpret_cast<LPARAM>(tb));
    check(tool == 0, "a tool button's command is the model's click");
    NMTOOLBARW drop{};
    drop.iItem = 3;
    notifyParent(tb, TBN_DROPDOWN, &drop.hdr);
    check(dropped == 2, "TBN_DROPDOWN is the model's drop-down");
    // The button is asked for by command id 3, not by position.
    TBBUTTONINFOW info{};
    info.cbSize = sizeof info;
    info.dwMask = TBIF_STYLE;
    SendMessageW(tb, TB_GETBUTTONINFOW, 3, reinterpret_cast<LPARAM>(&info));
    check(info.fsStyle & BTNS_DROPDOWN, "the drop-down button has its arrow");
    for (int i = 0; i < 8; ++i)
        bar.addButton("命令" + std::to_string(i), -1);
    bar.setWidth(160);
    // Three buttons and eight more make eleven; the twelfth is the » button the binding adds when
    // the width of 160 is too small for them.
    const int buttons = static_cast<int>(SendMessageW(tb, TB_BUTTONCOUNT, 0, 0));
    int hidden = 0;
    for (int i = 0; i < buttons; ++i) {
        TBBUTTON b{};
        SendMessageW(tb, TB_GETBUTTON, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&b));
        hidden += (b.fsState & TBSTATE_HIDDEN) ? 1 : 0;
    }
    check(buttons == 12 && hidden > 0, "a narrow toolbar hides what does not fit and shows the » button");

    ui::StatusBar status("status", &w);
    status.move(0, 370, 600, 24);
    status.setPanels({{200, "就绪"}, {200, "第1页"}});
    // SB_GETTEXTW is told no buffer size, so the panel text has to fit in 64 characters.
    wchar_t part[64] = {};
    SendMessageW(hwnd(status), SB_GETTEXTW, 1, reinterpret_cast<LPARAM>(part));
    check(SendMessageW(hwnd(status), SB_GETPARTS, 0, 0) == 2 && utf8(part) == "第1页", "the status bar's panels");

    ui::TabControl tabs("tabs", &w);
    tabs.addTab("第一");
    tabs.addTab("第二");
    int tabEvents = 0;
    tabs.onChanged = [&] { ++tabEvents; };
    // Selecting a tab by message sends no TCN_SELCHANGE. The notification is sent separately, as
    // it would follow a person's click.
    TabCtrl_SetCurSel(hwnd(tabs), 1);
    NMHDR tabHeader{};
    notifyParent(hwnd(tabs), TCN_SELCHANGE, &tabHeader);
    check(TabCtrl_GetItemCount(hwnd(tabs)) == 2 && tabs.currentIndex() == 1 && tabEvents == 1, "the tab control");

    ui::CheckedListBox checks("checks", &w);
    checks.addItem("甲");
    checks.addItem("乙");
    int ticked = -1;
    checks.onItemChecked = [&](int i) { ticked = i; };
    // The tick is an item state of the list view, so setting it sends the same change notification
    // as a click on the box.
    ListView_SetCheckState(hwnd(checks), 1, TRUE);
    check(ticked == 1 && checks.isChecked(1), "ticking an item of the checked list");

    ui::Timer timer("timer", &w);
    int fired = 0;
    timer.onTimer = [&] { ++fired; };
    // An interval of 10 starts the timer and 0 stops it. The timer needs the message loop, which
    // pump() runs in between; the number of ticks depends on the machine, so only "at least one"
    // is required.
    timer.setInterval(10);
    pump(200);
    timer.setInterval(0);
    check(fired > 0, "the timer fires");

    const std::string group = ui::readFileBytes(skinDir + "/toolbar.png");
    check(ui::imageGroupCount(group) > 1, "an image group's pictures are counted (WIC)");
    const std::string cell = ui::imageGroupPicture(group, 1);
    // A PNG begins with one byte followed by the letters PNG, in a signature of eight bytes;
    // anything longer has content too.
    check(cell.size() > 8 && cell.compare(1, 3, "PNG") == 0, "one picture of the group comes out as PNG");
    check(ui::imageGroupCount(cell) == 1, "... which decodes again");
    check(ui::imageGroupCount("not a picture") == 0, "bytes that are no picture give none");
}

// ------------------------------------------------------------------- modal

HWND g_dialog = nullptr;
// Kept outside the functions because watchHiding is a plain window procedure and can capture
// nothing.
HWND g_owner = nullptr;
bool g_ownerEnabledWhenHidden = false;

// Notes whether the owner is enabled at the moment the dialog is about to vanish. Hiding can
// arrive as a position change with SWP_HIDEWINDOW or as WM_SHOWWINDOW with a false wParam, so both
// are watched. The order matters because Windows activates some other window when the owner is
// still disabled. Messages are passed on unchanged.
LRESULT CALLBACK watchHiding(HWND h, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR, DWORD_PTR) {
    if (msg == WM_WINDOWPOSCHANGING && (reinterpret_cast<WINDOWPOS*>(lp)->flags & SWP_HIDEWINDOW))
        g_ownerEnabledWhenHidden = IsWindowEnabled(g_owner) != FALSE;
    if (msg == WM_SHOWWINDOW && !wp)
        g_ownerEnabledWhenHidden = IsWindowEnabled(g_owner) != FALSE;
    return DefSubclassProc(h, msg, wp, lp);
}

void modalRunner() {
    ui::Window owner("owner", "主窗口");
    owner.move(30, 30, 500, 400);
    ui::modalRunner().showModeless(owner);
    check(IsWindowVisible(hwnd(owner)), "a modeless window shows");

    ui::Window dialog("dialog", "对话框", &owner);
    dialog.move(80, 80, 300, 200);
    ui::EditBox edit("edit", &dialog), edit2("edit2", &dialog);
    edit.move(10, 10, 200, 22);
    edit2.move(10, 40, 200, 22);
    ui::ReportList list("list", &dialog);
    list.move(10, 70, 200, 100);
    list.addColumn("列");
    list.addRow({"行"}, 1);
    // Each handler only counts, so the checks after the run see both a key that was lost and one
    // that was delivered twice.
    int returns = 0, deletes = 0, helps = 0, closeAsked = 0, news = 0;
    dialog.setShortcut({ui::Key::N, true}, [&] { ++news; });
    edit.onReturnPressed = [&] { ++returns; };
    list.onKeyPressed = [&](ui::Key k) { deletes += k == ui::Key::Delete; };
    dialog.setShortcut({ui::Key::F1}, [&] { ++helps; });
    dialog.setShortcut({ui::Key::Escape}, [&] { dialog.requestClose(); });
    // Refuses the first request and lets the second through; the counter also shows that both
    // attempts came this way.
    dialog.setCloseFilter([&](ui::Window&) { return ++closeAsked > 1; });

    bool disabledMeanwhile = false, ownedByOwner = false, tabMoved = false;
    g_owner = hwnd(owner);
    g_dialog = hwnd(dialog);
    SetWindowSubclass(g_dialog, watchHiding, 1, 0);
    // Has to be planned before runModal, which returns only when the dialog is closed. The step
    // and those nested in it run from the dialog's own loop and may use the locals by reference,
    // because this function is still waiting.
    after(100, [&] {
        disabledMeanwhile = !IsWindowEnabled(hwnd(owner));
        ownedByOwner = GetWindow(hwnd(dialog), GW_OWNER) == hwnd(owner);
        // The keys are posted, not sent: Enter and Tab are handled by the message loop, and a sent
        // message would go straight to the edit box.
        SetFocus(hwnd(edit));
        PostMessageW(hwnd(edit), WM_KEYDOWN, VK_RETURN, 0);
        PostMessageW(hwnd(edit), WM_KEYDOWN, VK_TAB, 0);
        // A second step, because the posted keys are processed only after this one has returned.
        after(100, [&] {
            tabMoved = GetFocus() == hwnd(edit2);
            SetFocus(hwnd(list));
            // Ctrl+N as typed: the key state comes with the input.
            INPUT keys[4] = {};
            // Control down, N down, N up, Control up: the entries from index 2 on are the
            // releases.
            const WORD vk[4] = {VK_CONTROL, 'N', 'N', VK_CONTROL};
            for (int i = 0; i < 4; ++i) {
                keys[i].type = INPUT_KEYBOARD;
                keys[i].ki.wVk = vk[i];
                keys[i].ki.dwFlags = i >= 2 ? KEYEVENTF_KEYUP : 0;
            }
            SendInput(4, keys, sizeof(INPUT));
            PostMessageW(hwnd(list), WM_KEYDOWN, VK_DELETE, 0);
            PostMessageW(hwnd(list), WM_KEYDOWN, VK_F1, 0);
            // Input comes after the posted messages: close once it has.
            after(200, [&] {
                // The first close is refused by the filter, the Escape key's is let through.
                PostMessageW(hwnd(dialog), WM_CLOSE, 0, 0);
                // The Escape shortcut calls requestClose, which asks the filter for the second
                // time.
                PostMessageW(hwnd(list), WM_KEYDOWN, VK_ESCAPE, 0);
            });
        });
    });
    ui::modalRunner().runModal(dialog);
    check(disabledMeanwhile, "the owner is disabled while the dialog runs");
    check(ownedByOwner, "the dialog is owned by its owner's window (stays above it)");
    check(returns == 1, "Enter in an edit is its return event");
    check(tabMoved, "Tab moves to the next control");
    check(deletes == 1, "Delete on the focused list");
    check(helps == 1, "F1, a window shortcut");
    check(news == 1, "Ctrl+N, a window shortcut with Ctrl");
    // Two questions and a closed window: one for WM_CLOSE, refused, and one for Escape, accepted.
    check(closeAsked == 2 && dialog.isClosed(), "WM_CLOSE goes through the close filter, which refused once");
    check(IsWindowEnabled(hwnd(owner)), "the owner is enabled again after the run");
    check(g_ownerEnabledWhenHidden, "... before the dialog was hidden, so the owner comes back");
    check(!IsWindowVisible(hwnd(dialog)), "the closed dialog is hidden");

    // An owner of another library, named by its handle.
    HWND foreign = CreateWindowExW(0, L"STATIC", L"foreign", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 200, 100,
                                   nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    ui::Window byHandle("byHandle", "外部所有者");
    byHandle.setOwnerHandle(reinterpret_cast<ui::Handle>(foreign));
    bool foreignOwned = false, foreignDisabled = false;
    // close() is called directly here, as this part is about the owner and not about the close
    // filter.
    after(100, [&] {
        foreignOwned = GetWindow(hwnd(byHandle), GW_OWNER) == foreign;
        foreignDisabled = !IsWindowEnabled(foreign);
        byHandle.close();
    });
    ui::modalRunner().runModal(byHandle);
    check(foreignOwned && foreignDisabled && IsWindowEnabled(foreign),
          "an owner named by handle owns the window, is disabled while it runs and enabled after");
    // No model stands behind this window, so the test has to destroy it itself.
    DestroyWindow(foreign);
}

// A pop-up menu opened by the model, answered with the keys a person would press.
void popupMenu() {
    ui::Window w("w", "菜单");
    w.move(60, 60, 300, 200);
    ui::PopupMenu menu("menu", &w);
    menu.addItem("打印预览");
    menu.addItem("隐藏的");
    menu.addItem("打印");
    // The hidden item stays in the model, so what a person sees as the second entry keeps the
    // model's index 2.
    menu.setItemVisible(1, false);
    ui::modalRunner().showModeless(w);
    pump(200);
    int chosen = -1;
    menu.onItemChosen = [&](int i) { chosen = i; };
    // Planned beforehand, because popup() returns only when the menu is gone. "#32768" is the
    // system's window class for menus.
    after(300, [] {
        HWND open = FindWindowW(L"#32768", nullptr);
        PostMessageW(open, WM_KEYDOWN, VK_DOWN, 0);
        // The first Down marks the first visible entry, the second one the next visible entry, and
        // Enter chooses it.
        PostMessageW(open, WM_KEYDOWN, VK_DOWN, 0);
        PostMessageW(open, WM_KEYDOWN, VK_RETURN, 0);
    });
    menu.popup(20, 20);
    check(chosen == 2,
          "the menu shows the visible items and the choice is the model's item (" + std::to_string(chosen) + ")");
    w.close();
}

// "#32770" is the system's dialog class, which message boxes use as well; the title tells one box
// from another.
HWND findBox(const wchar_t* title) {
    return FindWindowW(L"#32770", title);
}

void messageBoxes() {
    std::string shownText;
    // The answer has to be arranged first, since show() waits in the box's own loop. The step
    // reads the text, then posts the command that a click on No would send.
    after(200, [&] {
        HWND box = findBox(L"提问");
        wchar_t text[256] = {};
        GetDlgItemTextW(box, 0xFFFF, text, 256);
        shownText = utf8(text);
        PostMessageW(box, WM_COMMAND, IDNO, 0);
    });
    ui::Answer a = ui::messageBoxes().show("是否删除？", "提问", ui::Icon::Question, ui::Buttons::YesNo);
    check(a == ui::Answer::No, "a Yes/No box answered No");
    check(shownText == "是否删除？", "the box shows the text");
    // The result of show() is the check's argument, so the answering step must already be waiting
    // when that line is evaluated.
    after(200, [&] { PostMessageW(findBox(L"提示"), WM_COMMAND, IDOK, 0); });
    check(ui::messageBoxes().show("已保存", "提示", ui::Icon::Information, ui::Buttons::Ok) == ui::Answer::Ok,
          "an OK box answered OK");
}

// Returning FALSE ends the enumeration, so the first visible dialog found is the one reported.
BOOL CALLBACK findDialog(HWND h, LPARAM out) {
    if (className(h) == "#32770" && IsWindowVisible(h)) {
        *reinterpret_cast<HWND*>(out) = h;
        return FALSE;
    }
    return TRUE;
}

// The dialog the program shows now (a common dialog or a message box).
HWND openDialog() {
    HWND found = nullptr;
    // Looks only at windows of this thread; dialogs of other programs on the same desktop are not
    // found.
    EnumThreadWindows(GetCurrentThreadId(), findDialog, reinterpret_cast<LPARAM>(&found));
    return found;
}

// Runs `step` on the common dialog once it shows; the first font dialog of a
// fresh prefix may take longer than the usual moment to come up.
void onDialog(std::function<void(HWND)> step) {
    // The step is captured by value because this function returns long before the timer fires.
    // When no dialog is up yet, the same step is planned again 300 ms later.
    after(300, [step] {
        if (HWND dialog = openDialog())
            step(dialog);
        else
            onDialog(step);
    });
}

// The colour and font buttons open the common dialogs; what the person
// picks there is the model's choice, and Cancel keeps the old one.
void commonDialogs() {
    ui::Window w("w", "颜色与字体");
    w.move(40, 40, 300, 120);
    ui::ColorPicker colour("colour", &w);
    colour.move(10, 10, 100, 26);
    colour.setText("颜色");
    colour.setColor(ui::rgb(10, 20, 30));
    ui::FontChoice font("font", &w);
    font.move(10, 50, 160, 26);
    // A face the dialog lists here: the Chinese one the Wine runs need anyway.
    font.setFont({"Noto Sans CJK SC", 9, false, false, false});
    ui::modalRunner().showModeless(w);
    pump(200);
    // One counter for both controls: after the colour it must be 1, after the cancelled dialog
    // still 1, after the font 2.
    int changes = 0;
    colour.onChanged = [&] { ++changes; };
    font.onChanged = [&] { ++changes; };

    std::string shownRed;
    // Reads the field before writing to it, which shows what colour the dialog opened with. The
    // fields 706, 707 and 708 then take the red, green and blue of the expected rgb(200, 100, 50),
    // and OK is posted so that the step can return first.
    onDialog([&](HWND dialog) {
        wchar_t text[16] = {};
        GetDlgItemTextW(dialog, 706, text, 16); // the red field of the full dialog
        shownRed = utf8(text);
        SetDlgItemTextW(dialog, 706, L"200");
        SetDlgItemTextW(dialog, 707, L"100");
        SetDlgItemTextW(dialog, 708, L"50");
        PostMessageW(dialog, WM_COMMAND, IDOK, 0);
    });
    // The click is sent and not posted: it returns once the dialog has closed, so the checks below
    // see the final colour.
    SendMessageW(hwnd(colour), BM_CLICK, 0, 0);
    check(shownRed == "10", "the colour dialog opens on the model's colour (red " + shownRed + ")");
    check(colour.color() == ui::rgb(200, 100, 50) && changes == 1,
          "the colour picked in the dialog is the model's, with its event: " + std::to_string(colour.color()));
    // Cancel must leave the colour as it was and raise no event, so the same two conditions are
    // checked again.
    onDialog([](HWND dialog) { PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0); });
    SendMessageW(hwnd(colour), BM_CLICK, 0, 0);
    check(colour.color() == ui::rgb(200, 100, 50) && changes == 1, "Cancel keeps the colour");

    std::string shownFace;
    onDialog([&](HWND dialog) {
        wchar_t text[64] = {};
        GetDlgItemTextW(dialog, 0x470, text, 64); // the face name
        shownFace = utf8(text);
        // The size picked from its list, as by a click.
        HWND sizes = GetDlgItem(dialog, 0x472);
        // -1 searches from the start of the list. The message changes the selection without a
        // notification, so the next line sends CBN_SELCHANGE, which the dialog needs to take over
        // the size.
        SendMessageW(sizes, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(L"14"));
        SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(0x472, CBN_SELCHANGE), reinterpret_cast<LPARAM>(sizes));
        PostMessageW(dialog, WM_COMMAND, IDOK, 0);
    });
    SendMessageW(hwnd(font), BM_CLICK, 0, 0);
    check(shownFace == "Noto Sans CJK SC", "the font dialog opens on the model's font: " + shownFace);
    check(font.font().family == "Noto Sans CJK SC" && font.font().pointSize == 14 && changes == 2,
          "the size picked in the dialog is the model's: " + font.font().family + " " +
              std::to_string(font.font().pointSize));
    // The button's caption is the family and the size, so it has to be renewed after the choice.
    check(windowText(hwnd(font)) == "Noto Sans CJK SC 14", "... and the button shows it: " + windowText(hwnd(font)));
    w.close();
}

// A person drags a column's divider in the header with the mouse.
void columnDrag() {
    ui::Window w("w", "列宽");
    w.move(40, 40, 400, 200);
    ui::ReportList list("list", &w);
    list.move(0, 0, 380, 160);
    list.addColumn("标题", 120);
    list.addColumn("作者", 80);
    list.addRow({"甲", "一"}, 1);
    ui::modalRunner().showModeless(w);
    pump(200);
    // The header is a child window of the list with its own coordinates; the mouse messages go to
    // it and not to the list.
    const HWND header = ListView_GetHeader(hwnd(list));
    RECT first{};
    Header_GetItemRect(header, 0, &first);
    const int y = (first.top + first.bottom) / 2;
    // The divider is gripped one pixel left of the first column's right edge, after a move without
    // a button that brings the pointer there. It is released at right + 29, which is 30 pixels on,
    // so the column grows from 120 to 150.
    SendMessageW(header, WM_MOUSEMOVE, 0, MAKELPARAM(first.right - 1, y));
    SendMessageW(header, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(first.right - 1, y));
    SendMessageW(header, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(first.right + 29, y));
    SendMessageW(header, WM_LBUTTONUP, 0, MAKELPARAM(first.right + 29, y));
    // Lets what the release set off be processed before the widths are compared.
    pump(50);
    const int shown = ListView_GetColumnWidth(hwnd(list), 0);
    check(shown == 150 && list.columns()[0].width == 150 && list.columns()[1].width == 80,
          "a dragged divider: the model's column width is the list's (" + std::to_string(shown) + ", " +
              std::to_string(list.columns()[0].width) + ")");
    check(list.columns()[0].title == "标题" && list.rowCount() == 1 && listCell(hwnd(list), 0, 0) == "甲",
          "... the rest of the list as it was");
    w.close();
}

// -------------------------------------------------------------- rich text

std::wstring richText(HWND h) {
    // The buffer's size is passed in bytes. Code page 1200 asks for UTF-16, and the returned
    // character count cuts off the unused rest. With GT_DEFAULT a paragraph ends in a single \r,
    // which is why the expected texts below use it.
    std::wstring text(8192, L'\0');
    GETTEXTEX get{};
    get.cb = static_cast<DWORD>(text.size() * sizeof(wchar_t));
    get.flags = GT_DEFAULT;
    get.codepage = 1200;
    text.resize(static_cast<size_t>(
        SendMessageW(h, EM_GETTEXTEX, reinterpret_cast<WPARAM>(&get), reinterpret_cast<LPARAM>(text.data()))));
    return text;
}

// Selects the first occurrence of `what`; the format of the selection.
CHARFORMAT2W selectText(HWND h, const std::string& what, bool collapseToEnd = false) {
    // Works on the text as the control counts it, with one character for each paragraph end, so a
    // position found here can be used directly as a selection position. `what` must occur in the
    // text.
    const std::wstring text = richText(h);
    const std::wstring w = wide(what);
    const size_t at = text.find(w);
    CHARRANGE r{static_cast<LONG>(at), static_cast<LONG>(at + w.size())};
    // An empty range at the end is a caret behind the words, where the next typed character goes.
    if (collapseToEnd)
        r.cpMin = r.cpMax;
    SendMessageW(h, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&r));
    // The control recognises the version of the structure by its size, so cbSize is set before the
    // message.
    CHARFORMAT2W cf{};
    cf.cbSize = sizeof cf;
    SendMessageW(h, EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&cf));
    return cf;
}

// Moves the selection to the text as a side effect, because the paragraph format is read from the
// selected paragraph.
WORD numberingAt(HWND h, const std::string& what) {
    selectText(h, what);
    PARAFORMAT2 pf{};
    pf.cbSize = sizeof pf;
    SendMessageW(h, EM_GETPARAFORMAT, 0, reinterpret_cast<LPARAM>(&pf));
    return pf.wNumbering;
}

// Plain substring test, used to check one part of the editor's HTML without fixing the rest.
bool has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// One document with the constructs the editor can represent: heading, bold, colour, line break,
// both kinds of list, italic and underline. The tests below look for its words, so the wording
// must stay unique enough for the first match to be the right one.
const char kFormattedLog[] = "<html><body><h2>本周总结</h2><p>完成了<b>需求评审</b>，"
                             "<span style=\"color:#ff0000\">风险</span>已上报。<br>下周设计。</p>"
                             "<ul><li>接口</li><li>界面</li></ul><ol><li>评审</li><li>编码</li></ol>"
                             "<p><i>斜体</i>与<u>下划线</u></p></body></html>";

void richTextEditor(const std::string& shotDir) {
    ui::Window w("w", "富文本");
    w.move(40, 40, 480, 320);
    ui::RichTextEdit edit("edit", &w);
    edit.move(8, 8, 460, 280);
    edit.load(kFormattedLog);
    ui::modalRunner().showModeless(w);
    pump(200);
    const HWND h = hwnd(edit);
    // Window class names do not depend on case, so the comparison ignores it.
    check(lstrcmpiW(wide(className(h)).c_str(), MSFTEDIT_CLASS) == 0,
          "the editor is a RichEdit control: " + className(h));
    const std::string shot = shotDir + "/win32_rich_text.png";
    check(ui::win32::screenshot(w, shot), "a screenshot of the formatted log in the editor: " + shot);
    check(richText(h) == L"本周总结\r完成了需求评审，风险已上报。\r下周设计。\r接口\r界面\r评审\r编码\r斜体与下划线",
          "... showing the paragraphs, a <br> as the end of one");
    // Heading and body are compared with each other and not with fixed sizes, so the test does not
    // depend on the default font.
    const CHARFORMAT2W body = selectText(h, "完成了");
    const CHARFORMAT2W heading = selectText(h, "本周总结");
    check((heading.dwEffects & CFE_BOLD) && heading.yHeight > body.yHeight && !(body.dwEffects & CFE_BOLD),
          "the heading is bold and larger than the body");
    check(selectText(h, "需求评审").dwEffects & CFE_BOLD, "<b> is bold");
    // While CFE_AUTOCOLOR is set the control ignores crTextColor, so the flag has to be clear
    // before the red value means anything.
    const CHARFORMAT2W red = selectText(h, "风险");
    check(!(red.dwEffects & CFE_AUTOCOLOR) && red.crTextColor == RGB(255, 0, 0), "the coloured span is red");
    check((selectText(h, "斜体").dwEffects & CFE_ITALIC) && (selectText(h, "下划线").dwEffects & CFE_UNDERLINE),
          "<i> italic, <u> underlined");
    check(numberingAt(h, "界面") == PFN_BULLET && numberingAt(h, "编码") == PFN_ARABIC && numberingAt(h, "完成了") == 0,
          "<ul> items bulleted, <ol> items numbered, paragraphs neither");
    // Without an edit the stored text is handed back as it came, not written anew from the
    // control; a log that was only looked at does not change.
    check(!edit.modified() && edit.document() == kFormattedLog, "untouched, the document keeps its stored bytes");

    selectText(h, "需求评审");
    check(edit.formatAtCursor().bold, "the cursor's format follows the selection (bold)");
    // Places the caret at the end of the sentence without selecting it; otherwise the typed
    // character would replace the words.
    selectText(h, "下周设计。", true);
    SendMessageW(h, WM_CHAR, L'好', 0);
    std::string html = edit.document();
    check(edit.modified() && has(html, "下周设计。好"), "a typed character reaches the model: " + html);
    // After an edit the HTML is written from the control. The stored line break comes out as the
    // end of a paragraph, hence the </p><p> behind the coloured part.
    check(has(html, "<h2>本周总结</h2>") && has(html, "<b>需求评审</b>") &&
              has(html, "<span style=\"color:#ff0000\">风险</span>已上报。</p><p>") &&
              has(html, "<ul><li>接口</li><li>界面</li></ul>") && has(html, "<ol><li>评审</li><li>编码</li></ol>") &&
              has(html, "<i>斜体</i>") && has(html, "<u>下划线</u>"),
          "... and the document keeps its headings, bold, colour, lists, italic and underline");

    // Keys as a person types them, through the message loop, even where the
    // window has shortcuts for Enter and Delete.
    int shortcuts = 0;
    w.setShortcut({ui::Key::Enter}, [&] { ++shortcuts; });
    w.setShortcut({ui::Key::Delete}, [&] { ++shortcuts; });
    SetFocus(h);
    // With the caret behind the italic word, Enter splits the paragraph there, and Delete removes
    // the one character that now starts the second half. That leaves the underlined word alone in
    // its paragraph.
    selectText(h, "斜体", true);
    PostMessageW(h, WM_KEYDOWN, VK_RETURN, 1);
    PostMessageW(h, WM_KEYUP, VK_RETURN, 0xC0000001);
    PostMessageW(h, WM_KEYDOWN, VK_DELETE, 1);
    PostMessageW(h, WM_KEYUP, VK_DELETE, 0xC0000001);
    pump(100);
    check(shortcuts == 0 && has(edit.document(), "<p><i>斜体</i></p><p><u>下划线</u></p>"),
          "Enter starts a paragraph and Delete deletes in the editor: " + edit.document());

    // Bold covers the selected two characters only, so the rest of the paragraph has to stay
    // outside the tag.
    selectText(h, "下周");
    edit.run(ui::TextCommand::Bold);
    html = edit.document();
    check(has(html, "<b>下周</b>设计。好"), "bold on a selection gives <b>: " + html);
    selectText(h, "斜体");
    // The words are italic already: the new colour goes inside the existing tag and does not
    // replace it.
    edit.run(ui::TextCommand::Colour, ui::rgb(0, 0x80, 0));
    check(has(edit.document(), "<i><span style=\"color:#008000\">斜体</span></i>"), "a colour on a selection");
    selectText(h, "接口");
    // On an item that has bullets already, the command removes them. The item becomes a paragraph
    // before the list, and the other item stays in it.
    edit.run(ui::TextCommand::BulletList);
    html = edit.document();
    check(has(html, "<p>接口</p><ul><li>界面</li></ul>"), "the bullet command ends the item's list: " + html);
    // A caret without a selection is enough for a heading, which applies to the paragraph as a
    // whole.
    selectText(h, "完成了", true);
    edit.run(ui::TextCommand::Heading);
    html = edit.document();
    check(has(html, "<h2>完成了"), "the heading command makes the paragraph a heading: " + html);
    selectText(h, "本周");
    edit.run(ui::TextCommand::Heading);
    check(has(edit.document(), "<p>本周总结</p>"), "... and, on a heading, a paragraph again");
    selectText(h, "编码");
    // The list splits at the changed item: the first stays numbered, the second begins a list of
    // its own.
    edit.run(ui::TextCommand::BulletList);
    check(has(edit.document(), "<ol><li>评审</li></ol><ul><li>编码</li></ul>"), "a numbered item becomes a bullet");

    // Text without tags is shown line by line, while the document keeps its line feed and gains no
    // markup, since nothing was edited.
    edit.load("第一行\n第二行");
    pump(50);
    check(richText(h) == L"第一行\r第二行" && edit.document() == "第一行\n第二行",
          "plain text shows a paragraph a line and is kept as stored");
    w.close();
}

// What the editor cannot hold: each construct stands between two
// paragraphs; an edit of the first keeps it byte for byte, an edit inside
// it is named before it is saved.
void richTextKeepsWhatItCannotHold() {
    struct Case {
        // `block` is the HTML as stored. An empty `named` means that an edit inside loses nothing:
        // the row with character entities is such a case, as its characters can be written back.
        const char* block;
        const char* inside; // text shown inside the construct, to edit there
        const char* named;  // what an edit inside it is said to change
    } cases[] = {
        {"<table border=\"1\"><tr><th>项目</th><th>进度</th></tr><tr><td>数据中心迁移</td><td>80%</td></tr></table>",
         "数据中心迁移", "表格"},
        {"<ul><li>外层<ul><li>内层</li></ul></li></ul>", "内层", "嵌套列表"},
        {"<p><img src=\"chart.png\" width=\"40\"> 图表</p>", "图表", "图片"},
        {"<pre>  缩进  保留\n第二行</pre>", "保留", "预排版文本"},
        {"<p><font face=\"黑体\" color=\"#336699\">黑体字</font></p>", "黑体字", "字体"},
        {"<p><span style=\"font-size:14pt; letter-spacing:2px\">间距</span></p>", "间距", "样式"},
        {"<p>&copy; 2026&nbsp;&lt;A&amp;B&gt; &#128512;</p>", "2026", ""},
        {"<p><marquee>滚动</marquee></p>", "滚动", "<marquee>"},
    };
    ui::Window w("w", "富文本");
    w.move(40, 40, 480, 320);
    ui::RichTextEdit edit("edit", &w);
    edit.move(8, 8, 460, 280);
    ui::modalRunner().showModeless(w);
    const HWND h = hwnd(edit);
    for (const Case& c : cases) {
        // The neighbours on both sides are ordinary paragraphs, so a change that spreads out of
        // the construct shows on either side.
        const std::string stored = std::string("<html><body><p>开头</p>") + c.block + "<p>结尾</p></body></html>";
        edit.load(stored);
        pump(30);
        // First half: the edit is in the paragraph before the construct. The construct must come
        // back unchanged, and nothing may be reported as lost.
        selectText(h, "开头", true);
        SendMessageW(h, WM_CHAR, L'！', 0);
        const std::string html = edit.document();
        check(has(html, "<p>开头！</p>" + std::string(c.block) + "<p>结尾</p>") && edit.changedBeyondEdit().empty(),
              std::string("an edit beside it keeps ") + c.block + " as stored: " + html);
        check(!has(html, "<p><br /></p>"), "... and adds no empty paragraph");

        // Loads the stored text again, so the second half starts without the edit of the first.
        edit.load(stored);
        pump(30);
        selectText(h, c.inside, true);
        SendMessageW(h, WM_CHAR, L'改', 0);
        const std::vector<std::string> named = edit.changedBeyondEdit();
        // Turns the row's text into the list the editor answers: one entry, or none when the text
        // is empty.
        const std::vector<std::string> expected =
            *c.named ? std::vector<std::string>{c.named} : std::vector<std::string>{};
        check(named == expected, std::string("an edit inside ") + c.block + " names what it changes: " +
                                     (named.empty() ? std::string("nothing") : named.front()));
    }
    // A log that ends with a list gains no empty paragraph.
    edit.load("<html><body><p>一</p><ul><li>甲</li><li>乙</li></ul></body></html>");
    pump(30);
    selectText(h, "一", true);
    SendMessageW(h, WM_CHAR, L'二', 0);
    check(edit.document() == "<html><body><p>一二</p><ul><li>甲</li><li>乙</li></ul></body></html>",
          "a list at the end stays the end: " + edit.document());
    // Goes on with the document as just edited, without loading it again, so this edit inside the
    // list comes on top of the one in the paragraph.
    selectText(h, "乙", true);
    SendMessageW(h, WM_CHAR, L'丙', 0);
    check(!has(edit.document(), "<p><br /></p>"), "... also when the list is edited: " + edit.document());
    w.close();
}

// A log longer than the control's default limit is shown whole; a pasted
// line of a megabyte is cut before the control lays it out.
void richTextLongLines() {
    // Scripted boxes record the warning and answer it at once; a real message box would stop the
    // test until somebody closed it.
    ui::ScriptedMessageBoxes boxes;
    ui::setMessageBoxes(&boxes);
    ui::Window w("w", "长行");
    w.move(40, 40, 480, 320);
    ui::RichTextEdit edit("edit", &w);
    edit.move(8, 8, 460, 280);
    // Many paragraphs, not one: Wine's control lays a paragraph out in a time
    // that grows with the square of its length (one of 40,000 takes minutes).
    std::string longLog;
    for (int i = 0; i < 80; ++i)
        longLog += "<p>" + std::string(500, 'a') + "</p>";
    longLog += "<p>结尾</p>";
    edit.load(longLog);
    ui::modalRunner().showModeless(w);
    pump(50);
    const HWND h = hwnd(edit);
    // Counts characters in UTF-16 (code page 1200), where a paragraph end counts as one.
    GETTEXTLENGTHEX length{GTL_DEFAULT | GTL_NUMCHARS, 1200};
    // Eighty paragraphs of 500 letters and one end each, and the last paragraph's two characters:
    // 40,082. The last paragraph has no end to count.
    check(SendMessageW(h, EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&length), 0) == 80 * (500 + 1) + 2,
          "a log of more than 32,767 characters is shown whole");
    edit.load("<p>开头</p>");
    pump(30);
    // A second line follows the long one, to show that the cut shortens the line and does not drop
    // what comes after it.
    const std::wstring pasted = std::wstring(1024 * 1024, L'x') + L"\r\n第二行";
    if (OpenClipboard(h)) {
        EmptyClipboard();
        // The clipboard requires movable global memory, and the text needs room for its
        // terminating zero.
        HGLOBAL data = GlobalAlloc(GMEM_MOVEABLE, (pasted.size() + 1) * sizeof(wchar_t));
        memcpy(GlobalLock(data), pasted.c_str(), (pasted.size() + 1) * sizeof(wchar_t));
        GlobalUnlock(data);
        // From here on the system owns the memory, so it is not freed here.
        SetClipboardData(CF_UNICODETEXT, data);
        CloseClipboard();
    }
    selectText(h, "开头", true);
    SendMessageW(h, WM_PASTE, 0, 0);
    const LRESULT shown = SendMessageW(h, EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&length), 0);
    // Two characters that were there, the 65,536 that are kept, one paragraph end and the three
    // characters of the second line: 65,542.
    check(shown == 2 + 65536 + 1 + 3, "the pasted megabyte line is cut at 65,536 characters: " + std::to_string(shown));
    check(boxes.shown.size() == 1 && has(boxes.shown[0].text, "超过 65536 个字符"), "... and the person is told");
    w.close();
    // The scripted boxes are a local of this function, so the pointer to them has to be taken back
    // before they go.
    ui::setMessageBoxes(nullptr);
}

// -------------------------------------------------------------- screenshot

void everyControl(const std::string& skinDir, const std::string& shotDir) {
    // Controls are placed by hand in design pixels, without overlaps, so that the screenshot shows
    // each of them. Those inside a group box or frame count from that parent's corner.
    ui::Window w("w", "工作日志 - 控件一览");
    w.move(20, 20, 760, 560);
    ui::ToolBar bar("bar", &w);
    bar.move(0, 0, 760, 56);
    bar.setImageGroup(ui::readFileBytes(skinDir + "/toolbar.png"));
    const char* tools[] = {"新建日志", "编辑日志", "删除日志", "发布评论", "类别设置", "打印", "帮助", "关于", "退出"};
    const int pictures[] = {57, 56, 59, 108, 23, 3, 0, 4, 9};
    for (int i = 0; i < 9; ++i)
        bar.addButton(tools[i], pictures[i], i == 5 ? ui::ToolBar::Style::DropDown : ui::ToolBar::Style::Button);
    ui::GroupBox group("group", &w, "搜索");
    group.move(8, 60, 744, 50);
    ui::Label find("find", &group, "查询条件：");
    find.move(8, 20, 70, 20);
    ui::EditBox edit("edit", &group);
    edit.move(80, 18, 300, 22);
    edit.setText("周报");
    ui::CheckBox fuzzy("fuzzy", &group, "模糊查询");
    fuzzy.move(400, 18, 90, 22);
    fuzzy.setChecked(true);
    ui::Button search("search", &group, "查询");
    search.move(500, 16, 80, 26);
    ui::RadioButton r1("r1", &group, "全部"), r2("r2", &group, "本人");
    r1.move(600, 18, 60, 22);
    r2.move(665, 18, 60, 22);
    r2.setChecked(true);
    ui::ComboBox combo("combo", &w);
    combo.move(8, 118, 180, 22);
    combo.addString("按日期");
    combo.addString("按类别");
    combo.select(0);
    ui::TreeView tree("tree", &w);
    tree.move(8, 146, 180, 200);
    tree.setImageGroup(ui::readFileBytes(skinDir + "/tree.png"));
    // Each item names the one before it as its parent, giving a chain of three levels; the two
    // upper ones are expanded below so that the selected day is visible.
    tree.addItem(-1, "2026年", 1, false, 0);
    tree.addItem(0, "2026年01月", 2, false, 1);
    tree.addItem(1, "2026年01月05日", 3, false, 2);
    tree.setExpanded(0, true);
    tree.setExpanded(1, true);
    tree.setCurrentItem(2);
    ui::Splitter split("split", &w, ui::Orientation::Vertical);
    split.move(192, 118, 6, 228);
    ui::ReportList list("list", &w);
    list.move(202, 118, 550, 120);
    list.setMultipleSelection(true);
    list.addColumn("标题", 220);
    list.addColumn("发布人", 90);
    list.addColumn("发布时间", 160, ui::Alignment::Right);
    list.addRow({"项目周报：第一周进展", "张三", "2026-01-05 09:30:00"}, 1);
    list.addRow({"客户拜访记录", "李四", "2026-01-06 14:00:00"}, 2);
    list.addRow({"需求评审纪要", "王五", "2026-01-07 10:15:00"}, 3);
    list.selectRow(1);
    ui::DocumentView doc("doc", &w);
    doc.move(202, 244, 550, 102);
    doc.setFirstPartCaption("日志具体内容");
    doc.load("<p>今天完成了<b>需求评审</b>，明天开始设计。</p>");
    ui::TabControl tabs("tabs", &w);
    tabs.move(8, 352, 300, 90);
    tabs.addTab("评论");
    tabs.addTab("附件");
    ui::CheckedListBox checks("checks", &w);
    checks.move(316, 352, 150, 90);
    checks.addItem("工作", true);
    checks.addItem("学习");
    ui::PictureBox picture("picture", &w);
    picture.move(474, 352, 100, 60);
    picture.setPicture(ui::readFileBytes(skinDir + "/banner.png"));
    picture.setStretch(true);
    ui::ImageButton image("image", &w);
    image.move(582, 352, 20, 20);
    image.setPicture(ui::ImageButton::Normal, ui::readFileBytes(skinDir + "/max_normal.png"));
    ui::ImagePushButton push("push", &w, "确定");
    push.move(610, 352, 80, 28);
    push.setStatePicture(0, ui::imageGroupPicture(ui::readFileBytes(skinDir + "/buttons.png"), 36));
    ui::ColorPicker color("color", &w);
    color.move(610, 388, 80, 24);
    color.setText("颜色");
    color.setColor(ui::rgb(200, 60, 40));
    ui::FontChoice font("font", &w);
    font.move(610, 416, 130, 24);
    ui::ShapeFrame frame("frame", &w);
    frame.move(8, 448, 744, 30);
    ui::Label page("page", &frame, "第 1 页 / 共 3 页");
    page.move(8, 6, 200, 18);
    // Fully transparent pictures over a coloured banner: the banner shows through.
    const ui::Color bannerColor = ui::rgb(58, 110, 165);
    ui::GroupBox banner("banner", &w);
    banner.move(8, 482, 744, 52);
    banner.setBackground(bannerColor);
    ui::ToolBar bannerBar("bannerBar", &banner);
    bannerBar.move(8, 12, 300, 38);
    bannerBar.setListStyle(true);
    bannerBar.setImageGroup(ui::readFileBytes(skinDir + "/toolbar.png"));
    bannerBar.addButton("空白", 1, ui::ToolBar::Style::Button);
    bannerBar.addButton("新建日志", 57, ui::ToolBar::Style::Button);
    ui::ImageButton clear("clear", &banner);
    clear.move(320, 16, 24, 24);
    clear.setPicture(ui::ImageButton::Normal, ui::imageGroupPicture(ui::readFileBytes(skinDir + "/toolbar.png"), 1));
    ui::StatusBar status("status", &w);
    status.move(0, 536, 760, 24);
    status.setPanels({{300, "就绪"}, {460, "共 3 条日志"}});

    ui::modalRunner().showModeless(w);
    // Longer than elsewhere: everything must have been painted before pixels are read from the
    // screen and the picture is taken.
    pump(600);
    // Reads from the window's own client area, so the coordinates are relative to the control; the
    // colour is only there once it is painted.
    auto pixel = [](HWND h, int x, int y) {
        HDC dc = GetDC(h);
        COLORREF c = GetPixel(dc, x, y);
        ReleaseDC(h, dc);
        return c;
    };
    RECT blank{};
    // Asks by command id 1, the first button, which uses the blank picture.
    SendMessageW(hwnd(bannerBar), TB_GETRECT, 1, reinterpret_cast<LPARAM>(&blank));
    // Eight pixels into the button at half its height lies within the picture and left of the
    // caption, so neither text nor border is hit.
    const COLORREF underBlank = pixel(hwnd(bannerBar), blank.left + 8, (blank.top + blank.bottom) / 2);
    check(underBlank == bannerColor, "a blank toolbar cell shows the banner: " + std::to_string(underBlank));
    // The middle of the 24 by 24 button.
    const COLORREF underClear = pixel(hwnd(clear), 12, 12);
    check(underClear == bannerColor, "a transparent image button shows the banner: " + std::to_string(underClear));
    const std::string path = shotDir + "/win32_every_control.png";
    check(ui::win32::screenshot(w, path), "a screenshot of every control kind: " + path);
    // Read back from disk, so the check covers the written file and not just the function's
    // answer.
    const std::string png = ui::readFileBytes(path);
    check(png.size() > 1000 && png.compare(1, 3, "PNG") == 0, "... is a PNG file");
    w.close();
}

} // namespace

int main(int argc, char** argv) {
    const std::string group = argc > 1 ? argv[1] : "controls";
    const std::string skinDir = argc > 2 ? argv[2] : ".";
    const std::string shotDir = argc > 3 ? argv[3] : ".";
    // Installs the Win32 binding before the first control is made; the tests rely on a control
    // having its native window from its construction on.
    ui::win32::ensureInstalled();
    // One group runs per process. Within a group the order is fixed, and the tests share the
    // thread, its message queue and the failure counter.
    if (group == "controls") {
        handlesAreWindows();
        reportList();
        treeView();
        comboBox();
        geometry();
        scaledGeometry();
        buttonsAndTexts(skinDir);
        columnDrag();
        richTextEditor(shotDir);
        richTextKeepsWhatItCannotHold();
        richTextLongLines();
    } else if (group == "modal") {
        modalRunner();
        messageBoxes();
        popupMenu();
        commonDialogs();
    } else if (group == "screenshot") {
        everyControl(skinDir, shotDir);
    } else {
        std::printf("unknown group %s\n", group.c_str());
        // Exit codes keep the cases apart: 2 for a group that does not exist, 1 when a check
        // failed, 0 when all passed.
        return 2;
    }
    std::printf("%d failure(s)\n", failures);
    return failures ? 1 : 0;
}
