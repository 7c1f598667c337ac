// The module's controls by window handle, as a real suite reaches them: the
// controls live in the module's library, so the stand-in fills and moves
// them with window messages and follows them by subclassing.
#include "standin/suite/native_controls.h"

#include <windows.h>

#include <commctrl.h>

#include <map>

#include "ui/win32/win32_ui.h"

namespace standin::native {
namespace {

// Reads, fills, moves and watches Win32 controls that the caller knows only as a Handle. openList
// and openTree check the window class and hand out an object that holds the control's drawing for
// as long as it lives, so the caller fills it and then lets it go to show the result. The tree
// item lists live in a static map and so outlast those objects. Watching goes through subclass,
// which ties a heap Listener to a window; listenerProc frees it when that window is destroyed.
HWND hwnd(Handle handle) {
    return reinterpret_cast<HWND>(handle);
}

using ui::win32::wide;

// False for a null or dead handle too, so callers need no check of their own. The comparison
// ignores case, as Windows does with class names.
bool hasClass(HWND h, const wchar_t* name) {
    wchar_t buffer[64];
    return h && IsWindow(h) && GetClassNameW(h, buffer, 64) > 0 && lstrcmpiW(buffer, name) == 0;
}

// Holds the control's drawing while a run of messages fills it, then shows
// the result at once.
class HeldRedraw {
public:
    explicit HeldRedraw(HWND h) : m_hwnd(h) { SendMessageW(m_hwnd, WM_SETREDRAW, FALSE, 0); }
    ~HeldRedraw() {
        // The control may have been destroyed while it was being filled.
        if (!IsWindow(m_hwnd))
            return;
        SendMessageW(m_hwnd, WM_SETREDRAW, TRUE, 0);
        // Messages handled while drawing was off painted nothing, so the whole control is marked
        // for repainting.
        InvalidateRect(m_hwnd, nullptr, TRUE);
    }
    HeldRedraw(const HeldRedraw&) = delete;
    HeldRedraw& operator=(const HeldRedraw&) = delete;

private:
    HWND m_hwnd;
};

class ListView : public List {
public:
    explicit ListView(HWND h) : m_hwnd(h), m_held(h) {}

    void setColumns(const std::vector<ListColumn>& columns) override {
        SendMessageW(m_hwnd, LVM_DELETEALLITEMS, 0, 0);
        HWND header = reinterpret_cast<HWND>(SendMessageW(m_hwnd, LVM_GETHEADER, 0, 0));
        int existing = header ? static_cast<int>(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0)) : 0;
        // From the last to the first, because deleting a column moves the later ones down: going
        // upwards through three columns, deleting 0 and then 1 would leave the old column 1 at
        // index 0 and nothing at index 2.
        for (int i = existing - 1; i >= 0; --i)
            SendMessageW(m_hwnd, LVM_DELETECOLUMN, static_cast<WPARAM>(i), 0);
        for (int i = 0; i < static_cast<int>(columns.size()); ++i) {
            const ListColumn& c = columns[static_cast<size_t>(i)];
            // Must outlive the insert message below, since column.pszText points into it.
            std::wstring title = wide(c.title);
            LVCOLUMNW column{};
            column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT | LVCF_SUBITEM;
            column.fmt = c.alignment == ui::Alignment::Center  ? LVCFMT_CENTER
                         : c.alignment == ui::Alignment::Right ? LVCFMT_RIGHT
                                                               : LVCFMT_LEFT;
            column.cx = ui::win32::toNative(c.width, ui::win32::dpiOf(m_hwnd));
            column.pszText = title.data();
            column.iSubItem = i;
            SendMessageW(m_hwnd, LVM_INSERTCOLUMNW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&column));
        }
    }

