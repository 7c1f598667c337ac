// The module on a Galera cluster of three nodes (tools/db cluster; tools/check
// starts it and names it in WORKLOG_CLUSTER_DIR): hosts on different nodes
// write at once, commits fail at COMMIT when another node's conflicting one
// came first, and every count stays exact and every message true.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>

#include "session/module_state.h"
#include "standin/suite/standin_suite.h"
#include "suite/commit_check.h"
#include "support/fake_suite.h"
#include "support/module_fixture.h"
#include "support/test_db.h"
#include "ui/controls.h"
#include "ui/services.h"
#include "window/window_events.h"
#include "window/work_log_window.h"
#include "worklog/browsing.h"
#include "worklog/commands.h"
#include "worklog/readings.h"

namespace {

using testing_support::FakeSuite;
using testing_support::TestDatabase;

// The parent process seeds the database and judges it afterwards, while onNodes runs the work in
// forked children. A child has its own copy of the fixture, so a changed session, window or list
// of recorded calls stays with it; what comes back is the rows in the database, the report text
// and the exit status. Expectations about totals therefore belong in the parent, after onNodes has
// returned.
class ClusterTest : public ::testing::Test {
protected:
    // Without three nodes the test is skipped before anything else is set up. The numbers seeded
    // below carry into the tests: log 1 belongs to E001 and starts with 7 clicks and 0 comments,
    // so every expected click count is 7 plus what the test adds.
    void SetUp() override {
        if (TestDatabase::clusterNodes() < 3)
            GTEST_SKIP() << "no cluster of three nodes (tools/db cluster DIR 3; WORKLOG_CLUSTER_DIR=DIR)";
        ASSERT_TRUE(db.ok()) << db.error();
        ASSERT_TRUE(db.exec("insert into standin_scheme (scheme_no, scheme_group, name, is_default) values "
                            "('L1','005_001','日志',1), ('C1','005_002','评论',1);"
                            "insert into personmanage_sort (类别编号, 类别名称, 上级编号, 分类项) values "
                            "('rzlb-E001_1','工作日志','0','rz.E001');"
                            "insert into rz (id, 日志编号, 日志标题, 日志内容, 发布者, 发布时间, 点击次数, 评论次数) "
                            "values (1,'rz_1','周报','<p>x</p>','E001','2026-01-05 09:30:00',7,0)"))
            << db.error();
        module.answerFrom(standin);
        module.useRunner(runner);
        auto& st = session::state();
        st.employeeNo = "E001";
        st.categoryItem = "rz.E001";
        st.logScheme = "L1";
        st.commentScheme = "C1";
        st.permissions = "all";
        // Permission questions and message boxes get fixed answers, so that no command waits for a
        // person. The message boxes are still recorded as calls, which messages() reads.
        fake.on_外部接口_是否有某权限 = [](auto&&...) { return 1; };
        fake.on_外部接口_信息框 = [](suite::Handle, const std::string&, const std::string&) { return 5; };
    }

