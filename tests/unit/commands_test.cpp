// What the toolbar's commands, the comments, the search and the filter ask of
// the suite, seen through the recording suite alone.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <set>

#include "session/close_guard.h"
#include "session/module_state.h"
#include "suite/suite_functions.h"
#include "support/fake_suite.h"
#include "support/module_fixture.h"
#include "window/work_log_window.h"
#include "worklog/commands.h"
#include "worklog/search.h"

namespace {

using testing_support::FakeSuite;

// Appears as the literal 7 at the start of the expected argument lists below.
constexpr suite::Handle kMysql = 7;

// Opens the module as user E001 and lets a test decide which permission codes the suite grants.
// The commands then run against the recorder, and the tests compare the recorded calls as text.
class CommandsTest : public ::testing::Test {
protected:
    // Both values come back in expected calls: "all" as the first argument of the permission
    // question, "1001" as the last but one of the category editor's.
    void SetUp() override {
        module.openedAsE001(kMysql);
        session::state().permissions = "all";
        session::state().menuNo = "1001";
        module.makeWindow();
        fake.clear();
    }
    // Answers 0 for the one missing code and 1 for the others. The code is captured by value
    // because the handler runs after this function has returned.
    void grantAllBut(const std::string& missing) {
        fake.on_外部接口_是否有某权限 = [missing](const std::string&, const std::string& code) {
            return code == missing ? 0 : 1;
        };
    }
    // No code is empty, so leaving out the empty one refuses nothing.
    void grantAll() { grantAllBut(""); }
    // A row made current without the selection event, as the lists are before a command.
    void pick(ui::ReportList& list, int64_t id) {
        // The new row is the last, so rowCount() - 1 is its index even when the list already had
        // rows. The id is what the commands pass on to the suite.
        list.addRow({"row"}, id);
        list.setSelection({list.rowCount() - 1}, list.rowCount() - 1);
    }
    // Leaves out the trace reports, so that an expected list names just the calls that do
    // something.
    std::vector<std::string> callsWithoutTrace() {
        std::vector<std::string> out;
        for (const auto& c : fake.calls)
            if (c.name != "外部接口_错误报告")
                out.push_back(c.joined());
        return out;
    }
    std::string h(const ui::Control& c) { return std::to_string(c.handle()); }

    testing_support::ModuleFixture module;
    FakeSuite& fake = module.fake;
    // Dereferences at each use, because the window does not exist until SetUp has made it; it must
    // not be called earlier.
    window::WorkLogWindow& w() { return *module.window; }
};

// Comparing the whole list of calls proves that after the question and the message no form,
// transaction or statement follows.
TEST_F(CommandsTest, WithoutItsKeyEachCommandShowsThePermissionMessageAndNothingElse) {
    struct Case {
        const char* command;
        const char* code;
    } cases[] = {
        {"新建日志", "01"}, {"编辑日志", "02"}, {"删除日志", "03"}, {"发布评论", "04"}, {"编辑评论", "05"},
        {"删除评论", "06"}, {"类别设置", "07"}, {"查询", "09"},     {"筛选", "10"},
    };
    // With a current log and a current comment, the edit and delete commands cannot stop for want
    // of a row, so the refusal comes from the permission.
    pick(w().超级列表框_日志, 3);
    pick(w().超级列表框_评论, 5);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        grantAllBut(c.code);
        fake.clear();
        const std::string command = c.command;
        // Search and filter are started by buttons of their own, so they are clicked and not sent
        // through the toolbar.
        if (command == "查询")
            w().超级按钮_查找.click();
        else if (command == "筛选")
            w().超级按钮_筛选.click();
        else
            worklog::ToolbarCommand(w().view, command);
        EXPECT_EQ(callsWithoutTrace(),
                  (std::vector<std::string>{"外部接口_是否有某权限(all|" + std::string(c.code) + ")",
                                            "外部接口_信息框(7|001_005_00008|)"}));
    }
}

