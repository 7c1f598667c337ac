#pragma once
#include <functional>
#include <vector>

#include "ui/qt/binding.h"
#include "ui/window.h"

namespace ui::qt {

// A top-level widget whose client area is the model's rectangle. Its close
// box goes through the model's close filter; a resize updates the model.
class WindowBinding : public Binding {
public:
    WindowBinding(Window& model, QWidget* ownerWidget);

    Window& window() const { return static_cast<Window&>(m_model); }
    // The modal runner's hook: runs when the model has closed or is destroyed.
    std::function<void()> onClosed;

    bool closeRequested(); // false: the close event is refused
    void resized(int width, int height);
    void moved(int left, int top);
    ~WindowBinding() override;

protected:
    void applyGeometry() override;
    void applyVisibility() override;
    void applyText() override;
    void applyContent() override;

private:
    bool m_inCloseEvent = false;
    bool m_hiddenByModel = false;
    std::vector<QObject*> m_shortcuts;
    void notifyClosed();
    void hideGivingKeysBack();
    void giveKeysBack();
};

} // namespace ui::qt
