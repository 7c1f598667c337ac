// The work-log window of the loaded worklog.dll under Wine, with the
// stand-in's libraries and the private server, driven as a person would: by
// window messages (selections with their notifications, clicks, keys) from
// timers of this thread, which the module's modal loop dispatches. The lists
// are read back with LVM_GETITEMTEXTW and compared with the database; each
// view leaves a screenshot for a person to look at.
//   window_test browse|portal|readonly|write|templates SCHEMA_DIR
#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <deque>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "standin/host/demo_data.h"
#include "standin/host/native_window.h"
#include "wine_check.h"
#include "wine_db.h"

namespace {

using wine_check::check;
using wine_check::failures;

using namespace demo::native;

// Handed unchanged as the third argument to both exported functions that open the window.
constexpr const char* kMenu = "1001";
// The page length the tests expect of the log list and the comment list. Expected row counts are
// min(total, 20), and page counts round up, so 45 logs make 3 pages. It has to agree with the
// module, or the paging checks fail.
constexpr int kPageSize = 20;

using Open = void(__stdcall*)(intptr_t, const char*, const char*);
using OpenLatest = void(__stdcall*)(intptr_t, const char*, const char*, int32_t);
using RefreshFeed = void(__stdcall*)(intptr_t, const char*, intptr_t);

// Null until main has loaded the DLL, which it does only after the demo data is in place.
// exported() looks names up in it, so no test function may run before that.
HMODULE module = nullptr;
// GetProcAddress compares the name byte for byte, so the UTF-8 literal is converted to GBK first;
// unconverted, the Chinese export names would not match. The caller names the function type F
// itself, and nothing here checks that it fits the export.
template <class F> F exported(const char* name) {
    return reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(module, gbk(name).c_str())));
}

MYSQL* db = nullptr;   // utf8mb4, for the comparisons
MYSQL* host = nullptr; // gbk, the host's connection the module works on
// The exported functions take the connection as a plain integer, so the MYSQL pointer travels as
// one. The test keeps ownership: main closes the connection after the chosen test has returned.
intptr_t hostHandle() {
    return reinterpret_cast<intptr_t>(host);
}

std::string screenshotDir() {
    // An unset variable comes back as an empty string, and the pictures then go to the current
    // directory.
    std::string dir = wine_db::env("WORKLOG_SCREENSHOT_DIR");
    return dir.empty() ? "." : dir;
}

// --- The window as a person sees it -----------------------------------------

HWND workLogWindow() {
    // Tells the main window from the rest of the thread's windows by content instead of caption:
    // it is not of the system dialog class "#32770", and it has a tree view somewhere inside.
    // Person looks it up until it is visible, and openFor uses the null result as proof that it
    // has gone.
    for (HWND h : threadWindows())
        if (className(h) != "#32770" && !descendants(h, WC_TREEVIEWW).empty())
            return h;
    return nullptr;
}

HWND topNamed(const std::string& caption) {
    // The whole caption has to match. That matters here, because the captions 日志, 日志评论 and 日志类别
    // share a beginning, and a prefix match could return the wrong window.
    for (HWND h : threadWindows())
        if (windowText(h) == caption)
            return h;
    return nullptr;
}

// A message box (or any dialog) showing this text.
HWND boxSaying(const std::string& text) {
    // The label's full text must be equal, line breaks included. Callers search again each time
    // they need the box and do not keep the handle, since the box may have closed in between.
    for (HWND h : threadWindows())
        for (HWND s : descendants(h, L"STATIC"))
            if (windowText(s) == text)
                return h;
    return nullptr;
}

// A box whose text begins with `text` (a question with its detail below).
HWND boxBeginning(const std::string& text) {
    for (HWND h : threadWindows())
        for (HWND s : descendants(h, L"STATIC"))
            if (windowText(s).starts_with(text))
                return h;
    return nullptr;
}

HWND childWithText(HWND top, const wchar_t* cls, const std::string& text) {
    // Descendants of any depth are searched, so a button inside a panel is found as well. When
    // several controls of the class share the text, the first one listed is returned.
    for (HWND h : descendants(top, cls))
        if (windowText(h) == text)
            return h;
    return nullptr;
}

// The tree copies the item's text into this buffer. It starts zeroed, so a message that fails
// gives an empty string, and a text of more than 255 characters is cut to fit.
std::string treeText(HWND tree, HTREEITEM item) {
    wchar_t buffer[256] = {};
    TVITEMW t{};
    t.mask = TVIF_HANDLE | TVIF_TEXT;
    t.hItem = item;
    t.pszText = buffer;
    t.cchTextMax = 256;
    SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&t));
    return utf8(buffer);
}

// `how` is one of the TVGN_ relations: child, parent, next sibling, root or caret. The result is
// null when no item stands in that relation, and this ends the loop in treeLevel.
HTREEITEM treeNext(HWND tree, HTREEITEM item, UINT how) {
    return reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_GETNEXTITEM, how, reinterpret_cast<LPARAM>(item)));
}

// A null parent stands for the tree itself, whose top items start at TVGN_ROOT. The walk then
// follows the siblings and does not descend, so the result is one level in display order and can
// be compared with an ordered query.
std::vector<HTREEITEM> treeLevel(HWND tree, HTREEITEM parent) {
    std::vector<HTREEITEM> out;
    for (HTREEITEM i = parent ? treeNext(tree, parent, TVGN_CHILD) : treeNext(tree, nullptr, TVGN_ROOT); i;
         i = treeNext(tree, i, TVGN_NEXT))
        out.push_back(i);
    return out;
}

// Searches depth first: an item, then everything below it, then its next sibling. With a null
// parent the whole tree is searched. Where a text occurs twice, the first from the top wins, so a
// year item is met before the months beneath it.
HTREEITEM treeFind(HWND tree, HTREEITEM parent, const std::string& text) {
    for (HTREEITEM i : treeLevel(tree, parent)) {
        if (treeText(tree, i) == text)
            return i;
        if (HTREEITEM below = treeFind(tree, i, text))
            return below;
    }
    return nullptr;
}

// The parent is expanded first so that the item is on show when it is chosen. TVM_SELECTITEM
// notifies the tree's parent window before it returns, so the module has handled the new selection
// by the time the caller goes on.
void selectTreeItem(HWND tree, HTREEITEM item) {
    if (HTREEITEM parent = treeNext(tree, item, TVGN_PARENT))
        SendMessageW(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(parent));
    SendMessageW(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(item));
}

// Whether the tree's selected item is drawn in the selection's colour.
bool markedWithoutFocus(HWND tree) {
    HTREEITEM item = reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_GETNEXTITEM, TVGN_CARET, 0));
    RECT r{};
    std::memcpy(&r, &item, sizeof item); // TVM_GETITEMRECT takes the item in the rectangle
    // Passing TRUE asks for the rectangle of the text alone, so the width below is that of the
    // words and not of the whole row. The message fails for an item that is not visible, such as
    // one scrolled out of view, and that counts as unmarked.
    if (!item || !SendMessageW(tree, TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&r)))
        return false;
    // Forces the painting to happen now. Otherwise GetPixel could read pixels from before the
    // selection or the focus changed.
    RedrawWindow(tree, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    HDC dc = GetDC(tree);
    // Samples one line of pixels across the middle of the text. The letters cover part of the
    // background, so a full match cannot be asked for and more than a third is enough: a text 60
    // pixels wide needs at least 21 in the highlight colour.
    int marked = 0;
    for (int x = r.left; x < r.right; ++x)
        marked += GetPixel(dc, x, (r.top + r.bottom) / 2) == GetSysColor(COLOR_HIGHLIGHT);
    ReleaseDC(tree, dc);
    return marked > (r.right - r.left) / 3;
}

// Index -1 addresses every row, so the old selection is cleared before the new row is set. Without
// that, a list that allows several selected rows would keep the old ones, and choosing a row that
// is already selected would change nothing and send no notification.
void selectRow(HWND list, int row) {
    SetFocus(list);
    LVITEMW state{};
    state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    state.state = 0;
    SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&state));
    state.state = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&state));
}

int selectedRow(HWND list) {
    // The search starts before the first row, so the result is the topmost selected row, or -1
    // when none is selected.
    return static_cast<int>(SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}

int rowWith(HWND list, const std::string& column, const std::string& text) {
    // The column is found by its caption, so the tests do not depend on the order of the columns.
    // A negative column index skips the loop and gives -1, the same answer as a text that is not
    // there; with duplicates the topmost row is returned.
    int c = columnIndex(list, column);
    for (int r = 0; c >= 0 && r < rowCount(list); ++r)
        if (cellText(list, r, c) == text)
            return r;
    return -1;
}

// A combo box's choice as a person makes it: the selection, then the
// notification the control sends its parent.
void chooseInCombo(HWND combo, int index) {
    // CB_SETCURSEL does not make the combo send CBN_SELCHANGE, so without the second call the
    // module would not learn of the choice. The notification is posted, so the reaction runs after
    // the current step has finished; the test must look at the result in a later step.
    SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    PostMessageW(GetParent(combo), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(combo), CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(combo));
}

HWND comboWithItem(HWND top, const std::string& item) {
    // Combos have no caption to go by, so one is recognised by an item it must contain. Starting
    // at -1 searches the whole list. A null result is evidence too: the reader's test uses it to
    // show that the department view is not offered.
    for (HWND c : descendants(top, WC_COMBOBOXW))
        if (SendMessageW(c, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                         reinterpret_cast<LPARAM>(wide(item).c_str())) != CB_ERR)
            return c;
    return nullptr;
}

// A label of the window showing exactly this text.
bool showsLabel(HWND top, const std::string& text) {
    return childWithText(top, L"STATIC", text) != nullptr;
}

// The toolbar's button by its place, as the window lays it out.
struct ToolButton {
    // These defaults are the answer for a missing toolbar or a place beyond its end, so such a
    // button counts as hidden.
    int command = -1;
    bool hidden = true;
};
ToolButton toolButton(HWND window, int index) {
    // Only the first toolbar found is asked. TB_GETBUTTON counts separators as places, so the
    // indexes written in the tests count them too; a button or separator added to the toolbar
    // shifts every index after it.
    std::vector<HWND> bars = descendants(window, TOOLBARCLASSNAMEW);
    if (bars.empty())
        return {};
    TBBUTTON b{};
    if (!SendMessageW(bars[0], TB_GETBUTTON, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&b)))
        return {};
    return {b.idCommand, (b.fsState & TBSTATE_HIDDEN) != 0};
}
// A click on a toolbar button: the command its toolbar sends, posted so that
// a dialog it opens runs its loop outside this step.
void clickToolButton(HWND window, int index) {
    // The command goes straight to the toolbar's parent without asking whether the button is
    // hidden or disabled; tests that care look at toolButton first. The window must have a
    // toolbar, because the first one is taken unconditionally.
    HWND bar = descendants(window, TOOLBARCLASSNAMEW)[0];
    PostMessageW(GetParent(bar), WM_COMMAND, MAKEWPARAM(toolButton(window, index).command, BN_CLICKED),
                 reinterpret_cast<LPARAM>(bar));
}

// The form's button that saves: its caption says what it does.
HWND confirmButton(HWND form) {
    // The captions are tried in this order, so on a form that has two of them the earlier one in
    // the list is pressed.
    for (const char* caption : {"确定", "更新", "发布", "保存"})
        if (HWND b = childWithText(form, L"BUTTON", caption))
            return b;
    return nullptr;
}

void click(HWND button) {
    // Posted and not sent: a click that opens a modal dialog would otherwise hold the caller until
    // that dialog closed.
    PostMessageW(button, BM_CLICK, 0, 0);
}

