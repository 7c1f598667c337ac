#pragma once
// Whether every text a window shows fits where it is shown: each visible
// control's text measured in the control's own font (WM_GETFONT) against its
// rectangle, with the room the control itself takes (a check box's box, a
// push button's edges, a header's and a cell's margins), and the control
// inside its parent's client area. What does not fit is described, one line
// per text, for the test's report.
#include <windows.h>

#include <commctrl.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/text.h"
#include "standin/host/native_window.h"
#include "wine_check.h"

namespace text_fit {

inline std::string utf8(const std::wstring& w) {
    return base::wideToUtf8(w);
}

inline std::wstring windowText(HWND h) {
    return base::utf8ToWide(demo::native::windowText(h));
}

inline std::wstring className(HWND h) {
    return base::utf8ToWide(demo::native::className(h));
}

// A DC of the control with its font selected, for measuring.
class Measure {
public:
    explicit Measure(HWND h, HFONT font = nullptr) : m_hwnd(h), m_dc(GetDC(h)) {
        if (!font)
            font = reinterpret_cast<HFONT>(SendMessageW(h, WM_GETFONT, 0, 0));
        m_old = SelectObject(m_dc, font ? static_cast<HGDIOBJ>(font) : GetStockObject(SYSTEM_FONT));
    }
    ~Measure() {
        SelectObject(m_dc, m_old);
        ReleaseDC(m_hwnd, m_dc);
    }
    Measure(const Measure&) = delete;
    Measure& operator=(const Measure&) = delete;
    // One line as the control draws it (& marks a mnemonic unless told otherwise).
    SIZE line(const std::wstring& text, bool prefix = true) const {
        RECT r{0, 0, 0, 0};
        DrawTextW(m_dc, text.c_str(), static_cast<int>(text.size()), &r,
                  DT_CALCRECT | DT_SINGLELINE | (prefix ? 0 : DT_NOPREFIX));
        return {r.right - r.left, r.bottom - r.top};
    }
    // Wrapped at the width, as a static control wraps its text.
    SIZE wrapped(const std::wstring& text, int width, bool prefix) const {
        RECT r{0, 0, width, 0};
        DrawTextW(m_dc, text.c_str(), static_cast<int>(text.size()), &r,
                  DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS | (prefix ? 0 : DT_NOPREFIX));
        return {r.right - r.left, r.bottom - r.top};
    }
    // How far down a line drawn at the top shows ink: a top-aligned text
    // is cut only where its glyphs are, not in the font's empty leading.
    int inkBottom(const std::wstring& text, bool prefix = true) const {
        const SIZE s = line(text.empty() ? L"国A" : text, prefix);
        if (s.cx <= 0 || s.cy <= 0)
            return 0;
        HDC memory = CreateCompatibleDC(m_dc);
        BITMAPINFO info{};
        info.bmiHeader = {sizeof info.bmiHeader, s.cx, -s.cy, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        void* bits = nullptr;
        HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        HGDIOBJ oldBitmap = SelectObject(memory, bitmap);
        HGDIOBJ oldFont = SelectObject(memory, GetCurrentObject(m_dc, OBJ_FONT));
        RECT r{0, 0, s.cx, s.cy};
        FillRect(memory, &r, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        SetTextColor(memory, RGB(0, 0, 0));
        SetBkMode(memory, TRANSPARENT);
        const std::wstring shown = text.empty() ? L"国A" : text;
        DrawTextW(memory, shown.c_str(), static_cast<int>(shown.size()), &r,
                  DT_SINGLELINE | (prefix ? 0 : DT_NOPREFIX));
        GdiFlush();
        int bottom = 0;
        const auto* px = static_cast<const uint32_t*>(bits);
        for (int y = 0; px && y < s.cy; ++y)
            for (int x = 0; x < s.cx; ++x)
                if ((px[static_cast<size_t>(y) * s.cx + x] & 0xFFFFFF) != 0xFFFFFF) {
                    bottom = y + 1;
                    break;
                }
        SelectObject(memory, oldFont);
        SelectObject(memory, oldBitmap);
        DeleteObject(bitmap);
        DeleteDC(memory);
        return bottom;
    }
    int lineHeight() const {
        TEXTMETRICW tm{};
        GetTextMetricsW(m_dc, &tm);
        return tm.tmHeight;
    }

private:
    HWND m_hwnd;
    HDC m_dc;
    HGDIOBJ m_old;
};

inline int dpiOfScreen() {
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi;
}

class Checker {
public:
    std::vector<std::string> cuts;
    int measured = 0; // how many texts were measured

    void need(HWND h, const std::wstring& text, int wantWidth, int wantHeight, int width, int height,
              const std::string& where = {}) {
        ++measured;
        if (wantWidth <= width && wantHeight <= height)
            return;
        cuts.push_back(utf8(className(h)) + (where.empty() ? "" : " " + where) + " \"" + utf8(text) + "\" needs " +
                       std::to_string(wantWidth) + "x" + std::to_string(wantHeight) + ", has " + std::to_string(width) +
                       "x" + std::to_string(height));
    }

    void control(HWND h) {
        RECT client{};
        GetClientRect(h, &client);
        const int width = client.right, height = client.bottom;
        const std::wstring cls = className(h);
        const LONG style = GetWindowLongW(h, GWL_STYLE);
        const std::wstring text = windowText(h);
        const int dpi = dpiOfScreen();
        auto px = [dpi](int v) { return MulDiv(v, dpi, 96); };
        if (lstrcmpiW(cls.c_str(), L"Static") == 0) {
            const LONG type = style & SS_TYPEMASK;
            if (text.empty() || (type != SS_LEFT && type != SS_CENTER && type != SS_RIGHT && type != SS_SIMPLE &&
                                 type != SS_LEFTNOWORDWRAP))
                return;
            Measure m(h);
            const bool prefix = !(style & SS_NOPREFIX);
            SIZE s = (type == SS_SIMPLE || type == SS_LEFTNOWORDWRAP) ? m.line(text, prefix)
                                                                      : m.wrapped(text, width, prefix);
            // One line, drawn from the top: its ink must show.
            if (s.cy <= m.lineHeight())
                s.cy = m.inkBottom(text, prefix);
            need(h, text, s.cx, s.cy, width, height);
            inParent(h, text);
        } else if (lstrcmpiW(cls.c_str(), L"Button") == 0) {
            if (text.empty())
                return;
            Measure m(h);
            const SIZE s = m.line(text);
            switch (style & BS_TYPEMASK) {
            case BS_GROUPBOX:
                // The caption sits in the frame's top edge, inset from its corner.
                need(h, text, s.cx + px(8) + 2, s.cy, width, height);
                break;
            case BS_CHECKBOX:
            case BS_AUTOCHECKBOX:
            case BS_RADIOBUTTON:
            case BS_AUTORADIOBUTTON:
            case BS_3STATE:
            case BS_AUTO3STATE:
                // The box, the gap after it, then the caption.
                need(h, text, s.cx + px(12) + 1 + px(4), s.cy, width, height);
                break;
            default:
                // A push button: its edges and the focus frame inside them.
                need(h, text, s.cx + 2 * GetSystemMetrics(SM_CXEDGE) + 2, s.cy + 2, width, height);
                break;
            }
            inParent(h, text);
        } else if (lstrcmpiW(cls.c_str(), L"Edit") == 0) {
            if (style & ES_MULTILINE)
                return; // it scrolls
            RECT r{};
            SendMessageW(h, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&r));
            Measure m(h);
            need(h, text, 0, m.inkBottom(text, false), r.right - r.left, r.bottom - r.top, "line");
        } else if (lstrcmpiW(cls.c_str(), L"ComboBox") == 0) {
            COMBOBOXINFO info{};
            info.cbSize = sizeof info;
            if (!GetComboBoxInfo(h, &info))
                return;
            Measure m(h);
            const int fieldWidth = info.rcItem.right - info.rcItem.left,
                      fieldHeight = info.rcItem.bottom - info.rcItem.top;
            // An editable one scrolls its text; a list's choice must show whole.
            const bool editable = (style & 3) == CBS_DROPDOWN;
            const SIZE s = m.line(text, false);
            need(h, text, editable ? 0 : s.cx, m.lineHeight(), fieldWidth, fieldHeight, "field");
            // The field inside the parent: the drop-down's frame may reach beyond.
            POINT corners[2] = {{info.rcItem.left, info.rcItem.top}, {info.rcItem.right, info.rcItem.bottom}};
            MapWindowPoints(h, GetParent(h), corners, 2);
            inParent(h, text, RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y});
        } else if (lstrcmpiW(cls.c_str(), WC_LISTVIEWW) == 0) {
            list(h);
        } else if (lstrcmpiW(cls.c_str(), TOOLBARCLASSNAMEW) == 0) {
            toolbar(h, width, height);
        } else if (lstrcmpiW(cls.c_str(), STATUSCLASSNAMEW) == 0) {
            statusBar(h);
        } else if (lstrcmpiW(cls.c_str(), WC_TREEVIEWW) == 0) {
            tree(h, width);
        }
    }

