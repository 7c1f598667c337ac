/*
 * Shows metafile pages in a preview window with zoom, scrolling and buttons supplied by the
 * caller, and also provides a save prompt, a progress box and searches over top-level windows. One
 * heap-allocated Preview hangs on the frame window's user data; the page view reaches it through
 * its parent, and the exported functions through the window handle. Page and zoom changes go
 * through refresh, which updates the label, buttons and scroll bars and then invalidates the view;
 * scrolling skips the label and buttons. The frame frees the Preview and its pages when it is
 * destroyed, so the handle must not be used after that.
 */
#include "ui/win32/print_preview.h"

#include <commctrl.h>
#include <commdlg.h>
#include <shlobj.h>

#include <algorithm>
#include <optional>

#include "ui/save_file.h"
#include "ui/services.h"
#include "ui/win32/binding.h"
#include "ui/win32/win32_ui.h"

namespace ui::win32 {
namespace {

constexpr wchar_t kPreviewClass[] = L"WorklogPrintPreview";
constexpr wchar_t kPageClass[] = L"WorklogPreviewPages";
constexpr wchar_t kProgressClass[] = L"WorklogProgressBox";
// Both are design pixels and go through px() before they are used on the screen.
constexpr int kBarHeight = 32;
constexpr int kMargin = 12;
// 0 fits the whole page into the window.
constexpr int kZooms[] = {0, 50, 75, 100, 150, 200, 300};

// Caller actions get the ids from FirstAction upwards, 200 for the first and 201 for the second,
// so a new fixed command must stay below 200.
enum Command : int { Previous = 100, Next, ZoomIn, ZoomOut, Close, FirstAction = 200 };

struct Preview {
    // Owned by the preview and deleted with it in WM_DESTROY.
    std::vector<HENHMETAFILE> pages;
    // Hundredths of a millimetre; the defaults are A4 upright.
    int paperWidth = 21000, paperHeight = 29700;
    std::vector<PreviewAction> actions;
    // In order of creation. refresh relies on the first four being previous, next, zoom in and
    // zoom out.
    std::vector<HWND> buttons;
    HWND view = nullptr, label = nullptr;
    HFONT font = nullptr;
    // Counted from zero; the label adds one.
    int page = 0;
    // An index into kZooms, not a percentage.
    int zoomStep = 0;
    // Screen pixels, brought back into range by updateScrollBars after each change of size, zoom
    // or position.
    int scrollX = 0, scrollY = 0;
};

// The design's 96-DPI pixels at the screen's DPI, at which the font is made.
int px(int v) {
    return toNative(v, systemDpi());
}

// Null until WM_CREATE has stored the pointer and again once WM_DESTROY has cleared it. The user
// data is cast unchecked, so pass only a preview's frame window.
Preview* previewOf(HWND window) {
    return reinterpret_cast<Preview*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

// The caller owns the font. Null is a valid result: layout then measures with the stock GUI font.
HFONT uiFont() {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0))
        return CreateFontIndirectW(&metrics.lfMessageFont);
    return nullptr;
}

// The page's size on the screen at the preview's zoom.
SIZE pageSize(const Preview& p, HWND view) {
    RECT client{};
    GetClientRect(view, &client);
    const int zoom = kZooms[p.zoomStep];
    if (zoom == 0) {
        // At least 1 on each axis, so the scale stays positive when the view is smaller than its
        // margins.
        const double room = std::max(1L, client.bottom - 2 * px(kMargin));
        const double across = std::max(1L, client.right - 2 * px(kMargin));
        // The tighter direction decides, so the whole page fits and keeps its proportions.
        const double scale = std::min(room / p.paperHeight, across / p.paperWidth);
        return SIZE{static_cast<LONG>(p.paperWidth * scale), static_cast<LONG>(p.paperHeight * scale)};
    }
    HDC screen = GetDC(view);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(view, screen);
    // An inch is 2540 hundredths of a millimetre, and the zoom in percent brings another factor of
    // 100. At 96 DPI and 100 percent, a width of 21000 gives 21000 * 9600 / 254000, rounded to 794
    // pixels.
    return SIZE{MulDiv(p.paperWidth, dpi * zoom, 254000), MulDiv(p.paperHeight, dpi * zoom, 254000)};
}

void updateScrollBars(Preview& p) {
    RECT client{};
    GetClientRect(p.view, &client);
    const SIZE size = pageSize(p, p.view);
    // The position is clamped first, since a smaller zoom or a larger window may leave it past the
    // end. With a content of 1147 and a view of 600 the last position is 547; content that fits
    // forces it to 0. The range is inclusive, hence content - 1. SIF_DISABLENOSCROLL greys an
    // unneeded bar rather than hiding it, so the client area does not change with the zoom.
    auto set = [&](int bar, int content, int page, int& pos) {
        pos = std::clamp(pos, 0, std::max(0, content - page));
        SCROLLINFO info{sizeof info,
                        SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL,
                        0,
                        content - 1,
                        static_cast<UINT>(page),
                        pos,
                        0};
        SetScrollInfo(p.view, bar, &info, TRUE);
    };
    set(SB_HORZ, size.cx + 2 * px(kMargin), client.right, p.scrollX);
    set(SB_VERT, size.cy + 2 * px(kMargin), client.bottom, p.scrollY);
}

// Call it only while the window has its Preview, with the buttons, label and view already made:
// none of them is checked here.
void refresh(HWND window) {
    Preview& p = *previewOf(window);
    const int count = static_cast<int>(p.pages.size());
    const std::wstring text = wide("第 " + std::to_string(p.page + 1) + " 页  共 " + std::to_string(count) + " 页   " +
                                   (kZooms[p.zoomStep] ? std::to_string(kZooms[p.zoomStep]) + "%" : "整页"));
    SetWindowTextW(p.label, text.c_str());
    EnableWindow(p.buttons[0], p.page > 0);
    EnableWindow(p.buttons[1], p.page + 1 < count);
    // Zooming in needs a further entry in kZooms. Step 0, the whole page, is the lowest and
    // disables zooming out.
    EnableWindow(p.buttons[2], p.zoomStep + 1 < static_cast<int>(std::size(kZooms)));
    EnableWindow(p.buttons[3], p.zoomStep > 0);
    updateScrollBars(p);
    InvalidateRect(p.view, nullptr, TRUE);
}

void layout(HWND window) {
    Preview& p = *previewOf(window);
    RECT client{};
    GetClientRect(window, &client);
    int x = px(4);
    HDC dc = GetDC(window);
    // Text is measured with whatever font the DC holds, so the buttons' font has to be selected
    // before any extent is taken.
    HGDIOBJ old = SelectObject(dc, p.font ? static_cast<HGDIOBJ>(p.font) : GetStockObject(DEFAULT_GUI_FONT));
    for (HWND button : p.buttons) {
        wchar_t text[64];
        const int length = GetWindowTextW(button, text, 64);
        // The caption in the button's font, with the margins of a push button.
        SIZE extent{};
        GetTextExtentPoint32W(dc, text, length, &extent);
        const int width = std::max<int>(px(56), extent.cx + px(16));
        MoveWindow(button, x, px(4), width, px(kBarHeight - 8), TRUE);
        x += width + px(4);
    }
    SelectObject(dc, old);
    ReleaseDC(window, dc);
    // The label gets the width the buttons leave over, and none when they already fill the window.
    MoveWindow(p.label, x + px(8), px(9), std::max(0L, client.right - x - px(12)), px(kBarHeight - 14), TRUE);
    MoveWindow(p.view, 0, px(kBarHeight), client.right, std::max(0L, client.bottom - px(kBarHeight)), TRUE);
    updateScrollBars(p);
}

void paintView(HWND view, Preview& p) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(view, &ps);
    RECT client{};
    GetClientRect(view, &client);
    // Drawn off screen first: a page of many records would flicker.
    HDC memory = CreateCompatibleDC(dc);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, std::max(1L, client.right), std::max(1L, client.bottom));
    HGDIOBJ oldBitmap = SelectObject(memory, bitmap);
    HBRUSH back = CreateSolidBrush(RGB(128, 128, 128));
    FillRect(memory, &client, back);
    DeleteObject(back);
    if (!p.pages.empty()) {
        const SIZE size = pageSize(p, view);
        const int margin = px(kMargin);
        // A page that fits with both margins is centred; otherwise the scroll position moves it.
        // With a margin of 12 and a page 794 wide, a client width of 1000 gives left = 103, while
        // a width of 600 gives 12 - scrollX.
        const int left = size.cx + 2 * margin < client.right ? (client.right - size.cx) / 2 : margin - p.scrollX;
        const int top = size.cy + 2 * margin < client.bottom ? (client.bottom - size.cy) / 2 : margin - p.scrollY;
        RECT page{left, top, left + size.cx, top + size.cy};
        FillRect(memory, &page, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        // The metafile is stretched to the page rectangle, so zooming needs no new recording. The
        // frame is drawn afterwards, so that page content cannot cover it.
        PlayEnhMetaFile(memory, p.pages[static_cast<size_t>(p.page)], &page);
        FrameRect(memory, &page, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    }
    BitBlt(dc, 0, 0, client.right, client.bottom, memory, 0, 0, SRCCOPY);
    // The old bitmap goes back first, because a bitmap still selected into a DC cannot be deleted.
    SelectObject(memory, oldBitmap);
    DeleteObject(bitmap);
    DeleteDC(memory);
    EndPaint(view, &ps);
}

// Takes the scroll codes of Windows plus -1, which means moving by amount pixels. The value -1
// cannot collide with a real code, as those arrive through LOWORD and are never negative.
void scroll(Preview& p, int bar, int code, int amount) {
    SCROLLINFO info{sizeof info, SIF_ALL, 0, 0, 0, 0, 0};
    GetScrollInfo(p.view, bar, &info);
    int& pos = bar == SB_HORZ ? p.scrollX : p.scrollY;
    switch (code) {
    case SB_LINEUP:
        pos -= 40;
        break;
    case SB_LINEDOWN:
        pos += 40;
        break;
    case SB_PAGEUP:
        pos -= static_cast<int>(info.nPage);
        break;
    case SB_PAGEDOWN:
        pos += static_cast<int>(info.nPage);
        break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        // Read from the scroll info because the message itself carries only 16 bits of the thumb
        // position.
        pos = info.nTrackPos;
        break;
    case -1:
        pos += amount;
        break;
    // Other codes, such as the one that ends a drag, change nothing and need no repaint.
    default:
        return;
    }
    // The steps above may overshoot either end; this clamps the position before the view is drawn
    // with it.
    updateScrollBars(p);
    InvalidateRect(p.view, nullptr, FALSE);
}

LRESULT CALLBACK viewProc(HWND view, UINT message, WPARAM w, LPARAM l) {
    // The view keeps no state of its own. Null here means that the frame has no Preview yet or has
    // already dropped it.
    Preview* p = previewOf(GetParent(view));
    switch (message) {
    case WM_PAINT:
        if (p) {
            paintView(view, *p);
            return 0;
        }
        break;
    // Claims the background as erased: paintView covers the whole client area, and erasing first
    // would flicker.
    case WM_ERASEBKGND:
        return 1;
    case WM_VSCROLL:
    case WM_HSCROLL:
        if (p)
            scroll(*p, message == WM_VSCROLL ? SB_VERT : SB_HORZ, LOWORD(w), 0);
        return 0;
    // One notch is 120 units and moves 60 pixels. Turning the wheel away from the user gives a
    // positive delta, hence the minus sign to scroll up.
    case WM_MOUSEWHEEL:
        if (p)
            scroll(*p, SB_VERT, -1, -GET_WHEEL_DELTA_WPARAM(w) / 2);
        return 0;
    // A click brings the focus here, so that the paging keys and Escape arrive.
    case WM_LBUTTONDOWN:
        SetFocus(view);
        return 0;
    case WM_KEYDOWN:
        if (w == VK_PRIOR || w == VK_NEXT) {
            HWND window = GetParent(view);
            // Running past the first or last page is harmless, as showPreviewPage clamps the
            // number.
            showPreviewPage(window, previewPage(window) + (w == VK_NEXT ? 1 : -1));
        } else if (w == VK_ESCAPE) {
            // Destroying the frame destroys this view too, while its own procedure is still
            // running, so neither the view nor p may be used after this call.
            DestroyWindow(GetParent(view));
        }
        return 0;
    case WM_SIZE:
        if (p)
            updateScrollBars(*p);
        InvalidateRect(view, nullptr, FALSE);
        return 0;
    }
    return DefWindowProcW(view, message, w, l);
}

HWND addButton(HWND window, Preview& p, const std::string& label, int id) {
    HWND button = CreateWindowExW(0, L"BUTTON", wide(label).c_str(), WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, 0, 60, 24,
                                  window, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), moduleInstance(), nullptr);
    SendMessageW(button, WM_SETFONT, reinterpret_cast<WPARAM>(p.font), FALSE);
    // The position in this list matters as well as the id: refresh finds the first four buttons by
    // index.
    p.buttons.push_back(button);
    return button;
}

