// The binding base, the registries from model and from window to binding,
// the routing of the messages every window of ours receives, and the factory
// over every kind.
#include <functional>
#include <unordered_map>
#include <vector>

#include "ui/win32/binding.h"
#include "ui/win32/window_binding.h"
#include "ui/window.h"

namespace ui::win32 {
namespace {

// Never destroyed: models that live until exit still unregister.
std::unordered_map<const Control*, Binding*>& byModel() {
    static auto* map = new std::unordered_map<const Control*, Binding*>;
    return *map;
}
std::unordered_map<HWND, Binding*>& byWindow() {
    static auto* map = new std::unordered_map<HWND, Binding*>;
    return *map;
}

} // namespace

// What every window of ours and every subclassed control receives: the
// notifications of its children go to the children's bindings, then the
// window's own binding has its say.
LRESULT CALLBACK controlProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR, DWORD_PTR data) {
    auto* self = reinterpret_cast<Binding*>(data);
    switch (msg) {
    case WM_COMMAND:
        if (lp)
            if (Binding* child = bindingFor(reinterpret_cast<HWND>(lp)); child && child != self)
                if (child->command(HIWORD(wp), LOWORD(wp)))
                    return 0;
        break;
    case WM_NOTIFY: {
        auto* header = reinterpret_cast<NMHDR*>(lp);
        LRESULT result = 0;
        if (Binding* child = bindingFor(header->hwndFrom); child && child != self && child->notify(header, result))
            return result;
        break;
    }
    case WM_DRAWITEM: {
        auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lp);
        if (Binding* child = bindingFor(item->hwndItem); child && child != self && child->drawItem(*item))
            return TRUE;
        break;
    }
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
        if (Binding* child = bindingFor(reinterpret_cast<HWND>(lp)); child && child != self)
            if (HBRUSH brush = child->controlColors(reinterpret_cast<HDC>(wp)))
                return reinterpret_cast<LRESULT>(brush);
        break;
    case WM_SETFOCUS:
        self->model().noteFocus(true);
        break;
    case WM_KILLFOCUS:
        self->model().noteFocus(false);
        break;
    case WM_NCDESTROY: {
        RemoveWindowSubclass(hwnd, controlProc, 0);
        byWindow().erase(hwnd);
        self->m_hwnd = nullptr;
        return DefSubclassProc(hwnd, msg, wp, lp);
    }
    default:
        break;
    }
    LRESULT result = 0;
    if (self->message(msg, wp, lp, result))
        return result;
    return DefSubclassProc(hwnd, msg, wp, lp);
}

Binding::Binding(Control& model, HWND hwnd) : m_model(model), m_hwnd(hwnd) {
    byModel()[&model] = this;
    model.setObserver([this](Control&, Change change) { onChange(change); });
    if (hwnd) {
        byWindow()[hwnd] = this;
        if (!SetWindowSubclass(hwnd, controlProc, 0, reinterpret_cast<DWORD_PTR>(this)))
            logFailure("SetWindowSubclass");
    }
}

Binding::~Binding() {
    byModel().erase(&m_model);
    if (m_hwnd) {
        HWND hwnd = m_hwnd;
        RemoveWindowSubclass(hwnd, controlProc, 0);
        byWindow().erase(hwnd);
        m_hwnd = nullptr;
        destroyWindow(hwnd);
    }
    if (m_brush)
        DeleteObject(m_brush);
}

LRESULT Binding::callDefault(UINT msg, WPARAM wp, LPARAM lp) {
    return DefSubclassProc(m_hwnd, msg, wp, lp);
}

