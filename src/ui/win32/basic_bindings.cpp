// Bindings of the simple kinds: labels, edits, buttons, pickers, and the
// kinds without a window of their own (pop-up menu) or without a place on the
// screen (timer); and the factory over the simple kinds (the lists to choose
// from and the containers have files of their own).
#include <algorithm>

#include "ui/controls.h"
#include "ui/document_view.h"
#include "ui/services.h"
#include "ui/win32/basic_bindings.h"
#include "ui/win32/binding.h"

#include <commdlg.h>

namespace ui::win32 {
namespace {

// Multi-line edits hold CR LF; the model holds LF.
std::string toNativeLines(const std::string& text) {
    // A CR goes in only where the LF has none before it, so "a\nb" becomes "a\r\nb" while "a\r\nb"
    // passes unchanged and is not doubled.
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r'))
            out += '\r';
        out += text[i];
    }
    return out;
}
// Drops a CR only when an LF follows directly; a lone CR stays in the text. "a\r\nb" becomes
// "a\nb", which is the form to compare with the model's text.
std::string fromNativeLines(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i)
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n'))
            out += text[i];
    return out;
}

// SS_NOTIFY in the style is what makes a static control report STN_CLICKED at all; without it
// command() would see no clicks.
class LabelBinding : public Binding {
public:
    LabelBinding(Control& m, HWND parent)
        : Binding(m, createWindow(0, L"STATIC", L"", kChild | SS_NOTIFY | SS_LEFTNOWORDWRAP, parent)) {}
    Label& label() const { return static_cast<Label&>(m_model); }
    // An empty label in its parent's colour shows nothing, and its window
    // would only paint that colour over its neighbours.
    bool showsSomething() const {
        // Text decides first. An empty label without a background stays hidden; an empty one with
        // a background is a coloured block, shown when it has no parent or the parent's colour
        // differs, which includes a parent with no colour set.
        if (!m_model.text().empty() || !m_model.background())
            return !m_model.text().empty();
        return !m_model.parent() || m_model.parent()->background() != m_model.background();
    }
    // The wanted state joins the model's flag with showsSomething(), so a label can be visible in
    // the model while its window is hidden. The model's flag is left as it is.
    void applyVisibility() override {
        const bool want = m_model.visible() && showsSomething();
        if (((GetWindowLongPtrW(m_hwnd, GWL_STYLE) & WS_VISIBLE) != 0) != want)
            ShowWindow(m_hwnd, want ? SW_SHOWNA : SW_HIDE);
    }
    // Whether the label shows depends on its text and its colour, so a change of either has to
    // decide visibility again; otherwise a hidden empty label would stay hidden after it got a
    // text.
    void applyText() override {
        Binding::applyText();
        applyVisibility();
    }
    void applyColors() override {
        Binding::applyColors();
        applyVisibility();
    }
    void applyContent() override {
        // The alignments are values of one type field, not separate bits, so the old value must be
        // cleared first. Setting SS_CENTER (1) over SS_LEFTNOWORDWRAP (0xC) would give 0xD, which
        // is SS_OWNERDRAW.
        LONG_PTR style = GetWindowLongPtrW(m_hwnd, GWL_STYLE) & ~static_cast<LONG_PTR>(SS_TYPEMASK);
        switch (label().alignment()) {
        case Alignment::Center:
            style |= SS_CENTER;
            break;
        case Alignment::Right:
            style |= SS_RIGHT;
            break;
        case Alignment::Left:
            style |= SS_LEFTNOWORDWRAP;
            break;
        }
        SetWindowLongPtrW(m_hwnd, GWL_STYLE, style);
        InvalidateRect(m_hwnd, nullptr, TRUE);
    }
    bool command(WORD code, WORD) override {
        // A click on a disabled label is not taken: false lets controlProc carry on with the
        // parent's own handling.
        if (code == STN_CLICKED && label().enabled()) {
            label().click();
            return true;
        }
        return false;
    }
};

