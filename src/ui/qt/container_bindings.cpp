// Bindings of the containers: group box, frame, picture box and tab strip.
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QTabBar>

#include "ui/controls.h"
#include "ui/qt/basic_bindings.h"

namespace ui::qt {
namespace {

// Ties the container models to Qt widgets. Each binding creates its widget in the constructor and
// hands it to Binding, then overrides just the apply steps where that widget needs more than the
// base gives. Changes flow from the model through these apply methods to the widget; the tab strip
// also sends the user's choice back to its model. The factories at the end hide the classes behind
// a plain Binding pointer.
class GroupBoxBinding : public Binding {
public:
    GroupBoxBinding(GroupBox& m, QWidget* parent) : Binding(m, new QGroupBox(parent)), group(m) {}
    GroupBox& group;
    QGroupBox* w() const { return static_cast<QGroupBox*>(m_widget.data()); }
    void applyText() override { w()->setTitle(qstr(group.text())); }
    void applyColors() override {
        Binding::applyColors();
        if (!group.borderColor() && !group.background())
            return;
        // The title sits in the 7px top margin, above the border line. With a background but no
        // border colour, %1 becomes gray and %2 the background rule; with a border colour alone,
        // %2 is empty.
        QString sheet = QStringLiteral("QGroupBox { margin-top: 7px; border-radius: 2px; border: 1px solid %1;%2 }"
                                       "QGroupBox::title { subcontrol-origin: margin; left: 8px; padding: 0 2px; }")
                            .arg(group.borderColor() ? qcolor(*group.borderColor()).name() : QStringLiteral("gray"),
                                 group.background()
                                     ? QStringLiteral(" background-color: %1;").arg(qcolor(*group.background()).name())
                                     : QString());
        w()->setStyleSheet(sheet);
    }
};

class ShapeFrameBinding : public Binding {
public:
    ShapeFrameBinding(ShapeFrame& m, QWidget* parent) : Binding(m, new QFrame(parent)) {
        static_cast<QFrame*>(m_widget.data())->setFrameShape(QFrame::StyledPanel);
    }
};

class PictureBoxBinding : public Binding {
public:
    PictureBoxBinding(PictureBox& m, QWidget* parent) : Binding(m, new QLabel(parent)), box(m) {
        w()->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
    PictureBox& box;
    QLabel* w() const { return static_cast<QLabel*>(m_widget.data()); }
    void applyContent() override {
        w()->setScaledContents(box.stretch());
        // Empty or unreadable bytes give a null pixmap, which blanks the label.
        w()->setPixmap(pixmapFromBytes(box.picture()));
    }
};

// A tab strip across the top; the children sit in the whole client area.
class TabBinding : public Binding {
public:
    TabBinding(TabControl& m, QWidget* parent) : Binding(m, new QWidget(parent)), tabs(m) {
        bar = new QTabBar(m_widget);
        // Clearing and refilling the bar emits this signal too, with -1 once it is empty.
        // m_updating keeps those changes from reaching the model as choices of the user.
        QObject::connect(bar, &QTabBar::currentChanged, this, [this](int i) {
            if (!m_updating && i != tabs.currentIndex())
                tabs.choose(i);
        });
    }
    TabControl& tabs;
    QTabBar* bar;
    void applyGeometry() override {
        Binding::applyGeometry();
        // The bar is a child of the bound widget, so its position is relative to that widget and
        // not to the model's parent.
        bar->setGeometry(0, 0, m_widget->width(), bar->sizeHint().height());
    }
    void applyContent() override {
        while (bar->count() > 0)
            bar->removeTab(0);
        for (const auto& t : tabs.tabs())
            bar->addTab(qstr(t));
        // Refilling moves the current tab, so the model's selection is put back once all tabs
        // exist. The geometry follows because the bar's height hint can change with its tabs.
        applySelection();
        applyGeometry();
    }
    void applySelection() override { bar->setCurrentIndex(tabs.currentIndex()); }
};

} // namespace

Binding* createGroupBoxBinding(GroupBox& model, QWidget* parent) {
    return new GroupBoxBinding(model, parent);
}

Binding* createShapeFrameBinding(ShapeFrame& model, QWidget* parent) {
    return new ShapeFrameBinding(model, parent);
}

Binding* createPictureBoxBinding(PictureBox& model, QWidget* parent) {
    return new PictureBoxBinding(model, parent);
}

Binding* createTabBinding(TabControl& model, QWidget* parent) {
    return new TabBinding(model, parent);
}

} // namespace ui::qt