// The old text is selected and cleared, then each UTF-16 unit is sent as a character message, so
// the control treats it as typing and notifies its parent of the changes. Everything is sent, so
// the text is complete when this returns and a confirming click may follow directly.
void typeInto(HWND edit, const std::string& text) {
    SetFocus(edit);
    SendMessageW(edit, EM_SETSEL, 0, -1);
    SendMessageW(edit, WM_CLEAR, 0, 0);
    for (wchar_t c : wide(text))
        SendMessageW(edit, WM_CHAR, c, 1);
}

// Posted keys pass through the message loop, where dialog keys and accelerators are handled before
// the control sees them; sent messages would skip that. The state of Ctrl or Shift is not touched,
// so chords need pressChord.
void pressKey(HWND target, UINT key) {
    PostMessageW(target, WM_KEYDOWN, key, 1);
    PostMessageW(target, WM_KEYUP, key, 0xC0000001);
}

// Types into the window's search box and presses Enter, as a person
// searches; false (said) when the box is not found.
bool searchFor(HWND window, const std::string& text) {
    // The loop has no break, so the last visible single-line edit listed is the one used.
    // Multi-line edits are passed over because they hold content, not a search.
    HWND search = nullptr;
    for (HWND e : descendants(window, L"EDIT"))
        if (!(GetWindowLongW(e, GWL_STYLE) & ES_MULTILINE) && IsWindowVisible(e))
            search = e;
    if (!check(search != nullptr, "the search box"))
        return false;
    typeInto(search, text);
    pressKey(search, VK_RETURN);
    return true;
}

// Keys as the keyboard gives them, to the window in front: the chord's
// modifiers are down while the key goes.
void pressChord(std::initializer_list<WORD> keys) {
    // The keys go down in the given order and come up in reverse: for Ctrl+N that is Ctrl down, N
    // down, N up, Ctrl up. One SendInput call keeps other input from slipping in between. The keys
    // reach whichever window is in front, so callers bring theirs forward first where that is in
    // doubt.
    std::vector<INPUT> inputs;
    for (WORD k : keys) {
        INPUT in{};
        in.type = INPUT_KEYBOARD;
        in.ki.wVk = k;
        inputs.push_back(in);
    }
    for (auto k = std::rbegin(keys); k != std::rend(keys); ++k) {
        INPUT in{};
        in.type = INPUT_KEYBOARD;
        in.ki.wVk = *k;
        in.ki.dwFlags = KEYEVENTF_KEYUP;
        inputs.push_back(in);
    }
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

// Paths of the pictures written so far, in order. Its size supplies the next picture's number, and
// main prints the list at the end.
std::vector<std::string> shots;
std::string shotPrefix = "wine";
void shoot(HWND window, const std::string& name) {
    // The number keeps the files in the order they were taken: the first picture of the browse
    // mode, named date_view, becomes wine_browse_01_date_view.png. A picture that fails is not
    // added to the list, so the next one takes the same number.
    char number[8];
    std::snprintf(number, sizeof number, "%02zu", shots.size() + 1);
    const std::string path = screenshotDir() + "/" + shotPrefix + "_" + number + "_" + name + ".png";
    if (ui::win32::screenshot(window, path))
        shots.push_back(path);
    else
        check(false, "screenshot " + path);
}

// --- A person at the window ---------------------------------------------------

// Steps that each wait until what they need is on the screen and then act,
// from a thread timer that the module's modal loop (and any dialog's) runs.
class Person {
public:
    // `ready` may run on many ticks, so it should mostly look and change little; `act` runs once.
    // `what` is the name reported when the waiting was in vain.
    struct Step {
        std::string what;
        std::function<bool()> ready;
        std::function<void()> act;
    };
    void then(std::string what, std::function<bool()> ready, std::function<void()> act) {
        steps.push_back({std::move(what), std::move(ready), std::move(act)});
    }
    void then(std::string what, std::function<void()> act) {
        // No condition does not mean no delay: the step still runs from a later tick, after the
        // act before it has begun. It suits cases where the previous act did its work through sent
        // messages, or where something is expected not to happen and so cannot be waited for.
        then(
            std::move(what), [] { return true; }, std::move(act));
    }
    // Waits for the box with this text and presses its button (IDOK, IDYES...).
    void answer(const std::string& text, int button) {
        // The box is looked up once to see whether it is there and again when the act runs, since
        // the two happen in different messages. Where it has no control with the wanted id, the
        // command that such a button would send is posted to the box instead.
        then(
            "message " + text, [text] { return boxSaying(text) != nullptr; },
            [text, button] {
                HWND box = boxSaying(text);
                shoot(box, "message");
                if (HWND b = GetDlgItem(box, button))
                    click(b);
                else
                    PostMessageW(box, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), 0);
            });
    }

    // Runs `open` (which returns when the window has closed) while the steps go.
    void during(const std::function<void()>& open) {
        // The timer and window callbacks are static and find their object through this pointer, so
        // only one Person can be at work at a time.
        current = this;
        // A window class can be registered once per process, but several Persons run one after
        // another, as in the portal test. The static initialiser registers it on first use, and
        // later runs reuse the atom.
        static const ATOM actor = [] {
            WNDCLASSW wc{};
            wc.lpfnWndProc = actorProc;
            wc.hInstance = GetModuleHandleW(nullptr);
            wc.lpszClassName = L"WorklogTestPerson";
            return RegisterClassW(&wc);
        }();
        // A message-only window: it is never shown and serves only to receive the WM_APP message
        // from which each act runs.
        m_actor = CreateWindowExW(0, reinterpret_cast<LPCWSTR>(static_cast<ULONG_PTR>(actor)), L"", 0, 0, 0, 0, 0,
                                  HWND_MESSAGE, nullptr, GetModuleHandleW(nullptr), nullptr);
        // A timer without a window calls tick when a loop on this thread dispatches its message.
        // The steps therefore advance inside the module's modal loop, a dialog's loop or a menu's
        // loop, about every 50 ms, and stand still while no loop runs.
        UINT_PTR timer = SetTimer(nullptr, 0, 50, tick);
        m_started = GetTickCount();
        // Blocks until the work-log window has closed. All the steps run within this call, so
        // local variables of the test that the steps refer to stay alive for them.
        open();
        if (wine_db::env("WORKLOG_TEST_TIMES") == "1")
            std::printf("times: shown after %lu ms, closed after %lu ms\n", m_shownAt - m_started,
                        GetTickCount() - m_started);
        // The timer goes first so that no further step starts, then the window that runs the acts,
        // and `current` last. A tick that arrived after that would find null and do nothing.
        KillTimer(nullptr, timer);
        DestroyWindow(m_actor);
        current = nullptr;
        check(begun, "the work-log window was shown");
        // A step that waited too long becomes one failure here, carrying its name. The steps
        // behind it were dropped, so they add no failures of their own.
        check(stuck.empty(), "nothing waited in vain" + (stuck.empty() ? std::string() : ": " + stuck));
    }

    HWND window = nullptr;
    std::string stuck;

private:
    static void CALLBACK tick(HWND, UINT, UINT_PTR, DWORD) {
        if (Person* p = current)
            p->step();
    }
    // Each act runs from a message of its own, so that a dialog it opens runs
    // its loop there while the steps go on.
    static LRESULT CALLBACK actorProc(HWND h, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message != WM_APP || !current)
            return DefWindowProcW(h, message, wParam, lParam);
        // The act is moved out and `busy` cleared before it runs. An act may open a dialog whose
        // loop runs inside this call; were `busy` still set, the steps meant to answer that dialog
        // would never start. The local copy keeps the running act alive when a nested step stores
        // its own in m_pending.
        std::function<void()> act = std::move(current->m_pending);
        current->busy = false;
        if (act)
            act();
        return 0;
    }
    void step() {
        // An act has been posted but has not begun. Taking another step now would overwrite
        // m_pending and lose the first one.
        if (busy)
            return;
        // No step is taken until the work-log window exists and is visible. Its handle is then
        // kept in `window` for the acts, and it is not searched for again during this run.
        if (!begun) {
            window = workLogWindow();
            if (!window || !IsWindowVisible(window))
                return;
            begun = true;
            m_shownAt = GetTickCount();
        }
        // With a stuck step, idle climbs from 0 and the closing starts after about five seconds.
        // After the last step it was set to 100, so the next free tick starts it. A test that
        // closes the window itself gets there first.
        if (!stuck.empty() || steps.empty()) {
            // Done or stuck: every dialog goes, then the window.
            if (++idle > 100) {
                for (HWND h : threadWindows())
                    if (h != window)
                        PostMessageW(h, WM_CLOSE, 0, 0);
                if (IsWindow(window))
                    PostMessageW(window, WM_CLOSE, 0, 0);
                // Starting again from 80 repeats the closing after 21 ticks, about one second. A
                // first round may not be enough, for instance when closing one window brings up a
                // question that has to be closed as well.
                idle = 80;
            }
            return;
        }
        if (!steps.front().ready()) {
            if (++waited > 200) { // ten seconds
                // The name is kept for the check at the end of during(), and the picture shows
                // what was on the screen instead. The remaining steps are dropped because they
                // build on the one that did not come about; the branch above then closes
                // everything.
                stuck = steps.front().what;
                shoot(nullptr, "stuck");
                steps.clear();
            }
            return;
        }
        // Reset so that each step has its full waiting time, however long the one before it took.
        waited = 0;
        // The step leaves the queue and `busy` is set before the message is posted, so a tick that
        // comes in between can neither take the same step twice nor start the next.
        Step s = std::move(steps.front());
        steps.pop_front();
        busy = true;
        m_pending = std::move(s.act);
        PostMessageW(m_actor, WM_APP, 0, 0);
        if (steps.empty())
            idle = 100;
    }

    static inline Person* current = nullptr;
    HWND m_actor = nullptr;
    DWORD m_started = 0, m_shownAt = 0;
    // The act of the step just taken, waiting for its WM_APP message; actorProc moves it out
    // before running it.
    std::function<void()> m_pending;
    std::deque<Step> steps;
    bool begun = false;
    bool busy = false;
    // `waited` counts the ticks the front step has been refused, and `idle` those since there was
    // nothing left to do. Both are in units of the 50 ms timer.
    int waited = 0;
    int idle = 0;
};

void openFor(const std::string& employee, Person& person) {
    auto open = exported<Open>("外部接口_工作日志");
    // Held in a named string because the exported function receives only a pointer into it and
    // does not return until the window closes.
    const std::string who = gbk(employee);
    person.during([&] { open(hostHandle(), who.c_str(), kMenu); });
    // A window still found here would mean that the call returned without destroying it, which
    // would also confuse the lookup of the next run.
    check(workLogWindow() == nullptr, "the window has gone once the call returned");
}

std::pair<std::string, std::string> pagerLabels(int total) {
    // Gives the two labels of the first page: page over pages, then rows shown over all rows. An
    // empty list is the special case, since min and the division alone would give "1/0" for the
    // pages.
    if (total == 0)
        return {"0/0", "0/0"};
    // Rounds up by adding 19 before dividing: 45 logs give 64 / 20 = 3, so the labels are "1/3"
    // and "20/45"; 7 logs give 26 / 20 = 1, so "1/1" and "7/7".
    const int pages = (total + kPageSize - 1) / kPageSize;
    return {"1/" + std::to_string(pages), std::to_string(std::min(total, kPageSize)) + "/" + std::to_string(total)};
}

// --- The tests --------------------------------------------------------------