    // Appends a row and keeps itemValue in the item's lParam, where itemValue() finds it again
    // even after sorting. Empty texts still add a row, with a blank first cell.
    void addRow(const std::vector<std::string>& texts, int64_t itemValue) override {
        std::wstring first = wide(texts.empty() ? std::string() : texts[0]);
        LVITEMW item{};
        item.mask = LVIF_TEXT | LVIF_PARAM;
        item.iItem = rowCount();
        item.pszText = first.data();
        item.lParam = static_cast<LPARAM>(itemValue);
        // The control may sort: the row's index is what the insertion answers.
        int row = static_cast<int>(SendMessageW(m_hwnd, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)));
        if (row < 0)
            return;
        // Insertion sets only column 0; the other cells exist as subitems and need a message each.
        for (size_t c = 1; c < texts.size(); ++c)
            setCell(row, static_cast<int>(c), texts[c]);
    }

    int rowCount() const override { return static_cast<int>(SendMessageW(m_hwnd, LVM_GETITEMCOUNT, 0, 0)); }

    // Answers 0 when the row cannot be read, which a caller cannot tell from a stored 0.
    int64_t itemValue(int row) const override {
        LVITEMW item{};
        item.mask = LVIF_PARAM;
        item.iItem = row;
        if (!SendMessageW(m_hwnd, LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item)))
            return 0;
        return static_cast<int64_t>(item.lParam);
    }

    // Replaces texts only: the row's value stays, and cells beyond the end of texts keep what they
    // show.
    void setRow(int row, const std::vector<std::string>& texts) override {
        for (size_t c = 0; c < texts.size(); ++c)
            setCell(row, static_cast<int>(c), texts[c]);
    }

private:
    void setCell(int row, int column, const std::string& text) {
        std::wstring w = wide(text);
        LVITEMW item{};
        item.iSubItem = column;
        item.pszText = w.data();
        SendMessageW(m_hwnd, LVM_SETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    }

    HWND m_hwnd;
    HeldRedraw m_held;
};

// The items the stand-in added to each tree, in the order it added them: the
// index the module names an item by.
std::map<HWND, std::vector<HTREEITEM>>& treeItems() {
    // A std::map keeps its entries in place when others are added, which the reference held in
    // NativeTree relies on.
    static std::map<HWND, std::vector<HTREEITEM>> items;
    return items;
}

class NativeTree : public Tree {
public:
    // Picks up the list left by an earlier NativeTree on the same window, so indexes handed out
    // then still count; a window seen for the first time gets an empty list.
    explicit NativeTree(HWND h) : m_hwnd(h), m_held(h), m_items(treeItems()[h]) {}

    void clear() override {
        SendMessageW(m_hwnd, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT));
        // Goes together with the deletion above: the handles are dead now, and the next item added
        // gets index 0 again.
        m_items.clear();
    }

    // A negative parent means the root. Answers the new item's index, or -1 when the parent is
    // unknown or already deleted, or the insertion fails. Entries are only appended until clear(),
    // so an index keeps its meaning: with three items listed, the next one is 3.
    int addItem(int parent, const std::string& text, int64_t data, bool expandable) override {
        HTREEITEM parentItem = TVI_ROOT;
        if (parent >= 0) {
            if (!itemData(parent))
                return -1;
            parentItem = m_items[static_cast<size_t>(parent)];
        }
        std::wstring w = wide(text);
        TVINSERTSTRUCTW insert{};
        insert.hParent = parentItem;
        insert.hInsertAfter = TVI_LAST;
        // With TVIF_CHILDREN the control shows an expand button although no child has been
        // inserted yet.
        insert.item.mask = TVIF_TEXT | TVIF_PARAM | (expandable ? TVIF_CHILDREN : 0);
        insert.item.pszText = w.data();
        insert.item.lParam = static_cast<LPARAM>(data);
        insert.item.cChildren = expandable ? 1 : 0;
        auto item =
            reinterpret_cast<HTREEITEM>(SendMessageW(m_hwnd, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&insert)));
        if (!item)
            return -1;
        m_items.push_back(item);
        return static_cast<int>(m_items.size()) - 1;
    }

    // Also serves addItem and hasChildren as the test that an index still names a live item.
    std::optional<int64_t> itemData(int index) const override {
        if (index < 0 || static_cast<size_t>(index) >= m_items.size())
            return std::nullopt;
        TVITEMW item{};
        item.mask = TVIF_HANDLE | TVIF_PARAM;
        item.hItem = m_items[static_cast<size_t>(index)];
        // The control checks the item: one deleted meanwhile is not found.
        if (!SendMessageW(m_hwnd, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item)))
            return std::nullopt;
        return static_cast<int64_t>(item.lParam);
    }

    // Asks for real child items, so one added as expandable answers false until something is
    // inserted under it.
    bool hasChildren(int index) const override {
        if (!itemData(index))
            return false;
        return SendMessageW(m_hwnd, TVM_GETNEXTITEM, TVGN_CHILD,
                            reinterpret_cast<LPARAM>(m_items[static_cast<size_t>(index)])) != 0;
    }

private:
    HWND m_hwnd;
    HeldRedraw m_held;
    std::vector<HTREEITEM>& m_items;
};

