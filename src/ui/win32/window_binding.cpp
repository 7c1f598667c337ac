/*
 * Keeps a top-level native window and its model in step, in both directions. Messages about size,
 * position and closing are turned into design pixels or requests and handed to the model, while
 * the apply methods carry the model's rectangle, visibility and colours to the window. Both ways
 * convert with the one stored DPI, which therefore has to change before anything is laid out anew.
 * The model's rectangle mixes two things: left and top are the corner of the outer frame, width
 * and height the size of the client area.
 */
#include "ui/win32/window_binding.h"

#include <algorithm>

namespace ui::win32 {
namespace {

constexpr DWORD kStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
// Lets keyboard navigation between controls descend into the window's children.
constexpr DWORD kExStyle = WS_EX_CONTROLPARENT;

} // namespace

Binding* createWindowBinding(Control& model) {
    return new WindowBinding(static_cast<Window&>(model));
}

// The native window is made before the base class exists, so m_dpi can be read from m_hwnd
// afterwards. The system is asked directly because dpiOf would look for a binding that is still
// under construction.
WindowBinding::WindowBinding(Window& model)
    : Binding(model, createWindow(kExStyle,
                                  registerClass(L"WorklogWindow", LoadCursorW(nullptr, MAKEINTRESOURCEW(32512)),
                                                reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1), CS_DBLCLKS),
                                  L"", kStyle, nullptr)),
      m_dpi(windowDpiFromSystem(m_hwnd)) {}

WindowBinding::~WindowBinding() {
    releaseOwner();
}

void WindowBinding::releaseOwner() {
    // The field is cleared before EnableWindow, which sends messages, so a nested or second call
    // finds nothing left to do.
    if (HWND owner = disabledOwner) {
        disabledOwner = nullptr;
        EnableWindow(owner, TRUE);
    }
}

void WindowBinding::setOwner(HWND owner) {
    if (!m_hwnd || owner == m_hwnd)
        return;
    if (reinterpret_cast<HWND>(GetWindowLongPtrW(m_hwnd, GWLP_HWNDPARENT)) != owner)
        SetWindowLongPtrW(m_hwnd, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(owner));
}

void WindowBinding::show() {
    if (!m_hwnd)
        return;
    // Recorded even when the model is hidden: from here on applyVisibility may act, and
    // m_hiddenByModel makes it show the window once the model turns visible.
    m_shown = true;
    if (!m_model.visible()) {
        m_hiddenByModel = true;
        return;
    }
    ShowWindow(m_hwnd, SW_SHOW);
    SetForegroundWindow(m_hwnd);
    // The first control that takes Tab has the focus, as in a dialog.
    if (HWND first = GetNextDlgTabItem(m_hwnd, nullptr, FALSE))
        SetFocus(first);
}

bool WindowBinding::message(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
    switch (msg) {
    // Handled here in full, since the default treatment of WM_CLOSE would destroy the window
    // whatever the filter says.
    case WM_CLOSE:
        // Through the close filter, which may keep the window open.
        window().requestClose();
        result = 0;
        return true;
    case WM_SIZE:
        // Sizes set by the binding itself are not reported back, and a minimised window's empty
        // client area must not reach the model.
        if (!m_updating && wp != SIZE_MINIMIZED) {
            Quiet q(*this, Change::Geometry);
            window().resizeClient(toDesign(LOWORD(lp)), toDesign(HIWORD(lp)));
        }
        return false;
    case WM_MOVE:
        // A minimised window is parked far off the screen, a place the model must not remember.
        if (!m_updating && !IsIconic(m_hwnd)) {
            RECT r;
            GetWindowRect(m_hwnd, &r);
            Rect now = m_model.rect();
            const int left = toDesign(r.left), top = toDesign(r.top);
            // Compared in design pixels, so a shift lost in rounding does not count as a move.
            if (now.left != left || now.top != top) {
                Quiet q(*this, Change::Geometry);
                m_model.setRect({left, top, now.width, now.height});
            }
        }
        return false;
    case WM_ERASEBKGND:
        return eraseBackground(wp, result);
    case WM_DPICHANGED:
        changeDpi(LOWORD(wp), reinterpret_cast<const RECT*>(lp));
        result = 0;
        return true;
    case WM_GETMINMAXINFO:
        if (window().minimumWidth() > 0 || window().minimumClientHeight() > 0) {
            // The model's minimum is for the client area but ptMinTrackSize is for the whole
            // frame, hence the conversion. Taking the larger value keeps the system's own minimum.
            RECT least{0, 0, toNative(window().minimumWidth()), toNative(window().minimumClientHeight())};
            AdjustWindowRectEx(&least, static_cast<DWORD>(GetWindowLongPtrW(m_hwnd, GWL_STYLE)), FALSE,
                               static_cast<DWORD>(GetWindowLongPtrW(m_hwnd, GWL_EXSTYLE)));
            auto* info = reinterpret_cast<MINMAXINFO*>(lp);
            info->ptMinTrackSize.x = std::max<LONG>(info->ptMinTrackSize.x, least.right - least.left);
            info->ptMinTrackSize.y = std::max<LONG>(info->ptMinTrackSize.y, least.bottom - least.top);
            result = 0;
            return true;
        }
        return false;
    default:
        return false;
    }
}