void browse() {
    // The steps below are only queued here; they run inside openFor on the last line. They share
    // the handles and strings declared here by reference, each step filling in what later ones
    // need.
    Person person;
    HWND tree = nullptr, logs = nullptr, comments = nullptr;
    const std::string me = "E001";
    // Picks the latest month in which the user has a log with comments, so the later steps have
    // something to show in both lists. The comparison inside sum() is 1 or 0 for each log, which
    // makes the sum the number of commented logs.
    const std::string month =
        wine_db::scalar(db, "select date_format(`发布时间`,'%Y-%m') m from rz where `发布者`='" + me +
                                "' group by m having sum(`评论次数`>0)>0 order by m desc limit 1");
    // The common tail of the month's queries, put after different select lists, hence the leading
    // space. The publishing time is matched as text by its year and month.
    const std::string ofMonth = " from rz where `发布者`='" + me + "' and `发布时间` like '" + month + "-%'";
    std::string chosenId, clicksBefore;

    person.then("the date view", [&] {
        tree = descendants(person.window, WC_TREEVIEWW)[0];
        logs = listWithFirstColumn(person.window, "日志标题");
        comments = listWithFirstColumn(person.window, "评论标题");
        check(logs && comments, "the log list and the comment list, by their columns");
        check(!toolButton(person.window, 10).hidden, "E001 may print");
        shoot(person.window, "date_view");
        // Counts the different first four characters of the user's publishing times. The tree's
        // top level must have exactly that many items.
        const std::string years =
            wine_db::scalar(db, "select count(distinct left(`发布时间`,4)) from rz where `发布者`='" + me + "'");
        check(std::to_string(treeLevel(tree, nullptr).size()) == years, "a year item for each year with logs");
        // The query gives the month as YYYY-MM, while the tree writes YYYY年MM月. The first four
        // characters and the two after the hyphen are put together in the tree's form.
        HTREEITEM item = treeFind(tree, nullptr, month.substr(0, 4) + "年" + month.substr(5, 2) + "月");
        if (!check(item != nullptr, "the date tree shows " + month))
            return;
        selectTreeItem(tree, item);
    });
    person.then("the month's logs", [&] {
        const int total = std::stoi(wine_db::scalar(db, "select count(*)" + ofMonth));
        check(rowCount(logs) == std::min(total, kPageSize), "the month's logs listed");
        const auto [page, rows] = pagerLabels(total);
        check(showsLabel(person.window, page) && showsLabel(person.window, rows), "pager shows " + page + " " + rows);
        // The list shows at most one page, so its rows are checked for belonging to the month and
        // not for being the complete month. Pairs of title and time are compared because a title
        // alone may occur in other months.
        std::set<std::pair<std::string, std::string>> stored;
        for (const auto& r : wine_db::rows(db, "select `日志标题`, `发布时间`" + ofMonth))
            stored.insert({r[0], r[1]});
        bool all = true;
        for (int r = 0; r < rowCount(logs); ++r)
            all = all && stored.count({cellText(logs, r, columnIndex(logs, "日志标题")),
                                       cellText(logs, r, columnIndex(logs, "发布时间"))});
        check(all, "every row read back is one of the month's logs");
        // The newest commented log of the month is chosen. Its click count is read before the row
        // is selected, so that the next step can tell how much the selection added.
        auto chosen = wine_db::rows(db, "select `id`, `日志标题`, `点击次数`" + ofMonth +
                                            " and `评论次数`>0 order by `发布时间` desc limit 1");
        if (!check(chosen.size() == 1, "a commented log of the month"))
            return;
        chosenId = chosen[0][0];
        clicksBefore = chosen[0][2];
        int row = rowWith(logs, "日志标题", chosen[0][1]);
        check(row >= 0 && rowValue(logs, row) == std::stoi(chosenId), "its row, its id in lParam");
        selectRow(logs, row);
    });
    person.then("the log shown", [&] {
        // Selecting a row makes the list send several state changes, since selectRow clears before
        // it sets. The count must still go up by exactly one.
        check(std::stoi(wine_db::scalar(db, "select `点击次数` from rz where `id`=" + chosenId)) ==
                  std::stoi(clicksBefore) + 1,
              "one click raises the click count by one");
        // Comments refer to their log by 日志编号, not by the numeric id that the list rows carry, so
        // the number is fetched first.
        const std::string logNumber = wine_db::scalar(db, "select `日志编号` from rz where `id`=" + chosenId);
        auto stored =
            wine_db::rows(db, "select `评论标题`, `评论时间` from re_rz where `日志编号`='" + logNumber + "'");
        // Multisets compare the comments without regard to order, yet two comments with the same
        // title and time must still be shown twice. The test for a non-empty set keeps two empty
        // lists from passing as equal.
        std::multiset<std::pair<std::string, std::string>> want, shown;
        for (const auto& c : stored)
            want.insert({c[0], c[1]});
        for (int r = 0; r < rowCount(comments); ++r)
            shown.insert({cellText(comments, r, columnIndex(comments, "评论标题")),
                          cellText(comments, r, columnIndex(comments, "评论时间"))});
        check(!want.empty() && shown == want, "its comments listed as stored");
        shoot(person.window, "log_and_comments");
    });
    // Paging: the year of the user's most logs spans pages.
    std::string year;
    int yearTotal = 0;
    person.then("a year of logs", [&] {
        // Takes the year with the most logs, the likeliest to fill more than one page. The next
        // step checks that it really does before it presses the button for the following page.
        auto top = wine_db::rows(db, "select left(`发布时间`,4) y, count(*) n from rz where `发布者`='" + me +
                                         "' group by y order by n desc limit 1");
        if (!check(top.size() == 1, "a year with logs"))
            return;
        year = top[0][0];
        yearTotal = std::stoi(top[0][1]);
        HTREEITEM item = treeFind(tree, nullptr, year + "年");
        if (check(item != nullptr, "the year item " + year))
            selectTreeItem(tree, item);
    });
    person.then("the next page", [&] {
        const int pages = (yearTotal + kPageSize - 1) / kPageSize;
        if (!check(pages > 1, "the year spans " + std::to_string(pages) + " pages"))
            return;
        check(showsLabel(person.window, "1/" + std::to_string(pages)), "page 1 of " + std::to_string(pages));
        HWND next = childWithText(person.window, L"BUTTON", "下页");
        if (check(next != nullptr, "the next-page button"))
            click(next);
    });
    person.then("page 2", [&] {
        const int pages = (yearTotal + kPageSize - 1) / kPageSize;
        check(showsLabel(person.window, "2/" + std::to_string(pages)), "page 2 shown");
        // What is left after the first page, capped at a full page: 27 logs in the year leave 7
        // rows here, 45 leave 20.
        const int onPage2 = std::min(kPageSize, yearTotal - kPageSize);
        check(rowCount(logs) == onPage2, "page 2's rows");
        // The jump combo is recognised by an item with the number of the last page. The item "1"
        // is then looked up by its text, because its index need not be equal to the page number.
        HWND jump = comboWithItem(person.window, std::to_string(pages));
        if (!check(jump != nullptr, "the jump combo lists every page"))
            return;
        check(SendMessageW(jump, CB_GETCOUNT, 0, 0) >= pages, "one item a page");
        chooseInCombo(jump, static_cast<int>(SendMessageW(jump, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                                          reinterpret_cast<LPARAM>(L"1"))));
    });
    person.then("back on page 1", [&] {
        const int pages = (yearTotal + kPageSize - 1) / kPageSize;
        // The year has more than one page, so the first page must be full again. The label alone
        // could change without the rows being loaded.
        check(showsLabel(person.window, "1/" + std::to_string(pages)) && rowCount(logs) == kPageSize,
              "the jump combo went to page 1");
        shoot(person.window, "paging");
        // The log-type view.
        HWND views = comboWithItem(person.window, "按日志类型显示");
        if (check(views != nullptr, "the view combo"))
            chooseInCombo(views, 1);
    });
    person.then("the log-type view", [&] {
        // Vectors are compared, so the order of the top items counts as well. Rows whose 上级编号 is
        // '0' are the top level, the same level that treeLevel returns for a null parent.
        std::vector<std::string> shown, stored;
        for (HTREEITEM i : treeLevel(tree, nullptr))
            shown.push_back(treeText(tree, i));
        for (const auto& r : wine_db::rows(db, "select `类别名称` from personmanage_sort where `分类项`='rz." + me +
                                                   "' and `上级编号`='0' order by `id`"))
            stored.push_back(r[0]);
        check(!stored.empty() && shown == stored, "the top categories of the user, in order");
        shoot(person.window, "type_view");
        HWND views = comboWithItem(person.window, "按部门类别显示");
        if (check(views != nullptr, "E001 may see the department view"))
            chooseInCombo(views, 2);
    });
    person.then("the department view", [&] {
        std::vector<std::string> shown, stored;
        for (HTREEITEM i : treeLevel(tree, nullptr))
            shown.push_back(treeText(tree, i));
        for (const auto& r : wine_db::rows(db, "select `类别名称` from personmanage_sort where `分类项`='bm' and "
                                               "`上级编号`='0' order by `id`"))
            stored.push_back(r[0]);
        check(!stored.empty() && shown == stored, "the top departments, in order");
        // The join drops top departments without people of their own, and the lowest id among the
        // rest is taken. The step after this one needs a department whose person list is not
        // empty.
        auto dept = wine_db::rows(db, "select s.`类别名称`, count(*) from personmanage_sort s join personnel_file p on "
                                      "p.`所属部门`=s.`类别编号` where s.`分类项`='bm' and s.`上级编号`='0' group by "
                                      "s.`id`, s.`类别名称` order by s.`id` limit 1");
        if (check(dept.size() == 1, "a department with people"))
            selectTreeItem(tree, treeFind(tree, nullptr, dept[0][0]));
    });
    person.then("the department's people", [&] {
        HWND people = listWithFirstColumn(person.window, "员工编号");
        check(people && rowCount(people) > 0, "the person list shows the department's people");
        shoot(person.window, "department_view");
        PostMessageW(person.window, WM_CLOSE, 0, 0);
    });
    openFor(me, person);
}

