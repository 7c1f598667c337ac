// The message boxes: MessageBoxW with the model's buttons, answers and titles.
#include <optional>
#include <string>

#include "ui/services.h"
#include "ui/win32/binding.h"
#include "ui/win32/modal_runner.h"

namespace ui::win32 {
namespace {

UINT messageBoxFlags(Icon icon, Buttons buttons) {
    UINT flags = 0;
    switch (icon) {
    case Icon::Information:
        flags |= MB_ICONINFORMATION;
        break;
    case Icon::Warning:
        flags |= MB_ICONWARNING;
        break;
    case Icon::Question:
        flags |= MB_ICONQUESTION;
        break;
    case Icon::Stop:
        flags |= MB_ICONERROR;
        break;
    case Icon::None:
        break;
    }
    switch (buttons) {
    case Buttons::OkCancel:
        flags |= MB_OKCANCEL;
        break;
    case Buttons::YesNo:
        flags |= MB_YESNO;
        break;
    case Buttons::YesNoCancel:
        flags |= MB_YESNOCANCEL;
        break;
    case Buttons::YesNoDefaultNo:
        flags |= MB_YESNO | MB_DEFBUTTON2;
        break;
    case Buttons::Ok:
        break;
    }
    return flags;
}

// The window a box belongs to: the one that asked, which is the active one
// (a modeless dialog, the preview) when it is this thread's and takes input,
// else the innermost modal window.
HWND boxOwner() {
    HWND active = GetActiveWindow();
    if (active && IsWindowVisible(active) && IsWindowEnabled(active))
        return active;
    return defaultOwner(nullptr);
}

class Win32MessageBoxes : public MessageBoxService {
public:
    Answer show(const std::string& text, const std::string& title, Icon icon, Buttons buttons,
                const std::string& detail) override {
        std::string body = detail.empty() ? text : text + "\n\n" + detail;
        ActivationScope context;
        HWND owner = boxOwner();
        // The keys go back to the control that had them, as a dialog's do.
        HWND focus = GetFocus();
        int answer = MessageBoxW(owner, wide(body).c_str(), wide(boxTitle(title)).c_str(),
                                 messageBoxFlags(icon, buttons) | (owner ? MB_APPLMODAL : MB_TASKMODAL));
        if (focus && IsWindow(focus) && IsWindowVisible(focus) && IsWindowEnabled(focus)) {
            if (HWND top = GetAncestor(focus, GA_ROOT); top && GetActiveWindow() != top)
                SetActiveWindow(top);
            SetFocus(focus);
        }
        switch (answer) {
        case IDYES:
            return boxAnswer(buttons, Answer::Yes);
        case IDNO:
            return boxAnswer(buttons, Answer::No);
        case IDCANCEL:
            return boxAnswer(buttons, Answer::Cancel);
        case IDOK:
            return boxAnswer(buttons, Answer::Ok);
        default:
            if (answer == 0)
                logFailure("MessageBoxW");
            return boxAnswer(buttons, std::nullopt);
        }
    }
};

} // namespace

MessageBoxService& win32MessageBoxes() {
    static Win32MessageBoxes boxes;
    return boxes;
}

} // namespace ui::win32
