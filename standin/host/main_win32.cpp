// worklog-demo.exe: plays the suite's host application on Windows. It opens
// the database connection, loads worklog.dll by name and calls its exports
// with GBK texts, the way the real host does; its latest-log list is a native
// list that the suite fills by its window handle.
//
//   worklog-demo [--screenshot FILE] [--portal-screenshot FILE] [--employee NO]
//
// Connection settings: WORKLOG_DB_HOST, _PORT, _USER, _PASSWORD and
// WORKLOG_DB_NAME (default worklog_demo), over TCP.
#include <windows.h>

#include <commctrl.h>
#include <mysql.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "standin/host/demo_data.h"
#include "standin/host/native_window.h"
#include "standin/host/server_connection.h"

namespace {

using demo::native::gbk;
using demo::native::wide;

// Plain ASCII, so it goes to the exports as it is, while employee numbers pass through gbk()
// first.
constexpr const char* kMenu = "1001";
// buildPortal registers this class and workLogWindow skips it, so the portal is not taken for the
// module's window.
constexpr const wchar_t* kPortalClass = L"WorklogDemoPortal";

void fail(const std::string& text) {
    std::fprintf(stderr, "worklog-demo: %s\n", text.c_str());
}

// The folder comes back without a trailing separator, so callers add their own, as main does for
// the module's path.
std::string programDir() {
    wchar_t buffer[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, buffer, MAX_PATH);
    std::wstring path(buffer);
    return demo::native::utf8(path.substr(0, path.find_last_of(L"\\/")));
}

// The seven exports, found by their GBK names.
struct Module {
    HMODULE library = nullptr;
    using Open = void(__stdcall*)(intptr_t, const char*, const char*);
    using OpenLatest = void(__stdcall*)(intptr_t, const char*, const char*, int32_t);
    using RefreshFeed = void(__stdcall*)(intptr_t, const char*, intptr_t);
    Open open = nullptr;
    OpenLatest openLatest = nullptr;
    RefreshFeed refreshFeed = nullptr;

    // True only when the library loads and all three names resolve; open, openLatest and
    // refreshFeed may be called only after that.
    bool load(const std::string& path) {
        library = LoadLibraryW(wide(path).c_str());
        if (!library) {
            fail("cannot load " + path + " (error " + std::to_string(GetLastError()) + ")");
            return false;
        }
        // GetProcAddress compares bytes, so the UTF-8 name is turned into GBK first. A missing
        // name is reported and the search goes on, so one run lists every name that is absent.
        auto find = [&](const char* name) {
            auto f = reinterpret_cast<void*>(GetProcAddress(library, gbk(name).c_str()));
            if (!f)
                fail(std::string("the module does not export ") + name);
            return f;
        };
        open = reinterpret_cast<Open>(find("外部接口_工作日志"));
        openLatest = reinterpret_cast<OpenLatest>(find("外部接口_最新_日志"));
        refreshFeed = reinterpret_cast<RefreshFeed>(find("外部接口_最新刷新_工作日志"));
        return open && openLatest && refreshFeed;
    }
};

// Runs `step` on the host's thread after `ms`, also while the module's modal
// loop runs: a thread timer is dispatched by any message loop of the thread.
std::function<void()>* pendingStep = nullptr;
// SetTimer repeats until it is killed, so the timer goes first. The slot is emptied before the
// step runs because a step may call after() again, which deletes whatever the slot holds;
// otherwise it would delete the function being run.
void CALLBACK runPendingStep(HWND, UINT, UINT_PTR id, DWORD) {
    KillTimer(nullptr, id);
    std::function<void()>* step = pendingStep;
    pendingStep = nullptr;
    if (step) {
        (*step)();
        delete step;
    }
}
// There is one slot: scheduling a step discards one still waiting. Steps therefore form a chain,
// each scheduling the next from inside itself, and they run only while some loop on this thread
// dispatches messages.
void after(UINT ms, std::function<void()> step) {
    delete pendingStep;
    pendingStep = new std::function<void()>(std::move(step));
    SetTimer(nullptr, 0, ms, runPendingStep);
}

// The module's window: a visible top-level window of this thread holding a tree.
HWND workLogWindow() {
    for (HWND h : demo::native::threadWindows()) {
        wchar_t cls[64] = {};
        GetClassNameW(h, cls, 64);
        if (lstrcmpW(cls, kPortalClass) != 0 && !demo::native::descendants(h, WC_TREEVIEWW).empty())
            return h;
    }
    return nullptr;
}

// `how` is a TVGN_ code; the item is ignored for TVGN_ROOT. Null marks the end of a level, which
// ends the loops in screenshotWorkLog.
HTREEITEM treeNext(HWND tree, HTREEITEM item, UINT how) {
    return reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_GETNEXTITEM, how, reinterpret_cast<LPARAM>(item)));
}

