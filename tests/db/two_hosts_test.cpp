// Two hosts at once: two processes, each with its own connection, work on
// the same log, and every one of their writes counts exactly once.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "session/module_state.h"
#include "standin/suite/standin_suite.h"
#include "support/fake_suite.h"
#include "support/module_fixture.h"
#include "support/test_db.h"
#include "window/window_events.h"
#include "window/work_log_window.h"
#include "worklog/browsing.h"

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
        auto& st = session::state();
        st.employeeNo = "E001";
        st.categoryItem = "rz.E001";
        st.logScheme = "L1";
        st.commentScheme = "C1";
    }

    // Runs `work` in two processes at once, each on a connection of its own
    // opened in the child; each child's status is the number of failure
    // messages it showed (or 100 when it could not start).
    void inTwoHosts(const std::function<void()>& work) {
        pid_t children[2];
        for (pid_t& child : children) {
            child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                const intptr_t mine = db.connectAgain();
                if (!mine)
                    _exit(100);
                session::state().mysqlHandle = mine;
                fake.calls.clear();
                work();
                const size_t shown = fake.callsOf("外部接口_信息框").size();
                _exit(static_cast<int>(std::min<size_t>(shown, 99)));
            }
        }
        for (pid_t child : children) {
            int status = 0;
            ASSERT_EQ(waitpid(child, &status, 0), child);
            ASSERT_TRUE(WIFEXITED(status));
            EXPECT_EQ(WEXITSTATUS(status), 0) << "failure messages shown in one host";
        }
    }

    TestDatabase db;
    standin::StandinSuite standin;
    testing_support::ModuleFixture module;
    FakeSuite& fake = module.fake;
};

TEST_F(TwoHostsTest, AThousandOpensInEachCountTwoThousandClicks) {
    window::WorkLogWindow w;
    window::createPagers(w);
    w.超级列表框_日志.addRow({"周报"}, 1);
    w.超级列表框_日志.setSelected(0, true);

    inTwoHosts([&] {
        for (int i = 0; i < 1000; ++i)
            worklog::ShowSelectedLog(w.view);
    });
    EXPECT_EQ(db.scalar("select `点击次数` from rz where id=1"), "2007");
}

} // namespace