bool Binding::message(UINT msg, WPARAM, LPARAM, LRESULT&) {
    // A control of ours in another program's window that changed its DPI;
    // in a window of ours, the window has done it for all.
    if (msg == WM_DPICHANGED_AFTERPARENT && !dynamic_cast<WindowBinding*>(bindingFor(GetAncestor(m_hwnd, GA_ROOT))))
        applyDpi();
    // Another library moved or resized the control: the model follows, and
    // the services placing other controls beside it see where it now is.
    if (msg == WM_WINDOWPOSCHANGED && !m_updating && GetParent(m_hwnd))
        takeGeometryFromWindow();
    return false;
}

Rect Binding::nativeRect() const {
    RECT r{};
    if (!GetWindowRect(m_hwnd, &r))
        return {};
    MapWindowPoints(nullptr, GetParent(m_hwnd), reinterpret_cast<POINT*>(&r), 2);
    return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

void Binding::takeGeometryFromWindow() {
    if (!IsWindow(m_hwnd))
        return;
    const Rect now = win32::toDesign(nativeRect(), dpi());
    if (now == m_model.rect())
        return;
    Quiet q(*this, Change::Geometry);
    m_model.setRect(now);
}

void Binding::applyBase() {
    Updating u(*this);
    applyGeometry();
    applyText();
    applyColors();
    applyEnabled();
    applyVisibility();
}

void Binding::complete() {
    if (m_completed)
        return;
    m_completed = true;
    Updating u(*this);
    completed();
    applyContent();
    applySelection();
}

void Binding::onChange(Change change) {
    if (change == Change::Destroyed) {
        // The model is being destroyed: nothing of it but its base is left.
        delete this;
        return;
    }
    if (quiet(change))
        return;
    // The derived model is whole by the time anything but its base changes.
    if (change == Change::Content || change == Change::Selection || change == Change::Popup) {
        if (!m_completed) {
            complete();
            if (change != Change::Popup)
                return;
        }
    }
    Updating u(*this);
    switch (change) {
    case Change::Geometry:
        applyGeometry();
        break;
    case Change::Visibility:
        applyVisibility();
        break;
    case Change::Enabled:
        applyEnabled();
        break;
    case Change::Text:
        applyText();
        break;
    case Change::Colors:
        applyColors();
        break;
    case Change::Content:
        applyContent();
        break;
    case Change::Selection:
        applySelection();
        break;
    case Change::Focus:
        applyFocus();
        break;
    case Change::Redraw:
        if (m_hwnd)
            InvalidateRect(m_hwnd, nullptr, TRUE);
        break;
    case Change::Children:
        // The child made its own window as it was constructed.
        break;
    case Change::Popup:
        applyPopup();
        break;
    case Change::Front:
        if (m_hwnd && !GetParent(m_hwnd)) {
            for (FrontStep step : frontSteps(IsIconic(m_hwnd) != FALSE)) {
                if (step == FrontStep::Restore)
                    ShowWindow(m_hwnd, SW_RESTORE);
                else if (step == FrontStep::Raise)
                    SetWindowPos(m_hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
                else
                    SetForegroundWindow(m_hwnd);
            }
        }
        break;
    case Change::Destroyed:
        break;
    }
}

void Binding::applyGeometry() {
    if (!m_hwnd)
        return;
    const Rect& r = m_model.rect();
    // Where another library put it, to the nearest design pixel, stays.
    if (IsWindow(m_hwnd) && win32::toDesign(nativeRect(), dpi()) == r)
        return;
    placeWindow(m_hwnd, win32::toNative(r, dpi()));
}

void Binding::applyFont() {
    if (m_hwnd)
        SendMessageW(m_hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(defaultFont(dpi())), TRUE);
}

void Binding::applyDpi() {
    Updating u(*this);
    applyFont();
    applyGeometry();
    if (m_completed)
        applyContent();
}

void Binding::applyVisibility() {
    // The control's own flag: IsWindowVisible also asks its parents, so a
    // control hidden while its dialog had not yet shown would keep the flag
    // and appear with the dialog.
    if (m_hwnd && ((GetWindowLongPtrW(m_hwnd, GWL_STYLE) & WS_VISIBLE) != 0) != m_model.visible())
        ShowWindow(m_hwnd, m_model.visible() ? SW_SHOWNA : SW_HIDE);
}

void Binding::applyEnabled() {
    if (m_hwnd && (IsWindowEnabled(m_hwnd) != FALSE) != m_model.enabled())
        EnableWindow(m_hwnd, m_model.enabled());
}

std::string Binding::windowText() const {
    int n = GetWindowTextLengthW(m_hwnd);
    std::wstring text(static_cast<size_t>(n) + 1, L'\0');
    n = GetWindowTextW(m_hwnd, text.data(), n + 1);
    text.resize(static_cast<size_t>(n > 0 ? n : 0));
    return utf8(text);
}

void Binding::applyText() {
    if (m_hwnd && windowText() != m_model.text())
        SetWindowTextW(m_hwnd, wide(m_model.text()).c_str());
}

void Binding::applyColors() {
    if (m_hwnd)
        InvalidateRect(m_hwnd, nullptr, TRUE);
}

void Binding::applyFocus() {
    if (m_hwnd)
        SetFocus(m_hwnd);
}

HBRUSH Binding::backgroundBrush() {
    const auto& background = m_model.background();
    if (!background)
        return nullptr;
    if (!m_brush || m_brushColor != *background) {
        if (m_brush)
            DeleteObject(m_brush);
        m_brushColor = *background;
        m_brush = CreateSolidBrush(m_brushColor);
    }
    return m_brush;
}

bool Binding::eraseBackground(WPARAM wp, LRESULT& result) {
    HBRUSH brush = backgroundBrush();
    if (!brush)
        return false;
    RECT r;
    GetClientRect(m_hwnd, &r);
    FillRect(reinterpret_cast<HDC>(wp), &r, brush);
    result = 1;
    return true;
}

HBRUSH Binding::controlColors(HDC dc) {
    if (m_model.foreground())
        SetTextColor(dc, *m_model.foreground());
    HBRUSH brush = backgroundBrush();
    if (brush) {
        SetBkColor(dc, *m_model.background());
        return brush;
    }
    // A control without a colour of its own shows its parent's.
    if (Control* parent = m_model.parent(); parent && parent->background())
        if (Binding* p = bindingFor(*parent)) {
            SetBkColor(dc, *parent->background());
            return p->backgroundBrush();
        }
    if (m_model.foreground()) {
        SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
        return GetSysColorBrush(COLOR_BTNFACE);
    }
    return nullptr;
}

Binding* bindingFor(const Control& model) {
    auto it = byModel().find(&model);
    return it == byModel().end() ? nullptr : it->second;
}

Binding* bindingFor(HWND hwnd) {
    if (!hwnd)
        return nullptr;
    auto it = byWindow().find(hwnd);
    return it == byWindow().end() ? nullptr : it->second;
}

HWND containerFor(Control* parent) {
    Binding* b = parent ? bindingFor(*parent) : nullptr;
    return b ? b->hwnd() : nullptr;
}

Binding* createBinding(Control& model, unsigned traits) {
    Binding* b = nullptr;
    if (model.kind() == Kind::Window) {
        b = createWindowBinding(model);
    } else {
        HWND parent = containerFor(model.parent());
        // A control under a parent made before the binding was installed.
        if (!parent && model.kind() != Kind::Timer && model.kind() != Kind::PopupMenu)
            return nullptr;
        b = createBasicBinding(model, parent, traits);
        if (!b)
            b = createViewBinding(model, parent, traits);
    }
    if (b)
        b->applyBase();
    return b;
}

void forEachBinding(Control& model, const std::function<void(Binding&)>& f) {
    if (Binding* b = bindingFor(model))
        f(*b);
    std::vector<Control*> children = model.children();
    for (Control* child : children)
        if (Control::find(child->handle()) == child)
            forEachBinding(*child, f);
}

} // namespace ui::win32
