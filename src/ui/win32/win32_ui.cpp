#include "ui/win32/win32_ui.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <unordered_map>

#include "base/text.h"
#include "ui/controls.h"
#include "ui/report_list.h"
#include "ui/services.h"
#include "ui/win32/binding.h"
#include "ui/win32/window_binding.h"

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

UINT messageBoxFlags(Icon icon, Buttons buttons) {
    UINT flags = 0;
    switch (icon) {
    case Icon::Information:
        flags |= MB_ICONINFORMATION;
        break;
    case Icon::Warning:
        flags |= MB_ICONWARNING;
        break;
    case Icon::Question:
        flags |= MB_ICONQUESTION;
        break;
    case Icon::Stop:
        flags |= MB_ICONERROR;
        break;
    case Icon::None:
        break;
    }
    switch (buttons) {
    case Buttons::OkCancel:
        flags |= MB_OKCANCEL;
        break;
    case Buttons::YesNo:
        flags |= MB_YESNO;
        break;
    case Buttons::YesNoCancel:
        flags |= MB_YESNOCANCEL;
        break;
    case Buttons::YesNoDefaultNo:
        flags |= MB_YESNO | MB_DEFBUTTON2;
        break;
    case Buttons::Ok:
        break;
    }
    return flags;
}

// The window a box or a window without an owner belongs to: the innermost
// modal window, else this thread's active window.
HWND defaultOwner(HWND except) {
    HWND owner = runningModalWindow();
    if (!owner)
        owner = GetActiveWindow();
    if (owner == except)
        return nullptr;
    return owner;
}

// The window a box belongs to: the one that asked, which is the active one
// (a modeless dialog, the preview) when it is this thread's and takes input,
// else the innermost modal window.
HWND boxOwner() {
    HWND active = GetActiveWindow();
    if (active && IsWindowVisible(active) && IsWindowEnabled(active))
        return active;
    return defaultOwner(nullptr);
}

class Win32MessageBoxes : public MessageBoxService {
public:
    Answer show(const std::string& text, const std::string& title, Icon icon, Buttons buttons,
                const std::string& detail) override {
        std::string body = detail.empty() ? text : text + "\n\n" + detail;
        ActivationScope context;
        HWND owner = boxOwner();
        // The keys go back to the control that had them, as a dialog's do.
        HWND focus = GetFocus();
        int answer = MessageBoxW(owner, wide(body).c_str(), wide(boxTitle(title)).c_str(),
                                 messageBoxFlags(icon, buttons) | (owner ? MB_APPLMODAL : MB_TASKMODAL));
        if (focus && IsWindow(focus) && IsWindowVisible(focus) && IsWindowEnabled(focus)) {
            if (HWND top = GetAncestor(focus, GA_ROOT); top && GetActiveWindow() != top)
                SetActiveWindow(top);
            SetFocus(focus);
        }
        switch (answer) {
        case IDYES:
            return boxAnswer(buttons, Answer::Yes);
        case IDNO:
            return boxAnswer(buttons, Answer::No);
        case IDCANCEL:
            return boxAnswer(buttons, Answer::Cancel);
        case IDOK:
            return boxAnswer(buttons, Answer::Ok);
        default:
            if (answer == 0)
                logFailure("MessageBoxW");
            return boxAnswer(buttons, std::nullopt);
        }
    }
};

std::vector<HWND>& modalStack() {
    static std::vector<HWND> stack;
    return stack;
}

// The keys the models define, before the dialog keys: a control that takes
// the key itself comes first, then the window's shortcuts. True when used.
bool modelKeys(const MSG& msg) {
    if (msg.message != WM_KEYDOWN)
        return false;
    HWND root = GetAncestor(msg.hwnd, GA_ROOT);
    auto* windowBinding = dynamic_cast<WindowBinding*>(bindingFor(root));
    if (!windowBinding)
        return false;
    const Handle windowHandle = windowBinding->model().handle();
    // The focus may sit in a part of a control (a combo's edit).
    Binding* focused = bindingFor(msg.hwnd);
    if (!focused)
        focused = bindingFor(GetParent(msg.hwnd));
    const bool ctrl = GetKeyState(VK_CONTROL) < 0;
    if (focused && !ctrl) {
        Control& c = focused->model();
        // The rich-text editor takes its own Enter (a paragraph) and Delete.
        if (c.kind() == Kind::RichTextEdit && (msg.wParam == VK_RETURN || msg.wParam == VK_DELETE))
            return false;
        if (msg.wParam == VK_RETURN && c.kind() == Kind::EditBox) {
            auto& edit = static_cast<EditBox&>(c);
            if (edit.multiLine())
                return false;
            edit.pressReturn();
            return true;
        }
        if (c.kind() == Kind::ReportList && (msg.wParam == VK_RETURN || msg.wParam == VK_DELETE) &&
            static_cast<ReportList&>(c).takeKey(msg.wParam == VK_RETURN ? Key::Enter : Key::Delete))
            return true;
    }
    std::optional<Key> key;
    switch (msg.wParam) {
    case VK_RETURN:
        key = Key::Enter;
        break;
    case VK_DELETE:
        key = Key::Delete;
        break;
    case VK_ESCAPE:
        key = Key::Escape;
        break;
    case VK_F1:
        key = Key::F1;
        break;
    case 'N':
        key = Key::N;
        break;
    default:
        return false;
    }
    auto* window = Control::findAs<Window>(windowHandle);
    return window && window->pressShortcut({*key, ctrl});
}