LRESULT CALLBACK previewProc(HWND window, UINT message, WPARAM w, LPARAM l) {
    Preview* p = previewOf(window);
    switch (message) {
    case WM_CREATE: {
        p = static_cast<Preview*>(reinterpret_cast<CREATESTRUCTW*>(l)->lpCreateParams);
        // Stored before any child is made, because the view looks the Preview up through its
        // parent as soon as it receives messages. From here on the window's destruction frees it.
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(p));
        p->font = uiFont();
        addButton(window, *p, "上一页", Previous);
        addButton(window, *p, "下一页", Next);
        addButton(window, *p, "放大", ZoomIn);
        addButton(window, *p, "缩小", ZoomOut);
        // The id carries the action's index, which WM_COMMAND recovers by subtracting FirstAction.
        for (size_t i = 0; i < p->actions.size(); ++i)
            addButton(window, *p, p->actions[i].label, FirstAction + static_cast<int>(i));
        addButton(window, *p, "关闭", Close);
        p->label = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, window, nullptr,
                                   moduleInstance(), nullptr);
        SendMessageW(p->label, WM_SETFONT, reinterpret_cast<WPARAM>(p->font), FALSE);
        p->view = CreateWindowExW(WS_EX_CLIENTEDGE, kPageClass, L"", WS_CHILD | WS_VISIBLE | WS_HSCROLL | WS_VSCROLL, 0,
                                  0, 10, 10, window, nullptr, moduleInstance(), nullptr);
        return 0;
    }
    case WM_SIZE:
        // Null for sizes reported before WM_CREATE or after WM_DESTROY.
        if (p) {
            layout(window);
            refresh(window);
        }
        return 0;
    case WM_COMMAND:
        if (!p || HIWORD(w) != BN_CLICKED)
            break;
        switch (LOWORD(w)) {
        case Previous:
        case Next:
            showPreviewPage(window, p->page + (LOWORD(w) == Next ? 1 : -1));
            return 0;
        case ZoomIn:
        case ZoomOut:
            // The step is clamped before it is used as an index, then passed on as a percentage,
            // which setPreviewZoom turns back into the same step.
            setPreviewZoom(window, kZooms[std::clamp(p->zoomStep + (LOWORD(w) == ZoomIn ? 1 : -1), 0,
                                                     static_cast<int>(std::size(kZooms)) - 1)]);
            return 0;
        case Close:
            DestroyWindow(window);
            return 0;
        default: {
            const size_t action = static_cast<size_t>(LOWORD(w) - FirstAction);
            // An id below FirstAction would wrap to a huge index in the subtraction; the first
            // test rules it out. An action without a function is ignored.
            if (LOWORD(w) >= FirstAction && action < p->actions.size() && p->actions[action].run) {
                // A copy: the action may close the preview.
                auto run = p->actions[action].run;
                // After this call neither p nor the window is touched, since both may be gone.
                run(window);
            }
            return 0;
        }
        }
    // With the focus on the frame, wheel and keys are handed to the view, so they are handled in
    // one place.
    case WM_MOUSEWHEEL:
        if (p)
            return SendMessageW(p->view, message, w, l);
        break;
    case WM_KEYDOWN:
        if (p)
            return SendMessageW(p->view, message, w, l);
        break;
    case WM_DESTROY:
        if (p) {
            // A parent gets WM_DESTROY before its children are destroyed, so the view still exists
            // here. Clearing the user data makes its later messages find null rather than the
            // deleted Preview.
            for (HENHMETAFILE page : p->pages)
                DeleteEnhMetaFile(page);
            if (p->font)
                DeleteObject(p->font);
            SetWindowLongPtrW(window, GWLP_USERDATA, 0);
            delete p;
        }
        return 0;
    }
    return DefWindowProcW(window, message, w, l);
}

