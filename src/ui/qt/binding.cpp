// The binding base, the registry from model to binding, the factory over
// every kind, and the conversions between the models' values and Qt's.
#include <QEvent>
#include <QTimer>
#include <unordered_map>

#include "ui/qt/basic_bindings.h"
#include "ui/qt/binding.h"
#include "ui/qt/window_binding.h"
#include "ui/window.h"

namespace ui::qt {
namespace {

// The map does not own the bindings. The Binding constructor adds the entry and the destructor
// removes it, so a pointer found here belongs to a binding that still exists.
std::unordered_map<const Control*, Binding*>& bindings() {
    // Never destroyed: models that live until exit still unregister.
    static auto* map = new std::unordered_map<const Control*, Binding*>;
    return *map;
}

} // namespace

QString qstr(const std::string& text) {
    // The length is passed explicitly, so a text holding a zero byte is not cut short.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
std::string ustr(const QString& text) {
    return text.toUtf8().toStdString();
}
QColor qcolor(Color c) {
    return QColor(red(c), green(c), blue(c));
}
Color modelColor(const QColor& c) {
    return rgb(c.red(), c.green(), c.blue());
}

Qt::Alignment qalign(Alignment a) {
    switch (a) {
    case Alignment::Center:
        return Qt::AlignHCenter | Qt::AlignVCenter;
    case Alignment::Right:
        return Qt::AlignRight | Qt::AlignVCenter;
    case Alignment::Left:
        break;
    }
    return Qt::AlignLeft | Qt::AlignVCenter;
}

// Only the registration happens here. The apply methods are virtual and the derived part does not
// exist yet, so createBinding calls applyAll once construction is complete.
Binding::Binding(Control& model, QWidget* widget) : m_model(model), m_widget(widget) {
    bindings()[&model] = this;
    model.setObserver([this](Control&, Change change) { onChange(change); });
    if (widget) {
        widget->setObjectName(qstr(model.name()));
        widget->installEventFilter(this);
    }
}

Binding::~Binding() {
    // The entry goes first, so that bindingFor no longer returns this binding while the widget is
    // being hidden.
    bindings().erase(&m_model);
    // A handler may destroy a control from inside its widget's own signal:
    // the widget goes once control is back in the event loop.
    if (m_widget) {
        m_widget->hide();
        m_widget->deleteLater();
    }
}

void Binding::applyAll() {
    // The guard covers the whole run, so signals that the widget sends while being filled are not
    // taken for user actions. Visibility comes last, so the widget appears with its state already
    // in place.
    Updating u(*this);
    applyGeometry();
    applyText();
    applyColors();
    applyContent();
    applySelection();
    applyEnabled();
    applyVisibility();
}

void Binding::onChange(Change change) {
    // This must come before the Updating guard: the guard's destructor writes m_updating, which
    // would touch the binding after delete this.
    if (change == Change::Destroyed) {
        // The model is being destroyed: nothing of it but its base is left.
        delete this;
        return;
    }
    Updating u(*this);
    switch (change) {
    case Change::Geometry:
        applyGeometry();
        break;
    case Change::Visibility:
        applyVisibility();
        break;
    case Change::Enabled:
        applyEnabled();
        break;
    case Change::Text:
        applyText();
        break;
    case Change::Colors:
        applyColors();
        break;
    case Change::Content:
        applyContent();
        break;
    case Change::Selection:
        applySelection();
        break;
    case Change::Focus:
        if (m_widget)
            m_widget->setFocus();
        break;
    case Change::Redraw:
        if (m_widget)
            m_widget->update();
        break;
    // Passing this as the timer's context drops the call if the binding is destroyed before the
    // event loop gets to it.
    case Change::Children:
        // The new child is still being constructed: bind it once it is whole.
        QTimer::singleShot(0, this, [this] { bindChildren(m_model); });
        break;
    case Change::Popup:
        applyPopup();
        break;
    // Only a top-level widget can be brought to the front. frontSteps gives the order of the
    // steps, depending on whether the window is minimized.
    case Change::Front:
        if (m_widget && m_widget->isWindow())
            for (FrontStep step : frontSteps(m_widget->isMinimized()))
                switch (step) {
                case FrontStep::Restore:
                    m_widget->showNormal();
                    break;
                case FrontStep::Raise:
                    m_widget->raise();
                    break;
                case FrontStep::Activate:
                    m_widget->activateWindow();
                    break;
                }
        break;
    case Change::Destroyed:
        break;
    }
}

void Binding::applyGeometry() {
    if (!m_widget)
        return;
    const Rect& r = m_model.rect();
    QRect target(r.left, r.top, r.width, r.height);
    // A widget that is already in place is left alone.
    if (m_widget->geometry() != target)
        m_widget->setGeometry(target);
}

void Binding::applyVisibility() {
    if (m_widget)
        m_widget->setVisible(m_model.visible());
}

void Binding::applyEnabled() {
    if (m_widget)
        m_widget->setEnabled(m_model.enabled());
}

void Binding::applyColors() {
    if (!m_widget)
        return;
    // Starting from the widget's current palette keeps the roles that the model does not set.
    QPalette pal = m_widget->palette();
    if (m_model.background()) {
        QColor c = qcolor(*m_model.background());
        // Widgets differ in the role they paint their background from, so the colour goes to both
        // Window and Button. Without autoFillBackground a plain child widget would not paint the
        // Window colour at all.
        pal.setColor(QPalette::Window, c);
        pal.setColor(QPalette::Button, c);
        m_widget->setAutoFillBackground(true);
    }
    if (m_model.foreground()) {
        QColor c = qcolor(*m_model.foreground());
        pal.setColor(QPalette::WindowText, c);
        pal.setColor(QPalette::ButtonText, c);
        pal.setColor(QPalette::Text, c);
    }
    m_widget->setPalette(pal);
}

bool Binding::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_widget) {
        if (event->type() == QEvent::FocusIn)
            m_model.noteFocus(true);
        else if (event->type() == QEvent::FocusOut)
            m_model.noteFocus(false);
    }
    // The event is only observed. The base returns false, so the widget still handles it.
    return QObject::eventFilter(watched, event);
}

