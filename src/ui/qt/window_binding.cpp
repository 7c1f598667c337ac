/*
 * Ties a window model to a top-level Qt widget in both directions. Close, move and resize events
 * reach the binding through a back pointer in the widget and go on to the model, while the apply
 * methods bring the model's rectangle, visibility, title and shortcuts to the widget. Moves and
 * resizes that arrive while m_updating is set are dropped, so the two directions do not feed each
 * other. A close ends in notifyClosed, reached from applyVisibility or from the destructor.
 */
#include "ui/qt/window_binding.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeySequence>
#include <QMoveEvent>
#include <QPointer>
#include <QResizeEvent>
#include <QShortcut>
#include <QTimer>

namespace ui::qt {
namespace {

class WindowWidget : public QWidget {
public:
    explicit WindowWidget(QWidget* owner) : QWidget(owner, Qt::Window) {}
    // Null until the binding's constructor sets it and again after its destructor; the handlers
    // then leave the model alone.
    WindowBinding* binding = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override {
        if (binding && !binding->closeRequested())
            event->ignore();
        else
            event->accept();
    }
    void moveEvent(QMoveEvent* event) override {
        QWidget::moveEvent(event);
        if (binding)
            binding->moved(x(), y());
    }
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        if (binding)
            binding->resized(event->size().width(), event->size().height());
    }
};

// A key without a case here stays Key_unknown; ctrl with Key::N gives Ctrl+N.
QKeySequence keySequence(KeyChord chord) {
    Qt::Key key = Qt::Key_unknown;
    switch (chord.key) {
    case Key::Enter:
        key = Qt::Key_Return;
        break;
    case Key::Delete:
        key = Qt::Key_Delete;
        break;
    case Key::Escape:
        key = Qt::Key_Escape;
        break;
    case Key::F1:
        key = Qt::Key_F1;
        break;
    case Key::N:
        key = Qt::Key_N;
        break;
    }
    return QKeySequence(chord.ctrl ? QKeyCombination(Qt::ControlModifier, key) : QKeyCombination(key));
}

} // namespace

WindowBinding::WindowBinding(Window& model, QWidget* ownerWidget) : Binding(model, new WindowWidget(ownerWidget)) {
    static_cast<WindowWidget*>(m_widget.data())->binding = this;
}

WindowBinding::~WindowBinding() {
    // Unlinked before the hook runs, so a widget that outlives the binding cannot call into it.
    if (auto* w = static_cast<WindowWidget*>(m_widget.data()))
        w->binding = nullptr;
    notifyClosed();
}

bool WindowBinding::closeRequested() {
    if (window().isClosed())
        return true;
    // Tells applyVisibility, if the request closes the model, that Qt will hide the widget itself.
    m_inCloseEvent = true;
    bool closed = window().requestClose();
    m_inCloseEvent = false;
    return closed;
}

void WindowBinding::resized(int width, int height) {
    if (m_updating)
        return;
    window().resizeClient(width, height);
}

void WindowBinding::moved(int left, int top) {
    const Rect& r = m_model.rect();
    if (m_updating || (r.left == left && r.top == top))
        return;
    // Where the person (or a window manager) moved it: the model follows.
    Updating u(*this);
    // Only the position changes; width and height stay the model's.
    m_model.setRect({left, top, r.width, r.height});
}

void WindowBinding::applyGeometry() {
    if (!m_widget)
        return;
    const Rect& r = m_model.rect();
    // The minimum goes first because Qt holds a resize to the minimum in force, and an old, larger
    // one would stop the window shrinking.
    const QSize least(window().minimumWidth(), window().minimumClientHeight());
    if (m_widget->minimumSize() != least)
        m_widget->setMinimumSize(least);
    if (m_widget->size() != QSize(r.width, r.height))
        m_widget->resize(r.width, r.height);
    if (m_widget->pos() != QPoint(r.left, r.top))
        m_widget->move(r.left, r.top);
}

void WindowBinding::applyVisibility() {
    if (!m_widget)
        return;
    if (window().isClosed()) {
        // Inside the close event the widget hides itself once the event is accepted.
        if (!m_inCloseEvent)
            hideGivingKeysBack();
        else
            giveKeysBack();
        notifyClosed();
        return;
    }
    // A window first shows when it is run or shown; after that the model's
    // flag hides it and shows it again.
    if (!m_model.visible() && m_widget->isVisible()) {
        m_hiddenByModel = true;
        hideGivingKeysBack();
    } else if (m_model.visible() && m_hiddenByModel) {
        m_hiddenByModel = false;
        m_widget->show();
    }
}

void WindowBinding::hideGivingKeysBack() {
    // Must come before hide(), as a hidden widget no longer counts as the active window.
    giveKeysBack();
    m_widget->hide();
}

void WindowBinding::giveKeysBack() {
    // The keys go back to the window this one was opened over: without a
    // window manager nobody else gives them back.
    QPointer<QWidget> owner = m_widget->parentWidget() ? m_widget->parentWidget()->window() : nullptr;
    if (!owner || !(m_widget->isActiveWindow() || !QApplication::activeWindow()))
        return;
    // Put off to the event loop, so this window is gone by then. The owner may be destroyed or
    // hidden meanwhile, and another modal window keeps the keys.
    QTimer::singleShot(0, owner, [owner] {
        QWidget* modal = QApplication::activeModalWidget();
        if (owner && owner->isVisible() && (!modal || modal == owner))
            owner->activateWindow();
    });
}

void WindowBinding::applyText() {
    if (m_widget)
        m_widget->setWindowTitle(qstr(m_model.text()));
}

void WindowBinding::applyContent() {
    if (!m_widget)
        return;
    // The shortcuts are the widget's children and die with it, so these pointers may be deleted
    // only while m_widget lives.
    for (QObject* s : m_shortcuts)
        delete s;
    m_shortcuts.clear();
    for (const Window::Shortcut& s : window().shortcuts()) {
        auto* shortcut = new QShortcut(keySequence(s.chord), m_widget, nullptr, nullptr, Qt::WindowShortcut);
        const KeyChord chord = s.chord;
        // Through the model, which looks the action up when the key comes.
        QObject::connect(shortcut, &QShortcut::activated, this, [this, chord] { window().pressShortcut(chord); });
        m_shortcuts.push_back(shortcut);
    }
}

void WindowBinding::notifyClosed() {
    // Taken out and cleared before the call, so a second or nested call finds no hook and it runs
    // once.
    if (auto hook = std::move(onClosed)) {
        onClosed = nullptr;
        hook();
    }
}

} // namespace ui::qt