void dispatch(MSG& msg) {
    if (modelKeys(msg))
        return;
    // Tab and the arrow keys between controls, as in a dialog.
    HWND root = msg.hwnd ? GetAncestor(msg.hwnd, GA_ROOT) : nullptr;
    if (root && dynamic_cast<WindowBinding*>(bindingFor(root)) && IsDialogMessageW(root, &msg))
        return;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
}

// Shows the window, runs its created handler and its first size
// notification; false when the window did not survive them.
bool present(Window& window, WindowBinding& binding) {
    // Whole before the created handler runs: it may have other libraries
    // write into the controls.
    bind(window);
    return presentWindow(
        window, [&binding] { binding.show(); }, [&window] { bind(window); });
}

FrameMargins frameMargins(HWND hwnd) {
    RECT frame{0, 0, 100, 100};
    AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_EXSTYLE)));
    return {-frame.left, -frame.top, frame.right - 100, frame.bottom - 100};
}

// The window centred on the window it opens over, then moved in, and shrunk
// where needed, so that its frame lies on the part of the screen windows may take.
void placeOnScreen(Window& window, HWND hwnd, HWND over) {
    if (!hwnd)
        return;
    std::optional<Rect> ownerFrame;
    RECT r;
    if (over && over != hwnd && IsWindowVisible(over) && !IsIconic(over) && GetWindowRect(over, &r))
        ownerFrame = Rect{r.left, r.top, r.right - r.left, r.bottom - r.top};
    window.placeOnScreen(frameMargins(hwnd), ownerFrame, availableScreenArea());
}

HWND ownerOf(Window& window) {
    HWND owner = reinterpret_cast<HWND>(window.ownerHandle());
    if (owner && !IsWindow(owner))
        owner = nullptr;
    return owner;
}

class Win32ModalRunner : public ModalRunner {
public:
    void runModal(Window& window) override {
        const Handle handle = window.handle();
        auto* binding = dynamic_cast<WindowBinding*>(bindingFor(window));
        if (!binding || !binding->hwnd()) {
            // Made before the binding was installed, or no window could be
            // made (no display): nothing to show it with, nothing to wait for.
            window.create();
            if (!window.isClosed())
                window.close();
            return;
        }
        HWND owner = ownerOf(window);
        if (!owner)
            owner = defaultOwner(binding->hwnd());
        placeOnScreen(window, binding->hwnd(), owner);
        binding->setOwner(owner);
        // The owner is disabled while the window runs and enabled again by
        // the binding before the window hides, so the owner comes back.
        if (owner && IsWindowEnabled(owner)) {
            binding->disabledOwner = owner;
            EnableWindow(owner, FALSE);
        }
        modalStack().push_back(binding->hwnd());
        const HWND self = binding->hwnd();
        if (present(window, *binding)) {
            MSG msg;
            while (Control::find(handle) == &window && !window.isClosed()) {
                BOOL got = GetMessageW(&msg, nullptr, 0, 0);
                if (got == 0) {
                    // Someone quits the program: leave the loop and let the outer one see it.
                    PostQuitMessage(static_cast<int>(msg.wParam));
                    break;
                }
                if (got < 0) {
                    logFailure("GetMessageW");
                    break;
                }
                dispatch(msg);
            }
        }
        auto& stack = modalStack();
        for (size_t i = stack.size(); i-- > 0;)
            if (stack[i] == self) {
                stack.erase(stack.begin() + static_cast<std::ptrdiff_t>(i));
                break;
            }
        if (Control::find(handle) == &window)
            if (auto* still = dynamic_cast<WindowBinding*>(bindingFor(window)))
                still->releaseOwner();
    }
    void showModeless(Window& window) override {
        auto* binding = dynamic_cast<WindowBinding*>(bindingFor(window));
        if (!binding) {
            window.create();
            return;
        }
        HWND owner = ownerOf(window);
        if (!owner)
            owner = runningModalWindow();
        placeOnScreen(window, binding->hwnd(), owner);
        if (owner != binding->hwnd() && window.staysAboveOwner())
            binding->setOwner(owner);
        present(window, *binding);
    }
};

