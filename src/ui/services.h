#pragma once
// Message boxes and modal loops, behind interfaces so that tests can answer
// them. The Qt implementation is installed by ui::qt::install(); the scripted
// ones serve headless tests.
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ui/control.h"
#include "ui/window.h"

namespace ui {

enum class Icon { None, Information, Warning, Question, Stop };
// YesNoDefaultNo: Yes and No with No focused, for a question whose Yes
// destroys something.
enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel, YesNoDefaultNo };
enum class Answer { Ok = 1, Cancel = 2, Yes = 6, No = 7 };

// What a box answers, for every binding: the button the person pressed when
// it is one of the box's; else (Esc, the close box, a box that could not be
// shown) Cancel where the box has it, No on a question without it (the
// answer that changes nothing), Ok on a notice.
Answer boxAnswer(Buttons buttons, std::optional<Answer> pressed);
// The title a box shows: the caller's, else the module's name.
std::string boxTitle(const std::string& title);

class MessageBoxService {
public:
    virtual ~MessageBoxService() = default;
    // An empty title gives boxTitle's.
    virtual Answer show(const std::string& text, const std::string& title, Icon icon, Buttons buttons,
                        const std::string& detail = {}) = 0;
};

class ModalRunner {
public:
    virtual ~ModalRunner() = default;
    // Shows the window, runs its created handler, and returns once it has
    // closed.
    virtual void runModal(Window& window) = 0;
    // Shows the window without waiting and runs its created handler; it
    // lives until its owner destroys it. No default: a runner that wraps
    // another must pass modeless windows on too, or they never appear.
    virtual void showModeless(Window& window) = 0;
};

// The part of the screen that windows may take (the task bar and docks left
// out), as the binding reports it; empty while no binding has said.
Rect availableScreenArea();
void setScreenAreaSource(std::function<Rect()> source);

MessageBoxService& messageBoxes();
void setMessageBoxes(MessageBoxService* service);
ModalRunner& modalRunner();
void setModalRunner(ModalRunner* runner);
// Whether someone installed a service (rather than the scripted fallbacks).
bool messageBoxesInstalled();
bool modalRunnerInstalled();

// Answers from a queue (Ok, or the first button, when empty) and records
// every box shown.
class ScriptedMessageBoxes : public MessageBoxService {
public:
    struct Shown {
        std::string text, title;
        Icon icon;
        Buttons buttons;
        std::string detail;
    };
    Answer show(const std::string& text, const std::string& title, Icon icon, Buttons buttons,
                const std::string& detail = {}) override;
    std::deque<Answer> answers;
    std::vector<Shown> shown;
};

// Runs the created handler, then the script (what the user does), then
// closes the window as the close box would, unless the script closed it.
class ScriptedRunner : public ModalRunner {
public:
    void runModal(Window& window) override;
    void showModeless(Window& window) override {
        ran.push_back(window.name());
        window.create();
    }
    // Scripts for successive modal windows, first in first out; a window
    // without a script is just created and closed.
    std::deque<std::function<void(Window&)>> scripts;
    std::vector<std::string> ran; // names of the windows run
};

} // namespace ui