// Empty arguments count too, which is why "|||" stands in the expected texts. A new record has
// empty ninth and tenth arguments and 1 as the eleventh; an edit has "id", the row's number and 2.
TEST_F(CommandsTest, TheRecordFormGetsItsFifteenArgumentsColumnByColumn) {
    grantAll();
    // The ids 3 and 5 come back as the tenth argument of the two edits, which shows that each
    // command reads its own list.
    pick(w().超级列表框_日志, 3);
    pick(w().超级列表框_评论, 5);
    const std::string parent = h(w());
    struct Case {
        const char* command;
        std::string arguments;
    } cases[] = {
        {"新建日志", "7|日志|确定|日志|rz|日志标题|日志类型|日志内容|||1|personmanage_sort|rz.E001|E001|" + parent},
        {"编辑日志", "7|日志|更新|日志|rz|日志标题|日志类型|日志内容|id|3|2|personmanage_sort|rz.E001|E001|" + parent},
        {"发布评论", "7|日志评论|确定|日志评论|re_rz|评论标题||评论内容|||1|personmanage_sort|rz|E001|" + parent},
        {"编辑评论", "7|评论|更新|评论内容|re_rz|评论标题||评论内容|id|5|2|||E001|" + parent},
    };
    // The user cancels each form.
    fake.on_外部接口_数据库操作 = [](auto&&...) { return -1; };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        fake.clear();
        worklog::ToolbarCommand(w().view, c.command);
        const auto forms = fake.callsOf("外部接口_数据库操作");
        ASSERT_EQ(forms.size(), 1u);
        // Counted apart from the text below, since an argument that itself held "|" could join to
        // the same text.
        EXPECT_EQ(forms[0].args.size(), 15u);
        EXPECT_EQ(forms[0].joined(), "外部接口_数据库操作(" + c.arguments + ")");
        // Cancelled: no message, and a transaction begun for the new row is undone.
        EXPECT_TRUE(fake.callsOf("外部接口_信息框").empty());
        // Equal counts hold when a begun transaction is rolled back and also when none was begun,
        // 0 and 0. The next check rules out a commit.
        EXPECT_EQ(fake.callsOf("外部接口_开始事务").size(), fake.callsOf("外部接口_回滚事务").size());
        EXPECT_TRUE(fake.callsOf("外部接口_保存事务").empty());
    }
}

TEST_F(CommandsTest, TheCategoryEditorGetsItsEighteenArguments) {
    grantAll();
    worklog::ToolbarCommand(w().view, "类别设置");
    const auto calls = fake.callsOf("外部接口_类别设置");
    ASSERT_EQ(calls.size(), 1u);
    // The user's number is part of both the class item "rz.E001" and the number prefix
    // "rzlb-E001_", and it stands alone as the last argument.
    EXPECT_EQ(calls[0].args.size(), 18u);
    EXPECT_EQ(calls[0].joined(),
              "外部接口_类别设置(7|rz.E001|日志类别|对日志进行新建、修改、删除的操作|rzlb-E001_|0|删除类别|"
              "删除该类别会关联删除掉以下所有的日志，确定删除吗？|005_001|0|rz|日志类型|日志编号|re_rz|"
              "日志编号|1|1001|E001)");
    // The category view is built again afterwards.
    EXPECT_EQ(fake.callsOf("外部接口_读时间类别到树").size(), 1u);
}