void portal() {
    auto refresh = exported<RefreshFeed>("外部接口_最新刷新_工作日志");
    auto openLatest = exported<OpenLatest>("外部接口_最新_日志");
    // Plays the host program's part: a window that is not shown, with an empty list view in it
    // whose handle the module receives. The module fills the list, and the test reads it back.
    HWND owner = CreateWindowExW(0, L"STATIC", L"门户", WS_OVERLAPPEDWINDOW, 0, 0, 700, 400, nullptr, nullptr,
                                 GetModuleHandleW(nullptr), nullptr);
    HWND feed = CreateWindowExW(0, WC_LISTVIEWW, L"", WS_CHILD | WS_VISIBLE | LVS_REPORT, 0, 0, 680, 380, owner,
                                nullptr, GetModuleHandleW(nullptr), nullptr);
    for (const char* employee : {"E001", "E003"}) {
        const std::string who = gbk(employee);
        refresh(hostHandle(), who.c_str(), reinterpret_cast<intptr_t>(feed));
        check(rowCount(feed) > 1, std::string("the feed of ") + employee + " lists logs");
        int opened = 0;
        // Every row opens the window anew with a Person of its own, because queue, state and
        // window handle belong to a single run.
        for (int r = 0; r < rowCount(feed); ++r) {
            const std::string id = std::to_string(rowValue(feed, r));
            auto stored = wine_db::rows(db, "select `日志标题`, `发布时间` from rz where `id`=" + id);
            std::string title, time;
            Person person;
            person.then("the log " + id, [&] {
                HWND logs = listWithFirstColumn(person.window, "日志标题");
                // When there is no log list or no selected row, title and time stay empty. The
                // comparison after the window has closed then reports the log as not opened.
                int row = logs ? selectedRow(logs) : -1;
                if (row >= 0) {
                    title = cellText(logs, row, columnIndex(logs, "日志标题"));
                    time = cellText(logs, row, columnIndex(logs, "发布时间"));
                }
                if (r == 0) {
                    shoot(person.window, std::string("feed_") + employee);
                    // E001 sees the department view: the publisher's department is the tree's mark.
                    HWND tree = descendants(person.window, WC_TREEVIEWW)[0];
                    if (std::string(employee) == "E001") {
                        // Goes from the log to its publisher, from there to the publisher's
                        // department number, and from that to the name in the department
                        // categories, which is the text the tree shows.
                        const std::string department = wine_db::scalar(
                            db, "select s.`类别名称` from rz join personnel_file p on p.`员工编号`=rz.`发布者` join "
                                "personmanage_sort s on s.`类别编号`=p.`所属部门` and s.`分类项`='bm' where rz.`id`=" +
                                    id);
                        HTREEITEM item =
                            reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_GETNEXTITEM, TVGN_CARET, 0));
                        check(!department.empty() && item && treeText(tree, item) == department,
                              "the feed's log: its publisher's department " + department + " chosen in the tree");
                        // Either is enough: a tree that has the focus marks its selection by
                        // itself, and without the focus the highlight must still be painted, which
                        // is read from the pixels.
                        check(GetFocus() == tree || markedWithoutFocus(tree), "... and marked there");
                    }
                }
                PostMessageW(person.window, WM_CLOSE, 0, 0);
            });
            person.during([&] { openLatest(hostHandle(), who.c_str(), kMenu, std::stoi(id)); });
            // Rows that match are only counted, and they are reported together after the loop. A
            // row that does not match is reported by itself with what the window showed, so the
            // log concerned can be found.
            if (stored.size() == 1 && title == stored[0][0] && time == stored[0][1])
                ++opened;
            else
                check(false, std::string(employee) + ": log " + id + " opened on \"" + title + "\" " + time);
        }
        check(opened == rowCount(feed),
              std::string(employee) + ": every feed row opened on its log (" + std::to_string(opened) + ")");
    }
    // Destroying the owner destroys the list view in it too.
    DestroyWindow(owner);
}

void readOnly() {
    Person person;
    // The number of logs and the sum of their comment counts as one string, compared again after
    // the window has closed. Click counts are left out because reading a log raises them, which a
    // reader is allowed to do.
    const std::string before = wine_db::scalar(db, "select concat(count(*),'|',sum(`评论次数`)) from rz");
    person.then("the window", [&] {
        shoot(person.window, "readonly");
        for (int i : {0, 1, 2, 4, 5, 6, 8})
            check(toolButton(person.window, i).hidden, "E003: toolbar button " + std::to_string(i) + " hidden");
        check(!toolButton(person.window, 11).hidden, "E003: help stays");
        check(toolButton(person.window, 10).hidden, "E003: printing hidden");
        check(comboWithItem(person.window, "按部门类别显示") == nullptr, "no department view");
        HWND logs = listWithFirstColumn(person.window, "日志标题");
        // A log is selected first, so that Delete has something to act on. With nothing selected,
        // the missing question would prove nothing about the reader's rights.
        if (logs && rowCount(logs) > 0)
            selectRow(logs, 0);
        pressKey(logs, VK_DELETE);
    });
    person.then("nothing asked", [&] {
        // Something that should not happen cannot be waited for. The step looks one tick or more
        // after the key was posted. The beginning of the question is enough to recognise it,
        // because the name of the log follows.
        check(boxBeginning("确定要删除所选的日志吗？日志的评论将一并删除。") == nullptr && topNamed("日志") == nullptr,
              "Delete asks nothing of a reader");
        // SendInput delivers to the window in front, so without this the chord could reach another
        // window and the next check would pass for the wrong reason.
        SetForegroundWindow(person.window);
        pressChord({VK_CONTROL, 'N'});
    });
    person.then("still nothing", [&] {
        check(topNamed("日志") == nullptr, "Ctrl+N opens no form for a reader");
        // Help needs no right: F1 brings it.
        pressChord({VK_F1});
    });
    person.then(
        "the help", [&] { return topNamed("帮助") != nullptr; },
        [&] {
            HWND help = topNamed("帮助");
            shoot(help, "help");
            // Esc leaves it as its close button does.
            SetForegroundWindow(help);
            pressChord({VK_ESCAPE});
        });
    person.then(
        "the help closed", [&] { return topNamed("帮助") == nullptr; },
        [&] { PostMessageW(person.window, WM_CLOSE, 0, 0); });
    openFor("E003", person);
    check(wine_db::scalar(db, "select concat(count(*),'|',sum(`评论次数`)) from rz") == before,
          "E003 changed nothing but click counts");
}

void write() {
    // E001's logs of this year, by the server's clock, go back a year: the log
    // he writes is his first of the year, the month and the day, which the
    // tree has no item for yet.
    wine_db::run(db, "update rz set `发布时间`=date_format(date_sub(`发布时间`, interval 1 year), "
                     "'%Y-%m-%d %H:%i:%s') where `发布者`='E001' and `发布时间`>=date_format(now(), '%Y-01-01')");
    // Taken from the server's clock like the update above, so that both agree on the year even
    // when the clock of this process does not. The form is that of the tree's year items.
    const std::string thisYear = wine_db::scalar(db, "select date_format(now(), '%Y年')");
    Person person;
    // The title holds a percent sign, which is a wildcard in SQL's LIKE. The search for "50%"
    // further down must find this one log and nothing else.
    const std::string title = "端到端 50% 的日志";
    const std::string comment = "写得很好";
    const std::string edited = "写得很好（补充）";
    HWND logs = nullptr, comments = nullptr;
    auto form = [] { return topNamed("日志"); };
    person.then("a new log", [&] {
        logs = listWithFirstColumn(person.window, "日志标题");
        comments = listWithFirstColumn(person.window, "评论标题");
        SetForegroundWindow(person.window);
        pressChord({VK_CONTROL, 'N'});
    });
    person.then(
        "the record form", [&] { return form() != nullptr; },
        [&] {
            HWND f = form();
            shoot(f, "record_form");
            std::vector<HWND> edits = descendants(f, L"EDIT");
            HWND single = nullptr, multi = nullptr;
            for (HWND e : edits) {
                // The reference points to the variable for this kind of edit, and the test for
                // null keeps the first of each kind. A plain multi-line edit found here therefore
                // takes precedence over a rich-text editor looked for afterwards.
                HWND& slot = (GetWindowLongW(e, GWL_STYLE) & ES_MULTILINE) ? multi : single;
                if (!slot)
                    slot = e;
            }
            // The content is a rich-text editor (RichEdit 4.1, else 2.0).
            for (const wchar_t* rich : {L"RICHEDIT50W", L"RichEdit20W"})
                for (HWND e : descendants(f, rich))
                    if (!multi)
                        multi = e;
            if (!check(single && multi, "the form's title and content"))
                return;
            typeInto(single, title);
            typeInto(multi, "今天写了端到端的测试");
            click(confirmButton(f));
        });
    person.answer("日志已发布。", IDOK);
    person.then(
        "the log written",
        [&] { return wine_db::scalar(db, "select count(*) from rz where `日志标题`='" + title + "'") == "1"; },
        [&] {
            // The tree had no item for this year when the window opened, since the logs were moved
            // back. Finding it selected shows that the module has added the item to the tree and
            // chosen it.
            HWND tree = descendants(person.window, L"SysTreeView32").empty()
                            ? nullptr
                            : descendants(person.window, L"SysTreeView32").front();
            HTREEITEM current =
                tree ? reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_GETNEXTITEM, TVGN_CARET, 0)) : nullptr;
            check(current && treeText(tree, current) == thisYear, "the new year's item " + thisYear + " is selected");
            const int row = rowWith(logs, "日志标题", title);
            check(row >= 0 && selectedRow(logs) == row, "the new log is listed and selected");
            shoot(person.window, "new_log");
            // BM_CLICK toggles the box, so it is sent only when the box is not ticked yet. It is
            // sent and not posted so that the box is ticked before the search runs.
            HWND fuzzy = childWithText(person.window, L"BUTTON", "模糊查询");
            if (check(fuzzy != nullptr, "the fuzzy check box") && SendMessageW(fuzzy, BM_GETCHECK, 0, 0) != BST_CHECKED)
                SendMessageW(fuzzy, BM_CLICK, 0, 0);
            searchFor(person.window, "50%");
        });
    person.then(
        "the search result", [&] { return rowCount(logs) == 1 && rowWith(logs, "日志标题", title) == 0; },
        [&] {
            shoot(person.window, "search");
            // The comment commands work on the selected log, so the row is selected again: the
            // search has filled the list anew since the last selection.
            selectRow(logs, 0);
            clickToolButton(person.window, 4); // 发布评论
        });
    person.then(
        "the comment form", [&] { return topNamed("日志评论") != nullptr; },
        [&] {
            HWND f = topNamed("日志评论");
            // Both edits are filled in one pass, told apart by their style: the multi-line one
            // gets the content, the single-line one the title by which the comment is recognised
            // later.
            for (HWND e : descendants(f, L"EDIT"))
                typeInto(e, (GetWindowLongW(e, GWL_STYLE) & ES_MULTILINE) ? "同意" : comment);
            click(confirmButton(f));
        });
    person.answer("评论已发表。", IDOK);
    person.then(
        "the comment listed", [&] { return rowCount(comments) == 1; },
        [&] {
            check(wine_db::scalar(db, "select `评论次数` from rz where `日志标题`='" + title + "'") == "1",
                  "the log counts its comment");
            selectRow(comments, 0);
            clickToolButton(person.window, 5); // 编辑评论
        });
    person.then(
        "the comment's form", [&] { return topNamed("评论") != nullptr; },
        [&] {
            HWND f = topNamed("评论");
            // Only the title is typed over. The content stays as the form loaded it.
            for (HWND e : descendants(f, L"EDIT"))
                if (!(GetWindowLongW(e, GWL_STYLE) & ES_MULTILINE))
                    typeInto(e, edited);
            click(confirmButton(f));
        });
    person.answer("评论已更新。", IDOK);
    person.then(
        "the comment edited", [&] { return rowWith(comments, "评论标题", edited) == 0; },
        [&] {
            selectRow(comments, 0);
            // Delete acts on the list it is pressed in. Here it goes to the comment list, so the
            // question about a comment must come, not the one about a log.
            pressKey(comments, VK_DELETE);
        });
    person.answer("确定要删除所选的评论吗？", IDYES);
    person.answer("所选评论已删除。", IDOK);
    person.then(
        "the comment gone", [&] { return rowCount(comments) == 0; },
        [&] {
            selectRow(logs, 0);
            clickToolButton(person.window, 2); // 删除日志
        });
    // The question names the log it deletes.
    person.answer("确定要删除所选的日志吗？日志的评论将一并删除。\n\n日志：《" + title + "》", IDYES);
    person.answer("所选日志已删除。", IDOK);
    person.then(
        "the log gone", [&] { return rowWith(logs, "日志标题", title) < 0; },
        [&] {
            check(wine_db::scalar(db, "select count(*) from rz where `日志标题`='" + title + "'") == "0",
                  "the log deleted in the database");
            clickToolButton(person.window, 8); // 类别设置
        });
    person.then(
        "the category editor", [&] { return topNamed("日志类别") != nullptr; },
        [&] {
            HWND editor = topNamed("日志类别");
            shoot(editor, "category_editor");
            HWND tree = descendants(editor, WC_TREEVIEWW).empty() ? nullptr : descendants(editor, WC_TREEVIEWW)[0];
            check(tree && SendMessageW(tree, TVM_GETCOUNT, 0, 0) > 0, "the editor lists the categories");
            click(childWithText(editor, L"BUTTON", "新建"));
        });
    person.then(
        "the new category's name", [&] { return topNamed("新建类别") != nullptr; },
        [&] {
            HWND ask = topNamed("新建类别");
            typeInto(descendants(ask, L"EDIT")[0], "端到端类别");
            click(childWithText(ask, L"BUTTON", "确定"));
        });
    // Both conditions are needed: the name dialog must be gone, so that the editor takes clicks
    // again, and the category must be stored under this user's own key.
    person.then(
        "the category saved",
        [&] {
            return topNamed("新建类别") == nullptr &&
                   wine_db::scalar(db, "select count(*) from personmanage_sort where `分类项`='rz.E001' and "
                                       "`类别名称`='端到端类别'") == "1";
        },
        [&] {
            HWND editor = topNamed("日志类别");
            HWND tree = descendants(editor, WC_TREEVIEWW)[0];
            check(treeFind(tree, nullptr, "端到端类别") != nullptr, "the new category in the editor's tree");
            shoot(editor, "category_added");
            click(childWithText(editor, L"BUTTON", "关闭"));
        });
    person.then(
        "the filter", [&] { return topNamed("日志类别") == nullptr; },
        [&] {
            HWND filter = childWithText(person.window, L"BUTTON", "筛选");
            if (check(filter != nullptr, "the filter button"))
                click(filter);
        });
    // The filter button may open the dialog directly or first offer a choice through a combo. This
    // step waits for either, picks the comment filter where only the combo is there, and leaves
    // the dialog to the next step.
    person.then(
        "the filter dialog or menu",
        [&] { return topNamed("筛选") != nullptr || comboWithItem(person.window, "评论筛选") != nullptr; },
        [&] {
            if (HWND menu = comboWithItem(person.window, "评论筛选"); menu && !topNamed("筛选"))
                chooseInCombo(menu, 1);
        });
    person.then(
        "the filter dialog", [&] { return topNamed("筛选") != nullptr; },
        [&] {
            HWND dialog = topNamed("筛选");
            shoot(dialog, "filter");
            click(childWithText(dialog, L"BUTTON", "确定"));
        });
    person.then(
        "the comments on my logs", [&] { return topNamed("筛选") == nullptr; },
        [&] {
            // Counts all comments on this user's logs, whoever wrote them. The list shows no more
            // than one page of them, hence the cap.
            const int mine = std::stoi(wine_db::scalar(
                db,
                "select count(*) from re_rz where `日志编号` in (select `日志编号` from rz where `发布者`='E001')"));
            check(rowCount(comments) == std::min(mine, kPageSize), "the comment filter lists the comments on my logs");
            shoot(person.window, "comment_filter");
            PostMessageW(person.window, WM_CLOSE, 0, 0);
        });
    openFor("E001", person);
}

