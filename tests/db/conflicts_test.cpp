// Commits that fail and writes that meet a conflict, on one server: the
// conflict is a real error 1213 on the connection (signalled where a
// cluster's certification would have raised it), the rest is the stand-in.
#include <gtest/gtest.h>

#include "db/connection.h"
#include "session/module_state.h"
#include "standin/suite/standin_suite.h"
#include "suite/commit_check.h"
#include "support/fake_suite.h"
#include "support/module_fixture.h"
#include "support/test_db.h"
#include "ui/controls.h"
#include "ui/services.h"
#include "window/work_log_window.h"
#include "worklog/browsing.h"
#include "worklog/categories.h"
#include "worklog/commands.h"

namespace {

using testing_support::FakeSuite;
using testing_support::TestDatabase;

// Drives the work-log commands against a real database while chosen commits or statements are made
// to fail with error 1213, then checks what is retried, what is given up and what the user is
// told. Hooks on the fake suite inject the failure and pass other calls on to the `standin` suite,
// so surviving writes reach the tables. Each test sets its hook, and a form script if a form will
// open, before it runs the command. It then compares messages, transaction starts and row contents
// with the rows seeded in SetUp.
constexpr const char* kDeadlock = "SIGNAL SQLSTATE '40001' SET MYSQL_ERRNO = 1213, MESSAGE_TEXT = "
                                  "'Deadlock found when trying to get lock; try restarting transaction'";

class ConflictsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(db.ok()) << db.error();
        // Later expectations count from these rows: log 1 starts with 5 readings and 2 comments,
        // and the two re_rz rows agree with that 2. E001 already has a category, while E009 has
        // none.
        ASSERT_TRUE(db.exec(R"(
insert into standin_scheme (scheme_no, scheme_group, name, is_default, page_size) values
 ('L1','005_001','日志',1,20), ('C1','005_002','评论',1,20);
insert into personmanage_sort (类别编号, 类别名称, 上级编号, 分类项) values ('rzlb-E001_1','工作日志','0','rz.E001');
insert into rz (id, 日志编号, 日志标题, 日志类型, 发布者, 发布时间, 点击次数, 评论次数) values
 (1,'rz_1','周一','rzlb-E001_1','E001','2026-01-05 09:30:00',5,2);
insert into re_rz (id, 评论编号, 日志编号, 评论者, 评论时间, 评论标题) values
 (1,'rerz_1','rz_1','E002','2026-01-05 10:00:00','一'), (2,'rerz_2','rz_1','E003','2026-01-05 11:00:00','二'))"))
            << db.error();
        module.answerFrom(standin);
        module.useRunner(runner);
        module.openedAsE001(db.handle());
        module.grantEveryRightAndAnswerYes();
        module.makeWindow();
        // Fills the log list so that row 0, the one log, can be selected; the commands under test
        // act on that selection.
        session::state().logPager->query(db.handle(), "L1", "select * from rz order by `id`", 1, "E001");
        w().超级列表框_日志.setSelection({0}, 0);
        // Counters and recorded calls are reset last, so that the opening and the list query above
        // do not count in a test's totals.
        suite::resetWriteCounts();
        fake.clear();
    }
    window::WorkLogWindow& w() { return *module.window; }

    // The first `times` commits over `tables` fail as a cluster's conflicting
    // commit does: the transaction is gone and the connection says 1213.
    void commitsConflict(const std::string& tables, int times) {
        // The lambda is mutable because it carries its own countdown. `tables` must equal the
        // suite's text exactly, order included, and a commit over other tables does not use up a
        // failure. Calling the helper again replaces the hook and its remaining count.
        fake.on_外部接口_保存事务 = [this, tables, times](suite::Handle h, const std::string& t) mutable {
            if (t == tables && times-- > 0) {
                // The rollback comes first so that the signalled 1213 is the last result on the
                // connection, where the writing code looks for it.
                standin.外部接口_回滚事务(h, t);
                db::execute(h, kDeadlock);
                return;
            }
            standin.外部接口_保存事务(h, t);
        };
    }
    // The first `times` statements starting with `head` fail with 1213.
    void statementsConflict(const std::string& head, int times) {
        fake.on_外部接口_执行语句 = [this, head, times](suite::Handle h, const std::string& sql) mutable {
            // The failing statement is replaced, not run, so it changes nothing. The match is on
            // the raw SQL prefix, blanks included: "update  rz" has two.
            if (sql.starts_with(head) && times-- > 0)
                return standin.外部接口_执行语句(h, kDeadlock);
            return standin.外部接口_执行语句(h, sql);
        };
    }
    // One entry per message box, in the order shown: the message number, followed by ": " and the
    // extra text if there is any.
    std::vector<std::string> said() const {
        std::vector<std::string> out;
        for (const auto& c : fake.callsOf("外部接口_信息框"))
            out.push_back(c.args[1] + (c.args[2].empty() ? "" : ": " + c.args[2]));
        return out;
    }
    // Each attempt at a write opens its own transaction, so this counts attempts: two conflicts
    // and a success give 3.
    size_t begins() const { return fake.callsOf("外部接口_开始事务").size(); }
    void fillForm(const std::string& title) {
        // The script is queued and runs when the command opens its form, after this function has
        // returned, hence the title captured by value.
        runner.scripts.push_back([title](ui::Window& form) {
            form.findChild<ui::EditBox>("编辑框_标题")->type(title);
            form.findChild<ui::Button>("按钮_确定")->click();
        });
    }

