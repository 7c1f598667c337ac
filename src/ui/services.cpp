/*
 * Gives callers their message boxes, modal loops and screen area through process-wide hooks that a
 * binding sets. Until a service or runner is set, or after it is set back to null, calls reach
 * scripted fallbacks that wait for nobody; without a screen source the area is a default Rect. The
 * helpers for answers and titles hold no state, so bindings can share them.
 */
#include "ui/services.h"

#include "ui/window.h"

namespace ui {
namespace {

ScriptedMessageBoxes& fallbackBoxes() {
    static ScriptedMessageBoxes boxes;
    return boxes;
}
ScriptedRunner& fallbackRunner() {
    static ScriptedRunner runner;
    return runner;
}
// Not owned: nothing here deletes the service, so whoever installs one must keep it alive until it
// is replaced or reset to null.
MessageBoxService* g_boxes = nullptr;
ModalRunner* g_runner = nullptr;

} // namespace

MessageBoxService& messageBoxes() {
    return g_boxes ? *g_boxes : fallbackBoxes();
}
void setMessageBoxes(MessageBoxService* service) {
    g_boxes = service;
}
ModalRunner& modalRunner() {
    return g_runner ? *g_runner : fallbackRunner();
}
void setModalRunner(ModalRunner* runner) {
    g_runner = runner;
}
namespace {
std::function<Rect()>& screenAreaSource() {
    static std::function<Rect()> source;
    return source;
}
} // namespace

Rect availableScreenArea() {
    return screenAreaSource() ? screenAreaSource()() : Rect{};
}
void setScreenAreaSource(std::function<Rect()> source) {
    screenAreaSource() = std::move(source);
}

Answer boxAnswer(Buttons buttons, std::optional<Answer> pressed) {
    auto has = [buttons](Answer a) {
        switch (buttons) {
        case Buttons::Ok:
            return a == Answer::Ok;
        case Buttons::OkCancel:
            return a == Answer::Ok || a == Answer::Cancel;
        case Buttons::YesNo:
        case Buttons::YesNoDefaultNo:
            return a == Answer::Yes || a == Answer::No;
        case Buttons::YesNoCancel:
            return a == Answer::Yes || a == Answer::No || a == Answer::Cancel;
        }
        return false;
    };
    // A press the box does not offer counts as none: Cancel on a YesNo box falls through to No.
    if (pressed && has(*pressed))
        return *pressed;
    if (has(Answer::Cancel))
        return Answer::Cancel;
    return has(Answer::No) ? Answer::No : Answer::Ok;
}

std::string boxTitle(const std::string& title) {
    return title.empty() ? "工作日志" : title;
}

bool messageBoxesInstalled() {
    return g_boxes != nullptr;
}
bool modalRunnerInstalled() {
    return g_runner != nullptr;
}

Answer ScriptedMessageBoxes::show(const std::string& text, const std::string& title, Icon icon, Buttons buttons,
                                  const std::string& detail) {
    shown.push_back({text, title, icon, buttons, detail});
    // Queued answers are returned without a check against the buttons, so a test can get one the
    // box does not have.
    if (!answers.empty()) {
        Answer a = answers.front();
        answers.pop_front();
        return a;
    }
    return buttons == Buttons::YesNo || buttons == Buttons::YesNoCancel || buttons == Buttons::YesNoDefaultNo
               ? Answer::Yes
               : Answer::Ok;
}

void ScriptedRunner::runModal(Window& window) {
    ran.push_back(window.name());
    window.create();
    if (!scripts.empty()) {
        // Taken off the queue before it runs, so a script that opens another modal window gets the
        // next script, not itself again.
        auto script = std::move(scripts.front());
        scripts.pop_front();
        if (script)
            script(window);
    }
    if (!window.isClosed())
        window.requestClose();
    // A guard that still refuses leaves the window open; a real loop would
    // keep running, a script cannot, so it ends here.
    if (!window.isClosed())
        window.close();
}

} // namespace ui
