// The message boxes: QMessageBox with the model's buttons, answers and titles.
#include <QApplication>
#include <QMessageBox>
#include <QPointer>

#include "ui/qt/binding.h"
#include "ui/qt/qt_ui.h"
#include "ui/services.h"

namespace ui::qt {
namespace {

// Asks the user through a modal QMessageBox and translates the click into the model's answer.
// show() maps the icon and the button set to Qt's values, runs the box, and gives the pressed
// button together with the button set to boxAnswer, which settles the result. The keyboard focus
// is noted before the box exists and given back on the way out.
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

// Both yes/no sets give the same buttons; show() tells them apart when it chooses the default. Ok
// is returned after the switch, so a box has at least one button.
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
        // Without an active window or a modal one the owner is null, and the box stands alone.
        QMessageBox box(owner);
        struct GiveBack {
            const QPointer<QWidget>& focus;
            ~GiveBack() {
                // The QPointer turns null if the control was deleted while the box was open. A
                // hidden or disabled control is left alone as well.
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
        // Pressing Enter right away then answers No.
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
        // Any other result is passed on as no answer, and boxAnswer decides from the button set.
        default:
            return boxAnswer(buttons, std::nullopt);
        }
    }
};

} // namespace

// Built on the first call and kept until exit, so its address can be handed out.
MessageBoxService& qtMessageBoxes() {
    static QtMessageBoxes boxes;
    return boxes;
}

} // namespace ui::qt
