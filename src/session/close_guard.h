#pragma once
#include <cstdint>

namespace session {

// While raised, the guarded window refuses its close request.
void RaiseCloseGuard(intptr_t windowHandle);
void LowerCloseGuard(intptr_t windowHandle);

// Raises on construction, lowers on every way out.
class CloseGuardScope {
public:
    explicit CloseGuardScope(intptr_t windowHandle) : m_window(windowHandle) { RaiseCloseGuard(m_window); }
    ~CloseGuardScope() {
        if (m_window)
            LowerCloseGuard(m_window);
    }
    // Lowers now (for the steps that must run after the guard is down).
    void lower() {
        if (m_window)
            LowerCloseGuard(m_window);
        m_window = 0;
    }
    CloseGuardScope(const CloseGuardScope&) = delete;
    CloseGuardScope& operator=(const CloseGuardScope&) = delete;

private:
    intptr_t m_window;
};

} // namespace session