// Called for each preview and each progress box, the latter because it needs the common controls.
// The flag is set only when both classes were registered, so a failure is tried again on the next
// call.
void registerClasses() {
    static bool registered = false;
    if (registered)
        return;
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_PROGRESS_CLASS | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    WNDCLASSEXW cls{};
    cls.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    cls.lpfnWndProc = previewProc;
    cls.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    cls.lpszClassName = kPreviewClass;
    const bool preview = registerWindowClass(cls);
    cls.lpfnWndProc = viewProc;
    // No background brush: paintView fills the whole view itself.
    cls.hbrBackground = nullptr;
    cls.lpszClassName = kPageClass;
    registered = registerWindowClass(cls) && preview;
}

} // namespace

// Takes over the metafiles: the caller must not delete them, whether or not a window results.
// Returns null when the window could not be made.
HWND openPrintPreview(const std::string& caption, std::vector<HENHMETAFILE> pages, int paperWidth, int paperHeight,
                      std::vector<PreviewAction> actions, HWND owner) {
    registerClasses();
    auto* p = new Preview;
    p->pages = std::move(pages);
    // pageSize divides by both measures when fitting the page, so neither may be zero.
    p->paperWidth = std::max(1, paperWidth);
    p->paperHeight = std::max(1, paperHeight);
    p->actions = std::move(actions);
    // Centred on the screen's work area, and no larger than it.
    RECT area{0, 0, 1024, 768};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    const int width = std::min<LONG>(px(900), area.right - area.left),
              height = std::min<LONG>(px(700), area.bottom - area.top);
    HWND window = CreateWindowExW(0, kPreviewClass, wide(caption).c_str(), WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                                  area.left + (area.right - area.left - width) / 2,
                                  area.top + (area.bottom - area.top - height) / 2, width, height, owner, nullptr,
                                  moduleInstance(), p);
    if (!window) {
        for (HENHMETAFILE page : p->pages)
            DeleteEnhMetaFile(page);
        delete p;
        return nullptr;
    }
    // Done before showing, so that the first paint finds the controls in place and the label
    // filled in.
    layout(window);
    refresh(window);
    ShowWindow(window, SW_SHOW);
    UpdateWindow(window);
    return window;
}

