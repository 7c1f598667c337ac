// The modal runner: the modal loop with the models' keys, windows placed over
// their owners and presented, and the stack of running modal windows.
#include "ui/win32/modal_runner.h"

#include <optional>
#include <vector>

#include "ui/controls.h"
#include "ui/report_list.h"
#include "ui/services.h"
#include "ui/win32/binding.h"
#include "ui/win32/window_binding.h"

namespace ui::win32 {
namespace {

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

// In design pixels, as the window's rectangle is.
FrameMargins frameMargins(HWND hwnd) {
    RECT frame{0, 0, 100, 100};
    AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_EXSTYLE)));
    const int dpi = dpiOf(hwnd);
    return {toDesign(-frame.left, dpi), toDesign(-frame.top, dpi), toDesign(frame.right - 100, dpi),
            toDesign(frame.bottom - 100, dpi)};
}

// The window centred on the window it opens over, then moved in, and shrunk
// where needed, so that its frame lies on the part of the screen windows may take.
void placeOnScreen(Window& window, HWND hwnd, HWND over) {
    if (!hwnd)
        return;
    std::optional<Rect> ownerFrame;
    RECT r;
    if (over && over != hwnd && IsWindowVisible(over) && !IsIconic(over) && GetWindowRect(over, &r))
        ownerFrame = toDesign(Rect{r.left, r.top, r.right - r.left, r.bottom - r.top}, dpiOf(hwnd));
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

} // namespace

HWND defaultOwner(HWND except) {
    HWND owner = runningModalWindow();
    if (!owner)
        owner = GetActiveWindow();
    if (owner == except)
        return nullptr;
    return owner;
}

ModalRunner& win32ModalRunner() {
    static Win32ModalRunner runner;
    return runner;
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

} // namespace ui::win32