class EditBinding : public Binding {
public:
    // Windows does not let ES_MULTILINE change once an edit exists, so the choice arrives as a
    // constructor argument and stays for the life of the binding.
    EditBinding(Control& m, HWND parent, bool multiLine)
        : Binding(m, createWindow(
                         WS_EX_CLIENTEDGE, L"EDIT", L"",
                         kChild | WS_TABSTOP |
                             (multiLine ? ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_VSCROLL : ES_AUTOHSCROLL),
                         parent)),
          m_multiLine(multiLine) {}
    EditBox& edit() const { return static_cast<EditBox&>(m_model); }
    bool m_multiLine;
    // True while the default handling of a foreign WM_SETTEXT runs, so that an EN_CHANGE sent
    // during it is not mistaken for typing.
    bool m_textFromOutside = false;

    std::string shownText() const { return m_multiLine ? fromNativeLines(windowText()) : windowText(); }
    void applyText() override {
        // The comparison uses the model's line ends, so CR LF against LF is no difference. Writing
        // an equal text again would reset the caret and the undo state, for instance when a change
        // made by typing comes back from the model.
        if (shownText() != m_model.text())
            SetWindowTextW(m_hwnd, wide(m_multiLine ? toNativeLines(m_model.text()) : m_model.text()).c_str());
    }
    void applyContent() override {
        SendMessageW(m_hwnd, EM_SETREADONLY, edit().readOnly(), 0);
        // A limit of 0 asks the edit control for its largest size, not for an empty field. The
        // limit holds for what the user enters; text set by the program is not cut.
        SendMessageW(m_hwnd, EM_LIMITTEXT, static_cast<WPARAM>(edit().maxLength()), 0);
        if (!m_multiLine) {
            SendMessageW(m_hwnd, EM_SETPASSWORDCHAR, edit().password() ? 0x25CF : 0, 0);
            InvalidateRect(m_hwnd, nullptr, TRUE);
        }
    }
    // Changes made while the binding itself updates the window are ignored. Text from outside goes
    // to setText with the echo silenced, while typed text goes through type(), and only if it
    // differs from what the model holds.
    bool command(WORD code, WORD) override {
        if (code != EN_CHANGE || m_updating)
            return false;
        std::string text = shownText();
        if (m_textFromOutside) {
            Quiet q(*this, Change::Text);
            m_model.setText(std::move(text));
        } else if (text != m_model.text()) {
            edit().type(std::move(text));
        }
        return true;
    }
    bool message(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override {
        if (msg == WM_SETTEXT && !m_updating) {
            // Another library set the text: the model takes it, without the
            // user's edit event.
            m_textFromOutside = true;
            // The default handling runs here once, and returning true keeps controlProc from
            // running it again. A multi-line edit sends no EN_CHANGE for WM_SETTEXT, so the model
            // takes the text afterwards in either case.
            result = callDefault(msg, wp, lp);
            m_textFromOutside = false;
            Quiet q(*this, Change::Text);
            m_model.setText(shownText());
            return true;
        }
        return Binding::message(msg, wp, lp, result);
    }
    // Unlike the base version this does not fall back to the parent's colour: an edit without a
    // background of its own returns null and the default handling supplies the brush.
    HBRUSH controlColors(HDC dc) override {
        if (m_model.foreground())
            SetTextColor(dc, *m_model.foreground());
        if (HBRUSH brush = backgroundBrush()) {
            SetBkColor(dc, *m_model.background());
            return brush;
        }
        return nullptr;
    }
};

template <class Model> class PushBinding : public Binding {
public:
    PushBinding(Control& m, HWND parent, DWORD style)
        : Binding(m, createWindow(0, L"BUTTON", L"", kChild | WS_TABSTOP | style, parent)) {}
    Model& button() const { return static_cast<Model&>(m_model); }
    bool command(WORD code, WORD) override {
        if (code != BN_CLICKED && code != BN_DOUBLECLICKED)
            return false;
        // A model without click() still compiles with this template; its command is then consumed
        // with no further effect unless a derived binding overrides command().
        if constexpr (requires(Model & m) { m.click(); })
            button().click();
        return true;
    }
};

// Check boxes and radio buttons: the model decides the checked state (and a
// radio group's exclusivity), and the control shows it again after a click.
template <class Model> class CheckableBinding : public PushBinding<Model> {
public:
    CheckableBinding(Control& m, HWND parent, DWORD style) : PushBinding<Model>(m, parent, style) {}
    // Asks the button for its state first and sends BM_SETCHECK only on a difference.
    void applySelection() override {
        WPARAM state = this->button().checked() ? BST_CHECKED : BST_UNCHECKED;
        if (static_cast<WPARAM>(SendMessageW(this->m_hwnd, BM_GETCHECK, 0, 0)) != state)
            SendMessageW(this->m_hwnd, BM_SETCHECK, state, 0);
    }
    bool command(WORD code, WORD id) override {
        // Narrower than the base class: BN_DOUBLECLICKED is not taken here, so it does not count
        // as another click.
        if (code != BN_CLICKED)
            return false;
        PushBinding<Model>::command(code, id);
        if (this->m_hwnd && Control::find(this->m_model.handle()) == &this->m_model)
            applySelection();
        return true;
    }
};

// A button drawn from its state pictures (normal, hot, pressed, disabled),
// with the caption on top for the captioned kind.
class PictureButtonBinding : public Binding {
public:
    PictureButtonBinding(Control& m, HWND parent)
        // A push button with a caption (查询, 筛选) is one a person tabs to;
        // the panes' picture buttons are the mouse's.
        : Binding(m,
                  createWindow(0, L"BUTTON", L"",
                               kChild | BS_OWNERDRAW | (m.kind() == Kind::ImagePushButton ? WS_TABSTOP : 0), parent)) {}
    // Indexed by the state drawItem() computes: 0 normal, 1 hot, 2 pressed, 3 disabled. An empty
    // entry is replaced by entry 0 when drawing.
    Picture pictures[4];
    bool hot = false;

