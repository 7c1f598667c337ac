// Two hosts at once: two processes, each with its own connection, work on
// the same log, and every one of their writes counts exactly once.
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <functional>

#include "session/module_state.h"
#include "standin/suite/standin_suite.h"
#include "support/fake_suite.h"
#include "support/module_fixture.h"
#include "support/test_db.h"
#include "ui/controls.h"
#include "ui/services.h"
#include "window/window_events.h"
#include "window/work_log_window.h"
#include "worklog/browsing.h"
#include "worklog/commands.h"

namespace {

using testing_support::FakeSuite;
using testing_support::TestDatabase;

class TwoHostsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(db.ok()) << db.error();
        ASSERT_TRUE(db.exec("insert into standin_scheme (scheme_no, scheme_group, name, is_default) values "
                            "('L1','005_001','日志',1), ('C1','005_002','评论',1);"
                            "insert into rz (id, 日志编号, 日志标题, 日志内容, 发布者, 发布时间, 点击次数, 评论次数) "
                            "values (1,'rz_1','周报','<p>x</p>','E001','2026-01-05 09:30:00',7,2)"))
            << db.error();
        module.answerFrom(standin);
        module.useRunner(runner);
        auto& st = session::state();
        st.employeeNo = "E001";
        st.categoryItem = "rz.E001";
        st.logScheme = "L1";
        st.commentScheme = "C1";
    }

    // Runs each work in a process of its own, all at once, each on a
    // connection opened in the child; returns the messages each showed
    // other than those in `fine` (100 when a child could not start).
    std::vector<int> inHosts(const std::vector<std::function<void()>>& works,
                             const std::vector<std::string>& fine = {}) {
        std::vector<pid_t> children;
        for (const auto& work : works) {
            pid_t child = fork();
            if (child == 0) {
                const intptr_t mine = db.connectAgain();
                if (!mine)
                    _exit(100);
                session::state().mysqlHandle = mine;
                fake.calls.clear();
                work();
                int unexpected = 0;
                for (const auto& c : fake.callsOf("外部接口_信息框"))
                    if (std::find(fine.begin(), fine.end(), c.args[1]) == fine.end())
                        ++unexpected;
                // A failed expectation in a child counts too: the parent sees only the status.
                if (::testing::Test::HasFailure())
                    unexpected += 50;
                _exit(std::min(unexpected, 99));
            }
            children.push_back(child);
        }
        std::vector<int> shown;
        for (pid_t child : children) {
            int status = 0;
            if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status))
                shown.push_back(100);
            else
                shown.push_back(WEXITSTATUS(status));
        }
        return shown;
    }
    void inTwoHosts(const std::function<void()>& work, const std::vector<std::string>& fine = {}) {
        EXPECT_EQ(inHosts({work, work}, fine), (std::vector<int>{0, 0})) << "failure messages shown in a host";
    }
    // A window listing the log, its row chosen; every question answered yes.
    window::WorkLogWindow& windowOnTheLog() {
        auto& st = session::state();
        st.mysqlHandle = db.handle();
        module.grantEveryRightAndAnswerYes();
        window::WorkLogWindow& w = module.makeWindow();
        st.logPager->query(db.handle(), "L1", "select * from rz", 1, "E001");
        w.超级列表框_日志.setSelection({0}, 0);
        return w;
    }
    void comment(window::WorkLogWindow& w) {
        runner.scripts.push_back([](ui::Window& form) {
            form.findChild<ui::EditBox>("编辑框_标题")->type("同时评论");
            form.findChild<ui::Button>("按钮_确定")->click();
        });
        worklog::ToolbarCommand(w.view, "发布评论");
    }
    // `why`: what the commenter's last message says besides its text, when given.
    void deleteWhileCommenting(bool whileNumbering, const std::vector<std::string>& commenterSays,
                               const std::string& why = {});
    std::string orphans() {
        return db.scalar("select count(*) from re_rz c left join rz r on r.`日志编号`=c.`日志编号` where r.id is null");
    }

    TestDatabase db;
    standin::StandinSuite standin;
    ui::ScriptedRunner runner;
    testing_support::ModuleFixture module;
    FakeSuite& fake = module.fake;
};