    TestDatabase db;
    standin::StandinSuite standin;
    ui::ScriptedRunner runner;
    testing_support::ModuleFixture module;
    // Bound to a member of `module`, so it must stay declared after it. The hooks use `standin`,
    // which is declared before `module` and therefore outlives it.
    FakeSuite& fake = module.fake;
};

// Must stay the same as the MESSAGE_TEXT in kDeadlock, since the tests compare whole messages.
const std::string kDeadlockText = "Deadlock found when trying to get lock; try restarting transaction";

TEST_F(ConflictsTest, AClickWhoseCommitConflictsRunsAgainFromItsOwnBeginAndCountsOnce) {
    commitsConflict("rz", 2);
    worklog::ShowSelectedLog(w().view);
    EXPECT_TRUE(said().empty()) << testing::PrintToString(said());
    EXPECT_EQ(begins(), 3u);
    // 5 becomes 6, not 8: the two lost attempts were rolled back with their increments.
    EXPECT_EQ(db.scalar("select `点击次数` from rz where id=1"), "6");
    EXPECT_EQ(suite::writeCounts().conflicts, 2u);
    EXPECT_EQ(suite::writeCounts().failed, 0u);
}

TEST_F(ConflictsTest, AClickThatKeepsConflictingIsReportedWithTheDatabasesText) {
    // 100 is meant to exceed kWriteAttempts, so that the retry limit ends the loop and not a
    // commit that succeeds.
    commitsConflict("rz", 100);
    worklog::ShowSelectedLog(w().view);
    EXPECT_EQ(said(), std::vector<std::string>{"001_005_00006: " + kDeadlockText});
    EXPECT_EQ(begins(), static_cast<size_t>(suite::kWriteAttempts));
    EXPECT_EQ(db.scalar("select `点击次数` from rz where id=1"), "5");
    EXPECT_TRUE(w().requestClose()) << "no close guard is left raised";
}

TEST_F(ConflictsTest, AClickConflictAtItsStatementIsRetriedToo) {
    statementsConflict("update  rz", 1);
    worklog::ShowSelectedLog(w().view);
    EXPECT_TRUE(said().empty()) << testing::PrintToString(said());
    EXPECT_EQ(db.scalar("select `点击次数` from rz where id=1"), "6");
}

TEST_F(ConflictsTest, AnErrorThatIsNoConflictIsNotRetried) {
    fake.on_外部接口_执行语句 = [this](suite::Handle h, const std::string& sql) {
        // An unknown column is a lasting error that a new attempt would meet again, so one begin
        // and one message are expected.
        return standin.外部接口_执行语句(h, sql.starts_with("update") ? "update rz set `没有的列`=1" : sql);
    };
    worklog::ShowSelectedLog(w().view);
    // ASSERT, because the next line indexes the first message.
    ASSERT_EQ(said().size(), 1u);
    EXPECT_TRUE(said()[0].starts_with("001_005_00006: Unknown column")) << said()[0];
    EXPECT_EQ(begins(), 1u);
}

// What the user typed is not replayed: a post whose commit conflicts is
// rolled back whole and he is told it was not saved.
TEST_F(ConflictsTest, APostWhoseCommitConflictsIsNotSavedAndSaysSo) {
    commitsConflict("re_rz", 1);
    fillForm("冲突的评论");
    worklog::ToolbarCommand(w().view, "发布评论");
    EXPECT_EQ(said(), std::vector<std::string>{"001_005_00018: 其他人对这篇日志的修改先保存了，您的评论没有保存，"
                                               "请再发表一次。（" +
                                               kDeadlockText + "）"})
        << "why, in words, once";
    EXPECT_EQ(fake.callsOf("外部接口_数据库操作").size(), 1u) << "the form is not opened again";
    EXPECT_EQ(db.scalar("select count(*) from re_rz"), "2");
    EXPECT_EQ(db.scalar("select concat(`评论次数`,'/',`点击次数`) from rz where id=1"), "2/5") << "nor its click";
    EXPECT_EQ(w().超级列表框_评论.rowCount(), 2) << "the list does not show the lost comment";
    EXPECT_TRUE(w().requestClose());
}

