// The modal runner: windows presented over their owners, modal loops, and
// modeless windows opened while one runs.
#include <QApplication>
#include <QEventLoop>
#include <QPointer>
#include <optional>

#include "ui/qt/binding.h"
#include "ui/qt/qt_ui.h"
#include "ui/qt/window_binding.h"
#include "ui/services.h"
#include "ui/window.h"

namespace ui::qt {
namespace {

// The frame of the window a new window opens over: its owner, else the
// running modal window, else the active one; none for a window alone.
std::optional<Rect> ownerFrameOf(QWidget* widget) {
    auto usable = [widget](QWidget* w) { return w && w != widget && w->isVisible(); };
    QWidget* owner = widget && widget->parentWidget() ? widget->parentWidget()->window() : nullptr;
    if (!usable(owner))
        owner = QApplication::activeModalWidget();
    if (!usable(owner))
        owner = QApplication::activeWindow();
    if (!usable(owner))
        return std::nullopt;
    const QRect f = owner->frameGeometry();
    return Rect{f.x(), f.y(), f.width(), f.height()};
}

// Shows the window, runs its created handler and its first size
// notification, and binds what they added; false when the window did not
// survive them (the created handler may close or even destroy it).
bool present(Window& window, QWidget* widget, const std::optional<Rect>& ownerFrame) {
    auto show = [&window, widget, &ownerFrame] {
        if (!widget)
            return;
        const Rect wanted = window.rect();
        widget->show();
        // The frame is known once the window shows: its frame goes where the
        // model held it (a move before the first showing may have placed the
        // client area there), and the window is placed again with the frame,
        // so that its title bar and borders are on the screen too.
        if (widget->pos() != QPoint(wanted.left, wanted.top))
            widget->move(wanted.left, wanted.top);
        const QRect frame = widget->frameGeometry();
        const QRect client = widget->geometry();
        const FrameMargins margins{client.x() - frame.x(), client.y() - frame.y(), frame.right() - client.right(),
                                   frame.bottom() - client.bottom()};
        if (margins.left > 0 || margins.top > 0 || margins.right > 0 || margins.bottom > 0)
            window.placeOnScreen(margins, ownerFrame, availableScreenArea());
    };
    return presentWindow(window, show, [&window] { bindChildren(window); });
}

class QtModalRunner : public ModalRunner {
public:
    void runModal(Window& window) override {
        const Handle handle = window.handle();
        // Given the keys back when the window closes: without a window
        // manager nobody else does, and the keys would go nowhere.
        const QPointer<QWidget> before = QApplication::activeWindow();
        struct GiveBack {
            const QPointer<QWidget>& window;
            ~GiveBack() {
                if (window && window->isVisible())
                    window->activateWindow();
            }
        } giveBack{before};
        QWidget* widget = bind(window);
        const std::optional<Rect> ownerFrame = ownerFrameOf(widget);
        window.placeOnScreen({}, ownerFrame, availableScreenArea());
        if (widget)
            widget->setWindowModality(Qt::ApplicationModal);
        if (!present(window, widget, ownerFrame))
            return;
        auto* binding = dynamic_cast<WindowBinding*>(bindingFor(window));
        if (!binding)
            return;
        QEventLoop loop;
        binding->onClosed = [&loop] { loop.quit(); };
        loop.exec();
        if (Control::find(handle))
            if (auto* still = dynamic_cast<WindowBinding*>(bindingFor(window)))
                still->onClosed = nullptr;
    }
    void showModeless(Window& window) override {
        QWidget* widget = bind(window);
        if (widget && !widget->parentWidget())
            if (QWidget* modal = runningModalWidget(); modal && modal != widget)
                widget->setParent(modal, widget->windowFlags());
        const std::optional<Rect> ownerFrame = ownerFrameOf(widget);
        window.placeOnScreen({}, ownerFrame, availableScreenArea());
        present(window, widget, ownerFrame);
    }
};

} // namespace

ModalRunner& qtModalRunner() {
    static QtModalRunner runner;
    return runner;
}

QWidget* runningModalWidget() {
    return QApplication::instance() ? QApplication::activeModalWidget() : nullptr;
}

} // namespace ui::qt
