#pragma once
// The module as a test sees it: the recording suite installed as the
// provider, the module state empty on the way in and out, and, on request,
// the state an opening leaves and a work-log window with its pagers.
#include <cstdint>
#include <memory>
#include <string>

#include "support/fake_suite.h"

namespace ui {
class ModalRunner;
}
namespace window {
class WorkLogWindow;
}

namespace testing_support {

class ModuleFixture {
public:
    ModuleFixture();
    // Drops the window first, then empties the state and removes the suite
    // (and the modal runner, when one was given).
    ~ModuleFixture();
    ModuleFixture(const ModuleFixture&) = delete;
    ModuleFixture& operator=(const ModuleFixture&) = delete;

    // Unscripted calls go to `real` (the stand-in over the test database)
    // and every message box is answered 1.
    void answerFrom(suite::SuiteServices& real);
    void useRunner(ui::ModalRunner& runner);

    // What an opening for E001 with the schemes L1, C1, P1 leaves in the state.
    void openedAsE001(intptr_t mysql);
    // Every right granted (the state's text and each check of the suite) and
    // every question of a message answered yes.
    void grantEveryRightAndAnswerYes();
    // A window with the three views, the date view selected and both pagers.
    window::WorkLogWindow& makeWindow();

    FakeSuite fake;
    std::unique_ptr<window::WorkLogWindow> window;

private:
    bool m_runner = false;
    ui::ModalRunner* m_previousRunner = nullptr;
};

} // namespace testing_support