    // Runs each work in a process of its own, all at once, the i-th on a
    // connection to node nodes[i]; each returns its report, a text (a child
    // that fails an expectation or cannot start reports "failed").
    std::vector<std::string> onNodes(const std::vector<int>& nodes,
                                     const std::vector<std::function<std::string()>>& works) {
        std::vector<std::pair<pid_t, std::string>> children;
        for (size_t i = 0; i < works.size(); ++i) {
            // mkstemp writes the chosen name over the X's in place, so the template has to be a
            // fresh array in each round. The child inherits the filled-in name through the fork.
            char path[] = "/tmp/worklog-cluster-report.XXXXXX";
            const int fd = mkstemp(path);
            // Just the name is needed from here on: the child opens the file again to write and
            // the parent to read.
            close(fd);
            // All children are started before the first is waited for; waiting inside this loop
            // would run the works one after another, and no commits would meet.
            pid_t child = fork();
            if (child == 0) {
                // A connection opened before the fork would be one socket shared by several
                // processes, with their protocol traffic mixed, so the child opens its own, after
                // the fork, and puts it in its session.
                const intptr_t mine = db.connectToNode(nodes[i]);
                if (!mine)
                    _exit(100);
                session::state().mysqlHandle = mine;
                // Calls and write counts made before the fork came along with the copied memory;
                // cleared, they leave the report and the printed line to this child's work alone.
                fake.calls.clear();
                suite::resetWriteCounts();
                std::string report = works[i]();
                const suite::WriteCounts& n = suite::writeCounts();
                std::printf("node %d: %llu retried writes, %llu attempts, %llu lost to conflicts, %llu failed\n",
                            nodes[i], static_cast<unsigned long long>(n.writes),
                            static_cast<unsigned long long>(n.attempts), static_cast<unsigned long long>(n.conflicts),
                            static_cast<unsigned long long>(n.failed));
                // _exit does not flush stdio buffers, so the line above could be lost without
                // this.
                std::fflush(stdout);
                // The temporary stream is destroyed at the end of this statement, which writes and
                // closes the file before _exit.
                std::ofstream(path) << report;
                // A failed expectation is recorded in the child's memory, where the parent cannot
                // see it, so it travels as the exit code. _exit also skips the destructors: the
                // copied fixture must not tear down what the parent and the other children still
                // use.
                _exit(::testing::Test::HasFailure() ? 50 : 0);
            }
            // Reached by the parent alone. The order of the works is kept, so reports[i] belongs
            // to works[i].
            children.emplace_back(child, path);
        }
        std::vector<std::string> reports;
        for (auto& [child, path] : children) {
            int status = 0;
            // The test for child > 0 comes first because a failed fork gives -1, and waitpid(-1)
            // would collect some other child. A child ended by a signal fails WIFEXITED and counts
            // as failed too.
            const bool fine =
                child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
            std::ifstream in(path);
            std::stringstream text;
            text << in.rdbuf();
            reports.push_back(fine ? text.str() : "failed");
            std::remove(path.c_str());
        }
        return reports;
    }
    // The message numbers shown since fake.calls was last cleared, in the order they were shown.
    std::vector<std::string> messages() const {
        std::vector<std::string> out;
        for (const auto& c : fake.callsOf("外部接口_信息框"))
            out.push_back(c.args[1]);
        return out;
    }
    // The same with the database's texts, for a failure's explanation.
    std::string messagesWithTexts() const {
        // Stays empty when nothing was shown, which is why the tests on clicks expect "" from a
        // host where all went well.
        std::string out;
        for (const auto& c : fake.callsOf("外部接口_信息框"))
            out += c.args[1] + " " + c.args[2] + "; ";
        return out;
    }
    // A window whose log list shows the logs of `statement`, its first row chosen.
    window::WorkLogWindow& windowListing(const std::string& statement) {
        // The window is made once in a process and listed anew on later calls, so a reference
        // returned earlier shows the latest listing.
        if (!module.window)
            module.makeWindow();
        window::WorkLogWindow& w = *module.window;
        session::state().logPager->query(session::state().mysqlHandle, "L1", statement, 1, "E001");
        // The list can be empty when another node has already deleted the log; then nothing is
        // chosen, and the caller's command has to cope with that.
        if (w.超级列表框_日志.rowCount() > 0)
            w.超级列表框_日志.setSelection({0}, 0);
        return w;
    }
    // Posts a comment titled `title`; what the user was told: "posted",
    // "failed" or the messages themselves.
    std::string comment(window::WorkLogWindow& w, const std::string& title) {
        // Earlier messages would otherwise be taken for the answer to this comment.
        fake.calls.clear();
        // Queued before the command, because the command does not return until the form it opens
        // has been dealt with. The title is captured by value, as the script runs later from
        // inside the runner.
        runner.scripts.push_back([title](ui::Window& form) {
            form.findChild<ui::EditBox>("编辑框_标题")->type(title);
            form.findChild<ui::Button>("按钮_确定")->click();
        });
        worklog::ToolbarCommand(w.view, "发布评论");
        // The whole list is compared, so a second message beside the expected one is not taken for
        // "posted" or "failed" but returned in printed form, such as { "001_005_00016" }.
        const std::vector<std::string> said = messages();
        if (said == std::vector<std::string>{"001_005_00019"})
            return "posted";
        if (said == std::vector<std::string>{"001_005_00018"})
            return "failed";
        return testing::PrintToString(said);
    }