// Where a window opened relative to the one it was opened over: "" when its
// frame is centred on the owner's frame (moved inside the work area where it
// would leave it).
std::string centredOver(HWND dialog, HWND owner) {
    RECT d{}, o{}, area{};
    GetWindowRect(dialog, &d);
    GetWindowRect(owner, &o);
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    const int w = d.right - d.left, h = d.bottom - d.top;
    // Centring: an owner from 100 to 900 and a dialog 300 wide give 100 + (800 - 300) / 2 = 350.
    // The clamp then moves the frame inside the work area. It needs a dialog no larger than that
    // area, since the lower bound must not exceed the upper one. The position must match to the
    // pixel.
    const int left = std::clamp<int>(o.left + (o.right - o.left - w) / 2, area.left, area.right - w);
    const int top = std::clamp<int>(o.top + (o.bottom - o.top - h) / 2, area.top, area.bottom - h);
    if (d.left == left && d.top == top)
        return {};
    return windowText(dialog) + " at " + std::to_string(d.left) + "," + std::to_string(d.top) + ", not " +
           std::to_string(left) + "," + std::to_string(top);
}

// What a person meets beyond the daily job: the keys in the lists, windows
// over their owners, the window's size.
void round() {
    Person person;
    HWND logs = nullptr, comments = nullptr;
    const std::string me = "E001";
    // The log's id is read from the row at the moment of the call. After the list has been filled
    // anew the same row number may mean another log, so ids are not carried across a search.
    auto idOf = [&](int row) { return std::to_string(rowValue(logs, row)); };
    auto clicks = [&](const std::string& id) {
        return std::stoi(wine_db::scalar(db, "select `点击次数` from rz where `id`=" + id));
    };
    // The comments listed are those of the log with this id.
    auto commentsOf = [&](const std::string& id) {
        std::multiset<std::string> want, shown;
        for (const auto& c : wine_db::rows(db, "select `评论标题` from re_rz where `日志编号`=(select `日志编号` "
                                               "from rz where `id`=" +
                                                   id + ")"))
            want.insert(c[0]);
        for (int r = 0; r < rowCount(comments); ++r)
            shown.insert(cellText(comments, r, columnIndex(comments, "评论标题")));
        return shown == want;
    };
    // Click counts by log id, taken before anything is selected. The steps with the keys compare
    // against these values.
    std::map<std::string, int> before;
    HWND titleEdit = nullptr;
    std::string unwrittenChosen;
    person.then("the window's size", [&] {
        logs = listWithFirstColumn(person.window, "日志标题");
        comments = listWithFirstColumn(person.window, "评论标题");
        RECT r{}, area{};
        GetWindowRect(person.window, &r);
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
        check(r.left >= area.left && r.top >= area.top && r.right <= area.right && r.bottom <= area.bottom,
              "the window lies inside the work area");
        RECT client{};
        GetClientRect(person.window, &client);
        check(client.right > 800 && client.bottom > 600,
              "on 1280x1024 it opens larger than its design size: " + std::to_string(client.right) + "x" +
                  std::to_string(client.bottom));
        // The structure goes in zeroed, so the minimum size checked is what the window's own
        // handling put there and not a default of the system.
        MINMAXINFO limits{};
        SendMessageW(person.window, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
        check(limits.ptMinTrackSize.x >= 640 && limits.ptMinTrackSize.y >= 460, "a minimum size");
        shoot(person.window, "opened");
        // Tab goes round the controls a person sees, the search's buttons too.
        std::set<std::string> reached;
        bool hiddenReached = false;
        HWND first = GetNextDlgTabItem(person.window, nullptr, FALSE);
        HWND at = first;
        for (int i = 0; at && i < 60; ++i) {
            hiddenReached = hiddenReached || !IsWindowVisible(at);
            reached.insert(windowText(at));
            at = GetNextDlgTabItem(person.window, at, FALSE);
            if (at == first)
                break;
        }
        check(!hiddenReached, "Tab reaches no hidden control");
        // Drawing: a combo's field is as high as its text; no empty label over "跳到：".
        for (HWND c : descendants(person.window, WC_COMBOBOXW)) {
            if (!IsWindowVisible(c))
                continue;
            // The font must be selected into the device context before measuring, or the height
            // would be that of the default font. The old font is put back before the context is
            // released.
            HDC dc = GetDC(c);
            HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(c, WM_GETFONT, 0, 0)));
            TEXTMETRICW tm{};
            GetTextMetricsW(dc, &tm);
            SelectObject(dc, old);
            ReleaseDC(c, dc);
            // Index -1 asks for the height of the combo's own field and not of the items in its
            // list.
            const LRESULT field = SendMessageW(c, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0);
            check(field >= tm.tmHeight, "a combo's field holds its text: " + std::to_string(field) + " px for " +
                                            std::to_string(tm.tmHeight));
        }
        for (HWND caption : descendants(person.window, L"STATIC")) {
            if (windowText(caption) != "跳到：" || !IsWindowVisible(caption))
                continue;
            RECT c{};
            GetWindowRect(caption, &c);
            // Looks among the labels beneath the same parent for a visible one without text whose
            // rectangle overlaps this caption. Such a label would paint its background over the
            // words.
            for (HWND s : descendants(GetParent(caption), L"STATIC")) {
                RECT r{}, both{};
                GetWindowRect(s, &r);
                if (s != caption && IsWindowVisible(s) && windowText(s).empty() && IntersectRect(&both, &r, &c))
                    check(false, "an empty label lies over 跳到：");
            }
        }
        check(reached.count("查询") && reached.count("筛选"), "Tab reaches 查询 and 筛选");
        // More than three rows keep the four keys on different rows. With four rows Down goes to
        // 1, End to 3, Up to 2 and Home to 0. With three, Up would return to row 1, and the
        // expected count of one reading would be wrong.
        if (!check(logs && rowCount(logs) > 3, "logs listed"))
            return;
        for (int r = 0; r < rowCount(logs); ++r)
            before[idOf(r)] = clicks(idOf(r));
        selectRow(logs, 0);
    });
    // Each key moves the selection as a click would: the log shown, counted.
    struct Move {
        UINT key;
        const char* name;
        std::function<int()> row;
    };
    const std::vector<Move> moves = {
        {VK_DOWN, "Down", [] { return 1; }},
        {VK_END, "End", [&] { return rowCount(logs) - 1; }},
        {VK_UP, "Up", [&] { return rowCount(logs) - 2; }},
        {VK_HOME, "Home", [] { return 0; }},
    };
    person.then("row 0 shown", [&] {
        check(clicks(idOf(0)) == before[idOf(0)] + 1 && commentsOf(idOf(0)), "a click shows and counts");
        SetFocus(logs);
        pressKey(logs, moves[0].key);
    });
    for (size_t i = 0; i < moves.size(); ++i) {
        // The step runs long after this loop has ended, so it takes its own copy of the move and
        // the index. Each step checks the key pressed by the step before it and then presses the
        // next one, which is why "row 0 shown" presses the first.
        const Move m = moves[i];
        person.then(
            std::string("after ") + m.name, [&, m] { return selectedRow(logs) == m.row(); },
            [&, m, i] {
                const std::string id = idOf(m.row());
                // Home comes back to row 0, read twice by then.
                const int reads = m.row() == 0 ? 2 : 1;
                check(clicks(id) == before[id] + reads,
                      std::string(m.name) + " counts the log it selects: " + std::to_string(clicks(id) - before[id]));
                check(commentsOf(id), std::string(m.name) + " shows the log's comments");
                if (i + 1 < moves.size()) {
                    SetFocus(logs);
                    pressKey(logs, moves[i + 1].key);
                } else {
                    shoot(person.window, "keys");
                    searchFor(person.window, "没有这样的标题"); // a search that finds nothing
                }
            });
    }
    person.then(
        "nothing found", [&] { return rowCount(logs) == 0; },
        [&] {
            HWND tree = descendants(person.window, WC_TREEVIEWW)[0];
            HTREEITEM item = reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_GETNEXTITEM, TVGN_CARET, 0));
            RECT r{};
            std::memcpy(&r, &item, sizeof item); // TVM_GETITEMRECT takes the item in the rectangle
            if (!check(item && SendMessageW(tree, TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&r)),
                       "the tree's selected item"))
                return;
            // Marked while the focus is elsewhere (in the search box).
            check(GetFocus() != tree, "the focus is not in the tree");
            check(markedWithoutFocus(tree), "the tree's choice stays marked without the focus");
            // A click on it, as the mouse gives it.
            const LPARAM at = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
            PostMessageW(tree, WM_LBUTTONDOWN, MK_LBUTTON, at);
            PostMessageW(tree, WM_LBUTTONUP, 0, at);
        });
    person.then(
        "its logs again", [&] { return rowCount(logs) > 0; },
        [&] {
            HWND views = comboWithItem(person.window, "按部门类别显示");
            if (check(views != nullptr, "the view combo"))
                chooseInCombo(views, 2);
        });
    // 未写日志: its person's logs in front, with a close button and Esc.
    person.then(
        "the department view", [&] { return listWithFirstColumn(person.window, "员工编号") != nullptr; },
        [&] {
            HWND tree = descendants(person.window, WC_TREEVIEWW)[0];
            HTREEITEM item = treeFind(tree, nullptr, "技术中心");
            if (check(item != nullptr, "技术中心 in the tree"))
                selectTreeItem(tree, item);
        });
    person.then(
        "the button", [&] { return childWithText(person.window, L"BUTTON", "未写日志") != nullptr; },
        [&] { click(childWithText(person.window, L"BUTTON", "未写日志")); });
    person.then(
        "the list of who has written",
        [&] {
            HWND u = topNamed("未写日志");
            HWND list = u ? listWithFirstColumn(u, "员工编号") : nullptr;
            return list && rowCount(list) > 0;
        },
        [&] {
            HWND u = topNamed("未写日志");
            check(centredOver(u, person.window).empty(), "未写日志 " + centredOver(u, person.window));
            check(childWithText(u, L"BUTTON", "关闭") != nullptr, "未写日志 has a close button");
            HWND list = listWithFirstColumn(u, "员工编号");
            selectRow(list, 0);
            // A double click as the list view reports it to its parent, built by hand with the row
            // in iItem. It is sent, so the module has dealt with it before the person's number is
            // read from the same row.
            NMITEMACTIVATE act{};
            act.hdr.hwndFrom = list;
            act.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(list));
            act.hdr.code = NM_DBLCLK;
            act.iItem = 0;
            SendMessageW(GetParent(list), WM_NOTIFY, act.hdr.idFrom, reinterpret_cast<LPARAM>(&act));
            unwrittenChosen = cellText(list, 0, columnIndex(list, "员工编号"));
        });
    person.then(
        "his logs in front",
        [&] {
            // His logs count as listed when the list has the expected number of rows, at most one
            // page. The log list's earlier contents came from the department just selected.
            const int his =
                std::stoi(wine_db::scalar(db, "select count(*) from rz where `发布者`='" + unwrittenChosen + "'"));
            return rowCount(logs) == std::min(his, kPageSize);
        },
        [&] {
            check(GetForegroundWindow() == person.window, "the work-log window in front");
            HWND people = listWithFirstColumn(person.window, "员工编号");
            const int row = selectedRow(people);
            check(row >= 0 && cellText(people, row, columnIndex(people, "员工编号")) == unwrittenChosen,
                  "the person marked in the person list");
            shoot(nullptr, "unwritten_person_in_front");
            HWND u = topNamed("未写日志");
            // Choosing the person brought the work-log window to the front, so 未写日志 must be put in
            // front again for Esc to reach it.
            SetForegroundWindow(u);
            pressChord({VK_ESCAPE});
        });
    // Being hidden counts as closed, so the module is free to keep the window for later use.
    person.then(
        "Esc closed it", [&] { return topNamed("未写日志") == nullptr || !IsWindowVisible(topNamed("未写日志")); },
        [&] {
            SetForegroundWindow(person.window);
            pressChord({VK_CONTROL, 'N'});
        });
    person.then(
        "the record form over the window", [&] { return topNamed("日志") != nullptr; },
        [&] {
            HWND form = topNamed("日志");
            check(centredOver(form, person.window).empty(), "the record form " + centredOver(form, person.window));
            shoot(nullptr, "record_form_over_window");
            // No title: the form says so, and the keys come back to the title.
            for (HWND e : descendants(form, L"EDIT"))
                if (!(GetWindowLongW(e, GWL_STYLE) & ES_MULTILINE) && !titleEdit)
                    titleEdit = e;
            SetFocus(titleEdit);
            click(confirmButton(form));
        });
    person.then(
        "the title asked for", [] { return boxSaying("请输入标题。") != nullptr; },
        [&] {
            HWND box = boxSaying("请输入标题。");
            // With the form as its owner, the box stays above it and the form takes no input until
            // the box is answered.
            check(GetWindow(box, GW_OWNER) == topNamed("日志"), "the box belongs to the form");
            check(GetForegroundWindow() == box || GetActiveWindow() == box, "the box has the keys");
            click(GetDlgItem(box, IDOK));
        });
    person.then(
        "the box answered", [] { return boxSaying("请输入标题。") == nullptr; },
        [&] {
            check(titleEdit && GetFocus() == titleEdit, "the keys are back in the title");
            PostMessageW(topNamed("日志"), WM_CLOSE, 0, 0);
        });
    person.then(
        "the form closed", [&] { return topNamed("日志") == nullptr; },
        [&] {
            // Narrow: the last commands go into the » menu.
            SetWindowPos(person.window, nullptr, 0, 0, 640, 500, SWP_NOZORDER | SWP_NOMOVE);
            HWND bar = descendants(person.window, TOOLBARCLASSNAMEW)[0];
            // Posted, because a menu runs a loop of its own until it closes. The timer goes on
            // inside that loop, and so the next step can look at the menu while it is open.
            PostMessageW(GetParent(bar), WM_COMMAND, MAKEWPARAM(0x7FFF, BN_CLICKED), reinterpret_cast<LPARAM>(bar));
        });
    person.then(
        "the » menu",
        [] {
            // "#32768" is the system's window class for popup menus. More than one window of the
            // class may exist, so the search goes on from each one found until a visible one turns
            // up.
            for (HWND h = FindWindowW(L"#32768", nullptr); h; h = FindWindowExW(nullptr, h, L"#32768", nullptr))
                if (IsWindowVisible(h))
                    return true;
            return false;
        },
        [&] {
            HWND shown = nullptr;
            for (HWND h = FindWindowW(L"#32768", nullptr); h; h = FindWindowExW(nullptr, h, L"#32768", nullptr))
                if (IsWindowVisible(h))
                    shown = h;
            // The menu window answers this message with the handle of the menu it displays, and
            // the items are then read from that.
            HMENU menu = reinterpret_cast<HMENU>(SendMessageW(shown, MN_GETHMENU, 0, 0));
            // The commands, not the separators between their groups.
            int n = 0, pictured = 0;
            for (int i = 0; i < GetMenuItemCount(menu); ++i) {
                MENUITEMINFOW item{};
                item.cbSize = sizeof item;
                item.fMask = MIIM_BITMAP | MIIM_FTYPE;
                if (!GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &item) || (item.fType & MFT_SEPARATOR))
                    continue;
                ++n;
                if (item.hbmpItem)
                    ++pictured;
            }
            check(n > 0 && pictured == n, "every command of the » menu has its picture: " + std::to_string(pictured) +
                                              " of " + std::to_string(n));
            shoot(nullptr, "overflow_menu");
            // Ends the menu of the calling thread. That works because the act runs on the thread
            // whose menu loop is dispatching it.
            EndMenu();
        });
    person.then("the menu closed", [&] {
        // The person moves the window and makes it smaller, and leaves.
        SetWindowPos(person.window, nullptr, 40, 30, 900, 700, SWP_NOZORDER);
        PostMessageW(person.window, WM_CLOSE, 0, 0);
    });
    openFor(me, person);

    // A second run needs a new Person: the first one has already begun, and its `window` refers to
    // a window that no longer exists.
    Person again;
    RECT reopened{};
    again.then("opened again", [&] {
        GetWindowRect(again.window, &reopened);
        PostMessageW(again.window, WM_CLOSE, 0, 0);
    });
    openFor(me, again);
    check(reopened.left == 40 && reopened.top == 30 && reopened.right - reopened.left == 900 &&
              reopened.bottom - reopened.top == 700,
          "opened again where it was left: " + std::to_string(reopened.left) + "," + std::to_string(reopened.top) +
              " " + std::to_string(reopened.right - reopened.left) + "x" +
              std::to_string(reopened.bottom - reopened.top));
}

} // namespace