// Counted from zero; a window without a Preview also gives 0.
int previewPage(HWND preview) {
    const Preview* p = previewOf(preview);
    return p ? p->page : 0;
}

int previewPageCount(HWND preview) {
    const Preview* p = previewOf(preview);
    return p ? static_cast<int>(p->pages.size()) : 0;
}

// Returns 0 for the whole-page fit as well as for a window without a Preview.
int previewZoom(HWND preview) {
    const Preview* p = previewOf(preview);
    return p ? kZooms[p->zoomStep] : 0;
}

void showPreviewPage(HWND preview, int page) {
    Preview* p = previewOf(preview);
    if (!p || p->pages.empty())
        return;
    // Callers may pass one page too few or too many; at either end the page simply stays.
    p->page = std::clamp(page, 0, static_cast<int>(p->pages.size()) - 1);
    // A new page starts at its top, while the horizontal position is kept for a reader who has
    // zoomed in.
    p->scrollY = 0;
    refresh(preview);
}

void setPreviewZoom(HWND preview, int percent) {
    Preview* p = previewOf(preview);
    if (!p)
        return;
    // Picks the largest entry not above the request, which needs kZooms in ascending order: 120
    // becomes 100, and anything below 50 fits the whole page.
    int step = 0;
    for (size_t i = 0; i < std::size(kZooms); ++i)
        if (kZooms[i] <= percent)
            step = static_cast<int>(i);
    p->zoomStep = step;
    refresh(preview);
}

