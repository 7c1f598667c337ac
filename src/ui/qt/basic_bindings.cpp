// Bindings of the simple kinds: labels, edits, buttons, pickers, the pop-up
// menu and the timer; and the factory over the simple kinds (the lists to
// choose from and the containers have files of their own).
#include <QAbstractButton>
#include <QCheckBox>
#include <QColorDialog>
#include <QFontDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "ui/controls.h"
#include "ui/qt/basic_bindings.h"

namespace ui::qt {
namespace {

// QLabel has no clicked signal, so the click is read from the event filter that the base
// constructor installs on the widget.
class LabelBinding : public Binding {
public:
    LabelBinding(Label& m, QWidget* parent) : Binding(m, new QLabel(parent)), label(m) {}
    Label& label;
    QLabel* w() const { return static_cast<QLabel*>(m_widget.data()); }
    void applyText() override { w()->setText(qstr(label.text())); }
    void applyContent() override { w()->setAlignment(qalign(label.alignment())); }
    bool eventFilter(QObject* o, QEvent* e) override {
        // The release of the left button counts as the click, and only while the model is enabled.
        // The event still goes on to the base filter, which reports focus changes to the model.
        if (o == m_widget && e->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton && label.enabled())
            label.click();
        return Binding::eventFilter(o, e);
    }
};

// The model's multiLine() is read once, at construction, and picks the widget class. From then on
// lineEdit() is null for a multi-line box and plain() is null for a single-line one, and the other
// methods branch on that.
class EditBinding : public Binding {
public:
    EditBinding(EditBox& m, QWidget* parent)
        : Binding(m, m.multiLine() ? static_cast<QWidget*>(new QPlainTextEdit(parent)) : new QLineEdit(parent)),
          edit(m) {
        if (auto* line = lineEdit()) {
            QObject::connect(line, &QLineEdit::textEdited, this, [this](const QString& t) {
                if (!m_updating)
                    edit.type(ustr(t));
            });
            QObject::connect(line, &QLineEdit::returnPressed, this, [this] { edit.pressReturn(); });
        } else {
            // QLineEdit::textEdited reports only the user's edits, but QPlainTextEdit::textChanged
            // also fires for setPlainText. Here m_updating is what keeps applyText from coming
            // back to the model as typing.
            QObject::connect(plain(), &QPlainTextEdit::textChanged, this, [this] {
                if (!m_updating)
                    edit.type(ustr(plain()->toPlainText()));
            });
        }
    }
    EditBox& edit;
    QLineEdit* lineEdit() const { return qobject_cast<QLineEdit*>(m_widget.data()); }
    QPlainTextEdit* plain() const { return qobject_cast<QPlainTextEdit*>(m_widget.data()); }
    // The text is compared first because setting it again would move the cursor. When the model
    // reports a text that the user has just typed, the widget is left as it is.
    void applyText() override {
        QString t = qstr(edit.text());
        if (auto* line = lineEdit()) {
            if (line->text() != t)
                line->setText(t);
        } else if (plain()->toPlainText() != t) {
            plain()->setPlainText(t);
        }
    }
    void applyContent() override {
        if (auto* line = lineEdit()) {
            line->setReadOnly(edit.readOnly());
            // A maximum of 0 or less means that the model sets no limit, and the widget gets
            // QLineEdit's own default of 32767; a maximum of 20 is passed on as 20.
            line->setMaxLength(edit.maxLength() > 0 ? edit.maxLength() : 32767);
            line->setEchoMode(edit.password() ? QLineEdit::Password : QLineEdit::Normal);
        } else {
            plain()->setReadOnly(edit.readOnly());
        }
    }
    // Text fields paint their background from the Base role, which the base class does not set, so
    // the model's background is written there as well.
    void applyColors() override {
        Binding::applyColors();
        if (edit.background()) {
            QPalette pal = m_widget->palette();
            pal.setColor(QPalette::Base, qcolor(*edit.background()));
            m_widget->setPalette(pal);
        }
    }
};

class ButtonBinding : public Binding {
public:
    ButtonBinding(Button& m, QWidget* parent) : Binding(m, new QPushButton(parent)), button(m) {
        QObject::connect(w(), &QPushButton::clicked, this, [this] { button.click(); });
    }
    Button& button;
    QPushButton* w() const { return static_cast<QPushButton*>(m_widget.data()); }
    void applyText() override { w()->setText(qstr(button.text())); }
};

// A button drawn from its state pictures, with an optional caption on top.
class PictureButton : public QAbstractButton {
public:
    // With WA_Hover Qt repaints the button when the mouse enters or leaves, which the hot picture
    // depends on.
    explicit PictureButton(QWidget* parent) : QAbstractButton(parent) { setAttribute(Qt::WA_Hover); }
    QPixmap pictures[4]; // normal, hot, pressed, disabled
    QColor colors[3];    // background per state when there is no picture
    bool caption = false;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        // The order of the tests gives the priority: disabled wins over pressed, and pressed over
        // hot. The result indexes pictures directly.
        int state = !isEnabled() ? 3 : isDown() ? 2 : underMouse() ? 1 : 0;
        // A state without a picture falls back to the normal one: a disabled button with only
        // pictures[0] set draws pictures[0]. If that is null too, pm is null and the colours or
        // the palette take over.
        const QPixmap& pm = !pictures[state].isNull() ? pictures[state] : pictures[0];
        // There are only three colours for four states, so the index is capped: state 3 reads
        // colors[2]. An invalid colour falls back to colors[0], and if that is invalid as well
        // nothing is filled here.
        QColor back = colors[std::min(state, 2)].isValid() ? colors[std::min(state, 2)] : colors[0];
        // The colour goes down before the picture, so it shows through the picture's transparent
        // parts.
        if (back.isValid())
            p.fillRect(rect(), back);
        if (!pm.isNull())
            p.drawPixmap(rect(), pm);
        else if (!back.isValid())
            p.fillRect(rect(), palette().button());
        if (caption) {
            p.setPen(isEnabled() ? palette().buttonText().color()
                                 : palette().color(QPalette::Disabled, QPalette::ButtonText));
            p.drawText(rect(), Qt::AlignCenter, text());
        }
        // The outline is for a button with neither picture nor colour. A one-pixel pen draws a
        // rectangle one pixel wider and higher than its size, so the rect is shrunk by 1: for a
        // width of 20 the right edge falls on x = 19, still inside the widget.
        if (pm.isNull() && !back.isValid()) {
            p.setPen(palette().mid().color());
            p.drawRect(rect().adjusted(0, 0, -1, -1));
        }
    }
    // paintEvent reads underMouse(), so entering and leaving must each ask for a repaint.
    void enterEvent(QEnterEvent* e) override {
        update();
        QAbstractButton::enterEvent(e);
    }
    void leaveEvent(QEvent* e) override {
        update();
        QAbstractButton::leaveEvent(e);
    }
};

// The picture-drawn buttons of both kinds: a click is the model's click.
template <class Model> class PictureButtonBinding : public Binding {
public:
    PictureButtonBinding(Model& m, QWidget* parent) : Binding(m, new PictureButton(parent)), button(m) {
        QObject::connect(w(), &QAbstractButton::clicked, this, [this] { button.click(); });
    }
    Model& button;
    // The cast holds because the constructor above always creates a PictureButton; w() must not be
    // used once the widget is gone.
    PictureButton* w() const { return static_cast<PictureButton*>(m_widget.data()); }
};

class ImageButtonBinding : public PictureButtonBinding<ImageButton> {
public:
    using PictureButtonBinding::PictureButtonBinding;
    void applyContent() override {
        // The loop index serves both as the model's State and as the index into pictures, so the
        // enum's values must keep the order normal, hot, pressed, disabled.
        for (int i = 0; i < 4; ++i)
            w()->pictures[i] = pixmapFromBytes(button.picture(static_cast<ImageButton::State>(i)));
        // pictures is a plain field that Qt does not watch, so a new picture shows only after
        // update().
        w()->update();
    }
};

class ImagePushButtonBinding : public PictureButtonBinding<ImagePushButton> {
public:
    ImagePushButtonBinding(ImagePushButton& m, QWidget* parent) : PictureButtonBinding(m, parent) {
        w()->caption = true;
    }
    void applyText() override { w()->setText(qstr(button.text())); }
    void applyContent() override {
        // This model has three state pictures. pictures[3] stays null, so paintEvent draws a
        // disabled button with pictures[0].
        for (int i = 0; i < 3; ++i)
            w()->pictures[i] = pixmapFromBytes(button.statePicture(i));
        w()->update();
    }
    void applyColors() override {
        Binding::applyColors();
        // A state without a colour is stored as an invalid QColor, which paintEvent treats as
        // absent. This also clears a colour set earlier.
        for (int i = 0; i < 3; ++i)
            w()->colors[i] = button.stateColor(i) ? qcolor(*button.stateColor(i)) : QColor();
        w()->update();
    }
};

// Check boxes and radio buttons: the model decides the checked state (and a
// radio group's exclusivity), and the widget shows it again after a click.
template <class Model, class Widget> class CheckableBinding : public Binding {
public:
    CheckableBinding(Model& m, QWidget* parent) : Binding(m, new Widget(parent)), box(m) {
        // Qt's own exclusivity of radio buttons would fight the model's group.
        w()->setAutoExclusive(false);
        // Qt has already toggled the widget when clicked arrives. With exclusivity off, a click on
        // a checked radio button unchecks it in the widget, so the model's answer is written back
        // even if the model did not change.
        QObject::connect(w(), &QAbstractButton::clicked, this, [this] {
            box.click();
            Updating u(*this);
            applySelection();
        });
    }
    Model& box;
    Widget* w() const { return static_cast<Widget*>(m_widget.data()); }
    void applyText() override { w()->setText(qstr(box.text())); }
    void applySelection() override { w()->setChecked(box.checked()); }
};
class ColorPickerBinding : public Binding {
public:
    ColorPickerBinding(ColorPicker& m, QWidget* parent) : Binding(m, new QPushButton(parent)), picker(m) {
        QObject::connect(w(), &QPushButton::clicked, this, [this] {
            // getColor runs a modal dialog and returns an invalid colour when the user cancels, in
            // which case the model is not told anything.
            QColor c = QColorDialog::getColor(qcolor(picker.color()), m_widget);
            if (c.isValid())
                picker.choose(modelColor(c));
        });
    }
    ColorPicker& picker;
    QPushButton* w() const { return static_cast<QPushButton*>(m_widget.data()); }
    void applyContent() override {
        QPixmap swatch(16, 16);
        swatch.fill(qcolor(picker.color()));
        w()->setIcon(QIcon(swatch));
    }
    void applyText() override { w()->setText(qstr(picker.text())); }
};

// An empty family leaves Qt's default family in place. Qt accepts only point sizes above zero, so
// 0 or a negative size becomes 9.
QFont qfont(const Font& f) {
    QFont q;
    if (!f.family.empty())
        q.setFamily(qstr(f.family));
    q.setPointSize(f.pointSize > 0 ? f.pointSize : 9);
    q.setBold(f.bold);
    q.setItalic(f.italic);
    q.setUnderline(f.underline);
    return q;
}

class FontChoiceBinding : public Binding {
public:
    FontChoiceBinding(FontChoice& m, QWidget* parent) : Binding(m, new QPushButton(parent)), choice(m) {
        QObject::connect(w(), &QPushButton::clicked, this, [this] {
            bool ok = false;
            QFont q = QFontDialog::getFont(&ok, qfont(choice.font()), m_widget);
            // On cancel getFont still returns a usable font, the initial one, so ok is the only
            // sign that the user made a choice.
            if (ok)
                choice.choose({ustr(q.family()), q.pointSize(), q.bold(), q.italic(), q.underline()});
        });
    }
    FontChoice& choice;
    QPushButton* w() const { return static_cast<QPushButton*>(m_widget.data()); }
    // The caption depends on both the text and the font, so either change rebuilds it in
    // applyContent.
    void applyText() override { applyContent(); }
    void applyContent() override {
        QFont q = qfont(choice.font());
        // A model without a text shows its font instead: family Arial at 12 points gives "Arial
        // 12".
        w()->setText(choice.text().empty() ? QStringLiteral("%1 %2").arg(q.family()).arg(q.pointSize())
                                           : qstr(choice.text()));
    }
};

// A QMenu: not placed in the layout, it opens at popup().
class PopupMenuBinding : public Binding {
public:
    PopupMenuBinding(PopupMenu& m, QWidget* parent) : Binding(m, new QMenu(parent)), menu(m), anchor(parent) {}
    PopupMenu& menu;
    // A QPointer, because the parent widget can be destroyed before this binding; applyPopup then
    // finds it null.
    QPointer<QWidget> anchor;
    QMenu* w() const { return static_cast<QMenu*>(m_widget.data()); }
    // A QMenu is a window of its own, and setVisible would open it. Both overrides are empty so
    // that applyAll leaves the menu closed.
    void applyGeometry() override {}
    void applyVisibility() override {}
    void applyContent() override {
        w()->clear();
        const auto& items = menu.items();
        // i is the position in the model's list, not in the menu. With item 1 of three hidden, the
        // menu's second entry still calls choose(2).
        for (int i = 0; i < static_cast<int>(items.size()); ++i) {
            if (!items[i].visible)
                continue;
            QAction* a = w()->addAction(qstr(items[i].text));
            a->setEnabled(items[i].enabled);
            QObject::connect(a, &QAction::triggered, this, [this, i] { menu.choose(i); });
        }
    }
    void applyPopup() override {
        // The entries are rebuilt right before opening. The model's point is relative to the
        // anchor and is mapped to the screen; without an anchor it is taken as a screen position.
        applyContent();
        QPoint at(menu.popupX(), menu.popupY());
        w()->popup(anchor ? anchor->mapToGlobal(at) : at);
    }
};

// There is no widget, so m_widget stays null; the base methods that applyAll reaches test for
// that.
class TimerBinding : public Binding {
public:
    TimerBinding(Timer& m) : Binding(m, nullptr), timer(m) {
        QObject::connect(&qtimer, &QTimer::timeout, this, [this] { timer.fire(); });
    }
    Timer& timer;
    QTimer qtimer;
    void applyContent() override {
        // start() on a running timer restarts it with the new interval, while an interval of 0 or
        // less stops it.
        if (timer.interval() > 0)
            qtimer.start(timer.interval());
        else
            qtimer.stop();
    }
};

} // namespace