// The status bar's panel text.
std::string panelText(HWND window, int panel) {
    std::vector<HWND> bars = descendants(window, STATUSCLASSNAMEW);
    // The text in brackets keeps a missing status bar apart from an empty panel, because one step
    // waits for the panel to become empty.
    if (bars.empty())
        return "(no status bar)";
    // The low word of the answer is the length; the high word tells how the panel is drawn. One
    // character more is allocated for the terminating null that SB_GETTEXTW writes, and the string
    // is cut back to the length afterwards.
    const LRESULT length = LOWORD(SendMessageW(bars[0], SB_GETTEXTLENGTHW, static_cast<WPARAM>(panel), 0));
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    SendMessageW(bars[0], SB_GETTEXTW, static_cast<WPARAM>(panel), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<size_t>(length));
    return utf8(text.c_str());
}

// A click on a panel as the status bar reports it to its parent.
void clickPanel(HWND window, int panel) {
    HWND bar = descendants(window, STATUSCLASSNAMEW)[0];
    // The status bar's parent receives the panel's index in dwItemSpec, as after a real click. The
    // notification is sent, so the module's handler starts within this call.
    NMMOUSE click{};
    click.hdr.hwndFrom = bar;
    click.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(bar));
    click.hdr.code = NM_CLICK;
    click.dwItemSpec = static_cast<DWORD_PTR>(panel);
    SendMessageW(GetParent(bar), WM_NOTIFY, click.hdr.idFrom, reinterpret_cast<LPARAM>(&click));
}

// How many pixels of the window's client area have the search marks' colour.
int markedPixels(HWND view) {
    RECT r{};
    GetClientRect(view, &r);
    const int w = r.right, h = r.bottom;
    if (w <= 0 || h <= 0)
        return 0;
    BITMAPINFO info{};
    // The negative height makes the bitmap run from the top down, and 32 bits per pixel leave no
    // padding between the rows, so the pixels can be read as one array of w * h values.
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), w, -h, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HDC screen = GetDC(view);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memory, bitmap);
    // Copies what the window shows into memory, so the count below reads plain memory instead of
    // asking for each pixel through GetPixel.
    BitBlt(memory, 0, 0, w, h, screen, 0, 0, SRCCOPY);
    int count = 0;
    const auto* pixels = static_cast<const uint32_t*>(bits);
    // The mask drops the unused top byte. In such a bitmap blue is the lowest byte, so the colour
    // reads 0xFFE650, whereas a COLORREF would have red lowest. Without bitmap memory the loop
    // does not run and the count is 0.
    for (int i = 0; bits && i < w * h; ++i)
        count += (pixels[i] & 0xFFFFFF) == 0xFFE650; // RGB(255, 230, 80)
    // The bitmap must be out of the device context before it can be deleted, so the old one is
    // selected back first.
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(view, screen);
    return count;
}

std::string fileText(const std::string& path) {
    // A file that cannot be opened gives the same empty string as an empty one, and the caller
    // treats both as a failure. Binary mode leaves the bytes as they are, which keeps the SQL
    // text's encoding and line ends.
    std::string text;
    if (FILE* f = std::fopen(path.c_str(), "rb")) {
        char buffer[4096];
        for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;)
            text.append(buffer, n);
        std::fclose(f);
    }
    return text;
}

