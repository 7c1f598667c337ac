/*
 * Blocks a window's close request by installing a close filter on it and keeping the displaced
 * filter in ModuleState. Raising installs the filter; lowering only sets closeAllowed, after which
 * requests pass through to the displaced filter. The next raise puts that filter back. The filter
 * and the destroy listener hold the state by reference, so it must outlive them.
 */
#include "session/close_guard.h"

#include "session/module_state.h"
#include "ui/services.h"
#include "ui/window.h"

namespace session {
namespace {

constexpr const char* kMissingHandle = "请提供窗口句柄。";
constexpr const char* kWarningTitle = "警告";

void warnMissingHandle() {
    ui::messageBoxes().show(kMissingHandle, kWarningTitle, ui::Icon::Warning, ui::Buttons::Ok);
}

// Swallows the close request of the guarded window while a command runs;
// everything else goes on to the filter it replaced.
bool CloseGuardProc(const ModuleState& s, ui::Window& window) {
    if (window.handle() == s.guardedWindow && !s.closeAllowed)
        return false;
    if (s.previousWindowProc)
        return s.previousWindowProc(window);
    return true;
}

// A destroyed window's handle must not be touched again; forget it.
void forgetWindow(ModuleState& s, intptr_t handle) {
    // The listener stays on windows guarded earlier; their end must not reset the present guard.
    if (s.guardedWindow != handle)
        return;
    s.guardedWindow = 0;
    s.previousWindowProc = nullptr;
    s.closeAllowed = false;
}

} // namespace

void RaiseCloseGuard(ModuleState& s, intptr_t windowHandle) {
    if (windowHandle == 0) {
        warnMissingHandle();
        return;
    }
    const bool sameWindow = s.guardedWindow == windowHandle;
    // Restoring comes first: on a second raise for the same window, the saved filter would
    // otherwise be this guard itself, calling itself without end.
    if (s.guardedWindow != 0)
        if (auto* previous = ui::Control::findAs<ui::Window>(s.guardedWindow))
            previous->setCloseFilter(std::move(s.previousWindowProc));
    s.previousWindowProc = nullptr;
    s.closeAllowed = false;
    s.guardedWindow = windowHandle;
    auto* window = ui::Control::findAs<ui::Window>(windowHandle);
    if (!window)
        return;
    s.previousWindowProc = window->setCloseFilter([&s](ui::Window& w) { return CloseGuardProc(s, w); });
    // Raising again on the window already guarded adds no second listener.
    if (!sameWindow)
        window->addDestroyListener([&s](intptr_t handle) { forgetWindow(s, handle); });
}

void LowerCloseGuard(ModuleState& s, intptr_t windowHandle) {
    if (windowHandle == 0) {
        warnMissingHandle();
        return;
    }
    s.closeAllowed = true;
}

} // namespace session
