#pragma once
#include "ui/win32/binding.h"
#include "ui/window.h"

namespace ui::win32 {

// A top-level window of our own class whose client area is the model's
// rectangle. The close box goes through the model's close filter; a resize
// updates the model.
class WindowBinding : public Binding {
public:
    explicit WindowBinding(Window& model);
    ~WindowBinding() override;

    Window& window() const { return static_cast<Window&>(m_model); }

    // Names the native owner: the window stays above it.
    void setOwner(HWND owner);
    // The first showing, by the runner.
    void show();
    // The owner the modal runner disabled; enabled again before the window
    // hides or goes, so that the owner comes back to the front.
    HWND disabledOwner = nullptr;
    void releaseOwner();

    bool message(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override;

    // The DPI the window and its controls are drawn at.
    int windowDpi() const { return m_dpi; }
    // The window moved to a screen of another DPI (WM_DPICHANGED): it takes
    // the rectangle the system proposes, and every control its font, place
    // and content at the new DPI.
    void changeDpi(int dpi, const RECT* proposed);

protected:
    void applyGeometry() override;
    void applyVisibility() override;
    void applyColors() override;

private:
    int m_dpi;
    bool m_shown = false;
    bool m_hiddenByModel = false;
};

} // namespace ui::win32