// 新建日志's arrow, as the toolbar reports it to its parent.
void openTemplateMenu(HWND window) {
    HWND bar = descendants(window, TOOLBARCLASSNAMEW)[0];
    NMTOOLBARW drop{};
    drop.hdr.hwndFrom = bar;
    drop.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(bar));
    drop.hdr.code = TBN_DROPDOWN;
    // A drop-down button is named by its command, not by its place, so the command of place 0 is
    // looked up first. The notification is sent, and this call may last as long as the menu is
    // open; the steps go on meanwhile.
    drop.iItem = toolButton(window, 0).command;
    SendMessageW(GetParent(bar), WM_NOTIFY, drop.hdr.idFrom, reinterpret_cast<LPARAM>(&drop));
}

HWND shownMenu() {
    HWND menu = FindWindowW(L"#32768", nullptr);
    return menu && IsWindowVisible(menu) ? menu : nullptr;
}

// The item by its place, with the keys a person would press.
void chooseMenuItem(int index) {
    // A menu just opened has nothing highlighted, and the first Down goes to item 0. Item 4
    // therefore takes five presses before Enter. Down passes over separators, so the index counts
    // only the items that can be chosen.
    for (int i = 0; i <= index; ++i)
        pressChord({VK_DOWN});
    pressChord({VK_RETURN});
}

// The reminder of a person who has not written today opens the new log on
// his default template, 日报, its title filled from the server's today; it
// goes once the log is written. Then two words found and marked.
void templates(const std::string& schemaDir) {
    const std::string tables = fileText(schemaDir + "/../../sql/rz_mb.sql");
    // The conditions are tried in order and stop at the first failure: the file, its tables, then
    // the data. A reminder time of midnight has already passed whenever the test runs, so the
    // reminder is due at once.
    if (!check(!tables.empty(), "sql/rz_mb.sql") || !check(wine_db::run(db, tables), "the template tables") ||
        !check(wine_db::run(db, "delete from rz where `发布者`='E001' and `发布时间` like concat(curdate(),'%'); "
                                "replace into rz_sz (`员工编号`,`默认模板`,`提醒时间`) values ('E001','日报','00:00'); "
                                "delete from rz_plyd"),
               "E001 without a log today, reminded from midnight"))
        return;
    // Built by the server, whose day counts for the title. A day computed in this process could
    // differ around midnight or in another time zone.
    const std::string title = wine_db::scalar(db, "select concat(date_format(now(),'%Y-%m-%d'),'工作日志')");
    const std::string words = "季度 复盘";
    // A word counts as found when it is in the title or in the content. The content is converted
    // so that it is compared as characters in the same encoding as the word.
    auto holds = [](const std::string& word) {
        return "(`日志标题` like '%" + word + "%' or convert(`日志内容` using utf8mb4) like '%" + word + "%')";
    };
    // Each word may be found in a different place, one in the title and the other in the content.
    // The search in the window must list exactly this number of logs.
    const std::string both = wine_db::scalar(db, "select count(*) from rz where `发布者`='E001' and " + holds("季度") +
                                                     " and " + holds("复盘"));
    Person person;
    HWND logs = nullptr;
    auto form = [] { return topNamed("日志"); };
    person.then(
        "the reminder", [&] { return panelText(person.window, 1) == "今天还没有写日志"; },
        [&] {
            logs = listWithFirstColumn(person.window, "日志标题");
            shoot(person.window, "reminder");
            clickPanel(person.window, 1);
        });
    person.then(
        "the form on 日报", [&] { return form() != nullptr; },
        [&] {
            HWND f = form();
            shoot(f, "template_form");
            // The content must be a rich-text editor here; a plain multi-line edit is not accepted
            // as a substitute. Nothing is typed into either control: the form is confirmed with
            // what the template filled in.
            HWND single = nullptr, rich = nullptr;
            for (HWND e : descendants(f, L"EDIT"))
                if (!(GetWindowLongW(e, GWL_STYLE) & ES_MULTILINE) && !single)
                    single = e;
            for (const wchar_t* cls : {L"RICHEDIT50W", L"RichEdit20W"})
                for (HWND e : descendants(f, cls))
                    if (!rich)
                        rich = e;
            if (!check(single && rich, "the form's title and content"))
                return;
            check(windowText(single) == title, "the title filled from the server's today: " + windowText(single));
            const std::string content = windowText(rich);
            check(content.find("今日完成") != std::string::npos && content.find("明日计划") != std::string::npos,
                  "the daily report's sections: " + content);
            click(confirmButton(f));
        });
    person.answer("日志已发布。", IDOK);
    person.then(
        "the reminder gone", [&] { return panelText(person.window, 1).empty(); },
        [&] {
            check(wine_db::scalar(db, "select count(*) from rz where `日志标题`='" + title +
                                          "' and `发布者`='E001' and `日志内容` like '%明日计划%'") == "1",
                  "the new log with its template");
            HWND fuzzy = childWithText(person.window, L"BUTTON", "模糊查询");
            HWND content = childWithText(person.window, L"BUTTON", "搜索内容");
            if (!check(fuzzy && content, "the search's check boxes"))
                return;
            // BM_CLICK toggles, so both boxes are expected to be unticked at this point. They are
            // sent so that both are set before the search is started.
            SendMessageW(fuzzy, BM_CLICK, 0, 0);
            SendMessageW(content, BM_CLICK, 0, 0);
            searchFor(person.window, words);
        });
    person.then(
        "both words found", [&] { return std::to_string(rowCount(logs)) == both && both != "0"; },
        [&] { selectRow(logs, 0); });
    person.then(
        "the words marked",
        [&] {
            std::vector<HWND> views = descendants(person.window, L"WorklogDocumentView");
            return !views.empty() && markedPixels(views[0]) > 0;
        },
        [&] {
            shoot(person.window, "marked");
            openTemplateMenu(person.window);
        });
    // The menu: the built-ins, the department's, one's own, 存为模板…, 管理模板….
    const int stored = std::stoi(wine_db::scalar(
        db, "select count(*) from rz_mb where (`范围`='部门' and `所属部门`=(select `所属部门` from personnel_file "
            "where `员工编号`='E001' limit 1)) or (`范围`='个人' and `所有者`='E001')"));
    // The place of 存为模板… counted from 0: four entries come before the stored templates. With 2
    // stored ones it is item 6, which chooseMenuItem reaches with seven presses of Down.
    const int saveItem = 4 + stored;
    person.then(
        "存为模板 in the menu", [] { return shownMenu() != nullptr; }, [&] { chooseMenuItem(saveItem); });
    person.then(
        "the dialog 存为模板", [] { return topNamed("存为模板") != nullptr; },
        [&] {
            HWND dialog = topNamed("存为模板");
            shoot(dialog, "save_template");
            std::vector<HWND> edits = descendants(dialog, L"EDIT");
            // The department box is only looked for and left unticked, so the template must be
            // stored as a personal one, which a later step checks in the database.
            HWND department = childWithText(dialog, L"BUTTON", "存为部门模板（本部门的人都可使用）");
            if (!check(edits.size() == 2 && department, "the name, the pattern and the department box"))
                return;
            // The apostrophe is part of the test: the name must be stored as typed, although it
            // also delimits strings in SQL. The queries below write it doubled for the same
            // reason.
            typeInto(edits[0], "我的'周报");
            typeInto(edits[1], "{年}年第{周}周周报");
            click(confirmButton(dialog));
        });
    person.then(
        "the template saved",
        [] { return wine_db::scalar(db, "select count(*) from rz_mb where `模板名称`='我的''周报'") == "1"; },
        [&] {
            check(wine_db::scalar(db, "select concat(`范围`,`所有者`) from rz_mb where `模板名称`='我的''周报'") ==
                      "个人E001",
                  "kept as E001's own");
            openTemplateMenu(person.window);
        });
    // Two places further than before: the template just saved has pushed both commands down by
    // one, and 管理模板… comes directly after 存为模板….
    person.then(
        "管理模板 in the menu", [] { return shownMenu() != nullptr; }, [&] { chooseMenuItem(saveItem + 2); });
    HWND list = nullptr;
    person.then(
        "the dialog 管理模板", [] { return topNamed("管理模板") != nullptr; },
        [&] {
            HWND dialog = topNamed("管理模板");
            list = listWithFirstColumn(dialog, "模板名称");
            const int row = list ? rowWith(list, "模板名称", "我的'周报") : -1;
            if (!check(row >= 0, "the own template listed"))
                return;
            check(rowWith(list, "模板名称", "周报") >= 0 && rowWith(list, "模板名称", "办公室周报") >= 0,
                  "the built-ins and the department's listed");
            selectRow(list, row);
            // The name field is recognised by holding the name of the selected template. The loop
            // must stop after typing, since the field no longer holds that text.
            for (HWND e : descendants(dialog, L"EDIT"))
                if (windowText(e) == "我的'周报") {
                    typeInto(e, "周报\\备份");
                    break;
                }
            shoot(dialog, "manage_templates");
            click(childWithText(dialog, L"BUTTON", "重命名"));
        });
    person.then(
        "renamed",
        [] { return wine_db::scalar(db, "select count(*) from rz_mb where `模板名称`='周报\\\\备份'") == "1"; },
        [&] {
            HWND dialog = topNamed("管理模板");
            // The row is looked up by the new name and not reused from the step before, because
            // the rename may have changed the list.
            const int row = rowWith(list, "模板名称", "周报\\备份");
            if (!check(row >= 0, "the new name listed"))
                return;
            selectRow(list, row);
            click(childWithText(dialog, L"BUTTON", "删除"));
        });
    person.answer("确定删除模板“周报\\备份”吗？", IDYES);
    person.then(
        "deleted",
        [] { return wine_db::scalar(db, "select count(*) from rz_mb where `所有者`='E001' and `范围`='个人'") == "0"; },
        [&] { click(childWithText(topNamed("管理模板"), L"BUTTON", "关闭")); });
    person.then(
        "the dialog closed", [] { return topNamed("管理模板") == nullptr; },
        [&] { clickToolButton(person.window, 13); }); // 退出
    openFor("E001", person);
}