TEST_F(CommandsTest, HelpAboutAndExit) {
    grantAll();
    w().setText("办公系统 - 工作日志");
    // No help library where the program lies: nothing at all.
    setenv("WORKLOG_PROGRAM_DIR", "/nonexistent-worklog-dir", 1);
    worklog::ToolbarCommand(w().view, "帮助");
    EXPECT_TRUE(fake.callsOf("外部接口_帮助").empty());
    // The help library beside the program: loaded, and still loaded while its help runs.
    std::string dir = WORKLOG_LIBRARY_PATH;
    // Cuts the library's path at its last slash, which leaves the directory that is then given out
    // as the program's.
    dir = dir.substr(0, dir.rfind('/'));
    setenv("WORKLOG_PROGRAM_DIR", dir.c_str(), 1);
    bool loadedDuringHelp = false;
    fake.on_外部接口_帮助 = [&](suite::Handle, const std::string&) {
        // RTLD_NOLOAD loads nothing and yields a handle only if the library is already in the
        // process, so the probe cannot cause what it checks. A handle that was obtained adds a
        // reference, which dlclose gives back.
        void* again =
            dlopen((dir + "/" + suite::libraryFileName(suite::Library::help)).c_str(), RTLD_NOW | RTLD_NOLOAD);
        loadedDuringHelp = again != nullptr;
        if (again)
            dlclose(again);
    };
    worklog::ToolbarCommand(w().view, "帮助");
    // The environment belongs to the whole process, so the setting would otherwise reach later
    // tests.
    unsetenv("WORKLOG_PROGRAM_DIR");
    EXPECT_EQ(fake.callsOf("外部接口_帮助").at(0).joined(), "外部接口_帮助(7|005)");
    EXPECT_TRUE(loadedDuringHelp);
    worklog::ToolbarCommand(w().view, "关于");
    // The second argument is the window's caption, set at the start of this test.
    EXPECT_EQ(fake.callsOf("外部接口_关于").at(0).joined(), "外部接口_关于(7|办公系统 - 工作日志|2.0.00.06.1229)");
    // The body of the print button, and a caption no button has, do nothing.
    fake.clear();
    EXPECT_EQ(worklog::ToolbarCommand(w().view, "打印"), worklog::CommandOutcome::Done);
    EXPECT_EQ(worklog::ToolbarCommand(w().view, "其他"), worklog::CommandOutcome::Done);
    // Done alone would not show that nothing happened, so the recorded calls are checked as well.
    EXPECT_TRUE(callsWithoutTrace().empty());
    EXPECT_EQ(worklog::ToolbarCommand(w().view, "退出"), worklog::CommandOutcome::CloseWindow);

    // The exit button closes the window past a raised close guard.
    session::RaiseCloseGuard(session::state(), w().handle());
    w().工具条.click(window::WorkLogWindow::Exit);
    EXPECT_TRUE(w().isClosed());
}