// The structure starts zeroed, so an item that cannot be read gives 0.
LPARAM treeData(HWND tree, HTREEITEM item) {
    TVITEMW t{};
    t.mask = TVIF_HANDLE | TVIF_PARAM;
    t.hItem = item;
    SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&t));
    return t.lParam;
}

// As a person would: enlarges the window, picks the months of the date tree, newest first, until
// the log list shows a commented log, clicks that log, and once it is drawn
// saves the picture and closes the window.
void screenshotWorkLog(const std::string& path, bool& saved, int triesLeft = 50) {
    // The window may not be up yet, so the function reschedules itself. With 50 tries at 200 ms it
    // waits about ten seconds, then gives up and leaves `saved` false, which main reports as a
    // failure.
    HWND window = workLogWindow();
    if (!window) {
        if (triesLeft > 0)
            after(200, [&path, &saved, triesLeft] { screenshotWorkLog(path, saved, triesLeft - 1); });
        return;
    }
    // The whole screen, so that the panes the layout shares out show more.
    ShowWindow(window, SW_MAXIMIZE);
    // front() needs at least one tree; workLogWindow returns only windows that have one.
    HWND tree = demo::native::descendants(window, WC_TREEVIEWW).front();
    HWND logs = demo::native::listWithFirstColumn(window, "日志标题");
    int row = -1;
    // Both loops stop as soon as `row` is set, so the month that holds the commented log stays
    // selected. If no month has one, the last month tried stays selected and the picture is taken
    // without a chosen log.
    for (HTREEITEM year = treeNext(tree, nullptr, TVGN_ROOT); year && row < 0; year = treeNext(tree, year, TVGN_NEXT))
        for (HTREEITEM month = treeNext(tree, year, TVGN_CHILD); month && row < 0;
             month = treeNext(tree, month, TVGN_NEXT)) {
            // Only children whose data is 2 are selected; the others are passed over.
            if (treeData(tree, month) != 2)
                continue;
            SendMessageW(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(year));
            // SendMessageW returns after the selection has been handled, and the rows are read
            // straight away, so the list must be refilled within this call.
            SendMessageW(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(month));
            // Looked up by title, so the column's position may change. Without that column the
            // result is negative and no row is examined.
            int comments = logs ? demo::native::columnIndex(logs, "评论次数") : -1;
            for (int r = 0; logs && comments >= 0 && r < demo::native::rowCount(logs) && row < 0; ++r)
                if (std::atoi(demo::native::cellText(logs, r, comments).c_str()) > 0)
                    row = r;
        }
    if (logs && row >= 0) {
        // A list view without LVS_SHOWSELALWAYS hides its selection while unfocused, so the focus
        // is set before the row is selected.
        SetFocus(logs);
        LVITEMW state{};
        // The mask names the bits to change; bits outside it would be ignored even if set in
        // `state`.
        state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
        state.state = LVIS_SELECTED | LVIS_FOCUSED;
        SendMessageW(logs, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&state));
        SendMessageW(logs, LVM_ENSUREVISIBLE, static_cast<WPARAM>(row), FALSE);
    }
    // The delay lets the module's loop draw the chosen log. `path` is copied, but `saved` is a
    // reference to main's variable, which stays alive because main is still inside module.open.
    after(800, [window, path, &saved] {
        RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        saved = ui::win32::screenshot(window, path);
        // Posted rather than sent, so this step returns before the window handles its closing.
        PostMessageW(window, WM_CLOSE, 0, 0);
    });
}

// The portal's design pixels at the screen's DPI, at which its font is made.
int px(int v) {
    return ui::win32::toNative(v, ui::win32::systemDpi());
}

// What the window procedure and the controls share. main sets `module` and `mysql` before
// buildPortal, since refresh, activate and the button handlers use both unchecked.
struct Portal {
    Module* module = nullptr;
    intptr_t mysql = 0;
    HWND window = nullptr, chooser = nullptr, feed = nullptr, open = nullptr, exit = nullptr, label = nullptr;
    HFONT font = nullptr;
    std::string portalShot;
    bool portalSaved = false;

