// The toolbar's binding: its buttons, and the » menu for those that do not fit.
#include <algorithm>
#include <vector>

#include "ui/image_group.h"
#include "ui/toolbar.h"
#include "ui/win32/view_bindings.h"

namespace ui::win32 {
namespace {

// A strip of tool buttons. The commands that do not fit go into the menu of
// a » button at the right end, so every command stays reachable however
// narrow the window.
class ToolBarBinding : public Binding {
public:
    static constexpr int kChevron = 0x7FFF;
    ToolBarBinding(Control& m, HWND parent)
        : Binding(m, createWindow(0, TOOLBARCLASSNAMEW, L"",
                                  kChild | TBSTYLE_FLAT | TBSTYLE_TOOLTIPS | CCS_NORESIZE | CCS_NOPARENTALIGN |
                                      CCS_NODIVIDER,
                                  parent)) {
        SendMessageW(m_hwnd, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
        SendMessageW(m_hwnd, TB_SETEXTENDEDSTYLE, 0, TBSTYLE_EX_DRAWDDARROWS);
    }
    ToolBar& bar() const { return static_cast<ToolBar&>(m_model); }
    GroupImages images;
    std::vector<int> overflow; // the model's buttons in the » menu, -1 a separator
    int laidOutFor = -1;

    void applyText() override {}
    void completed() override {
        // The window's width decides what fits, as much as the bar's own.
        if (Control* parent = m_model.parent()) {
            const Handle self = m_model.handle();
            parent->addGeometryListener([self](Control&) {
                if (Control* c = Control::find(self))
                    if (auto* b = dynamic_cast<ToolBarBinding*>(bindingFor(*c));
                        b && b->visibleWidth() != b->laidOutFor)
                        b->applyContent();
            });
        }
    }
    int visibleWidth() const {
        int width = m_model.rect().width;
        if (Control* parent = m_model.parent())
            width = std::min(width, parent->rect().width - m_model.rect().left);
        return std::max(0, width);
    }
    // The common control keeps its buttons at its top whatever its height:
    // the window is the buttons' height, in the middle of the bar's band
    // (the parent's background shows above and below, as around Qt's bar).
    Rect centred() const {
        Rect r = win32::toNative(m_model.rect(), dpi());
        const int buttons = HIWORD(SendMessageW(m_hwnd, TB_GETBUTTONSIZE, 0, 0));
        if (buttons > 0 && buttons < r.height) {
            r.top += (r.height - buttons) / 2;
            r.height = buttons;
        }
        return r;
    }
    void placeCentred() {
        if (const Rect want = centred(); !(nativeRect() == want))
            placeWindow(m_hwnd, want);
    }
    void applyGeometry() override {
        if (!m_hwnd)
            return;
        {
            Updating u(*this);
            placeCentred();
        }
        if (isComplete() && visibleWidth() != laidOutFor)
            applyContent();
    }
    // Only a place other than the centred one is another library's move.
    void takeGeometryFromWindow() override {
        if (!(nativeRect() == centred()))
            Binding::takeGeometryFromWindow();
    }
    void applyContent() override {
        Updating u(*this);
        SendMessageW(m_hwnd, WM_SETREDRAW, FALSE, 0);
        while (SendMessageW(m_hwnd, TB_BUTTONCOUNT, 0, 0) > 0)
            SendMessageW(m_hwnd, TB_DELETEBUTTON, 0, 0);
        HIMAGELIST list = images.of(bar().imageGroup(), dpi());
        SendMessageW(m_hwnd, TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(list));
        LONG_PTR style = GetWindowLongPtrW(m_hwnd, GWL_STYLE);
        LONG_PTR want = bar().listStyle() ? (style | TBSTYLE_LIST) : (style & ~static_cast<LONG_PTR>(TBSTYLE_LIST));
        if (want != style)
            SetWindowLongPtrW(m_hwnd, GWL_STYLE, want);

        std::vector<std::wstring> captions;
        captions.reserve(static_cast<size_t>(bar().count()) + 1);
        for (int i = 0; i < bar().count(); ++i) {
            const auto& b = bar().buttons()[static_cast<size_t>(i)];
            captions.push_back(wide(b.caption));
            TBBUTTON button{};
            button.idCommand = i + 1;
            button.iBitmap = b.image >= 0 && list ? b.image : I_IMAGENONE;
            button.fsState = static_cast<BYTE>((bar().isButtonEnabled(i) ? TBSTATE_ENABLED : 0) |
                                               (bar().isButtonHidden(i) ? TBSTATE_HIDDEN : 0));
            switch (b.style) {
            case ToolBar::Style::Separator:
                button.fsStyle = BTNS_SEP;
                button.iBitmap = toNative(8);
                break;
            case ToolBar::Style::DropDown:
                button.fsStyle = BTNS_DROPDOWN | BTNS_AUTOSIZE;
                break;
            case ToolBar::Style::Button:
                button.fsStyle = BTNS_BUTTON | BTNS_AUTOSIZE;
                break;
            }
            if (b.style != ToolBar::Style::Separator)
                button.iString = reinterpret_cast<INT_PTR>(captions.back().c_str());
            SendMessageW(m_hwnd, TB_ADDBUTTONSW, 1, reinterpret_cast<LPARAM>(&button));
        }
        overflow.clear();
        laidOutFor = visibleWidth();
        const int room = toNative(laidOutFor);
        auto right = [this](int i) {
            RECT r{};
            SendMessageW(m_hwnd, TB_GETRECT, static_cast<WPARAM>(i + 1), reinterpret_cast<LPARAM>(&r));
            return static_cast<int>(r.right);
        };
        // Each shown button's width is how far it moves the bar's right end.
        std::vector<ToolBarEntry> entries;
        for (int i = 0, end = 0; i < bar().count(); ++i)
            if (!bar().isButtonHidden(i)) {
                entries.push_back(
                    {i, right(i) - end, bar().buttons()[static_cast<size_t>(i)].style == ToolBar::Style::Separator});
                end = right(i);
            }
        if (fitToolBar(entries, room, 0).chevron) {
            std::wstring chevron = L"\u00BB";
            TBBUTTON more{};
            more.idCommand = kChevron;
            more.iBitmap = I_IMAGENONE;
            more.fsState = TBSTATE_ENABLED;
            more.fsStyle = BTNS_BUTTON | BTNS_AUTOSIZE;
            more.iString = reinterpret_cast<INT_PTR>(chevron.c_str());
            SendMessageW(m_hwnd, TB_ADDBUTTONSW, 1, reinterpret_cast<LPARAM>(&more));
            RECT c{};
            SendMessageW(m_hwnd, TB_GETRECT, kChevron, reinterpret_cast<LPARAM>(&c));
            const ToolBarFit fit = fitToolBar(entries, room, c.right - c.left);
            for (size_t k = fit.onBar; k < entries.size(); ++k)
                SendMessageW(m_hwnd, TB_HIDEBUTTON, static_cast<WPARAM>(entries[k].index + 1), TRUE);
            overflow = fit.menu;
        }
        placeCentred(); // the buttons' height follows their pictures and font
        SendMessageW(m_hwnd, WM_SETREDRAW, TRUE, 0);
        InvalidateRect(m_hwnd, nullptr, TRUE);
    }
    // The picture laid on the menu's colour: a menu draws its item bitmaps
    // without their alpha.
    static Picture onMenuColour(Picture picture) {
        const COLORREF back = GetSysColor(COLOR_MENU);
        const uint32_t r = GetRValue(back), g = GetGValue(back), bl = GetBValue(back);
        for (uint32_t& p : picture.pixels) {
            const uint32_t a = p >> 24, keep = 255 - a;
            const uint32_t pb = (p & 0xFF) + bl * keep / 255, pg = ((p >> 8) & 0xFF) + g * keep / 255,
                           pr = ((p >> 16) & 0xFF) + r * keep / 255;
            p = 0xFF000000u | (std::min(pr, 255u) << 16) | (std::min(pg, 255u) << 8) | std::min(pb, 255u);
        }
        return picture;
    }
    void showOverflow() {
        HMENU menu = CreatePopupMenu();
        if (!menu) {
            logFailure("CreatePopupMenu");
            return;
        }
        // Each command with the picture its button shows.
        const Picture group = decodePicture(bar().imageGroup());
        std::vector<HBITMAP> pictures;
        for (int i : overflow) {
            if (i < 0) {
                AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
                continue;
            }
            const auto& b = bar().buttons()[static_cast<size_t>(i)];
            AppendMenuW(menu, MF_STRING | (bar().isButtonEnabled(i) ? 0 : MF_GRAYED), static_cast<UINT_PTR>(i + 1),
                        wide(b.caption).c_str());
            if (HBITMAP picture = b.image >= 0 ? bitmapOf(onMenuColour(groupCell(group, b.image))) : nullptr) {
                MENUITEMINFOW item{};
                item.cbSize = sizeof item;
                item.fMask = MIIM_BITMAP;
                item.hbmpItem = picture;
                SetMenuItemInfoW(menu, static_cast<UINT>(i + 1), FALSE, &item);
                pictures.push_back(picture);
            }
        }
        RECT c{};
        SendMessageW(m_hwnd, TB_GETRECT, kChevron, reinterpret_cast<LPARAM>(&c));
        POINT at{c.left, c.bottom};
        ClientToScreen(m_hwnd, &at);
        const Handle handle = m_model.handle();
        int chosen = static_cast<int>(TrackPopupMenuEx(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, at.x, at.y,
                                                       GetAncestor(m_hwnd, GA_ROOT), nullptr));
        DestroyMenu(menu);
        for (HBITMAP picture : pictures)
            DeleteObject(picture);
        if (chosen <= 0 || Control::find(handle) != &m_model)
            return;
        const int i = chosen - 1;
        // A drop-down command opens its own menu under the » button; the others are clicked.
        if (bar().buttons()[static_cast<size_t>(i)].style == ToolBar::Style::DropDown)
            bar().pressDropDown(i, toDesign(c.left), toDesign(c.bottom));
        else
            bar().click(i);
    }
    bool command(WORD, WORD id) override {
        if (m_updating)
            return true;
        if (id == kChevron)
            showOverflow();
        else if (id >= 1 && id <= bar().count())
            bar().click(id - 1);
        return true;
    }
    bool notify(NMHDR* header, LRESULT& result) override {
        if (header->code != TBN_DROPDOWN)
            return false;
        auto* drop = reinterpret_cast<NMTOOLBARW*>(header);
        const int i = drop->iItem - 1;
        RECT r{};
        SendMessageW(m_hwnd, TB_GETRECT, static_cast<WPARAM>(drop->iItem), reinterpret_cast<LPARAM>(&r));
        if (i >= 0 && i < bar().count())
            bar().pressDropDown(i, toDesign(r.left), toDesign(r.bottom));
        result = TBDDRET_DEFAULT;
        return true;
    }
};

} // namespace

Binding* createToolBarBinding(Control& model, HWND parent) {
    return new ToolBarBinding(model, parent);
}

} // namespace ui::win32
