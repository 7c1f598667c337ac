// The print button's drop-down menu of the work-log window.
#include "window/print_commands.h"

#include <gtest/gtest.h>

#include <set>

#include "print/print_job.h"
#include "print/print_settings_dialog.h"
#include "print/settings_store.h"
#include "session/module_state.h"
#include "suite/provider.h"
#include "support/fake_suite.h"
#include "ui/services.h"
#include "window/work_log_window.h"

namespace {

using window::WorkLogWindow;

// Runs a real work-log window against a fake host, with scripted message boxes and a scripted
// modal runner, so no test waits for a user.
class PrintCommandsTest : public testing::Test {
protected:
    void SetUp() override {
        suite::setServices(&fake);
        ui::setMessageBoxes(&boxes);
        ui::setModalRunner(&runner);
        session::state().permissions = "rights";
        session::state().mysqlHandle = 7;
        // A settings file in the temporary directory keeps the tests away from the default one.
        print::usePrintSettingsFile(testing::TempDir() + "print_commands_test.ini");
    }
    void TearDown() override {
        // Print windows go first, while the services, message boxes and runner they were opened
        // with are still installed.
        print::releasePrintWindows(true);
        print::usePrintSettingsFile("");
        suite::setServices(nullptr);
        ui::setMessageBoxes(nullptr);
        ui::setModalRunner(nullptr);
        session::state().release();
    }
    // The codes are copied into the handler, so a later grant replaces the whole set instead of
    // adding to it.
    void grant(std::set<std::string> codes) {
        fake.on_外部接口_是否有某权限 = [codes](const std::string&, const std::string& code) {
            return codes.count(code) ? 1 : 0;
        };
    }
    std::vector<bool> visibleItems(const WorkLogWindow& w) {
        std::vector<bool> v;
        for (const auto& item : w.打印菜单.items())
            v.push_back(item.visible);
        return v;
    }

    testing_support::FakeSuite fake;
    ui::ScriptedMessageBoxes boxes;
    ui::ScriptedRunner runner;
};

TEST_F(PrintCommandsTest, ItemsWithoutTheirRightStayHidden) {
    grant({"12"});
    WorkLogWindow w(session::state());
    // The 5 is relative to the toolbar; the menu opens at the toolbar's left edge plus 5.
    w.工具条.pressDropDown(WorkLogWindow::Print, 5, 20);
    EXPECT_EQ(visibleItems(w), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(w.打印菜单.popupX(), w.工具条.rect().left + 5);
    // Gaining the rights later shows nothing again.
    grant({"12", "13", "14"});
    w.工具条.pressDropDown(WorkLogWindow::Print, 5, 20);
    EXPECT_EQ(visibleItems(w), (std::vector<bool>{true, false, false}));
}

TEST_F(PrintCommandsTest, PrintingTheLogListOpensTheSettingsOnThatList) {
    grant({"12", "13"});
    WorkLogWindow w(session::state());
    // The blanks around the title must be gone when the dialog lists the column.
    w.超级列表框_日志.addColumn(" 日志标题 ");
    w.打印菜单.choose(0);
    ASSERT_NE(print::printSettingsDialog(), nullptr);
    EXPECT_EQ(session::state().printSourceList, &w.超级列表框_日志);
    EXPECT_EQ(print::printSettingsDialog()->显示列表框.items().at(0).text, "日志标题");
    EXPECT_EQ(print::printSettingsDialog()->标题.text(), "");
    // The second item points the shared source at the comments list, replacing the choice before
    // it.
    w.打印菜单.choose(1);
    EXPECT_EQ(session::state().printSourceList, &w.超级列表框_评论);
}

TEST_F(PrintCommandsTest, WithoutTheRightTheHandlerSaysSo) {
    grant({});
    WorkLogWindow w(session::state());
    // Called directly, past the hidden menu items: each handler checks the right itself, so two
    // calls give two messages and no dialog.
    window::printContent(w);
    window::printComments(w);
    EXPECT_EQ(fake.callsOf("外部接口_信息框").size(), 2u);
    EXPECT_EQ(print::printSettingsDialog(), nullptr);
}

} // namespace