    std::string employee() const {
        // The chooser is unsorted and filled in the order of employees(), so its index is the
        // employee's index. CB_GETCURSEL gives -1 when nothing is chosen, and the first employee
        // is taken.
        int i = static_cast<int>(SendMessageW(chooser, CB_GETCURSEL, 0, 0));
        return demo::employees()[static_cast<size_t>(i < 0 ? 0 : i)].number;
    }
    // The module receives the feed's window handle and fills the list itself. The GBK text is a
    // temporary that lives until the call returns.
    void refresh() { module->refreshFeed(mysql, gbk(employee()).c_str(), reinterpret_cast<intptr_t>(feed)); }
    void layOut(int width, int height) {
        // For a client area of 720 by 480 design pixels this gives a feed of 696 by 396 and an
        // exit button at x 628, the same places buildPortal uses.
        MoveWindow(feed, px(12), px(72), width - px(24), height - px(84), TRUE);
        MoveWindow(exit, width - px(92), px(11), px(80), px(26), TRUE);
    }
    void activate(int row) {
        // A row's value is the id passed to openLatest; rows with zero or a negative value do not
        // open. The feed is refreshed once the call returns.
        LPARAM id = demo::native::rowValue(feed, row);
        if (id <= 0)
            return;
        module->openLatest(mysql, gbk(employee()).c_str(), kMenu, static_cast<int32_t>(id));
        refresh();
    }
};
// Global because portalProc is a plain function that receives no object.
Portal portal;

LRESULT CALLBACK portalProc(HWND h, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND:
        // The children are created without ids, so the handle in lParam tells them apart and the
        // high word of wParam tells what happened.
        if (reinterpret_cast<HWND>(lParam) == portal.open && HIWORD(wParam) == BN_CLICKED) {
            portal.module->open(portal.mysql, gbk(portal.employee()).c_str(), kMenu);
            portal.refresh();
        } else if (reinterpret_cast<HWND>(lParam) == portal.exit && HIWORD(wParam) == BN_CLICKED) {
            DestroyWindow(h);
        } else if (reinterpret_cast<HWND>(lParam) == portal.chooser && HIWORD(wParam) == CBN_SELCHANGE) {
            portal.refresh();
        }
        return 0;
    case WM_NOTIFY: {
        const auto* n = reinterpret_cast<const NMHDR*>(lParam);
        if (n->hwndFrom == portal.feed && n->code == NM_DBLCLK) {
            int row = reinterpret_cast<const NMITEMACTIVATE*>(lParam)->iItem;
            // A double click on the empty part of the list reports row -1.
            if (row >= 0)
                portal.activate(row);
        }
        return 0;
    }
    case WM_SIZE:
        // WM_SIZE can arrive before the children exist. The feed is created after the exit button,
        // so a non-null feed means layOut can move both.
        if (portal.feed)
            portal.layOut(LOWORD(lParam), HIWORD(lParam));
        return 0;
    case WM_DESTROY:
        // Ends main's message loop, whether the window was closed by the user, the exit button or
        // the picture step.
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcW(h, message, wParam, lParam);
    }
}

// A control at a place in design pixels.
HWND makeChild(const wchar_t* cls, const std::string& text, DWORD style, int x, int y, int w, int h) {
    // portal.window and portal.font must be set before the first call.
    HWND c = CreateWindowExW(0, cls, wide(text).c_str(), WS_CHILD | WS_VISIBLE | style, px(x), px(y), px(w), px(h),
                             portal.window, nullptr, GetModuleHandleW(nullptr), nullptr);
    SendMessageW(c, WM_SETFONT, reinterpret_cast<WPARAM>(portal.font), TRUE);
    return c;
}