// One subclass per listener; it goes with the window.
struct Listener {
    enum class On { Geometry, Destroyed, ColourOf } on;
    std::function<void()> run;
    HWND label = nullptr; // ColourOf: the child whose background this is
    COLORREF colour = 0;
    HBRUSH brush = nullptr;
};

LRESULT CALLBACK listenerProc(HWND h, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id, DWORD_PTR data) {
    auto* l = reinterpret_cast<Listener*>(data);
    if (message == WM_NCDESTROY) {
        // Removed before the listener is deleted, so that no later message can reach listenerProc
        // with a dangling pointer.
        RemoveWindowSubclass(h, listenerProc, id);
        if (l->on == Listener::On::Destroyed && l->run)
            l->run();
        if (l->brush)
            DeleteObject(l->brush);
        delete l;
        return DefSubclassProc(h, message, wParam, lParam);
    }
    if (l->on == Listener::On::ColourOf && (message == WM_CTLCOLORSTATIC || message == WM_CTLCOLORBTN) &&
        reinterpret_cast<HWND>(lParam) == l->label) {
        // For these messages wParam is the device context and lParam the child's window. The
        // background colour goes behind the text and the returned brush fills the rest. Windows
        // does not free that brush, so the listener keeps it until the parent is destroyed.
        SetBkColor(reinterpret_cast<HDC>(wParam), l->colour);
        return reinterpret_cast<LRESULT>(l->brush);
    }
    // The window handles the message first, so a geometry listener runs when the resulting size
    // and move messages have been dealt with.
    LRESULT result = DefSubclassProc(h, message, wParam, lParam);
    if (l->on == Listener::On::Geometry && message == WM_WINDOWPOSCHANGED) {
        const auto* pos = reinterpret_cast<const WINDOWPOS*>(lParam);
        // Skips changes that set both flags, such as a mere show, hide or change of z-order. With
        // only SWP_NOMOVE set, the size may have changed and the listener runs.
        if ((pos->flags & (SWP_NOMOVE | SWP_NOSIZE)) != (SWP_NOMOVE | SWP_NOSIZE) && l->run)
            l->run();
    }
    return result;
}

// Takes ownership of l: the window holds it from here on, or it is deleted at once if the subclass
// cannot be set.
void subclass(HWND h, Listener* l) {
    // Windows tells subclasses apart by procedure and id. A fresh id for each call lets several
    // listeners share one window; a repeated id would overwrite the earlier listener's pointer.
    static UINT_PTR next = 0x57AD0000;
    if (!SetWindowSubclass(h, listenerProc, ++next, reinterpret_cast<DWORD_PTR>(l)))
        delete l;
}

int textHeight(HWND h) {
    HDC dc = GetDC(h);
    // A fresh device context carries the system font, so the control's own must be selected before
    // measuring, and the old one put back before release.
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(h, WM_GETFONT, 0, 0)));
    TEXTMETRICW tm{};
    GetTextMetricsW(dc, &tm);
    SelectObject(dc, old);
    ReleaseDC(h, dc);
    return tm.tmHeight + tm.tmExternalLeading;
}

} // namespace

std::unique_ptr<List> openList(Handle handle) {
    if (!hasClass(hwnd(handle), WC_LISTVIEWW))
        return nullptr;
    return std::make_unique<ListView>(hwnd(handle));
}

std::unique_ptr<Tree> openTree(Handle handle) {
    if (!hasClass(hwnd(handle), WC_TREEVIEWW))
        return nullptr;
    return std::make_unique<NativeTree>(hwnd(handle));
}

bool exists(Handle handle) {
    return handle && IsWindow(hwnd(handle));
}

// In the parent's client coordinates, the same that setRect takes; a window without a parent stays
// in screen coordinates. A control at screen 110,220 whose parent's client area starts at 100,200
// answers left 10, top 20. An empty rectangle means the window is gone.
ui::Rect rectOf(Handle handle) {
    RECT r{};
    if (!exists(handle) || !GetWindowRect(hwnd(handle), &r))
        return {};
    if (HWND parent = hwnd(parentOf(handle)))
        MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<POINT*>(&r), 2);
    return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

void setRect(Handle handle, const ui::Rect& rect) {
    // A negative width or height, as a layout short of room may give, becomes 0.
    if (exists(handle))
        SetWindowPos(hwnd(handle), nullptr, rect.left, rect.top, rect.width < 0 ? 0 : rect.width,
                     rect.height < 0 ? 0 : rect.height, SWP_NOZORDER | SWP_NOACTIVATE);
}