    // Every visible control of a top-level window.
    void window(HWND top) { EnumChildWindows(top, visit, reinterpret_cast<LPARAM>(this)); }

private:
    static BOOL CALLBACK visit(HWND h, LPARAM self) {
        if (IsWindowVisible(h))
            reinterpret_cast<Checker*>(self)->control(h);
        return TRUE;
    }
    // A control that sticks out of its parent's client area is cut there.
    void inParent(HWND h, const std::wstring& text, std::optional<RECT> part = std::nullopt) {
        HWND parent = GetParent(h);
        if (!parent || !(GetWindowLongW(h, GWL_STYLE) & WS_CHILD))
            return;
        RECT r{}, area{};
        GetWindowRect(h, &r);
        MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
        if (part)
            r = *part;
        GetClientRect(parent, &area);
        if (r.left < area.left - 1 || r.top < area.top - 1 || r.right > area.right + 1 || r.bottom > area.bottom + 1)
            cuts.push_back(utf8(className(h)) + " \"" + utf8(text) + "\" lies outside its parent (" +
                           std::to_string(r.left) + "," + std::to_string(r.top) + "-" + std::to_string(r.right) + "," +
                           std::to_string(r.bottom) + " in " + std::to_string(area.right) + "x" +
                           std::to_string(area.bottom) + ")");
    }

