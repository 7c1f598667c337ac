// The checks of the opening, in order, and what each leaves in the state.
#include "window/opening.h"

#include <gtest/gtest.h>

#include "db/server_texts.h"
#include "session/module_state.h"
#include "suite/provider.h"
#include "support/fake_suite.h"
#include "support/module_fixture.h"
#include "ui/services.h"

namespace {

using testing_support::FakeSuite;

constexpr intptr_t kMysql = 77;

// SetUp makes the suite answer each check favourably; a test then spoils one answer and looks at
// how far the opening got through messages, session state and recorded calls.
class OpeningTest : public ::testing::Test {
protected:
    void SetUp() override {
        module.useRunner(runner);
        fake.on_外部接口_版本需求检查 = [](suite::Handle, const std::string&) { return 1; };
        fake.on_外部接口_取权限 = [](suite::Handle, const std::string&, const std::string&) {
            return std::string("01,02,08");
        };
        fake.on_外部接口_取登陆用户 = [](suite::Handle, const std::string&) { return std::string("张三"); };
        // A group missing from schemes gives an empty string, which the opening treats as no
        // default scheme. The map is read at call time, so a test can erase a group after SetUp.
        fake.on_外部接口_取默认方案编号 = [this](suite::Handle, const std::string& group, const std::string&) {
            return schemes.count(group) ? schemes.at(group) : std::string();
        };
    }
    // Joins handle, message number and third argument with bars, so one comparison covers the
    // number, order and content of the messages.
    std::vector<std::string> messages() const {
        std::vector<std::string> out;
        for (const auto& c : fake.callsOf("外部接口_信息框"))
            out.push_back(c.args[0] + "|" + c.args[1] + "|" + c.args[2]);
        return out;
    }