// Readings in the DLL: a colleague's counted once however often he opens
// the log, the author's never; the caption row says the department's readers
// and a click names them. Then the new comments on one's logs: said in the
// status bar, filtered on a click, seen afterwards.
void readings() {
    if (!check(wine_db::run(db, "delete from rz_yd; update personnel_file set `所属部门`='bm_5' where `员工编号` in "
                                "('E001','E010')"),
               "张伟 and 吴军 in 研发一组"))
        return;
    // The newest log of E002, with the id deciding between logs of the same time. The same log is
    // opened in all three runs below.
    const std::string id =
        wine_db::scalar(db, "select `id` from rz where `发布者`='E002' order by `发布时间` desc,`id` desc limit 1");
    auto openLatest = exported<OpenLatest>("外部接口_最新_日志");
    // The label must read the same in all three runs: the first has recorded its reader by then,
    // the second adds no new person, and the author of the log does not count.
    const std::string summary = "已读 1 人 · 未读 2 人";
    // Opens the log once for an employee and returns when the window has closed. With `named` the
    // label is clicked as well, and closing the window is left to the steps that follow the
    // message box.
    auto openOn = [&](const char* employee, bool named) {
        const std::string who = gbk(employee);
        Person person;
        person.then(
            std::string("the readers for ") + employee, [&] { return showsLabel(person.window, summary); },
            [&, named] {
                shoot(person.window, std::string("readers_") + employee);
                // A click on a label, as the label reports it to its parent.
                if (HWND label = childWithText(person.window, L"STATIC", summary); named && label)
                    PostMessageW(GetParent(label), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(label), STN_CLICKED),
                                 reinterpret_cast<LPARAM>(label));
                if (!named)
                    PostMessageW(person.window, WM_CLOSE, 0, 0);
            });
        if (named) {
            // The time of the first reading, stored by an earlier run. This is why a run with
            // `named` must come after one without it for the same employee.
            const std::string first = wine_db::scalar(db, "select `首次阅读` from rz_yd where `日志id`=" + id);
            // The box's lines as the platform breaks them: each part in order.
            auto naming = [first]() -> HWND {
                for (HWND h : threadWindows())
                    for (HWND t : descendants(h, L"STATIC")) {
                        const std::string said = windowText(t);
                        const size_t reader = said.find("张伟　" + first), others = said.find("李娜、吴军");
                        // The text must start with the heading for the readers, then have the
                        // reader with his time, and the names of those who have not read after
                        // that. Comparing positions makes sure that the names stand in the right
                        // half.
                        if (said.find("已读（1 人）") == 0 && reader != std::string::npos &&
                            said.find("未读（2 人）") != std::string::npos && others != std::string::npos &&
                            reader < others)
                            return h;
                    }
                return nullptr;
            };
            person.then(
                "the readers named", [naming] { return naming() != nullptr; },
                [naming] {
                    HWND box = naming();
                    shoot(box, "readers_named");
                    PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
                });
            person.then(
                "the box gone", [naming] { return naming() == nullptr; },
                [&] { PostMessageW(person.window, WM_CLOSE, 0, 0); });
        }
        person.during([&] { openLatest(hostHandle(), who.c_str(), kMenu, std::stoi(id)); });
    };
    // The order matters: the first opening creates the reading, the second raises its count
    // without a second row, and the author's own opening must leave no trace. The two checks below
    // rely on it.
    openOn("E001", false);
    openOn("E001", true);
    openOn("E002", false);
    check(wine_db::scalar(db, "select count(*) from rz_yd where `日志id`=" + id) == "1",
          "one reading: 张伟's, not the author's");
    check(wine_db::scalar(db, "select `阅读次数` from rz_yd where `日志id`=" + id + " and `读者`='E001'") == "2",
          "read twice");

    const std::string number = wine_db::scalar(db, "select `日志编号` from rz where `发布者`='E001' and "
                                                   "`日志编号`<>'' order by `id` limit 1");
    // Sets up three groups: existing comments on his logs from before his last look, a colleague's
    // comment after it, and one of his own after it. Only the colleague's is new to him, so the
    // status bar must say 1 and not 2.
    if (!check(wine_db::run(
                   db, "update re_rz set `评论时间`='1999-12-31 23:59:59' where `日志编号` in (select "
                       "`日志编号` from rz where `发布者`='E001'); replace into rz_plyd values "
                       "('E001','2000-01-01 00:00:00'); replace into rz_sz (`员工编号`,`提醒时间`) values ('E001',''); "
                       "insert into re_rz (`评论编号`,`日志编号`,`评论者`,"
                       "`评论时间`,`评论标题`) values ('','" +
                           number + "','E002','2000-01-02 08:00:00','新评论'),('','" + number +
                           "','E001','2000-01-03 08:00:00','自己的')"),
               "one new comment of a colleague, one of his own"))
        return;
    Person person;
    HWND comments = nullptr;
    person.then(
        "the new comment said", [&] { return panelText(person.window, 1).find("有 1 条新评论") != std::string::npos; },
        [&] {
            comments = listWithFirstColumn(person.window, "评论标题");
            shoot(person.window, "new_comments");
            clickPanel(person.window, 1);
        });
    person.then(
        "the filter dialog", [&] { return topNamed("筛选") != nullptr; },
        [&] { click(childWithText(topNamed("筛选"), L"BUTTON", "确定")); });
    person.then(
        "the new comment listed", [&] { return topNamed("筛选") == nullptr && comments && rowCount(comments) == 1; },
        [&] {
            // Filtering counts as having looked, so the message must go while the window is still
            // open and not only at the next start.
            check(panelText(person.window, 1).find("新评论") == std::string::npos, "seen: no longer said");
            shoot(person.window, "new_comments_listed");
            PostMessageW(person.window, WM_CLOSE, 0, 0);
        });
    openFor("E001", person);
    // The stored time of his last look must have moved on from the value set above, or the same
    // comment would be announced again.
    check(wine_db::scalar(db, "select `查看时间`>'2000-01-01 00:00:00' from rz_plyd where `员工编号`='E001'") == "1",
          "the look kept");
}

// 提交统计 in the DLL: this week's table of 技术中心 and its groups against
// the same count in SQL alone (a holiday on this week's Monday, its Saturday
// worked), the totals row last.
void statistics() {
    if (!check(wine_db::run(db, "create table if not exists `rz_jr` (`日期` VARCHAR(10) NOT NULL, `类型` VARCHAR(10) "
                                "NOT NULL DEFAULT '假日', `说明` VARCHAR(100) NOT NULL DEFAULT '', PRIMARY KEY "
                                "(`日期`)) DEFAULT CHARSET=gbk; delete from rz_jr; insert into rz_jr (`日期`,`类型`) "
                                "values (date_format(curdate() - interval weekday(curdate()) day,'%Y-%m-%d'),'假日'),"
                                "(date_format(curdate() - interval weekday(curdate()) day + interval 5 day,"
                                "'%Y-%m-%d'),'工作日')"),
               "a holiday and a working Saturday this week"))
        return;
    // A day counts as worked when it is a weekday not listed as 假日, or a weekend day listed as
    // 工作日; weekday() gives 0 for Monday and 5 and 6 for the weekend. The condition needs a table
    // `d` with a column `day` in the query it is put into.
    const std::string working =
        "((weekday(d.`day`)<5 and date_format(d.`day`,'%Y-%m-%d') not in (select `日期` from rz_jr where "
        "`类型`='假日')) or (weekday(d.`day`)>=5 and date_format(d.`day`,'%Y-%m-%d') in (select `日期` from rz_jr "
        "where `类型`='工作日')))";
    // `d` lists the days from Monday up to today. For each person the query counts the worked days
    // with at least one log, and then the worked days themselves. Seen on a Wednesday, the days
    // are Monday to Wednesday, and Monday is a holiday, so 2 remain; the working Saturday counts
    // only once it has come.
    const auto expected = wine_db::rows(
        db, "with recursive d(`day`) as (select curdate() - interval weekday(curdate()) day union all select `day` + "
            "interval 1 day from d where `day` < curdate()) select p.`员工编号`, (select count(distinct "
            "left(r.`发布时间`,10)) from rz r join d on left(r.`发布时间`,10)=date_format(d.`day`,'%Y-%m-%d') where "
            "r.`发布者`=p.`员工编号` and " +
                working + "), (select count(*) from d where " + working +
                ") from personnel_file p where p.`所属部门` in ('bm_2','bm_5','bm_6','bm_7') order by p.`员工编号`, "
                "p.`id`");
    if (!check(expected.size() > 1, "the people of 技术中心"))
        return;
    Person person;
    HWND tree = nullptr;
    HWND table = nullptr;
    person.then("the department view", [&] {
        tree = descendants(person.window, WC_TREEVIEWW).empty() ? nullptr : descendants(person.window, WC_TREEVIEWW)[0];
        chooseInCombo(comboWithItem(person.window, "按部门类别显示"), 2);
    });
    person.then(
        "技术中心", [&] { return tree && treeFind(tree, nullptr, "技术中心") != nullptr; },
        [&] { selectTreeItem(tree, treeFind(tree, nullptr, "技术中心")); });
    person.then(
        "提交统计", [&] { return childWithText(person.window, L"BUTTON", "提交统计") != nullptr; },
        [&] { click(childWithText(person.window, L"BUTTON", "提交统计")); });
    person.then(
        "the table",
        [&] {
            HWND window = topNamed("提交统计");
            // The condition also stores the table's handle for the act below. The table counts as
            // filled when it has one row per person and one more for the totals.
            table = window ? listWithFirstColumn(window, "员工编号") : nullptr;
            return table && rowCount(table) == static_cast<int>(expected.size()) + 1;
        },
        [&] {
            const int wrote = columnIndex(table, "写日志天数"), days = columnIndex(table, "工作日");
            for (size_t i = 0; i < expected.size(); ++i) {
                const int r = static_cast<int>(i);
                // Row i is compared with person i, so the table must be in the order of the query,
                // by employee number. The message gives both counts, so a difference can be read
                // from the output.
                check(cellText(table, r, 0) == expected[i][0] && cellText(table, r, wrote) == expected[i][1] &&
                          cellText(table, r, days) == expected[i][2],
                      expected[i][0] + ": " + cellText(table, r, wrote) + " of " + cellText(table, r, days) +
                          " days, as SQL counts " + expected[i][1] + " of " + expected[i][2]);
            }
            check(cellText(table, static_cast<int>(expected.size()), 0) == "合计", "the totals last");
            shoot(topNamed("提交统计"), "statistics");
            PostMessageW(topNamed("提交统计"), WM_CLOSE, 0, 0);
            PostMessageW(person.window, WM_CLOSE, 0, 0);
        });
    openFor("E001", person);
}

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    const std::string schemaDir = argc > 2 ? argv[2] : ".";
    // Registers the list view class in this process before the portal test creates its own feed
    // list; without the class that window could not be created.
    INITCOMMONCONTROLSEX icc{sizeof icc, ICC_LISTVIEW_CLASSES};
    InitCommonControlsEx(&icc);
    if (wine_db::env("WORKLOG_DB_PORT").empty()) {
        std::printf("FAIL no server: WORKLOG_DB_PORT is not set (tools/check or tools/db start)\n");
        return 1;
    }
    // The process number gives each run a database of its own, so that runs going on at the same
    // time do not change each other's data.
    const std::string database = "worklog_window_" + std::to_string(GetCurrentProcessId());
    MYSQL* setup = wine_db::connect("utf8mb4", nullptr);
    // Process numbers repeat from one fresh prefix to the next.
    if (!setup || !wine_db::run(setup, "drop database if exists `" + database + "`") ||
        !wine_db::run(setup, "create database `" + database + "` character set gbk"))
        return 1;
    // Two connections to the same database: the tests read and prepare data through the UTF-8 one,
    // while the module works on the GBK one. Both can be opened only after the database has been
    // created.
    db = wine_db::connect("utf8mb4", database.c_str());
    host = wine_db::connect("gbk", database.c_str());
    std::string error;
    // The conditions stop at the first failure, so the demo data is not prepared without both
    // connections. The module is then not loaded either, and the run ends with failures instead of
    // testing against missing data.
    bool ready = db && host && check(demo::prepareDatabase(hostHandle(), schemaDir, error), "demo data " + error);
    module = ready ? LoadLibraryW(L"worklog.dll") : nullptr;
    shotPrefix = "wine_" + mode;
    if (check(module != nullptr, "worklog.dll loads")) {
        if (mode == "browse")
            browse();
        else if (mode == "portal")
            portal();
        else if (mode == "readonly")
            readOnly();
        else if (mode == "write")
            write();
        else if (mode == "round")
            round();
        else if (mode == "templates")
            templates(schemaDir);
        else if (mode == "readings")
            readings();
        else if (mode == "statistics")
            statistics();
        else
            check(false, "a known mode: " + mode);
    }
    for (const std::string& s : shots)
        std::printf("screenshot %s\n", s.c_str());
    if (db)
        mysql_close(db);
    if (host)
        mysql_close(host);
    // The connection `setup` was opened without choosing a database and outlives the other two, so
    // it can remove the database after they have closed.
    wine_db::run(setup, "drop database if exists `" + database + "`");
    mysql_close(setup);
    std::printf("%d failure(s)\n", failures);
    // The exit code says only whether something failed; the number of failures is in the line
    // printed before it.
    return failures ? 1 : 0;
}
