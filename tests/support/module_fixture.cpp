/*
 * Surrounds a test with a fresh module: construction installs the recording suite and releases the
 * global session state, destruction undoes both. The methods between are optional steps that write
 * to that state or to the fake's handlers. openedAsE001 releases the state before filling it, so
 * it belongs before grantEveryRightAndAnswerYes, which writes the permissions there.
 */
#include "support/module_fixture.h"

#include "session/module_state.h"
#include "suite/provider.h"
#include "ui/services.h"
#include "window/window_events.h"
#include "window/work_log_window.h"

namespace testing_support {

ModuleFixture::ModuleFixture() {
    suite::setServices(&fake);
    session::state().release();
}

ModuleFixture::~ModuleFixture() {
    window.reset();
    session::state().release();
    // Whatever ran before (the Qt runner of a GUI test binary) runs again.
    if (m_runner)
        ui::setModalRunner(m_previousRunner);
    suite::setServices(nullptr);
}

void ModuleFixture::answerFrom(suite::SuiteServices& real) {
    fake.fallback = &real;
    // A handler is tried before the fallback, so message boxes do not reach `real`.
    // grantEveryRightAndAnswerYes sets the same handler, and the later call decides the answer.
    fake.on_外部接口_信息框 = [](suite::Handle, const std::string&, const std::string&) { return 1; };
}

void ModuleFixture::useRunner(ui::ModalRunner& runner) {
    // Only the first call saves the earlier runner; a second would otherwise save the test's own.
    if (!m_runner)
        m_previousRunner = ui::modalRunnerInstalled() ? &ui::modalRunner() : nullptr;
    ui::setModalRunner(&runner);
    m_runner = true;
}

void ModuleFixture::openedAsE001(intptr_t mysql) {
    auto& st = session::state();
    st.release();
    st.mysqlHandle = mysql;
    st.employeeNo = "E001";
    st.logScheme = "L1";
    st.commentScheme = "C1";
    st.personScheme = "P1";
    st.categoryItem = "rz.E001";
}

void ModuleFixture::grantEveryRightAndAnswerYes() {
    session::state().permissions = "all";
    fake.on_外部接口_是否有某权限 = [](auto&&...) { return 1; };
    fake.on_外部接口_信息框 = [](suite::Handle, const std::string&, const std::string&) { return 5; };
}

window::WorkLogWindow& ModuleFixture::makeWindow() {
    window = std::make_unique<window::WorkLogWindow>(session::state());
    for (const char* view : {"按日期时间显示", "按日志类型显示", "按部门类别显示"})
        window->组合框_类别.addString(view);
    window->组合框_类别.select(0);
    window::createPagers(*window);
    return *window;
}

} // namespace testing_support
