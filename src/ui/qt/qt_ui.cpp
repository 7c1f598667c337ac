#include "ui/qt/qt_ui.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QTranslator>
#include <optional>
#include <unordered_map>

#include "ui/qt/binding.h"
#include "ui/qt/window_binding.h"
#include "ui/services.h"
#include "ui/window.h"

namespace ui::qt {
namespace {

std::unordered_map<const Control*, Binding*>& bindings() {
    // Never destroyed: models that live until exit still unregister.
    static auto* map = new std::unordered_map<const Control*, Binding*>;
    return *map;
}

QMessageBox::Icon qicon(Icon icon) {
    switch (icon) {
    case Icon::Information:
        return QMessageBox::Information;
    case Icon::Warning:
        return QMessageBox::Warning;
    case Icon::Question:
        return QMessageBox::Question;
    case Icon::Stop:
        return QMessageBox::Critical;
    case Icon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons qbuttons(Buttons buttons) {
    switch (buttons) {
    case Buttons::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case Buttons::YesNo:
    case Buttons::YesNoDefaultNo:
        return QMessageBox::Yes | QMessageBox::No;
    case Buttons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case Buttons::Ok:
        break;
    }
    return QMessageBox::Ok;
}

class QtMessageBoxes : public MessageBoxService {
public:
    Answer show(const std::string& text, const std::string& title, Icon icon, Buttons buttons,
                const std::string& detail) override {
        // The box belongs to the window that asked, and the keys go back to
        // the control that had them once it is answered.
        const QPointer<QWidget> focus = QApplication::focusWidget();
        QWidget* owner = QApplication::activeWindow();
        if (!owner)
            owner = QApplication::activeModalWidget();
        QMessageBox box(owner);
        struct GiveBack {
            const QPointer<QWidget>& focus;
            ~GiveBack() {
                if (focus && focus->isVisible() && focus->isEnabled()) {
                    focus->window()->activateWindow();
                    focus->setFocus(Qt::OtherFocusReason);
                }
            }
        } giveBack{focus};
        box.setText(qstr(text));
        box.setWindowTitle(qstr(boxTitle(title)));
        box.setIcon(qicon(icon));
        box.setStandardButtons(qbuttons(buttons));
        if (buttons == Buttons::YesNoDefaultNo)
            box.setDefaultButton(QMessageBox::No);
        // A question's detail is part of what is asked: shown, not folded away.
        const bool question = buttons != Buttons::Ok;
        if (!detail.empty() && question)
            box.setInformativeText(qstr(detail));
        else if (!detail.empty())
            box.setDetailedText(qstr(detail));
        switch (box.exec()) {
        case QMessageBox::Ok:
            return boxAnswer(buttons, Answer::Ok);
        case QMessageBox::Yes:
            return boxAnswer(buttons, Answer::Yes);
        case QMessageBox::No:
            return boxAnswer(buttons, Answer::No);
        case QMessageBox::Cancel:
            return boxAnswer(buttons, Answer::Cancel);
        default:
            return boxAnswer(buttons, std::nullopt);
        }
    }
};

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

QString qstr(const std::string& text) {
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

Binding::Binding(Control& model, QWidget* widget) : m_model(model), m_widget(widget) {
    bindings()[&model] = this;
    model.setObserver([this](Control&, Change change) { onChange(change); });
    if (widget) {
        widget->setObjectName(qstr(model.name()));
        widget->installEventFilter(this);
    }
}

Binding::~Binding() {
    bindings().erase(&m_model);
    // A handler may destroy a control from inside its widget's own signal:
    // the widget goes once control is back in the event loop.
    if (m_widget) {
        m_widget->hide();
        m_widget->deleteLater();
    }
}

void Binding::applyAll() {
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
    case Change::Children:
        // The new child is still being constructed: bind it once it is whole.
        QTimer::singleShot(0, this, [this] { bindChildren(m_model); });
        break;
    case Change::Popup:
        applyPopup();
        break;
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
    QPalette pal = m_widget->palette();
    if (m_model.background()) {
        QColor c = qcolor(*m_model.background());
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
    return QObject::eventFilter(watched, event);
}

Binding* bindingFor(const Control& model) {
    auto it = bindings().find(&model);
    return it == bindings().end() ? nullptr : it->second;
}

void bindChildren(Control& model) {
    Binding* parent = bindingFor(model);
    QWidget* container = parent ? parent->container() : nullptr;
    // Copy: binding a child may run handlers that add controls.
    std::vector<Control*> children = model.children();
    for (Control* child : children) {
        if (!Control::find(child->handle()))
            continue;
        if (!bindingFor(*child) && container)
            createBinding(*child, container);
        bindChildren(*child);
    }
}

void ensureInstalled() {
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    if (!QCoreApplication::instance()) {
        // QApplication keeps references to both for its whole life.
        static int argc = 1;
        static char name[] = "worklog";
        static char* argv[] = {name, nullptr};
        new QApplication(argc, argv);
    }
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
    // Without an explicit family the CJK fallback may pick the Japanese face
    // for characters that both share.
    QFont font = QApplication::font();
    font.setFamily(QStringLiteral("Noto Sans CJK SC"));
    QApplication::setFont(font);

    setScreenAreaSource([] {
        const QScreen* screen = QGuiApplication::primaryScreen();
        if (!screen)
            return Rect{};
        const QRect area = screen->availableGeometry();
        return Rect{area.x(), area.y(), area.width(), area.height()};
    });

    if (!modalRunnerInstalled()) {
        if (!messageBoxesInstalled())
            setMessageBoxes(&qtMessageBoxes());
        setModalRunner(&qtModalRunner());
    }
}

ModalRunner& qtModalRunner() {
    static QtModalRunner runner;
    return runner;
}

MessageBoxService& qtMessageBoxes() {
    static QtMessageBoxes boxes;
    return boxes;
}

QWidget* bind(Window& window) {
    ensureInstalled();
    Binding* binding = bindingFor(window);
    if (!binding)
        binding = createBinding(window, nullptr);
    bindChildren(window);
    return binding ? binding->widget() : nullptr;
}

QWidget* widgetFor(const Control& control) {
    if (Binding* b = bindingFor(control))
        return b->widget();
    // A control added since the window was bound: bind what is missing now.
    const Control* root = &control;
    while (root->parent())
        root = root->parent();
    if (Binding* rootBinding = bindingFor(*root)) {
        bindChildren(rootBinding->model());
        if (Binding* b = bindingFor(control))
            return b->widget();
    }
    return nullptr;
}

QWidget* runningModalWidget() {
    return QApplication::instance() ? QApplication::activeModalWidget() : nullptr;
}

bool screenshot(Window& window, const std::string& path) {
    QWidget* widget = bind(window);
    if (!widget)
        return false;
    return widget->grab().save(qstr(path), "PNG");
}

} // namespace ui::qt