TEST_F(TwoHostsTest, AThousandOpensInEachCountTwoThousandClicks) {
    window::WorkLogWindow w(session::state());
    window::createPagers(w);
    w.超级列表框_日志.addRow({"周报"}, 1);
    w.超级列表框_日志.setSelected(0, true);

    inTwoHosts([&] {
        for (int i = 0; i < 1000; ++i)
            worklog::ShowSelectedLog(w.view);
    });
    EXPECT_EQ(db.scalar("select `点击次数` from rz where id=1"), "2007");
}

TEST_F(TwoHostsTest, ThreeHundredCommentsFromEachCountSixHundred) {
    window::WorkLogWindow& w = windowOnTheLog();
    inTwoHosts(
        [&] {
            for (int i = 0; i < 300; ++i)
                comment(w);
        },
        {"001_005_00019"});
    EXPECT_EQ(db.scalar("select `评论次数` from rz where id=1"), "602");
    EXPECT_EQ(db.scalar("select count(*) from re_rz where `日志编号`='rz_1'"), "600");
    EXPECT_EQ(db.scalar("select count(distinct `评论编号`) from re_rz"), "600");
}

// One host deletes the log while the other posts a comment on it, at the
// moment given: whichever goes first, no comment is left without its log,
// and the one that loses says so.
void TwoHostsTest::deleteWhileCommenting(bool whileNumbering, const std::vector<std::string>& commenterSays,
                                         const std::string& why) {
    window::WorkLogWindow& w = windowOnTheLog();
    int toDeleter[2], toCommenter[2];
    ASSERT_EQ(pipe(toDeleter), 0);
    ASSERT_EQ(pipe(toCommenter), 0);
    auto waitFor = [](int fd, int ms) {
        pollfd p{fd, POLLIN, 0};
        char c;
        return poll(&p, 1, ms) == 1 && read(fd, &c, 1) == 1;
    };
    // The other host deletes now; while this one holds the log it has to wait.
    auto letTheOtherDelete = [&] {
        EXPECT_EQ(write(toDeleter[1], "x", 1), 1);
        waitFor(toCommenter[0], 1500);
    };
    auto commenter = [&] {
        if (whileNumbering) {
            fake.on_外部接口_执行语句 = [&, signalled = false](suite::Handle mysql, const std::string& sql) mutable {
                if (!signalled && sql.starts_with("update re_rz")) {
                    signalled = true;
                    letTheOtherDelete();
                }
                return standin.外部接口_执行语句(mysql, sql);
            };
        } else {
            // Before the comment's log is read.
            fake.on_外部接口_取服务器时间 = [&](suite::Handle mysql) {
                letTheOtherDelete();
                return standin.外部接口_取服务器时间(mysql);
            };
        }
        comment(w);
        std::vector<std::string> said;
        for (const auto& c : fake.callsOf("外部接口_信息框"))
            said.push_back(c.args[1]);
        if (said != commenterSays)
            ADD_FAILURE() << "the commenter said " << testing::PrintToString(said);
        if (!why.empty() &&
            (fake.callsOf("外部接口_信息框").empty() || fake.callsOf("外部接口_信息框").back().args[2] != why))
            ADD_FAILURE() << "the commenter was not told why: " << why;
        fake.calls.clear();
    };
    auto deleter = [&] {
        if (!waitFor(toDeleter[0], 10000))
            return;
        worklog::ToolbarCommand(w.view, "删除日志");
        EXPECT_EQ(write(toCommenter[1], "x", 1), 1);
    };
    const std::vector<int> shown = inHosts({commenter, deleter}, {"001_005_00013", "001_005_00015"});
    EXPECT_EQ(shown, (std::vector<int>{0, 0})) << "a failure in either host, or the commenter's messages";
    EXPECT_EQ(db.scalar("select count(*) from rz"), "0") << "the log was deleted";
    EXPECT_EQ(orphans(), "0") << db.rows("select * from re_rz").size() << " comments left";
}

TEST_F(TwoHostsTest, DeletingTheLogWhileTheOtherNumbersItsCommentTakesTheComment) {
    deleteWhileCommenting(true, {"001_005_00019"});
}

TEST_F(TwoHostsTest, DeletingTheLogBeforeTheOtherReadsItFailsThePost) {
    deleteWhileCommenting(false, {"001_005_00018"},
                          "这篇日志已被删除（可能是其他人删除的），评论没有保存。日志列表已刷新。");
}

} // namespace