// Fuzzy search makes one condition for each word, three for it's, a\b and 50%_x, unless quotes
// keep the text as one phrase; the inner quotes of the second case are part of what is typed.
// Quotes and backslashes are doubled, and % and _ get a "!" in front, so 50%_x becomes 50!%!_x. An
// exact search needs no "!", as it compares with "=". Every statement is bound to the publisher.
TEST_F(CommandsTest, SearchStatementsReachTheLogListByteForByte) {
    grantAll();
    struct Case {
        const char* typed;
        bool fuzzy;
        const char* statement;
    } cases[] = {
        {"", true, "select * from `rz` where `发布者`='E001'"},
        {R"("it's a\b 50%_x")", true,
         R"(select * from `rz` where `日志标题` like '%%it''s a\\b 50!%!_x%%' escape '!' and `发布者`='E001')"},
        {R"(it's a\b 50%_x)", true,
         R"(select * from `rz` where `日志标题` like '%%it''s%%' escape '!' and `日志标题` like '%%a\\b%%' escape '!' and `日志标题` like '%%50!%!_x%%' escape '!' and `发布者`='E001')"},
        {R"(it's a\b 50%_x)", false, R"(select * from `rz` where `日志标题`='it''s a\\b 50%_x' and `发布者`='E001')"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        fake.clear();
        w().编辑框_查找.type(c.typed);
        w().选择框_模糊.setChecked(c.fuzzy);
        w().编辑框_查找.pressReturn(); // Enter in the search box runs the search
        const auto refreshes = fake.callsOf("外部接口_刷新超表");
        ASSERT_FALSE(refreshes.empty());
        EXPECT_EQ(refreshes.back().joined(),
                  "外部接口_刷新超表(7|" + h(w().超级列表框_日志) + "|L1|" + c.statement + "|1|1|E001)");
        EXPECT_EQ(session::state().searchSql, c.statement);
        // The escaping of a typed text reports as the shared routine it is.
        size_t escapes = 0;
        for (const auto& r : fake.callsOf("外部接口_错误报告"))
            escapes += r.joined() == "外部接口_错误报告(001_zq_公共接口_2001_003|zq_公共接口|2.0.00.06.1127)";
        // Two reports for each text that is not empty, whether it becomes one condition or three.
        // An empty text is not escaped at all.
        EXPECT_EQ(escapes, std::string(c.typed).empty() ? 0u : 2u);
    }
}

TEST_F(CommandsTest, DepartmentViewSearchesThePersonChosenAndStopsWithoutAName) {
    grantAll();
    w().组合框_类别.select(2);
    // The id 12 is what both lookups below search by.
    pick(w().超级列表框1, 12);
    std::string name = "李四";
    // Answers the employee number with E002 and the other column with whatever name holds at that
    // moment; it is captured by reference, so emptying it later changes the answer.
    fake.on_外部接口_单项查询 = [&](suite::Handle, const std::string&, const std::string& column) {
        return column == "员工编号" ? std::string("E002") : name;
    };
    w().超级按钮_查找.click();
    const auto lookups = fake.callsOf("外部接口_单项查询");
    ASSERT_EQ(lookups.size(), 2u);
    EXPECT_EQ(lookups[0].joined(),
              "外部接口_单项查询(7|select `员工编号`from personnel_file where `id`='12'|员工编号)");
    EXPECT_EQ(lookups[1].joined(), "外部接口_单项查询(7|select `姓名`from personnel_file where `id`='12'|姓名)");
    // The statement uses the number found, not the name. Nothing was typed, so there is no
    // condition on the title.
    EXPECT_EQ(session::state().searchSql, "select * from `rz` where `发布者`='E002'");

    // Cleared first, so that the empty text expected below proves that the stopped search stored
    // no statement.
    session::state().searchSql.clear();
    name = "";
    fake.clear();
    w().超级按钮_查找.click();
    EXPECT_EQ(fake.callsOf("外部接口_信息框").at(0).joined(), "外部接口_信息框(7|001_005_00026|)");
    EXPECT_EQ(session::state().searchSql, "");
    for (const auto& r : fake.callsOf("外部接口_刷新超表"))
        EXPECT_NE(r.args[1], h(w().超级列表框_日志)) << "the log list stays as it was";

    // With nobody chosen the search covers the user's own logs.
    w().超级列表框1.clearRows();
    // The name is still empty here, yet the search runs: without a chosen person there is no name
    // to require.
    w().超级按钮_查找.click();
    EXPECT_EQ(session::state().searchSql, "select * from `rz` where `发布者`='E001'");
}

TEST_F(CommandsTest, FilterMenuOpensOverItsButtonAndACancelledFilterStillTakesTheNewDefault) {
    grantAll();
    w().组合框_筛选.resetContent();
    w().组合框_筛选.addString("日志筛选");
    w().组合框_筛选.addString("评论筛选");
    w().超级按钮_筛选.click();
    const ui::Rect menu = w().组合框_筛选.rect();
    // The button's position is relative to its group box, so the box's own offset is added to
    // place the menu.
    EXPECT_EQ(menu.left, w().分组框1.rect().left + w().超级按钮_筛选.rect().left);
    EXPECT_EQ(menu.top, w().分组框1.rect().top + 16);
    EXPECT_EQ(menu.width, 82);

    fake.clear();
    // An empty answer from the filter means that the user cancelled it.
    fake.on_外部接口_筛选 = [](auto&&...) { return std::string(); };
    fake.on_外部接口_取默认方案编号 = [](auto&&...) { return std::string("L9"); };
    w().组合框_筛选.choose(0);
    EXPECT_EQ(fake.callsOf("外部接口_筛选").at(0).joined(),
              "外部接口_筛选(7|005_001|E001|select * from rz where `发布者`='E001')");
    // The default scheme is asked for and kept even after the cancel, but the list is not
    // refreshed.
    EXPECT_EQ(session::state().logScheme, "L9");
    EXPECT_TRUE(fake.callsOf("外部接口_刷新超表").empty());

    // A scheme chosen: the log view shown again from page 1 in it.
    fake.on_外部接口_筛选 = [](auto&&...) { return std::string("L2"); };
    w().组合框_筛选.choose(0);
    const auto refreshes = fake.callsOf("外部接口_刷新超表");
    ASSERT_FALSE(refreshes.empty());
    // The chosen L2 is used although the default is still answered as L9. No refresh had been
    // recorded before this choice, so the ones seen here belong to it.
    EXPECT_EQ(refreshes.back().args[2], "L2");
    EXPECT_EQ(refreshes.back().args[5], "1");
}

} // namespace