// Walks the top-level windows from the front and returns the first whose caption matches exactly,
// hidden ones included, or 0.
intptr_t findTopLevelWindow(const std::string& caption) {
    const std::wstring wanted = wide(caption);
    for (HWND w = FindWindowExW(nullptr, nullptr, nullptr, nullptr); w;
         w = FindWindowExW(nullptr, w, nullptr, nullptr)) {
        const int length = GetWindowTextLengthW(w);
        // Comparing lengths first avoids fetching the text of windows that cannot match.
        if (length <= 0 || static_cast<size_t>(length) != wanted.size())
            continue;
        std::wstring text(static_cast<size_t>(length) + 1, L'\0');
        // The caption may have changed since its length was read, so the text is cut to what was
        // really copied.
        text.resize(static_cast<size_t>(GetWindowTextW(w, text.data(), length + 1)));
        if (text == wanted)
            return reinterpret_cast<intptr_t>(w);
    }
    return 0;
}

// Gives the caption of the frontmost visible window of any program, cut at 255 characters.
std::string frontWindowCaption() {
    for (HWND w = FindWindowExW(nullptr, nullptr, nullptr, nullptr); w;
         w = FindWindowExW(nullptr, w, nullptr, nullptr)) {
        if (!IsWindowVisible(w))
            continue;
        wchar_t text[256];
        return utf8(text, GetWindowTextW(w, text, 256));
    }
    return {};
}

