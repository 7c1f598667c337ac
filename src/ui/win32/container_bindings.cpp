// Bindings of the containers: group box, frame, picture box and tab strip.
#include "ui/controls.h"
#include "ui/win32/basic_bindings.h"

namespace ui::win32 {
namespace {

// The brush behind a container: its own colour, its parent's, or the dialog colour.
HBRUSH fillBrush(Binding& b) {
    if (HBRUSH own = b.backgroundBrush())
        return own;
    if (Control* parent = b.model().parent())
        if (Binding* p = bindingFor(*parent))
            if (HBRUSH brush = p->backgroundBrush())
                return brush;
    return GetSysColorBrush(COLOR_BTNFACE);
}

// Containers whose control draws only a frame: the inside behind their
// children is filled here, in their colour or their parent's.
class ContainerBinding : public Binding {
public:
    using Binding::Binding;
    bool message(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override {
        if (msg == WM_ERASEBKGND || msg == WM_PAINT) {
            // The group box erases nothing itself: fill first, then let it draw its frame.
            HDC dc = msg == WM_ERASEBKGND ? reinterpret_cast<HDC>(wp) : GetDC(m_hwnd);
            RECT r;
            GetClientRect(m_hwnd, &r);
            FillRect(dc, &r, fillBrush(*this));
            if (msg == WM_PAINT) {
                ReleaseDC(m_hwnd, dc);
                return Binding::message(msg, wp, lp, result);
            }
            result = 1;
            return true;
        }
        return Binding::message(msg, wp, lp, result);
    }
};

class GroupBoxBinding : public ContainerBinding {
public:
    GroupBoxBinding(Control& m, HWND parent)
        : ContainerBinding(
              m, createWindow(WS_EX_CONTROLPARENT, L"BUTTON", L"", kChild | BS_GROUPBOX | WS_CLIPCHILDREN, parent)) {}
};

class ShapeFrameBinding : public ContainerBinding {
public:
    ShapeFrameBinding(Control& m, HWND parent)
        : ContainerBinding(m, createWindow(WS_EX_CONTROLPARENT, L"STATIC", L"",
                                           kChild | SS_ETCHEDFRAME | WS_CLIPCHILDREN, parent)) {}
    void applyText() override {}
};

class PictureBoxBinding : public Binding {
public:
    PictureBoxBinding(Control& m, HWND parent)
        : Binding(m, createWindow(0, L"STATIC", L"", kChild | SS_OWNERDRAW, parent)) {}
    PictureBox& box() const { return static_cast<PictureBox&>(m_model); }
    Picture picture;
    void applyText() override {}
    void applyContent() override {
        picture = decodePicture(box().picture());
        InvalidateRect(m_hwnd, nullptr, TRUE);
    }
    bool drawItem(const DRAWITEMSTRUCT& item) override {
        RECT r = item.rcItem;
        HBRUSH back = backgroundBrush();
        FillRect(item.hDC, &r, back ? back : GetSysColorBrush(COLOR_BTNFACE));
        if (picture.empty())
            return true;
        if (!box().stretch())
            r = {r.left, r.top, r.left + toNative(picture.width), r.top + toNative(picture.height)};
        drawPicture(item.hDC, picture, r);
        return true;
    }
};

// A tab strip; the children sit in the whole client area.
class TabBinding : public Binding {
public:
    TabBinding(Control& m, HWND parent)
        : Binding(m, createWindow(WS_EX_CONTROLPARENT, WC_TABCONTROLW, L"", kChild | WS_TABSTOP, parent)) {}
    TabControl& tabs() const { return static_cast<TabControl&>(m_model); }
    void applyText() override {}
    void applyContent() override {
        TabCtrl_DeleteAllItems(m_hwnd);
        int i = 0;
        for (const auto& caption : tabs().tabs()) {
            std::wstring text = wide(caption);
            TCITEMW item{};
            item.mask = TCIF_TEXT;
            item.pszText = text.data();
            SendMessageW(m_hwnd, TCM_INSERTITEMW, static_cast<WPARAM>(i++), reinterpret_cast<LPARAM>(&item));
        }
        applySelection();
    }
    void applySelection() override {
        if (TabCtrl_GetCurSel(m_hwnd) != tabs().currentIndex())
            TabCtrl_SetCurSel(m_hwnd, tabs().currentIndex());
    }
    bool notify(NMHDR* header, LRESULT&) override {
        if (header->code != TCN_SELCHANGE || m_updating)
            return false;
        int i = TabCtrl_GetCurSel(m_hwnd);
        if (i != tabs().currentIndex())
            tabs().choose(i);
        return true;
    }
};

} // namespace

Binding* createGroupBoxBinding(Control& model, HWND parent) {
    return new GroupBoxBinding(model, parent);
}

Binding* createShapeFrameBinding(Control& model, HWND parent) {
    return new ShapeFrameBinding(model, parent);
}

Binding* createPictureBoxBinding(Control& model, HWND parent) {
    return new PictureBoxBinding(model, parent);
}

Binding* createTabBinding(Control& model, HWND parent) {
    return new TabBinding(model, parent);
}

} // namespace ui::win32