    // The two kinds are different model classes, so the kind must be checked before the cast. The
    // factory makes this binding for these two kinds only.
    void click() {
        if (m_model.kind() == Kind::ImageButton)
            static_cast<ImageButton&>(m_model).click();
        else
            static_cast<ImagePushButton&>(m_model).click();
    }
    void applyContent() override {
        if (m_model.kind() == Kind::ImageButton) {
            auto& b = static_cast<ImageButton&>(m_model);
            for (int i = 0; i < 4; ++i)
                pictures[i] = decodePicture(b.picture(static_cast<ImageButton::State>(i)));
        } else {
            auto& b = static_cast<ImagePushButton&>(m_model);
            // This kind fills three entries; entry 3 stays empty, so a disabled button is drawn
            // with its normal picture.
            for (int i = 0; i < 3; ++i)
                pictures[i] = decodePicture(b.statePicture(i));
        }
        InvalidateRect(m_hwnd, nullptr, TRUE);
    }
    bool command(WORD code, WORD) override {
        // An owner-drawn button reports the second press of a fast pair as BN_DOUBLECLICKED, so
        // without that code quick repeated clicks would lose every other one.
        if (code != BN_CLICKED && code != BN_DOUBLECLICKED)
            return false;
        click();
        return true;
    }
    bool message(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override {
        // A leave request is used up by the WM_MOUSELEAVE it brings, so it is made anew on each
        // entry; the test of hot keeps it to one request while the mouse moves inside.
        if (msg == WM_MOUSEMOVE && !hot) {
            hot = true;
            TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, m_hwnd, 0};
            TrackMouseEvent(&track);
            InvalidateRect(m_hwnd, nullptr, FALSE);
        } else if (msg == WM_MOUSELEAVE) {
            hot = false;
            InvalidateRect(m_hwnd, nullptr, FALSE);
        }
        return Binding::message(msg, wp, lp, result);
    }
    bool drawItem(const DRAWITEMSTRUCT& item) override {
        // Disabled wins over pressed, and pressed over hot: a button held down under the mouse has
        // hot set but draws state 2.
        const int state = (item.itemState & ODS_DISABLED) ? 3 : (item.itemState & ODS_SELECTED) ? 2 : hot ? 1 : 0;
        const Picture& picture = !pictures[state].empty() ? pictures[state] : pictures[0];
        std::optional<Color> back;
        if (m_model.kind() == Kind::ImagePushButton) {
            auto& b = static_cast<ImagePushButton&>(m_model);
            // There are colours for states 0 to 2, so a disabled button (3) is clamped to colour
            // 2. If that is unset, colour 0 is tried, then the model's background below.
            back = b.stateColor(std::min(state, 2)) ? b.stateColor(std::min(state, 2)) : b.stateColor(0);
        }
        if (!back)
            back = m_model.background();
        HDC dc = item.hDC;
        RECT r = item.rcItem;
        if (back) {
            HBRUSH brush = CreateSolidBrush(*back);
            FillRect(dc, &r, brush);
            DeleteObject(brush);
        } else if (picture.empty()) {
            FillRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
        }
        // The raised or sunken edge is the fallback look, drawn when there is neither a picture
        // nor a colour to show the button by.
        if (!picture.empty())
            drawPicture(dc, picture, r);
        else if (!back)
            DrawEdge(dc, &r, state == 2 ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
        if (m_model.kind() == Kind::ImagePushButton && !m_model.text().empty()) {
            SetBkMode(dc, TRANSPARENT);
            SetTextColor(dc, state == 3 ? GetSysColor(COLOR_GRAYTEXT)
                                        : (m_model.foreground() ? *m_model.foreground() : GetSysColor(COLOR_BTNTEXT)));
            // The device context belongs to the sender of the message, so the font it came with is
            // selected back after drawing.
            HGDIOBJ old = SelectObject(dc, defaultFont(dpi()));
            std::wstring text = wide(m_model.text());
            DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
            SelectObject(dc, old);
        }
        if (item.itemState & ODS_FOCUS) {
            RECT f = r;
            InflateRect(&f, -2, -2);
            DrawFocusRect(dc, &f);
        }
        return true;
    }
};
// The hook of the system's colour and font dialogs: each opens centred on the
// window it belongs to, inside the work area, as every dialog of ours does.
UINT_PTR CALLBACK centredOnOwner(HWND dialog, UINT message, WPARAM, LPARAM) {
    if (message != WM_INITDIALOG)
        return 0;
    // With no owner, or if either rectangle can't be read, the dialog stays where the system put
    // it. RECT holds right and bottom while Rect takes width and height: left 100 and right 500
    // become a width of 400.
    RECT d{}, o{};
    HWND owner = GetWindow(dialog, GW_OWNER);
    if (!owner || !GetWindowRect(dialog, &d) || !GetWindowRect(owner, &o))
        return 0;
    const Rect placed = placeWindow({d.left, d.top, d.right - d.left, d.bottom - d.top}, {},
                                    Rect{o.left, o.top, o.right - o.left, o.bottom - o.top},
                                    toNative(availableScreenArea(), systemDpi()));
    // Only the position is applied; SWP_NOSIZE makes the two zeros for the size ignored.
    SetWindowPos(dialog, nullptr, placed.left, placed.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    return 0;
}

class ColorPickerBinding : public PushBinding<ColorPicker> {
public:
    ColorPickerBinding(Control& m, HWND parent) : PushBinding(m, parent, BS_PUSHBUTTON) {}
    ~ColorPickerBinding() override {
        if (m_swatch)
            DeleteObject(m_swatch);
    }
    // A swatch of the chosen colour beside the caption.
    void applyContent() override {
        Picture swatch;
        swatch.width = swatch.height = 12;
        const Color c = button().color();
        // The picture's pixels are alpha, red, green, blue from the top byte down, whereas a Color
        // has red lowest, so the parts are reassembled: red 255, green 128, blue 0 gives
        // 0xFFFF8000.
        const uint32_t pixel = 0xFF000000u | (static_cast<uint32_t>(red(c)) << 16) |
                               (static_cast<uint32_t>(green(c)) << 8) | static_cast<uint32_t>(blue(c));
        swatch.pixels.assign(144, pixel);
        // The 144 pixels are 12 rows of 12. Each pass sets one pixel on the top, bottom, left and
        // right edge: for i = 3 these are 3, 135, 36 and 47.
        for (int i = 0; i < 12; ++i) // a dark frame, so that a pale colour shows too
            swatch.pixels[static_cast<size_t>(i)] = swatch.pixels[static_cast<size_t>(132 + i)] =
                swatch.pixels[static_cast<size_t>(i * 12)] = swatch.pixels[static_cast<size_t>(i * 12 + 11)] =
                    0xFF606060u;
        // The old bitmap is deleted after the button has been given the new one, so the button
        // does not refer to a deleted bitmap in between. A DPI change runs applyContent() again,
        // which rescales the swatch.
        HBITMAP old = m_swatch;
        m_swatch = bitmapOf(scaledPicture(swatch, toNative(12), toNative(12)));
        SendMessageW(m_hwnd, BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(m_swatch));
        if (old)
            DeleteObject(old);
    }
    bool command(WORD code, WORD) override {
        if (code != BN_CLICKED)
            return false;
        // Static, so custom colours mixed in one dialog are offered again in the next, by any
        // colour picker, until the program ends.
        static COLORREF custom[16] = {};
        CHOOSECOLORW choice{};
        choice.lStructSize = sizeof choice;
        choice.hwndOwner = GetAncestor(m_hwnd, GA_ROOT);
        choice.rgbResult = button().color();
        choice.lpCustColors = custom;
        // CC_RGBINIT makes the dialog start from rgbResult, and the hook is called only with
        // CC_ENABLEHOOK set.
        choice.Flags = CC_RGBINIT | CC_FULLOPEN | CC_ENABLEHOOK;
        choice.lpfnHook = centredOnOwner;
        ActivationScope context;
        // Zero means cancelled or failed, and the model keeps its colour.
        if (ChooseColorW(&choice))
            button().choose(choice.rgbResult);
        return true;
    }

private:
    // Owned here, since BM_SETIMAGE does not take over the bitmap; null until the first
    // applyContent().
    HBITMAP m_swatch = nullptr;
};

class FontChoiceBinding : public PushBinding<FontChoice> {
public:
    FontChoiceBinding(Control& m, HWND parent) : PushBinding(m, parent, BS_PUSHBUTTON) {}
    // applyBase() calls this when the derived model may not be whole yet and its font can't be
    // read. complete() writes the caption later through applyContent().
    void applyText() override {
        if (isComplete())
            applyContent();
    }
    void applyContent() override {
        const Font& f = button().font();
        std::string caption = m_model.text();
        // The model's own text wins. Without one the caption describes the font, such as "Arial
        // 10", so the window's text may differ from the model's.
        if (caption.empty())
            caption = (f.family.empty() ? std::string("宋体") : f.family) + " " + std::to_string(f.pointSize);
        if (windowText() != caption)
            SetWindowTextW(m_hwnd, wide(caption).c_str());
    }
    bool command(WORD code, WORD) override {
        if (code != BN_CLICKED)
            return false;
        const Font& f = button().font();
        LOGFONTW font{};
        HDC dc = GetDC(m_hwnd);
        // A negative height asks for the character height rather than the cell height. Points
        // become pixels by the screen's DPI: 9 points at 96 DPI give -12. A size of 0 or less
        // counts as 9.
        font.lfHeight = -MulDiv(f.pointSize > 0 ? f.pointSize : 9, GetDeviceCaps(dc, LOGPIXELSY), 72);
        ReleaseDC(m_hwnd, dc);
        font.lfWeight = f.bold ? FW_BOLD : FW_NORMAL;
        font.lfItalic = f.italic;
        font.lfUnderline = f.underline;
        font.lfCharSet = DEFAULT_CHARSET;
        std::wstring family = wide(f.family);
        // At most 31 characters are copied into the 32 of the zeroed structure, so the name stays
        // terminated; a longer family name is cut.
        wcsncpy(font.lfFaceName, family.c_str(), LF_FACESIZE - 1);
        CHOOSEFONTW choice{};
        choice.lStructSize = sizeof choice;
        choice.hwndOwner = GetAncestor(m_hwnd, GA_ROOT);
        choice.lpLogFont = &font;
        choice.Flags = CF_INITTOLOGFONTSTRUCT | CF_SCREENFONTS | CF_EFFECTS | CF_ENABLEHOOK;
        choice.lpfnHook = centredOnOwner;
        ActivationScope context;
        // iPointSize counts tenths of a point and the division drops the fraction: 120 gives 12,
        // 105 gives 10. Weights from FW_BOLD up are bold, so a semi-bold choice is stored as not
        // bold.
        if (ChooseFontW(&choice))
            button().choose({utf8(font.lfFaceName), choice.iPointSize / 10, font.lfWeight >= FW_BOLD,
                             font.lfItalic != 0, font.lfUnderline != 0});
        return true;
    }
};

// A menu handle: the model's handle, shown by TrackPopupMenuEx.
class PopupMenuBinding : public Binding {
public:
    // The base gets no window, so nothing is subclassed and the binding is found by its model
    // alone.
    PopupMenuBinding(Control& m, HMENU menu) : Binding(m, nullptr), m_menu(menu) {}
    ~PopupMenuBinding() override {
        if (m_menu && !DestroyMenu(m_menu))
            logFailure("DestroyMenu");
    }
    HMENU m_menu;
    Handle handle() const override { return reinterpret_cast<Handle>(m_menu); }
    PopupMenu& menu() const { return static_cast<PopupMenu&>(m_model); }
    void applyGeometry() override {}
    void applyVisibility() override {}
    void applyEnabled() override {}
    void applyText() override {}
    void applyColors() override {}
    void applyFocus() override {}
    void applyContent() override {
        // Deleting an entry moves the rest up, so position 0 is removed until none is left.
        while (GetMenuItemCount(m_menu) > 0)
            DeleteMenu(m_menu, 0, MF_BYPOSITION);
        const auto& items = menu().items();
        for (size_t i = 0; i < items.size(); ++i) {
            if (!items[i].visible)
                continue;
            // The command id is the item's place in the model plus one, hidden items counted,
            // because 0 has to mean that nothing was chosen. With the second of three items hidden
            // the ids are 1 and 3, and 3 comes back as choose(2).
            AppendMenuW(m_menu, MF_STRING | (items[i].enabled ? 0 : MF_GRAYED), i + 1, wide(items[i].text).c_str());
        }
    }
    void applyPopup() override {
        applyContent();
        HWND anchor = containerFor(m_model.parent());
        const int dpi = dpiOf(anchor ? anchor : GetActiveWindow());
        POINT at{win32::toNative(menu().popupX(), dpi), win32::toNative(menu().popupY(), dpi)};
        // With a parent window the popup position is relative to its client area; without one it
        // is taken as a screen position.
        if (anchor)
            ClientToScreen(anchor, &at);
        HWND owner = anchor ? GetAncestor(anchor, GA_ROOT) : GetActiveWindow();
        const Handle handle = m_model.handle();
        ActivationScope context;
        int chosen = static_cast<int>(
            TrackPopupMenuEx(m_menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, at.x, at.y, owner, nullptr));
        if (chosen > 0 && Control::find(handle) == &m_model)
            menu().choose(chosen - 1);
    }
};

// A message-only window that takes the periods of one timer.
class TimerBinding : public Binding {
public:
    // HWND_MESSAGE makes a window without a place on the screen, which can still receive WM_TIMER
    // through the message loop.
    explicit TimerBinding(Control& m)
        : Binding(m, createWindow(0, registerClass(L"WorklogTimer", nullptr, nullptr), L"", 0, HWND_MESSAGE)) {}
    Timer& timer() const { return static_cast<Timer&>(m_model); }
    void applyGeometry() override {}
    void applyVisibility() override {}
    void applyEnabled() override {}
    void applyText() override {}
    void applyColors() override {}
    void applyFocus() override {}
    void applyContent() override {
        // Setting timer 1 again on the same window replaces the running one, so a new interval
        // starts its period afresh. An interval of 0 or less stops the timer.
        if (timer().interval() > 0) {
            if (!SetTimer(m_hwnd, 1, static_cast<UINT>(timer().interval()), nullptr))
                logFailure("SetTimer");
        } else {
            KillTimer(m_hwnd, 1);
        }
    }
    bool message(UINT msg, WPARAM wp, LPARAM, LRESULT& result) override {
        if (msg != WM_TIMER || wp != 1)
            return false;
        timer().fire();
        result = 0;
        return true;
    }
};

} // namespace

// The caller does not own the result: a binding deletes itself when its model reports Destroyed.
// On null, createBinding() goes on to createViewBinding().
Binding* createBasicBinding(Control& model, HWND parent, unsigned traits) {
    switch (model.kind()) {
    case Kind::Label:
        return new LabelBinding(model, parent);
    case Kind::EditBox:
        return new EditBinding(model, parent, (traits & MultiLineTrait) != 0);
    case Kind::Button:
        return new PushBinding<Button>(model, parent, BS_PUSHBUTTON);
    case Kind::ImageButton:
    case Kind::ImagePushButton:
        return new PictureButtonBinding(model, parent);
    case Kind::CheckBox:
        // BS_CHECKBOX and BS_RADIOBUTTON, unlike their AUTO forms, do not change their own mark on
        // a click, which leaves that to applySelection().
        return new CheckableBinding<CheckBox>(model, parent, BS_CHECKBOX);
    case Kind::RadioButton:
        return new CheckableBinding<RadioButton>(model, parent, BS_RADIOBUTTON);
    case Kind::ComboBox:
        return createComboBinding(model, parent, (traits & EditableTrait) != 0);
    case Kind::CheckedListBox:
        return createCheckedListBinding(model, parent);
    case Kind::GroupBox:
        return createGroupBoxBinding(model, parent);
    case Kind::ShapeFrame:
        return createShapeFrameBinding(model, parent);
    case Kind::PictureBox:
        return createPictureBoxBinding(model, parent);
    case Kind::TabControl:
        return createTabBinding(model, parent);
    case Kind::ColorPicker:
        return new ColorPickerBinding(model, parent);
    case Kind::FontChoice:
        return new FontChoiceBinding(model, parent);
    case Kind::PopupMenu:
        // The menu is made before the binding, so a failure leaves no binding registered for the
        // model.
        if (HMENU menu = CreatePopupMenu())
            return new PopupMenuBinding(model, menu);
        logFailure("CreatePopupMenu");
        return nullptr;
    case Kind::Timer:
        // Needs no parent window; createBinding() lets timers and pop-up menus through without
        // one.
        return new TimerBinding(model);
    case Kind::RichTextEdit:
        return createRichTextBinding(model, parent);
    default:
        return nullptr;
    }
}

} // namespace ui::win32