    // A report list: each header text and each shown cell inside its column.
    void list(HWND h) {
        if ((GetWindowLongW(h, GWL_STYLE) & LVS_TYPEMASK) != LVS_REPORT)
            return;
        HWND header = reinterpret_cast<HWND>(SendMessageW(h, LVM_GETHEADER, 0, 0));
        const int columns = header ? static_cast<int>(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0)) : 0;
        const bool headerShown = header && IsWindowVisible(header);
        int checkBox = 0;
        if (ListView_GetExtendedListViewStyle(h) & LVS_EX_CHECKBOXES)
            if (HIMAGELIST states = ListView_GetImageList(h, LVSIL_STATE)) {
                int cx = 0, cy = 0;
                ImageList_GetIconSize(states, &cx, &cy);
                checkBox = cx;
            }
        RECT headerRect{};
        if (headerShown)
            GetClientRect(header, &headerRect);
        const std::vector<std::string> titles = demo::native::columnTitles(h);
        for (int c = 0; c < columns && c < static_cast<int>(titles.size()); ++c) {
            const std::wstring title = base::utf8ToWide(titles[static_cast<size_t>(c)]);
            const int columnWidth = ListView_GetColumnWidth(h, c);
            if (columnWidth <= 0)
                continue; // a hidden column
            if (headerShown && !title.empty()) {
                Measure m(header);
                const SIZE s = m.line(title, false);
                // The header's margins: three edges on each side.
                need(header, title, s.cx + 6 * GetSystemMetrics(SM_CXEDGE), s.cy, columnWidth, headerRect.bottom,
                     "column " + std::to_string(c));
            }
            const int first = ListView_GetTopIndex(h);
            const int last = std::min(ListView_GetItemCount(h), first + ListView_GetCountPerPage(h));
            Measure m(h);
            for (int r = first; r < last; ++r) {
                const std::wstring text = base::utf8ToWide(demo::native::cellText(h, r, c));
                if (text.empty())
                    continue;
                RECT cell{};
                cell.top = c;
                cell.left = LVIR_LABEL;
                SendMessageW(h, LVM_GETSUBITEMRECT, static_cast<WPARAM>(r), reinterpret_cast<LPARAM>(&cell));
                const SIZE s = m.line(text, false);
                // The cell's margins on both sides, and in the first the check box.
                need(h, text, s.cx + 12 + (c == 0 ? checkBox : 0), s.cy, columnWidth, cell.bottom - cell.top,
                     "row " + std::to_string(r) + " column " + std::to_string(c));
            }
        }
    }