Handle createNative(Control& model, unsigned traits) {
    Binding* b = createBinding(model, traits);
    return b ? b->handle() : 0;
}

// What every window of ours and every subclassed control receives: the
// notifications of its children go to the children's bindings, then the
// window's own binding has its say.
} // namespace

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

std::wstring wide(const std::string& text) {
    return base::utf8ToWide(text);
}

std::string utf8(const wchar_t* text, int length) {
    if (!text)
        return {};
    return base::wideToUtf8(length < 0 ? std::wstring_view(text)
                                       : std::wstring_view(text, static_cast<size_t>(length)));
}

std::string utf8(const std::wstring& text) {
    return utf8(text.data(), static_cast<int>(text.size()));
}

std::string fromAnsi(const char* text) {
    if (!text || text == reinterpret_cast<const char*>(LPSTR_TEXTCALLBACKA))
        return {};
    int n = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
    if (n <= 1)
        return {};
    std::wstring w(static_cast<size_t>(n), L'\0');
    MultiByteToWideChar(CP_ACP, 0, text, -1, w.data(), n);
    w.resize(static_cast<size_t>(n - 1));
    return utf8(w);
}

void logFailure(const char* what) {
    const DWORD error = GetLastError();
    std::fprintf(stderr, "ui/win32: %s failed (error %lu)\n", what, static_cast<unsigned long>(error));
}

HINSTANCE moduleInstance() {
    static HINSTANCE instance = [] {
        HMODULE module = nullptr;
        if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                                reinterpret_cast<LPCWSTR>(&moduleInstance), &module))
            logFailure("GetModuleHandleExW");
        return module;
    }();
    return instance;
}

HFONT defaultFont() {
    static HFONT font = [] {
        NONCLIENTMETRICSW metrics{};
        metrics.cbSize = sizeof metrics;
        if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0))
            if (HFONT f = CreateFontIndirectW(&metrics.lfMessageFont))
                return f;
        return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    }();
    return font;
}

namespace {

HANDLE activationContext() {
    static HANDLE context = [] {
        ACTCTXW act{};
        act.cbSize = sizeof act;
        act.dwFlags = ACTCTX_FLAG_HMODULE_VALID | ACTCTX_FLAG_RESOURCE_NAME_VALID;
        act.hModule = moduleInstance();
        act.lpResourceName = MAKEINTRESOURCEW(2);
        HANDLE h = CreateActCtxW(&act);
        if (h == INVALID_HANDLE_VALUE)
            logFailure("CreateActCtxW");
        return h;
    }();
    return context;
}

} // namespace

ActivationScope::ActivationScope() {
    HANDLE context = activationContext();
    if (context != INVALID_HANDLE_VALUE)
        m_active = ActivateActCtx(context, &m_cookie) != FALSE;
}

ActivationScope::~ActivationScope() {
    if (m_active)
        DeactivateActCtx(0, m_cookie);
}

HWND createWindow(DWORD exStyle, const wchar_t* className, const std::wstring& text, DWORD style, HWND parent, int id) {
    ActivationScope context;
    HMENU menu = (style & WS_CHILD) ? reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)) : nullptr;
    HWND hwnd =
        CreateWindowExW(exStyle, className, text.c_str(), style, 0, 0, 0, 0, parent, menu, moduleInstance(), nullptr);
    if (!hwnd) {
        logFailure("CreateWindowExW");
        return nullptr;
    }
    SendMessageW(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(defaultFont()), FALSE);
    return hwnd;
}

void destroyWindow(HWND hwnd) {
    if (hwnd && IsWindow(hwnd) && !DestroyWindow(hwnd))
        logFailure("DestroyWindow");
}

void placeWindow(HWND hwnd, const Rect& r) {
    if (!SetWindowPos(hwnd, nullptr, r.left, r.top, r.width, r.height, SWP_NOZORDER | SWP_NOACTIVATE))
        logFailure("SetWindowPos");
}

