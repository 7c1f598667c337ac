// The splitter's binding.
#include <windowsx.h>

#include "ui/controls.h"
#include "ui/win32/view_bindings.h"

namespace ui::win32 {
namespace {

// A thin bar; a drag proposes its new top (horizontal) or left (vertical)
// edge in the parent's client area and leaves the moving to the handler.
class SplitterBinding : public Binding {
public:
    SplitterBinding(Control& m, HWND parent)
        : Binding(m, createWindow(
                         0, registerClass(L"WorklogSplitter", nullptr, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1)),
                         L"", kChild, parent)) {}
    Splitter& splitter() const { return static_cast<Splitter&>(m_model); }
    bool dragging = false;
    POINT grab{};
    int lastSent = 0;

    void applyText() override {}
    int proposed(POINT local) const {
        POINT inParent = local;
        MapWindowPoints(m_hwnd, GetParent(m_hwnd), &inParent, 1);
        return toDesign(splitter().orientation() == Orientation::Horizontal ? inParent.y - grab.y
                                                                            : inParent.x - grab.x);
    }
    void dragTo(POINT local) {
        int p = proposed(local);
        if (p != lastSent) {
            lastSent = p;
            splitter().drag(p);
        }
    }
    bool message(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override {
        POINT at{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
        switch (msg) {
        case WM_SETCURSOR:
            SetCursor(LoadCursorW(nullptr, splitter().orientation() == Orientation::Horizontal
                                               ? MAKEINTRESOURCEW(32645)
                                               : MAKEINTRESOURCEW(32644)));
            result = TRUE;
            return true;
        case WM_LBUTTONDOWN:
            if (!splitter().enabled())
                return false;
            dragging = true;
            grab = at;
            SetCapture(m_hwnd);
            lastSent = proposed(at);
            result = 0;
            return true;
        case WM_MOUSEMOVE:
            if (!dragging)
                return false;
            dragTo(at);
            result = 0;
            return true;
        case WM_LBUTTONUP:
            if (!dragging)
                return false;
            dragging = false;
            ReleaseCapture();
            dragTo(at);
            result = 0;
            return true;
        case WM_CAPTURECHANGED:
            dragging = false;
            return false;
        case WM_ERASEBKGND:
            return eraseBackground(wp, result);
        default:
            return Binding::message(msg, wp, lp, result);
        }
    }
};

} // namespace

Binding* createSplitterBinding(Control& model, HWND parent) {
    return new SplitterBinding(model, parent);
}

} // namespace ui::win32