// The log is shown again, and its reading counted, once the post is saved:
// a conflict at the click is the click's own, which runs again.
TEST_F(ConflictsTest, AConflictAtTheClickAfterAPostIsRetriedAndThePostStands) {
    statementsConflict("update  rz", 1);
    fillForm("点击时冲突");
    worklog::ToolbarCommand(w().view, "发布评论");
    EXPECT_EQ(said(), std::vector<std::string>{"001_005_00019"});
    EXPECT_EQ(db.scalar("select count(*) from re_rz"), "3");
    // From 2/5 to 3/6: the post adds one comment, and the repeated click adds a single reading.
    EXPECT_EQ(db.scalar("select concat(`评论次数`,'/',`点击次数`) from rz where id=1"), "3/6");
}

TEST_F(ConflictsTest, ANewLogWhoseCommitConflictsIsNotSavedAndSaysSo) {
    commitsConflict("rz", 1);
    fillForm("冲突的日志");
    worklog::ToolbarCommand(w().view, "新建日志");
    EXPECT_EQ(said(), std::vector<std::string>{"001_005_00027: " + kDeadlockText});
    EXPECT_EQ(db.scalar("select count(*) from rz"), "1");
}

// A suite whose commit runs elsewhere leaves no error on the connection: the
// write's own check finds its rows missing.
TEST_F(ConflictsTest, ACommitLostElsewhereIsFoundByTheRowsItShouldHaveWritten) {
    fake.on_外部接口_保存事务 = [this](suite::Handle h, const std::string& t) {
        standin.外部接口_回滚事务(h, t);
        // A statement that succeeds clears the error state, so the connection reports nothing
        // wrong after the lost commit. The message expected below therefore has no database text
        // after its number.
        db::execute(h, "do 0");
    };
    fillForm("不见了");
    worklog::ToolbarCommand(w().view, "新建日志");
    EXPECT_EQ(said(), std::vector<std::string>{"001_005_00027"});
    EXPECT_EQ(db.scalar("select count(*) from rz"), "1");
}

TEST_F(ConflictsTest, ConfirmedDeletionsRunAgainAfterAConflict) {
    w().超级列表框_评论.setSelection({}, -1);
    worklog::firstCommentPage(w().view);
    w().超级列表框_评论.setSelection({0, 1}, 0);
    // Two failures in a row at different points: the first attempt stops at its delete, the second
    // at its commit, and the third goes through. The question is still asked once.
    statementsConflict("delete from re_rz", 1);
    commitsConflict("re_rz,rz", 1);
    // Drops the recorded calls but keeps the hooks; the 3 begins expected at the end rely on both.
    fake.clear();
    worklog::ToolbarCommand(w().view, "删除评论");
    EXPECT_EQ(said(), (std::vector<std::string>{"001_005_00023", "001_005_00025"}));
    EXPECT_EQ(db.scalar("select count(*) from re_rz"), "0");

    // Deleting a log commits over the same two tables named in the other order, so this hook needs
    // its own text.
    commitsConflict("rz,re_rz", 2);
    fake.clear();
    worklog::ToolbarCommand(w().view, "删除日志");
    EXPECT_EQ(said(), (std::vector<std::string>{"001_005_00013: 日志：《周一》", "001_005_00015"}))
        << "the confirmation names the log";
    EXPECT_EQ(db.scalar("select count(*) from rz"), "0");
    EXPECT_EQ(begins(), 3u);
}

TEST_F(ConflictsTest, TheDefaultCategoryRunsAgainAfterAConflict) {
    // The seed holds no category for E009, so the call has to write one. Exactly one row
    // afterwards shows that the repeated attempt left no duplicate.
    session::state().employeeNo = "E009";
    commitsConflict("personmanage_sort", 1);
    EXPECT_TRUE(worklog::EnsureDefaultCategory(session::state()));
    EXPECT_TRUE(said().empty()) << testing::PrintToString(said());
    EXPECT_EQ(db.scalar("select count(*) from personmanage_sort where `分类项`='rz.E009'"), "1");
}

} // namespace
