// The status bar's binding: one framed label per panel.
#include <QEvent>
#include <QLabel>

#include <algorithm>
#include <vector>

#include "ui/controls.h"
#include "ui/qt/view_bindings.h"

namespace ui::qt {
namespace {

// Keeps a row of framed labels in step with the status bar model's panels, matched by index.
// applyContent deletes or creates labels until both counts agree, then refreshes each text and
// places the labels from left to right. applyGeometry runs it again, because the labels take their
// height from the widget. A mouse release on a label travels the other way, to the model, as a
// click on that index.
class StatusBarBinding : public Binding {
public:
    StatusBarBinding(StatusBar& m, QWidget* parent) : Binding(m, new QWidget(parent)), status(m) {}
    StatusBar& status;
    std::vector<QLabel*> panels;
    void applyContent() override {
        const auto& model = status.panels();
        while (panels.size() > model.size()) {
            delete panels.back();
            panels.pop_back();
        }
        while (panels.size() < model.size()) {
            auto* label = new QLabel(m_widget);
            label->setObjectName(QStringLiteral("panel_%1").arg(panels.size()));
            label->setFrameShape(QFrame::Panel);
            label->setFrameShadow(QFrame::Sunken);
            label->installEventFilter(this);
            label->show();
            panels.push_back(label);
        }
        int x = 0;
        for (size_t i = 0; i < model.size(); ++i) {
            panels[i]->setText(qstr(model[i].text));
            panels[i]->setToolTip(qstr(model[i].text)); // the whole text where the panel is too narrow
            // A negative width counts as zero, so widths 100, -5 and 50 give left edges 0, 100 and
            // 100, and x never moves back.
            panels[i]->setGeometry(x, 0, std::max(0, model[i].width), m_widget->height());
            x += std::max(0, model[i].width);
        }
    }
    void applyGeometry() override {
        Binding::applyGeometry();
        applyContent();
    }
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::MouseButtonRelease)
            for (size_t i = 0; i < panels.size(); ++i)
                if (o == panels[i]) {
                    status.clickPanel(static_cast<int>(i));
                    return true;
                }
        return Binding::eventFilter(o, e);
    }
};

} // namespace

Binding* createStatusBarBinding(StatusBar& model, QWidget* parent) {
    return new StatusBarBinding(model, parent);
}

} // namespace ui::qt