std::string chooseSaveFile(HWND owner, const std::string& title, const std::string& name, const std::string& suffix,
                           const std::string& filterName) {
    wchar_t documents[MAX_PATH] = L"";
    if (FAILED(SHGetFolderPathW(nullptr, CSIDL_PERSONAL, nullptr, SHGFP_TYPE_CURRENT, documents)))
        documents[0] = L'\0';
    const std::wstring folder = wide(saveFolder(utf8(documents)));
    const std::wstring wideSuffix = wide(suffix);
    // The dialog expects pairs of name and pattern, each ended by a null, and one more null after
    // the last. A suffix of txt gives the name, a null, *.txt and two nulls, so the suffix is
    // passed without a dot.
    std::wstring filter = wide(filterName);
    filter.push_back(L'\0');
    filter += L"*." + wideSuffix;
    filter.push_back(L'\0');
    filter.push_back(L'\0');
    const std::wstring wideTitle = wide(title);
    wchar_t file[MAX_PATH * 2] = L"";
    // Copies at most one character less than the buffer holds; the rest is zero from the
    // initialiser and ends the string.
    wide(offeredFileName(name, suffix)).copy(file, std::size(file) - 1);
    OPENFILENAMEW ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = owner;
    ofn.lpstrFilter = filter.c_str();
    ofn.lpstrFile = file;
    ofn.nMaxFile = static_cast<DWORD>(std::size(file));
    ofn.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
    ofn.lpstrTitle = wideTitle.c_str();
    ofn.lpstrDefExt = wideSuffix.c_str();
    // OFN_NOCHANGEDIR keeps the program's current directory as it was, whatever folder the user
    // visits.
    ofn.Flags = OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR | OFN_EXPLORER;
    // Cancelling and a failed dialog look the same to the caller: an empty path, and nothing is
    // noted as saved.
    if (!GetSaveFileNameW(&ofn))
        return {};
    const std::string path = withSuffix(utf8(file), suffix);
    noteSavedFile(path);
    return path;
}

struct ProgressBox::Impl {
    HWND window = nullptr, bar = nullptr;
    HFONT font = nullptr;
    // Starts with the construction. The unsigned difference taken in update stays right when the
    // tick count wraps.
    DWORD started = GetTickCount();
    bool cancelled = false;
    bool shown = false;
    // The window it belongs to, and the control whose keys it gives back.
    HWND owner = nullptr, focus = nullptr;
};

namespace {

// Only records the wish to cancel; the work sees it when update returns. The window lives until
// the destructor, so WM_CLOSE must not reach the default procedure, which would destroy it.
LRESULT CALLBACK progressProc(HWND window, UINT message, WPARAM w, LPARAM l) {
    auto* impl = reinterpret_cast<ProgressBox::Impl*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (message == WM_COMMAND && HIWORD(w) == BN_CLICKED && impl) {
        impl->cancelled = true;
        return 0;
    }
    if (message == WM_CLOSE) {
        if (impl)
            impl->cancelled = true;
        return 0;
    }
    return DefWindowProcW(window, message, w, l);
}

} // namespace