Binding* bindingFor(const Control& model) {
    auto it = bindings().find(&model);
    return it == bindings().end() ? nullptr : it->second;
}

void bindChildren(Control& model) {
    Binding* parent = bindingFor(model);
    // The container is null when the model has no binding or its binding has no widget. Its
    // children are then not bound here, though the recursion still visits them.
    QWidget* container = parent ? parent->container() : nullptr;
    // Copy: binding a child may run handlers that add controls.
    std::vector<Control*> children = model.children();
    for (Control* child : children) {
        if (!Control::find(child->handle()))
            continue;
        // Controls already bound are skipped, so the function can run again after each new child.
        // A child bound here is in the registry by the time of the recursive call below, which
        // finds its container there.
        if (!bindingFor(*child) && container)
            createBinding(*child, container);
        bindChildren(*child);
    }
}

// A window is parented to its owner's widget if the owner has a binding, and otherwise to the
// parent passed in. For other kinds the basic factory is asked first and the view factory second;
// if neither knows the kind, the result is nullptr.
Binding* createBinding(Control& model, QWidget* parent) {
    Binding* b = nullptr;
    if (model.kind() == Kind::Window) {
        auto& window = static_cast<Window&>(model);
        // An owner named by handle counts when it is one of ours; a foreign one Qt cannot own by.
        auto* ownerModel = window.owner() ? window.owner() : Control::findAs<Window>(window.ownerHandle());
        Binding* owner = ownerModel ? bindingFor(*ownerModel) : nullptr;
        b = new WindowBinding(window, owner ? owner->widget() : parent);
    } else {
        b = createBasicBinding(model, parent);
        if (!b)
            b = createViewBinding(model, parent);
    }
    // The object is complete at this point, so applyAll reaches the overrides of the derived
    // class.
    if (b)
        b->applyAll();
    return b;
}

} // namespace ui::qt
