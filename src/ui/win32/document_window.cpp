/*
 * Shows a parsed document in a scrolling child window, painted through GdiDocument. What a window
 * knows sits in a State kept in its user data from WM_NCCREATE to WM_NCDESTROY; the window
 * procedure and the public functions both work on it. A new document, width or DPI goes through
 * relayout, which rebuilds the view and its marks. Scrolling by bar, wheel or keys ends in
 * scrollTo, which moves the offset and repaints without a new layout. The caption stays fixed
 * above the scrolled part.
 */
#include "ui/win32/document_window.h"

#include "ui/html_document.h"
#include "ui/win32/document_layout.h"
#include "ui/win32/win32_ui.h"

#include <algorithm>
#include <cwchar>
#include <memory>

namespace ui::win32 {
namespace {

constexpr wchar_t kClassName[] = L"WorklogDocumentView";
constexpr int kPadding = 4; // around the text in the window, as a text browser's margin

// The module this code is linked into: each library that holds the UI
// registers the class under its own handle.
struct State {
    std::string bytes;
    std::string caption;
    COLORREF background = CLR_INVALID;
    html::Document document;
    std::unique_ptr<GdiDocument> view; // laid out for the window's width
    int scroll = 0;
    int wheel = 0;
    HFONT captionFont = nullptr;
    int captionHeight = 0;
    int dpi = 0;                        // the window's, the caption and the layout made at it
    std::vector<std::u32string> marked; // the words marked, in lower case
};

// Null before WM_NCCREATE, after WM_NCDESTROY and for a dead handle, so callers check it. The
// window must be of this class: another's user data would be read as a State.
State* stateOf(HWND window) {
    return reinterpret_cast<State*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

int captionHeight(HWND window, State& s) {
    if (s.caption.empty())
        return 0;
    // Font and height are made on first need and kept until the DPI changes; the caption's wording
    // does not affect them.
    if (!s.captionFont) {
        NONCLIENTMETRICSW metrics{};
        metrics.cbSize = sizeof metrics;
        SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
        LOGFONTW lf = metrics.lfMessageFont;
        HDC dc = GetDC(window);
        wcsncpy(lf.lfFaceName, documentFace(dc).c_str(), LF_FACESIZE - 1);
        // Nine points: 12 pixels at 96 dpi. s.dpi is 0 until the first relayout, hence the
        // fallback.
        lf.lfHeight = -MulDiv(9, s.dpi > 0 ? s.dpi : dpiOf(window), 72);
        s.captionFont = CreateFontIndirectW(&lf);
        HGDIOBJ old = SelectObject(dc, s.captionFont);
        TEXTMETRICW tm{};
        GetTextMetricsW(dc, &tm);
        SelectObject(dc, old);
        ReleaseDC(window, dc);
        // The extra 6 pixels give the text some air and hold the separating line, which paint
        // draws in the last row.
        s.captionHeight = tm.tmHeight + 6;
    }
    return s.captionHeight;
}

int viewHeight(HWND window, State& s) {
    RECT r{};
    GetClientRect(window, &r);
    return std::max(0, static_cast<int>(r.bottom) - captionHeight(window, s));
}

// The content is the text plus padding above and below; when it fits the view the result is 0.
int maxScroll(HWND window, State& s) {
    int content = s.view ? s.view->layout().height() + 2 * kPadding : 0;
    return std::max(0, content - viewHeight(window, s));
}

void updateScrollBar(HWND window, State& s) {
    // The range may have shrunk since the position was set, as after a resize or a caption change.
    s.scroll = std::clamp(s.scroll, 0, maxScroll(window, s));
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    // SIF_DISABLENOSCROLL greys the bar out instead of removing it; a vanishing bar would widen
    // the client area and call for another layout.
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
    info.nMin = 0;
    // nMax is inclusive and the bar stops at nMax - nPage + 1. Content of 1000 in a view of 300
    // gives 999 - 300 + 1 = 700, the same as maxScroll.
    info.nMax = s.view ? s.view->layout().height() + 2 * kPadding - 1 : 0;
    info.nPage = static_cast<UINT>(viewHeight(window, s));
    info.nPos = s.scroll;
    SetScrollInfo(window, SB_VERT, &info, TRUE);
}

// Lays the document out again for the window's width.
void relayout(HWND window, State& s) {
    RECT r{};
    GetClientRect(window, &r);
    // At least 1, since the window may be narrower than its padding.
    int width = std::max(1, static_cast<int>(r.right) - 2 * kPadding);
    // The window's DPI changes when it moves to another screen (the binding
    // sizes the window anew then): the caption and the text follow it.
    const int dpi = dpiOf(window);
    // Once dropped, the font is made anew by captionHeight, which updateScrollBar reaches after
    // s.dpi has its new value.
    if (dpi != s.dpi && s.captionFont) {
        DeleteObject(s.captionFont);
        s.captionFont = nullptr;
    }
    // A change of height alone keeps the layout and only adjusts the bar. A new view starts
    // without marks, so the kept words are applied again.
    if (!s.view || s.view->layout().width() != width || dpi != s.dpi) {
        s.dpi = dpi;
        HDC dc = GetDC(window);
        s.view = std::make_unique<GdiDocument>(s.document, dc, width, dpi);
        s.view->highlight(dc, s.marked);
        ReleaseDC(window, dc);
    }
    updateScrollBar(window, s);
    InvalidateRect(window, nullptr, FALSE);
}

void scrollTo(HWND window, State& s, int position) {
    position = std::clamp(position, 0, maxScroll(window, s));
    if (position == s.scroll)
        return;
    s.scroll = position;
    updateScrollBar(window, s);
    InvalidateRect(window, nullptr, FALSE);
}

void paint(HWND window, State& s, HDC dc) {
    RECT client{};
    GetClientRect(window, &client);
    const int w = client.right;
    const int h = client.bottom;
    if (w > 0 && h > 0) {
        // Drawn off screen first, so scrolling does not flicker.
        HDC memory = CreateCompatibleDC(dc);
        // Made from dc, not from memory: a new memory DC holds a monochrome bitmap, and one
        // compatible with it would be monochrome too.
        HBITMAP bitmap = CreateCompatibleBitmap(dc, w, h);
        HGDIOBJ oldBitmap = SelectObject(memory, bitmap);
        COLORREF paper = s.background == CLR_INVALID ? GetSysColor(COLOR_WINDOW) : s.background;
        HBRUSH brush = CreateSolidBrush(paper);
        FillRect(memory, &client, brush);
        DeleteObject(brush);
        // This call also makes captionFont when needed, so it must come before the font is
        // selected below.
        const int top = captionHeight(window, s);
        if (top > 0) {
            // System brushes belong to Windows, so unlike the paper brush they are not deleted.
            HBRUSH face = GetSysColorBrush(COLOR_BTNFACE);
            RECT band{0, 0, w, top - 1};
            FillRect(memory, &band, face);
            RECT line{0, top - 1, w, top};
            FillRect(memory, &line, GetSysColorBrush(COLOR_BTNSHADOW));
            HGDIOBJ oldFont = SelectObject(memory, s.captionFont);
            SetBkMode(memory, TRANSPARENT);
            SetTextColor(memory, GetSysColor(COLOR_BTNTEXT));
            std::wstring caption = wide(s.caption);
            RECT text{kPadding, 0, w - kPadding, top - 1};
            DrawTextW(memory, caption.c_str(), static_cast<int>(caption.size()), &text,
                      DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
            SelectObject(memory, oldFont);
        }
        if (s.view) {
            // Starting kPadding above the scroll position leaves the top padding: at scroll 0 the
            // band begins at -4, and row 0 of the document falls 4 pixels below the caption.
            int from = s.scroll - kPadding;
            s.view->draw(memory, from, from + (h - top), kPadding, top, GetSysColor(COLOR_WINDOWTEXT),
                         html::DocumentLayout::Lines::Overlapping);
        }
        BitBlt(dc, 0, 0, w, h, memory, 0, 0, SRCCOPY);
        // The bitmap must leave the DC before it can be deleted.
        SelectObject(memory, oldBitmap);
        DeleteObject(bitmap);
        DeleteDC(memory);
    }
}

void onScroll(HWND window, State& s, int code) {
    const int line = s.view ? s.view->layout().lineStep() : 16;
    // One line stays in sight across a page step: a view of 300 with lines of 16 moves by 284. A
    // very low view still moves by a line.
    const int page = std::max(line, viewHeight(window, s) - line);
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    // The scroll message carries only 16 bits of the thumb's position; nTrackPos has 32, which
    // long documents need.
    info.fMask = SIF_TRACKPOS;
    GetScrollInfo(window, SB_VERT, &info);
    int to = s.scroll;
    switch (code) {
    case SB_LINEUP:
        to -= line;
        break;
    case SB_LINEDOWN:
        to += line;
        break;
    case SB_PAGEUP:
        to -= page;
        break;
    case SB_PAGEDOWN:
        to += page;
        break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        to = info.nTrackPos;
        break;
    case SB_TOP:
        to = 0;
        break;
    case SB_BOTTOM:
        to = maxScroll(window, s);
        break;
    default:
        return;
    }
    scrollTo(window, s, to);
}

LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    State* s = stateOf(window);
    switch (message) {
    case WM_NCCREATE:
        // s was read before the switch and is still null here. DefWindowProcW must still run, as
        // its result lets the creation go on.
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(new State));
        break;
    case WM_NCDESTROY:
        if (s) {
            if (s->captionFont)
                DeleteObject(s->captionFont);
            delete s;
            SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        }
        break;
    case WM_SIZE:
        if (s)
            relayout(window, *s);
        return 0;
    case WM_ERASEBKGND:
        // paint covers the whole client area, so erasing it first would only add flicker.
        return 1;
    case WM_PAINT:
        if (s) {
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(window, &ps);
            paint(window, *s, dc);
            EndPaint(window, &ps);
            return 0;
        }
        break;
    case WM_PRINTCLIENT: // a picture of the window, e.g. for a screenshot
        if (s) {
            paint(window, *s, reinterpret_cast<HDC>(wParam));
            return 0;
        }
        break;
    case WM_VSCROLL:
        if (s)
            onScroll(window, *s, LOWORD(wParam));
        return 0;
    case WM_MOUSEWHEEL:
        if (s) {
            UINT lines = 3;
            SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
            // Fine wheels send parts of WHEEL_DELTA (120), and the remainder is carried over:
            // three turns of 50 make one step and leave 30. Division truncates towards zero, so
            // turns the other way add up alike.
            s->wheel += GET_WHEEL_DELTA_WPARAM(wParam);
            int steps = s->wheel / WHEEL_DELTA;
            s->wheel -= steps * WHEEL_DELTA;
            int step = s->view ? s->view->layout().lineStep() : 16;
            int amount = lines == WHEEL_PAGESCROLL ? viewHeight(window, *s) : static_cast<int>(lines) * step;
            // A positive delta is a turn away from the person and scrolls up, hence the minus.
            scrollTo(window, *s, s->scroll - steps * amount);
        }
        return 0;
    case WM_KEYDOWN:
        if (!s)
            break;
        // The keys reuse the scroll bar's codes, so both move by the same steps and limits.
        switch (wParam) {
        case VK_UP:
            onScroll(window, *s, SB_LINEUP);
            return 0;
        case VK_DOWN:
            onScroll(window, *s, SB_LINEDOWN);
            return 0;
        case VK_PRIOR:
            onScroll(window, *s, SB_PAGEUP);
            return 0;
        case VK_NEXT:
            onScroll(window, *s, SB_PAGEDOWN);
            return 0;
        case VK_HOME:
            onScroll(window, *s, SB_TOP);
            return 0;
        case VK_END:
            onScroll(window, *s, SB_BOTTOM);
            return 0;
        default:
            break;
        }
        break;
    case WM_GETTEXTLENGTH:
        if (s)
            return static_cast<LRESULT>(wide(html::plainText(s->document)).size());
        break;
    case WM_GETTEXT:
        if (s) {
            std::wstring text = wide(html::plainText(s->document));
            auto* buffer = reinterpret_cast<wchar_t*>(lParam);
            if (!buffer || wParam == 0)
                return 0;
            // wParam counts the terminator too: a buffer of 5 takes 4 characters and the zero, and
            // 4 is returned.
            size_t n = std::min(text.size(), static_cast<size_t>(wParam) - 1);
            std::copy_n(text.data(), n, buffer);
            buffer[n] = L'\0';
            return static_cast<LRESULT>(n);
        }
        break;
    case WM_GETDLGCODE:
        // Without this a dialog would take the arrow keys to move the focus between its controls.
        return DLGC_WANTARROWS;
    case WM_LBUTTONDOWN:
        // Key messages go to the focused window, so a click makes the scrolling keys work here.
        SetFocus(window);
        return 0;
    default:
        break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

bool registerClass() {
    WNDCLASSEXW c{};
    c.style = CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS;
    c.lpfnWndProc = procedure;
    c.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    c.lpszClassName = kClassName;
    return registerWindowClass(c);
}

} // namespace

HWND createDocumentWindow(HWND parent, int x, int y, int w, int h) {
    if (!registerClass())
        return nullptr;
    // Creation already runs through the procedure, so the State exists when this returns and the
    // setters can be called at once.
    return CreateWindowExW(0, kClassName, L"", WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | WS_CLIPSIBLINGS, x, y,
                           w, h, parent, nullptr, moduleInstance(), nullptr);
}

void setDocumentBytes(HWND window, const std::string& bytes) {
    State* s = stateOf(window);
    if (!s)
        return;
    s->bytes = bytes;
    s->document = html::parseDocument(bytes);
    // relayout keeps a view whose width and DPI still match, so the old one has to go for the new
    // document to be laid out.
    s->view.reset();
    s->scroll = 0;
    relayout(window, *s);
}

void setDocumentHighlights(HWND window, const std::vector<std::string>& words) {
    State* s = stateOf(window);
    if (!s)
        return;
    s->marked.clear();
    for (const std::string& word : words) {
        std::u32string w = html::toCodePoints(word);
        // highlight expects its words in lower case already; the function it hands on is for the
        // document's text.
        std::transform(w.begin(), w.end(), w.begin(), lowerCase);
        s->marked.push_back(std::move(w));
    }
    // Without a view, relayout builds one and applies the marks itself; otherwise the present
    // layout is kept and marked.
    if (!s->view) {
        relayout(window, *s);
    } else {
        HDC dc = GetDC(window);
        s->view->highlight(dc, s->marked);
        ReleaseDC(window, dc);
        InvalidateRect(window, nullptr, FALSE);
    }
    // The first one in view, a line of the text above it.
    if (s->view && !s->view->layout().marks().empty())
        scrollTo(window, *s, s->view->layout().marks().front().top - s->view->layout().lineStep());
}

int documentHighlightCount(HWND window) {
    State* s = stateOf(window);
    return s && s->view ? static_cast<int>(s->view->layout().marks().size()) : 0;
}

int documentScrollPosition(HWND window) {
    State* s = stateOf(window);
    return s ? s->scroll : 0;
}

std::string documentText(HWND window) {
    State* s = stateOf(window);
    return s ? html::plainText(s->document) : std::string();
}

void setDocumentCaption(HWND window, const std::string& caption) {
    State* s = stateOf(window);
    if (!s || s->caption == caption)
        return;
    s->caption = caption;
    // The caption takes its height from the view, so the scroll range changes. The width does not,
    // so no new layout is needed.
    updateScrollBar(window, *s);
    InvalidateRect(window, nullptr, FALSE);
}

void setDocumentBackground(HWND window, COLORREF colour) {
    State* s = stateOf(window);
    if (!s)
        return;
    s->background = colour;
    InvalidateRect(window, nullptr, FALSE);
}

int documentMinimumHeight(HWND window) {
    State* s = stateOf(window);
    if (!s)
        return 0;
    int line = s->view ? s->view->layout().lineStep() : 16;
    // Adjusting an empty rectangle yields the frame alone, so bottom minus top is the height the
    // borders add.
    RECT frame{0, 0, 0, 0};
    AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongW(window, GWL_EXSTYLE)));
    // With no caption, no border and a line of 16 this is 16 + 2 * 4 = 24.
    return captionHeight(window, *s) + line + 2 * kPadding + (frame.bottom - frame.top);
}

} // namespace ui::win32
