// The splitter's binding.
#include <QFrame>
#include <QMouseEvent>

#include "ui/controls.h"
#include "ui/qt/view_bindings.h"

namespace ui::qt {
namespace {

// A thin bar; a drag proposes its new top (horizontal) or left (vertical)
// edge in the parent's client area and leaves the moving to the handler.
class SplitterBinding : public Binding {
public:
    SplitterBinding(Splitter& m, QWidget* parent) : Binding(m, new QFrame(parent)), splitter(m) {
        auto* frame = static_cast<QFrame*>(m_widget.data());
        frame->setFrameShape(QFrame::NoFrame);
        // A horizontal bar moves up and down, so it gets the vertical-split cursor, and a vertical
        // bar the other one.
        frame->setCursor(m.orientation() == Orientation::Horizontal ? Qt::SplitVCursor : Qt::SplitHCursor);
        frame->setMouseTracking(true);
    }
    Splitter& splitter;
    bool dragging = false;
    // Where inside the bar the press landed, in the bar's own coordinates; it stays fixed for the
    // whole drag.
    QPoint grab;
    int lastSent = 0;

    // Taking the grab point off keeps the bar from jumping to the pointer. With a horizontal bar
    // at y 200 grabbed at 3, a pointer at local y 13 gives 200 + 13 - 3 = 210. Once the bar sits
    // at 210 the same pointer is at local 3 and gives 210 again.
    int proposed(const QPoint& local) const {
        QPoint inParent = m_widget->mapToParent(local) - grab;
        return splitter.orientation() == Orientation::Horizontal ? inParent.y() : inParent.x();
    }
    // Each new position is proposed once, while moving and on release.
    void dragTo(const QPoint& local) {
        int p = proposed(local);
        if (p != lastSent) {
            lastSent = p;
            splitter.drag(p);
        }
    }
    bool eventFilter(QObject* o, QEvent* e) override {
        bool mouse = e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseMove ||
                     e->type() == QEvent::MouseButtonRelease;
        if (o == m_widget && splitter.enabled() && mouse) {
            auto* me = static_cast<QMouseEvent*>(e);
            switch (e->type()) {
            case QEvent::MouseButtonPress:
                if (me->button() == Qt::LeftButton) {
                    dragging = true;
                    grab = me->position().toPoint();
                    // This equals the bar's present edge, so a press and release without movement
                    // proposes nothing. It needs the grab point set just before.
                    lastSent = proposed(grab);
                    return true;
                }
                break;
            case QEvent::MouseMove:
                // Moves without a drag under way go on to the base class.
                if (dragging) {
                    dragTo(me->position().toPoint());
                    return true;
                }
                break;
            case QEvent::MouseButtonRelease:
                if (dragging && me->button() == Qt::LeftButton) {
                    // Cleared first, so the drag has already ended when the handler gets the last
                    // position.
                    dragging = false;
                    dragTo(me->position().toPoint());
                    return true;
                }
                break;
            default:
                break;
            }
        }
        return Binding::eventFilter(o, e);
    }
};

} // namespace

Binding* createSplitterBinding(Splitter& model, QWidget* parent) {
    return new SplitterBinding(model, parent);
}

} // namespace ui::qt
