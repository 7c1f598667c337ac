#pragma once
#include <cstdint>

namespace session {

struct ModuleState;

// While raised, the guarded window refuses its close request. The module's
// record keeps which window is guarded.
void RaiseCloseGuard(ModuleState& state, intptr_t windowHandle);
void LowerCloseGuard(ModuleState& state, intptr_t windowHandle);

// Raises on construction, lowers on every way out.
class CloseGuardScope {
public:
    CloseGuardScope(ModuleState& state, intptr_t windowHandle) : m_state(state), m_window(windowHandle) {
        RaiseCloseGuard(m_state, m_window);
    }
    ~CloseGuardScope() {
        if (m_window)
            LowerCloseGuard(m_state, m_window);
    }
    // Lowers now (for the steps that must run after the guard is down).
    void lower() {
        if (m_window)
            LowerCloseGuard(m_state, m_window);
        m_window = 0;
    }
    CloseGuardScope(const CloseGuardScope&) = delete;
    CloseGuardScope& operator=(const CloseGuardScope&) = delete;

private:
    ModuleState& m_state;
    intptr_t m_window;
};

} // namespace session