bool isVisible(Handle handle) {
    // The control's own flag, as the module set it, whatever its window shows.
    return exists(handle) && (GetWindowLongW(hwnd(handle), GWL_STYLE) & WS_VISIBLE) != 0;
}

bool isStatusBar(Handle handle) {
    return hasClass(hwnd(handle), STATUSCLASSNAMEW);
}

int scaled(Handle handle, int designPixels) {
    return ui::win32::toNative(designPixels, ui::win32::dpiOf(exists(handle) ? hwnd(handle) : nullptr));
}

// The least height that shows one whole row: frame, visible header and row. A frame of 4, a header
// of 24 and a row of 20 give 48. Anything but a list view answers 0.
int minimumHeight(Handle handle) {
    HWND h = hwnd(handle);
    if (!hasClass(h, WC_LISTVIEWW))
        return 0;
    RECT window{}, client{};
    GetWindowRect(h, &window);
    GetClientRect(h, &client);
    int frame = (window.bottom - window.top) - (client.bottom - client.top);
    int header = 0;
    HWND headerWindow = reinterpret_cast<HWND>(SendMessageW(h, LVM_GETHEADER, 0, 0));
    if (headerWindow && (GetWindowLongW(headerWindow, GWL_STYLE) & WS_VISIBLE)) {
        RECT r{};
        GetWindowRect(headerWindow, &r);
        header = r.bottom - r.top;
    }
    // An estimate from the font, kept when the list is empty or its first row cannot be measured.
    int row = textHeight(h) + ui::win32::toNative(4, ui::win32::dpiOf(h));
    RECT item{};
    // LVM_GETITEMRECT reads from left which part of the item is wanted, then overwrites the
    // rectangle with the answer.
    item.left = LVIR_BOUNDS;
    if (SendMessageW(h, LVM_GETITEMCOUNT, 0, 0) > 0 &&
        SendMessageW(h, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&item)))
        row = item.bottom - item.top;
    return frame + header + row;
}

void redraw(Handle handle) {
    if (exists(handle))
        InvalidateRect(hwnd(handle), nullptr, TRUE);
}

Handle parentOf(Handle handle) {
    // For a popup GetParent would answer the owner, which is no parent to place it in; the style
    // check turns that into 0.
    if (!exists(handle) || !(GetWindowLongW(hwnd(handle), GWL_STYLE) & WS_CHILD))
        return 0;
    return reinterpret_cast<Handle>(GetParent(hwnd(handle)));
}

// Direct children only, in z-order from the top.
std::vector<Handle> childrenOf(Handle handle) {
    std::vector<Handle> out;
    if (!exists(handle))
        return out;
    for (HWND c = GetWindow(hwnd(handle), GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
        out.push_back(reinterpret_cast<Handle>(c));
    return out;
}

int clientHeight(Handle handle) {
    RECT r{};
    if (!exists(handle) || !GetClientRect(hwnd(handle), &r))
        return 0;
    return r.bottom - r.top;
}

// Does nothing for a window without a parent. Calling it again adds another listener on the
// parent; the newest subclass is asked first, so the latest colour wins.
void setBackground(Handle handle, ui::Color color) {
    HWND parent = hwnd(parentOf(handle));
    if (!parent)
        return;
    // The parent answers the control's colour question, as for any static.
    auto* l = new Listener{Listener::On::ColourOf,
                           {},
                           hwnd(handle),
                           static_cast<COLORREF>(color),
                           CreateSolidBrush(static_cast<COLORREF>(color))};
    subclass(parent, l);
    InvalidateRect(hwnd(handle), nullptr, TRUE);
}

void onGeometryChange(Handle handle, std::function<void()> listener) {
    if (exists(handle))
        subclass(hwnd(handle), new Listener{Listener::On::Geometry, std::move(listener)});
}

// The listener runs during WM_NCDESTROY, when the window's children are already gone, so it should
// not count on them.
void onDestroyed(Handle handle, std::function<void()> listener) {
    if (exists(handle))
        subclass(hwnd(handle), new Listener{Listener::On::Destroyed, std::move(listener)});
}

void prepareDialogs() {
    // The stand-in's dialogs are native windows of this library's own UI
    // layer; without an owner given they belong to the active window.
    ui::win32::ensureInstalled();
}

} // namespace standin::native