ProgressBox::ProgressBox(const std::string& text, int total) : m(std::make_unique<Impl>()) {
    registerClasses();
    static bool registered = false;
    if (!registered) {
        WNDCLASSEXW cls{};
        cls.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
        cls.lpfnWndProc = progressProc;
        cls.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        cls.lpszClassName = kProgressClass;
        registered = registerWindowClass(cls);
    }
    // Both are read before the box exists, since showing it will move the activation and the
    // focus.
    m->focus = GetFocus();
    m->owner = GetActiveWindow();
    // Over the window that asked, inside the work area.
    std::optional<Rect> over;
    if (RECT o{}; m->owner && GetWindowRect(m->owner, &o))
        over = toDesign(Rect{o.left, o.top, o.right - o.left, o.bottom - o.top}, systemDpi());
    // Placement is worked out in design pixels and scaled at the end. The first rectangle is
    // centred on the screen: at 1920 design pixels across, left is (1920 - 360) / 2 = 780.
    const Rect placed =
        toNative(placeWindow({(toDesign(GetSystemMetrics(SM_CXSCREEN), systemDpi()) - 360) / 2,
                              (toDesign(GetSystemMetrics(SM_CYSCREEN), systemDpi()) - 130) / 2, 360, 130},
                             {}, over, availableScreenArea()),
                 systemDpi());
    // Created without WS_VISIBLE; update shows it later.
    m->window = CreateWindowExW(WS_EX_DLGMODALFRAME | WS_EX_TOPMOST, kProgressClass, L"工作日志",
                                WS_POPUP | WS_CAPTION | WS_SYSMENU, placed.left, placed.top, placed.width,
                                placed.height, m->owner, nullptr, moduleInstance(), nullptr);
    // Without a window the box stays inert: update then returns true and the work runs to its end.
    if (!m->window)
        return;
    SetWindowLongPtrW(m->window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(m.get()));
    m->font = uiFont();
    HWND label = CreateWindowExW(0, L"STATIC", wide(text).c_str(), WS_CHILD | WS_VISIBLE, px(12), px(10), px(330),
                                 px(20), m->window, nullptr, moduleInstance(), nullptr);
    m->bar = CreateWindowExW(0, PROGRESS_CLASSW, L"", WS_CHILD | WS_VISIBLE, px(12), px(34), px(330), px(18), m->window,
                             nullptr, moduleInstance(), nullptr);
    // The id IDCANCEL lets IsDialogMessageW turn Escape into this button's command.
    HWND cancel =
        CreateWindowExW(0, L"BUTTON", L"取消", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, px(262), px(60),
                        px(80), px(26), m->window, reinterpret_cast<HMENU>(IDCANCEL), moduleInstance(), nullptr);
    for (HWND child : {label, cancel})
        SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(m->font), FALSE);
    // A total of 0 still gets a range of 1, so the bar never has an empty one.
    SendMessageW(m->bar, PBM_SETRANGE32, 0, std::max(1, total));
}

ProgressBox::~ProgressBox() {
    if (m->window)
        DestroyWindow(m->window);
    if (m->focus && IsWindow(m->focus) && IsWindowVisible(m->focus) && IsWindowEnabled(m->focus)) {
        // The window holding the control is activated first, because activation can move the focus
        // itself; setting the focus last makes it stick.
        if (HWND top = GetAncestor(m->focus, GA_ROOT); top && GetActiveWindow() != top)
            SetActiveWindow(top);
        SetFocus(m->focus);
    }
    // Deleted only after the window, whose label and button draw with it.
    if (m->font)
        DeleteObject(m->font);
}

// Call it regularly during the work: the box repaints and notices the cancel button only in here.
// False means cancelled, and it stays false.
bool ProgressBox::update(int done) {
    if (!m->window)
        return true;
    SendMessageW(m->bar, PBM_SETPOS, static_cast<WPARAM>(done), 0);
    // Shown only once the work runs long, as a quick report needs no box.
    if (!m->shown && GetTickCount() - m->started >= 300) {
        ShowWindow(m->window, SW_SHOW);
        UpdateWindow(m->window);
        m->shown = true;
    }
    MSG msg;
    // Takes the messages of the whole thread, not just the box's, so handlers of other windows can
    // run inside this call.
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (!IsDialogMessageW(m->window, &msg)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
    return !m->cancelled;
}

HWND ProgressBox::window() const {
    return m->window;
}

} // namespace ui::win32