void buildPortal(const std::string& employee) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = portalProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = kPortalClass;
    RegisterClassW(&wc);
    RECT frame{0, 0, px(720), px(480)};
    // The 720 by 480 design pixels are the client area. The call grows the rectangle outwards,
    // making left and top negative, hence the subtractions for the outer size.
    AdjustWindowRect(&frame, WS_OVERLAPPEDWINDOW, FALSE);
    portal.window = CreateWindowExW(0, kPortalClass, L"协同办公平台 - 演示门户", WS_OVERLAPPEDWINDOW, 0, 0,
                                    frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr,
                                    GetModuleHandleW(nullptr), nullptr);
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    portal.font = CreateFontIndirectW(&metrics.lfMessageFont);

    portal.label = makeChild(L"STATIC", "员工：", 0, 12, 16, 48, 22);
    portal.chooser = makeChild(WC_COMBOBOXW, "", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 60, 12, 220, 300);
    // An employee number that matches nobody leaves the first entry chosen.
    int chosen = 0;
    for (size_t i = 0; i < demo::employees().size(); ++i) {
        const demo::Employee& e = demo::employees()[i];
        SendMessageW(portal.chooser, CB_ADDSTRING, 0,
                     reinterpret_cast<LPARAM>(wide(std::string(e.number) + " " + e.name).c_str()));
        if (employee == e.number)
            chosen = static_cast<int>(i);
    }
    // CB_SETCURSEL sends no CBN_SELCHANGE, so the feed stays empty until main calls refresh.
    SendMessageW(portal.chooser, CB_SETCURSEL, static_cast<WPARAM>(chosen), 0);
    portal.open = makeChild(L"BUTTON", "打开工作日志", BS_PUSHBUTTON | WS_TABSTOP, 292, 11, 120, 26);
    portal.exit = makeChild(L"BUTTON", "退出", BS_PUSHBUTTON | WS_TABSTOP, 628, 11, 80, 26);
    makeChild(L"STATIC", "最新日志（双击打开）：", 0, 12, 50, 300, 20);
    portal.feed = makeChild(WC_LISTVIEWW, "", LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP,
                            12, 72, 696, 396);
    SendMessageW(portal.feed, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES,
                 LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
}

} // namespace

int main(int argc, char** argv) {
    std::string screenshot, employee = "E001";
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // An option without a value, when it comes last, falls through and is ignored, as are
        // unknown arguments.
        if (a == "--screenshot" && i + 1 < argc)
            screenshot = argv[++i];
        else if (a == "--portal-screenshot" && i + 1 < argc)
            portal.portalShot = argv[++i];
        else if (a == "--employee" && i + 1 < argc)
            employee = argv[++i];
        else if (a == "--help" || a == "-h") {
            std::printf("usage: worklog-demo [--screenshot FILE] [--portal-screenshot FILE] [--employee NO]\n");
            return 0;
        }
    }
    INITCOMMONCONTROLSEX icc{sizeof icc, ICC_LISTVIEW_CLASSES | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&icc);

    std::string dir = programDir();
    // The module's suite finds the help library beside the host program.
    if (!std::getenv("WORKLOG_PROGRAM_DIR"))
        SetEnvironmentVariableW(L"WORKLOG_PROGRAM_DIR", wide(dir).c_str());

    std::string error;
    MYSQL* mysql = demo::connectToDemoDatabase(error);
    if (!mysql) {
        fail("cannot connect to the database: " + error);
        return 1;
    }
    // The exports take the connection as an integer; it remains main's to close, on every way out.
    const intptr_t handle = reinterpret_cast<intptr_t>(mysql);
    std::string schemaDir = demo::setting("WORKLOG_SCHEMA_DIR", WORKLOG_STANDIN_DIR "/schema");
    if (!demo::prepareDatabase(handle, schemaDir, error)) {
        fail("cannot prepare the demo data: " + error);
        mysql_close(mysql);
        return 1;
    }
    Module module;
    if (!module.load(dir + "\\worklog.dll")) {
        mysql_close(mysql);
        return 1;
    }

    // This mode shows no portal and takes precedence over --portal-screenshot.
    if (!screenshot.empty()) {
        bool saved = false;
        // Scheduled before the call because main runs no loop of its own here: the steps are
        // dispatched by the module's loop while open() has not returned.
        after(300, [&] { screenshotWorkLog(screenshot, saved); });
        module.open(handle, gbk(employee).c_str(), kMenu);
        mysql_close(mysql);
        if (!saved)
            fail("the work-log window was not shown; no picture saved");
        else
            std::printf("saved %s\n", screenshot.c_str());
        return saved ? 0 : 1;
    }

    portal.module = &module;
    portal.mysql = handle;
    buildPortal(employee);
    portal.refresh();
    ShowWindow(portal.window, SW_SHOW);
    UpdateWindow(portal.window);
    if (!portal.portalShot.empty())
        after(500, [] {
            portal.portalSaved = ui::win32::screenshot(portal.window, portal.portalShot);
            DestroyWindow(portal.window);
        });
    MSG msg;
    // WM_QUIT gives 0 and an error -1, and both end the loop.
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        // Provides Tab and arrow keys between the controls. A message it has handled must not be
        // dispatched again.
        if (IsDialogMessageW(portal.window, &msg))
            continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    mysql_close(mysql);
    if (!portal.portalShot.empty() && !portal.portalSaved) {
        fail("no picture saved");
        return 1;
    }
    return 0;
}