    // Each shown button: its picture and caption inside it, it inside the bar.
    void toolbar(HWND h, int width, int height) {
        const int count = static_cast<int>(SendMessageW(h, TB_BUTTONCOUNT, 0, 0));
        HIMAGELIST images = reinterpret_cast<HIMAGELIST>(SendMessageW(h, TB_GETIMAGELIST, 0, 0));
        int imageWidth = 0, imageHeight = 0;
        if (images)
            ImageList_GetIconSize(images, &imageWidth, &imageHeight);
        const bool listStyle = (GetWindowLongW(h, GWL_STYLE) & TBSTYLE_LIST) != 0;
        Measure m(h);
        for (int i = 0; i < count; ++i) {
            TBBUTTON b{};
            SendMessageW(h, TB_GETBUTTON, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&b));
            if ((b.fsState & TBSTATE_HIDDEN) || (b.fsStyle & BTNS_SEP))
                continue;
            wchar_t caption[128] = {};
            SendMessageW(h, TB_GETBUTTONTEXTW, static_cast<WPARAM>(b.idCommand), reinterpret_cast<LPARAM>(caption));
            RECT r{};
            SendMessageW(h, TB_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&r));
            const SIZE s = m.line(caption);
            const bool picture = images && b.iBitmap >= 0;
            const int wantWidth = listStyle ? s.cx + (picture ? imageWidth : 0) : std::max<int>(s.cx, imageWidth);
            const int wantHeight = listStyle ? std::max<int>(s.cy, imageHeight) : s.cy + (picture ? imageHeight : 0);
            need(h, caption, wantWidth, wantHeight, r.right - r.left, r.bottom - r.top, "button");
            // Inside the bar, which does not clip its buttons itself.
            need(h, caption, r.right, r.bottom, width, height, "button's place");
        }
    }

    void statusBar(HWND h) {
        const int parts = static_cast<int>(SendMessageW(h, SB_GETPARTS, 0, 0));
        Measure m(h);
        for (int i = 0; i < parts; ++i) {
            wchar_t text[512] = {};
            SendMessageW(h, SB_GETTEXTW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
            if (!text[0])
                continue;
            RECT r{};
            SendMessageW(h, SB_GETRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&r));
            const SIZE s = m.line(text, false);
            // The part's border and the text's inset on each side.
            need(h, text, s.cx + 2 * GetSystemMetrics(SM_CXBORDER) + 4, s.cy, r.right - r.left, r.bottom - r.top,
                 "part " + std::to_string(i));
        }
    }

    // The items shown: each whole inside the tree's width and its row.
    void tree(HWND h, int width) {
        Measure m(h);
        for (HTREEITEM item = TreeView_GetFirstVisible(h); item; item = TreeView_GetNextVisible(h, item)) {
            RECT r{};
            if (!TreeView_GetItemRect(h, item, &r, TRUE))
                break; // below the bottom
            const std::wstring text = wine_check::treeItemText(h, item);
            const SIZE s = m.line(text, false);
            need(h, text, r.left + s.cx, s.cy, width, r.bottom - r.top, "item");
        }
    }
};

} // namespace text_fit