const wchar_t* registerClass(const wchar_t* baseName, HCURSOR cursor, HBRUSH background, UINT style) {
    // Names are kept for the module's life; one entry per class.
    static auto* names = new std::unordered_map<std::wstring, std::wstring>;
    auto it = names->find(baseName);
    if (it != names->end())
        return it->second.c_str();
    wchar_t name[96];
    swprintf(name, 96, L"%ls.%p", baseName, static_cast<void*>(moduleInstance()));
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.style = style;
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = moduleInstance();
    wc.hCursor = cursor;
    wc.hbrBackground = background;
    wc.lpszClassName = name;
    if (!RegisterClassExW(&wc) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
        logFailure("RegisterClassExW");
    return names->emplace(baseName, name).first->second.c_str();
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
    // Another library moved or resized the control: the model follows, and
    // the services placing other controls beside it see where it now is.
    if (msg == WM_WINDOWPOSCHANGED && !m_updating && GetParent(m_hwnd))
        takeGeometryFromWindow();
    return false;
}

void Binding::takeGeometryFromWindow() {
    RECT r;
    if (!GetWindowRect(m_hwnd, &r))
        return;
    MapWindowPoints(nullptr, GetParent(m_hwnd), reinterpret_cast<POINT*>(&r), 2);
    Rect now{r.left, r.top, r.right - r.left, r.bottom - r.top};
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
    RECT now;
    if (GetWindowRect(m_hwnd, &now)) {
        MapWindowPoints(nullptr, GetParent(m_hwnd), reinterpret_cast<POINT*>(&now), 2);
        if (Rect{now.left, now.top, now.right - now.left, now.bottom - now.top} == r)
            return;
    }
    placeWindow(m_hwnd, r);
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

void ensureInstalled() {
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    INITCOMMONCONTROLSEX icc{sizeof icc, ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES | ICC_TAB_CLASSES | ICC_BAR_CLASSES};
    {
        ActivationScope context;
        if (!InitCommonControlsEx(&icc))
            logFailure("InitCommonControlsEx");
    }
    setNativeCreator(createNative);
    setScreenAreaSource([] {
        RECT area{};
        if (!SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0))
            return Rect{};
        return Rect{area.left, area.top, area.right - area.left, area.bottom - area.top};
    });
    if (!modalRunnerInstalled()) {
        if (!messageBoxesInstalled())
            setMessageBoxes(&win32MessageBoxes());
        setModalRunner(&win32ModalRunner());
    }
}

ModalRunner& win32ModalRunner() {
    static Win32ModalRunner runner;
    return runner;
}

MessageBoxService& win32MessageBoxes() {
    static Win32MessageBoxes boxes;
    return boxes;
}

namespace {

void completeTree(Control& model) {
    if (Binding* b = bindingFor(model))
        b->complete();
    std::vector<Control*> children = model.children();
    for (Control* child : children)
        if (Control::find(child->handle()) == child)
            completeTree(*child);
}

} // namespace

HWND bind(Window& window) {
    completeTree(window);
    Binding* b = bindingFor(window);
    return b ? b->hwnd() : nullptr;
}

HWND hwndFor(const Control& control) {
    Binding* b = bindingFor(control);
    return b ? b->hwnd() : nullptr;
}

HWND runningModalWindow() {
    auto& stack = modalStack();
    for (size_t i = stack.size(); i-- > 0;)
        if (IsWindow(stack[i]))
            return stack[i];
    return nullptr;
}

void processPendingMessages() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            return;
        }
        dispatch(msg);
    }
}

bool screenshot(Window& window, const std::string& path) {
    HWND hwnd = bind(window);
    return hwnd && screenshot(hwnd, path);
}

bool screenshot(HWND hwnd, const std::string& path) {
    const RECT screenRect{0, 0, GetSystemMetrics(SM_CXVIRTUALSCREEN), GetSystemMetrics(SM_CYVIRTUALSCREEN)};
    RECT r = screenRect;
    if (hwnd) {
        if (!GetWindowRect(hwnd, &r))
            return false;
        RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_FRAME);
    }
    // What the screen shows of a visible window (a maximised one's frame lies
    // partly off the screen, which has no pixels there); no window: the screen.
    const bool fromScreen = !hwnd || IsWindowVisible(hwnd);
    if (fromScreen)
        IntersectRect(&r, &r, &screenRect);
    Picture picture;
    picture.width = r.right - r.left;
    picture.height = r.bottom - r.top;
    if (picture.empty())
        return false;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    void* bits = nullptr;
    HBITMAP bitmap = topDownBitmap(screen, picture.width, picture.height, &bits);
    bool ok = false;
    if (bitmap && bits) {
        HGDIOBJ old = SelectObject(memory, bitmap);
        // The screen's pixels, so that pop-ups and owned dialogs show as they
        // are; a hidden window draws itself.
        if (fromScreen)
            ok = BitBlt(memory, 0, 0, picture.width, picture.height, screen, r.left, r.top, SRCCOPY | CAPTUREBLT) !=
                 FALSE;
        else
            ok = PrintWindow(hwnd, memory, 0) != FALSE;
        GdiFlush();
        const auto* px = static_cast<const uint32_t*>(bits);
        picture.pixels.assign(px, px + static_cast<size_t>(picture.width) * picture.height);
        for (uint32_t& p : picture.pixels)
            p |= 0xFF000000u;
        SelectObject(memory, old);
    }
    if (bitmap)
        DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    if (!ok)
        return false;
    std::string png = encodePng(picture);
    if (png.empty())
        return false;
    std::ofstream out(std::filesystem::path(wide(path)), std::ios::binary);
    out.write(png.data(), static_cast<std::streamsize>(png.size()));
    return static_cast<bool>(out);
}

} // namespace ui::win32