    TestDatabase db;
    standin::StandinSuite standin;
    ui::ScriptedRunner runner;
    testing_support::ModuleFixture module;
    FakeSuite& fake = module.fake;
};

TEST_F(ClusterTest, AThousandOpensOnEachOfTwoNodesCountTwoThousandClicks) {
    auto opens = [&] {
        // Built inside the child, after its connection is in the session. The row is put in by
        // hand with the value 1, the id of the seeded log, instead of being read by a query.
        window::WorkLogWindow w(session::state());
        window::createPagers(w);
        w.超级列表框_日志.addRow({"周报"}, 1);
        w.超级列表框_日志.setSelected(0, true);
        for (int i = 0; i < 1000; ++i)
            worklog::ShowSelectedLog(w.view);
        return messagesWithTexts();
    };
    const auto reports = onNodes({1, 2}, {opens, opens});
    EXPECT_EQ(reports, (std::vector<std::string>{"", ""})) << "messages shown in a host";
    // 7 seeded clicks and 2 × 1000 opens make 2007. An update lost to a conflict and not repeated
    // would leave less, one applied twice more.
    EXPECT_EQ(db.scalar("select `点击次数` from rz where id=1"), "2007");
}

// Readings in the click's own transaction on two nodes at once, and the
// author's views on a third: one row a reader, each reading counted, none
// for the author; the clicks exact beside them.
TEST_F(ClusterTest, ReadingsFromTwoNodesAreOneRowAReaderWithEveryReadingAndNoneForTheAuthor) {
    // Both tables exist before the fork, so the children find them when they open the store and do
    // not create them against each other.
    ASSERT_TRUE(db.exec(worklog::readings::statements::createReadings() + ";" +
                        worklog::readings::statements::createCommentsSeen()))
        << db.error();
    auto reads = [&](const char* reader) {
        return [&, reader] {
            // Changes the reader in this child's copy of the session; the others keep their own.
            // E001, set in SetUp, is the author of log 1.
            session::state().employeeNo = reader;
            worklog::readings::current() = worklog::readings::openStore(session::state().mysqlHandle);
            EXPECT_TRUE(worklog::readings::current().available) << worklog::readings::current().why;
            window::WorkLogWindow w(session::state());
            window::createPagers(w);
            w.超级列表框_日志.addRow({"周报"}, 1);
            w.超级列表框_日志.setSelected(0, true);
            for (int i = 0; i < 300; ++i)
                worklog::ShowSelectedLog(w.view);
            return messagesWithTexts();
        };
    };
    const auto reports = onNodes({1, 2, 3}, {reads("E002"), reads("E003"), reads("E001")});
    EXPECT_EQ(reports, (std::vector<std::string>{"", "", ""})) << "messages shown in a host";
    // 7 + 3 × 300 = 907: the author's views count as clicks, though they leave no row among the
    // readings.
    EXPECT_EQ(db.scalar("select `点击次数` from rz where id=1"), "907");
    // One string checks it all: a second row for a reader would show as a repeated name, and a row
    // for the author as E001.
    EXPECT_EQ(db.scalar("select group_concat(`读者`,':',`阅读次数` order by `读者`) from rz_yd where `日志id`=1"),
              "E002:300,E003:300");
}

TEST_F(ClusterTest, ThreeHundredCommentsFromEachOfTwoNodesAreTrueToWhatEachWasTold) {
    auto posts = [&](const std::string& host) {
        return [&, host] {
            window::WorkLogWindow& w = windowListing("select * from rz");
            std::string told;
            for (int i = 0; i < 300; ++i) {
                // Unique over both hosts, from a-0 to b-299, so that the parent can find the row
                // of one post by its title.
                const std::string title = host + "-" + std::to_string(i);
                // One line a post, the title and the answer parted by a tab, which is how the
                // parent takes it apart below.
                told += title + "\t" + comment(w, title) + "\n";
            }
            return told;
        };
    };
    const auto reports = onNodes({1, 2}, {posts("a"), posts("b")});
    int posted = 0, failed = 0;
    for (const std::string& report : reports) {
        ASSERT_NE(report, "failed");
        std::istringstream lines(report);
        std::string title, said;
        while (std::getline(lines, title, '\t') && std::getline(lines, said)) {
            const std::string rows = db.scalar("select count(*) from re_rz where `评论标题`='" + title + "'");
            if (said == "posted") {
                ++posted;
                EXPECT_EQ(rows, "1") << title << " was told posted";
                // The comment's number must be built from its own row's id: the row with id 12 has
                // to carry rerz_12.
                EXPECT_EQ(db.scalar("select count(*) from re_rz where `评论标题`='" + title +
                                    "' and `评论编号`=concat('rerz_',`id`) and `日志编号`='rz_1'"),
                          "1")
                    << title << " has its number and its log";
            } else {
                // Whatever is not "posted" lands here, and the next expectation rejects an answer
                // other than "failed".
                ++failed;
                EXPECT_EQ(said, "failed") << title;
                EXPECT_EQ(rows, "0") << title << " was told it failed";
            }
        }
    }
    // 2 × 300 posts. A report cut short would pass the checks line by line and be noticed here.
    EXPECT_EQ(posted + failed, 600);
    std::printf("comments: %d posted, %d told not saved\n", posted, failed);
    // Counts the rows whatever their titles, so a comment nobody was told about shows up. The
    // log's own counter started at 0 and must agree.
    EXPECT_EQ(db.scalar("select count(*) from re_rz"), std::to_string(posted));
    EXPECT_EQ(db.scalar("select `评论次数` from rz where id=1"), std::to_string(posted));
}

// A post that fails at its commit changes nothing, its log's reading
// included: the clicks rise by the saved posts alone (each shows the log
// again once saved).
TEST_F(ClusterTest, TwoHundredCommentsFromNodesOneAndThreeCountAClickForEachSavedPostOnly) {
    auto posts = [&](const std::string& host) {
        return [&, host] {
            window::WorkLogWindow& w = windowListing("select * from rz");
            std::string told;
            for (int i = 0; i < 200; ++i)
                told += comment(w, host + "-" + std::to_string(i)) + "\n";
            return told;
        };
    };
    // Read before the children start. With 7 clicks before and 350 posts saved, the count must end
    // at 357; a click kept from a post that failed would make it higher.
    const std::string clicksBefore = db.scalar("select `点击次数` from rz where id=1");
    const auto reports = onNodes({1, 3}, {posts("a"), posts("c")});
    int posted = 0;
    for (const std::string& report : reports) {
        ASSERT_NE(report, "failed");
        std::istringstream lines(report);
        std::string said;
        while (std::getline(lines, said)) {
            EXPECT_TRUE(said == "posted" || said == "failed") << said;
            posted += said == "posted";
        }
    }
    std::printf("comments: %d of 400 saved\n", posted);
    EXPECT_EQ(db.scalar("select count(*) from re_rz"), std::to_string(posted));
    EXPECT_EQ(db.scalar("select `评论次数` from rz where id=1"), std::to_string(posted));
    EXPECT_EQ(db.scalar("select `点击次数` from rz where id=1"), std::to_string(std::stoi(clicksBefore) + posted))
        << "clicks: " << clicksBefore << " before, " << posted << " posts saved";
}

// Node 1 deletes logs while node 2 comments on the same logs: whichever
// commits first, the other fails at its commit or statement, is retried (the
// deletion) or says it was not saved (the comment): no comment outlives its log.
TEST_F(ClusterTest, DeletingOnOneNodeWhileCommentingOnAnotherLeavesNoCommentWithoutItsLog) {
    // The logs 2 to 31 are contested; log 1 is left alone and is the one row of rz expected at the
    // end.
    constexpr int kLogs = 30;
    std::string seed = "insert into rz (id, 日志编号, 日志标题, 发布者, 发布时间, 点击次数, 评论次数) values ";
    for (int i = 2; i < 2 + kLogs; ++i)
        seed += std::string(i > 2 ? "," : "") + "(" + std::to_string(i) + ",'rz_" + std::to_string(i) +
                "','日志','E001','2026-01-05 09:30:00',0,0)";
    ASSERT_TRUE(db.exec(seed)) << db.error();
    auto deleter = [&] {
        std::string told;
        for (int i = 2; i < 2 + kLogs; ++i) {
            // Lists a single log, so the chosen first row is the one to delete; the commenter does
            // the same with the same ids in the same order, which makes the two meet.
            window::WorkLogWindow& w = windowListing("select * from rz where `id`='" + std::to_string(i) + "'");
            fake.calls.clear();
            worklog::ToolbarCommand(w.view, "删除日志");
            told += testing::PrintToString(messages()) + "\n";
        }
        return told;
    };
    auto commenter = [&] {
        std::string told;
        for (int i = 2; i < 2 + kLogs; ++i) {
            window::WorkLogWindow& w = windowListing("select * from rz where `id`='" + std::to_string(i) + "'");
            // The log is listed once for three comments, so it can vanish between one comment and
            // the next while still chosen in the window.
            for (int k = 0; k < 3; ++k)
                told += comment(w, "on " + std::to_string(i)) + "\n";
        }
        return told;
    };
    const auto reports = onNodes({1, 2}, {deleter, commenter});
    ASSERT_NE(reports[0], "failed");
    ASSERT_NE(reports[1], "failed");
    std::istringstream deletions(reports[0]);
    std::string line;
    // Both numbers in this order, with no other message: a conflict on the way must have been
    // settled by retrying, unseen by the user.
    while (std::getline(deletions, line))
        EXPECT_EQ(line, R"({ "001_005_00013", "001_005_00015" })") << "every deletion goes through";
    std::istringstream posts(reports[1]);
    while (std::getline(posts, line))
        EXPECT_TRUE(line == "posted" || line == "failed" || line == R"({ "001_005_00016" })")
            << line << " (00016: the log was gone before the list showed it)";
    EXPECT_EQ(db.scalar("select count(*) from rz"), "1");
    // The left join keeps comments whose log number matches no log and gives them a null r.id;
    // those are the ones counted.
    EXPECT_EQ(db.scalar("select count(*) from re_rz c left join rz r on r.`日志编号`=c.`日志编号` where r.id is null"),
              "0")
        << "comments without their log";
}

TEST_F(ClusterTest, ALogWrittenThroughNodeOneIsListedByAWindowOnNodeThree) {
    // No fork here: one process writes through node 1 and then moves its session to node 3, as a
    // user on another host would see it.
    session::state().mysqlHandle = db.connectToNode(1);
    ASSERT_NE(session::state().mysqlHandle, 0) << db.error();
    window::WorkLogWindow& w = windowListing("select * from rz");
    runner.scripts.push_back([](ui::Window& form) {
        form.findChild<ui::EditBox>("编辑框_标题")->type("从一号节点写的");
        form.findChild<ui::Button>("按钮_确定")->click();
    });
    worklog::ToolbarCommand(w.view, "新建日志");
    ASSERT_EQ(messages(), std::vector<std::string>{"001_005_00009"});
    const std::string id = db.scalar("select id from rz where `日志标题`='从一号节点写的'");
    ASSERT_FALSE(id.empty());

    session::state().mysqlHandle = db.connectToNode(3);
    ASSERT_NE(session::state().mysqlHandle, 0) << db.error();
    // The same window as before, now read through node 3. Ordering by id puts the seeded log in
    // row 0 and the new one in row 1.
    window::WorkLogWindow& on3 = windowListing("select * from rz where `发布者`='E001' order by `id`");
    // Has to hold before the value of row 1 is read.
    ASSERT_EQ(on3.超级列表框_日志.rowCount(), 2);
    EXPECT_EQ(std::to_string(on3.超级列表框_日志.itemValue(1)), id);
    EXPECT_EQ(on3.标签_页.text(), "1/1");
}

} // namespace