    // Declared before module, so it outlives the fixture that was given it. An empty ran means
    // that no window was run.
    ui::ScriptedRunner runner;
    testing_support::ModuleFixture module;
    FakeSuite& fake = module.fake;
    std::map<std::string, std::string> schemes{{"005_001", "L1"}, {"005_002", "C1"}, {"005_003", "P1"}};
};

// Several arguments are missing in the first rows, yet one message appears, which fixes the order:
// handle, then employee, then menu. With handle 77 and both texts empty, only the employee message
// is shown.
TEST_F(OpeningTest, ArgumentChecksStopInOrderWithTheirOwnMessage) {
    struct Case {
        intptr_t mysql;
        std::string employee, menu, message;
    };
    const Case cases[] = {
        {0, "", "", "0|001_002_00001|"},
        {kMysql, "", "", "77|001_002_00002|"},
        {kMysql, "", "M1", "77|001_002_00002|"},
        {kMysql, "E001", "", "77|001_012_00001|"},
    };
    for (const Case& c : cases) {
        fake.clear();
        window::openWorkLog(c.mysql, c.employee, c.menu);
        EXPECT_EQ(messages(), std::vector<std::string>{c.message});
        // The suite version is not asked for until the arguments have passed, and nothing has been
        // stored in the session by then.
        EXPECT_TRUE(fake.callsOf("外部接口_版本需求检查").empty());
        EXPECT_EQ(session::state().mysqlHandle, 0);
        EXPECT_EQ(session::state().employeeNo, "");
    }
    EXPECT_TRUE(runner.ran.empty());
}

// An answer of 0 from the version check ends the opening without a message. The check comes before
// the session is filled, so the handle is still 0.
TEST_F(OpeningTest, TooOldSuiteStopsSilentlyBeforeAnythingIsStored) {
    fake.on_外部接口_版本需求检查 = [](suite::Handle, const std::string&) { return 0; };
    window::openWorkLog(kMysql, "E001", "M1");

    ASSERT_EQ(fake.callsOf("外部接口_版本需求检查").size(), 1u);
    EXPECT_EQ(fake.callsOf("外部接口_版本需求检查")[0].args[1], window::requirementText());
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(session::state().mysqlHandle, 0);
    EXPECT_TRUE(runner.ran.empty());
}

TEST_F(OpeningTest, RequirementTextNamesTheSuiteLibrariesThenTheRuntimeFiles) {
    const std::string text = window::requirementText();
    const std::string suiteLines = "dll_界面色.dll,2.0.00.06.1121,至少\r\n"
                                   "多用.dll,2.0.00.06.1121,至少\r\n"
                                   "usedate,2.0.00.06.1121,至少\r\n"
                                   "dll_基本接口.dll,2.0.00.06.1121,至少\r\n"
                                   "choose.dll,2.0.00.06.1121,至少\r\n"
                                   "dll_关于.dll,2.0.00.06.1121,至少\r\n"
                                   "dll_调整界面.dll,2.0.00.06.1121,至少\r\n"
                                   "dll_公共接口.dll,2.0.00.06.1121,至少\r\n"
                                   "dll_help,2.0.00.06.1121,至少\r\n"
                                   "\r\n";
    // An ASSERT, because the substr below relies on the text being at least as long as this
    // prefix. The empty line at its end separates the two groups.
    ASSERT_TRUE(text.starts_with(suiteLines)) << text;
    // Lines are separated, not terminated: the last file name has no line break after it.
    EXPECT_FALSE(text.ends_with("\r\n"));
    const std::string files = text.substr(suiteLines.size());
    EXPECT_EQ(files, "libQt6Core.so.6\r\nlibQt6Gui.so.6\r\nlibQt6Widgets.so.6\r\nlibQt6PrintSupport.so.6\r\n"
                     "libmariadb.so.3\r\nlibstdc++.so.6\r\nlibgcc_s.so.1\r\nlibworklog_ui.so");
}

// Handle, employee and menu are stored before the rights are fetched, and the login user is
// fetched after them. An empty rights text therefore leaves the first three set and the user
// empty.
TEST_F(OpeningTest, NoPermissionTextStopsAfterStoringTheConnectionAndUser) {
    fake.on_外部接口_取权限 = [](suite::Handle, const std::string&, const std::string&) { return std::string(); };
    window::openWorkLog(kMysql, "E001", "M1");

    EXPECT_EQ(messages(), std::vector<std::string>{"77|001_005_00008|"});
    EXPECT_EQ(fake.callsOf("外部接口_取权限")[0].joined(), "外部接口_取权限(77|E001|M1)");
    const auto& st = session::state();
    EXPECT_EQ(st.mysqlHandle, kMysql);
    EXPECT_EQ(st.employeeNo, "E001");
    EXPECT_EQ(st.menuNo, "M1");
    EXPECT_EQ(st.loginUser, "");
    EXPECT_TRUE(runner.ran.empty());
}

// The schemes are fetched in the order log, comment, person. With 005_002 gone, L1 is already
// stored, while the person scheme stays empty although the map has an entry for it.
TEST_F(OpeningTest, MissingCommentSchemeStopsWithTheLogSchemeAlreadySet) {
    schemes.erase("005_002");
    window::openWorkLog(kMysql, "E001", "M1");

    EXPECT_EQ(messages(), std::vector<std::string>{"77|001_006_00057|"});
    const auto& st = session::state();
    EXPECT_EQ(st.permissions, "01,02,08");
    EXPECT_EQ(st.loginUser, "张三");
    EXPECT_EQ(st.logScheme, "L1");
    EXPECT_EQ(st.commentScheme, "");
    EXPECT_EQ(st.personScheme, "");
    // Only the question of how the server reads texts was asked.
    const auto statements = fake.callsOf("外部接口_执行语句");
    ASSERT_EQ(statements.size(), 1u) << "the default category is not looked at";
    EXPECT_EQ(statements[0].args[1], db::kServerTextsQuery);
    EXPECT_TRUE(runner.ran.empty());
}

TEST_F(OpeningTest, TraceCarriesTheArgumentsAsContext) {
    schemes.erase("005_003");
    window::openWorkLog(kMysql, "E001", "M1");

    std::vector<std::string> reports;
    for (const auto& c : fake.callsOf("外部接口_错误报告"))
        if (c.args[0] == "001_005_2001_002")
            reports.push_back(c.args[1] + "|" + c.args[2]);
    // Comparing the whole list fixes the number and order of the reports under this one code: the
    // context is the employee in the first and fifth and the menu in the three between.
    EXPECT_EQ(reports, (std::vector<std::string>{"E001|2.0.00.06.1229", "M1|2.0.00.06.1229", "M1|2.0.00.06.1229",
                                                 "M1|2.0.00.06.1229", "E001|2.0.00.06.1229"}));
}

} // namespace