void WindowBinding::applyGeometry() {
    if (!m_hwnd)
        return;
    const Rect r = win32::toNative(m_model.rect(), m_dpi);
    RECT frame{0, 0, r.width, r.height};
    // The adjusted rectangle starts at negative coordinates, so only its width and height are used
    // below.
    AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongPtrW(m_hwnd, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongPtrW(m_hwnd, GWL_EXSTYLE)));
    RECT now, client;
    GetWindowRect(m_hwnd, &now);
    GetClientRect(m_hwnd, &client);
    // Comparing in design pixels keeps rounding from nudging the window. At 144 DPI a client width
    // of 1000 is 667 in the model, which would convert back to 1001.
    if (win32::toDesign(Rect{now.left, now.top, client.right, client.bottom}, m_dpi) == m_model.rect())
        return;
    if (!SetWindowPos(m_hwnd, nullptr, r.left, r.top, frame.right - frame.left, frame.bottom - frame.top,
                      SWP_NOZORDER | SWP_NOACTIVATE))
        logFailure("SetWindowPos");
}

void WindowBinding::changeDpi(int dpi, const RECT* proposed) {
    if (!m_hwnd || dpi <= 0)
        return;
    // Stored first, because the conversions and dpiOf read it while the controls and the new size
    // are applied.
    m_dpi = dpi;
    const Handle handle = m_model.handle();
    // Every control at the new DPI first, so that the layout that runs as the
    // window takes its new size (and the suite's services it calls) meets
    // the controls where their models say.
    forEachBinding(m_model, [this](Binding& b) {
        if (&b != this && b.hwnd())
            b.applyDpi();
    });
    if (Control::find(handle) != &m_model)
        return;
    if (proposed)
        SetWindowPos(m_hwnd, nullptr, proposed->left, proposed->top, proposed->right - proposed->left,
                     proposed->bottom - proposed->top, SWP_NOZORDER | SWP_NOACTIVATE);
    if (Control::find(handle) != &m_model)
        return;
    // The client area in design pixels, though the size in pixels is the same.
    RECT client{};
    GetClientRect(m_hwnd, &client);
    {
        Quiet q(*this, Change::Geometry);
        // A client width of 1200 pixels is 1200 design pixels at 96 DPI but 800 at 144, and no
        // WM_SIZE comes when the pixel size stays the same.
        window().resizeClient(toDesign(client.right), toDesign(client.bottom));
    }
    InvalidateRect(m_hwnd, nullptr, TRUE);
}

void WindowBinding::applyVisibility() {
    if (!m_hwnd)
        return;
    if (window().isClosed()) {
        // The owner first: hiding the active window then activates it.
        releaseOwner();
        ShowWindow(m_hwnd, SW_HIDE);
        return;
    }
    // A window first shows when it is run or shown; after that the model's
    // flag hides it and shows it again.
    if (!m_shown)
        return;
    if (!m_model.visible() && IsWindowVisible(m_hwnd)) {
        m_hiddenByModel = true;
        ShowWindow(m_hwnd, SW_HIDE);
    } else if (m_model.visible() && m_hiddenByModel) {
        // Only a window that the model's flag had hidden is shown again.
        m_hiddenByModel = false;
        ShowWindow(m_hwnd, SW_SHOW);
    }
}

void WindowBinding::applyColors() {
    if (m_hwnd)
        InvalidateRect(m_hwnd, nullptr, TRUE);
}

} // namespace ui::win32