// The casts are unchecked, so kind() must name the model's real class. The result has no QObject
// parent: the binding deletes itself when its model reports Destroyed. For a kind not listed here
// nullptr is returned, and createBinding goes on to createViewBinding.
Binding* createBasicBinding(Control& model, QWidget* parent) {
    switch (model.kind()) {
    case Kind::Label:
        return new LabelBinding(static_cast<Label&>(model), parent);
    case Kind::EditBox:
        return new EditBinding(static_cast<EditBox&>(model), parent);
    case Kind::Button:
        return new ButtonBinding(static_cast<Button&>(model), parent);
    case Kind::ImageButton:
        return new ImageButtonBinding(static_cast<ImageButton&>(model), parent);
    case Kind::ImagePushButton:
        return new ImagePushButtonBinding(static_cast<ImagePushButton&>(model), parent);
    case Kind::CheckBox:
        return new CheckableBinding<CheckBox, QCheckBox>(static_cast<CheckBox&>(model), parent);
    case Kind::RadioButton:
        return new CheckableBinding<RadioButton, QRadioButton>(static_cast<RadioButton&>(model), parent);
    case Kind::ComboBox:
        return createComboBinding(static_cast<ComboBox&>(model), parent);
    case Kind::CheckedListBox:
        return createCheckedListBinding(static_cast<CheckedListBox&>(model), parent);
    case Kind::GroupBox:
        return createGroupBoxBinding(static_cast<GroupBox&>(model), parent);
    case Kind::ShapeFrame:
        return createShapeFrameBinding(static_cast<ShapeFrame&>(model), parent);
    case Kind::PictureBox:
        return createPictureBoxBinding(static_cast<PictureBox&>(model), parent);
    case Kind::TabControl:
        return createTabBinding(static_cast<TabControl&>(model), parent);
    case Kind::ColorPicker:
        return new ColorPickerBinding(static_cast<ColorPicker&>(model), parent);
    case Kind::FontChoice:
        return new FontChoiceBinding(static_cast<FontChoice&>(model), parent);
    case Kind::PopupMenu:
        return new PopupMenuBinding(static_cast<PopupMenu&>(model), parent);
    case Kind::Timer:
        return new TimerBinding(static_cast<Timer&>(model));
    default:
        return nullptr;
    }
}

} // namespace ui::qt
