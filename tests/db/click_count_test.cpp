// Two people open the same log at the same moment: both clicks count.
#include <gtest/gtest.h>

#include "session/module_state.h"
#include "standin/suite/standin_suite.h"
#include "suite/provider.h"
#include "support/fake_suite.h"
#include "support/module_fixture.h"
#include "support/test_db.h"
#include "window/window_events.h"
#include "window/work_log_window.h"
#include "worklog/browsing.h"

namespace {

using testing_support::FakeSuite;
using testing_support::TestDatabase;

// Plays two sessions in one thread: a hook on the start of the transaction lets the second session
// show and count the log in the middle of the first one's showing. The result depends on the
// update adding to the stored value, not writing back a value read earlier.
TEST(ClickCount, TwoSessionsShowingTheSameLogAtOnceBothCount) {
    TestDatabase db;
    ASSERT_TRUE(db.ok()) << db.error();
    ASSERT_TRUE(db.exec("insert into standin_scheme (scheme_no, scheme_group, name, is_default) values "
                        "('C1','005_002','评论',1);"
                        "insert into rz (id, 日志编号, 日志标题, 日志内容, 发布者, 发布时间, 点击次数) values "
                        "(1,'rz_1','周报','<p>x</p>','E001','2026-01-05 09:30:00',3)"))
        << db.error();
    const intptr_t first = db.handle();
    // A connection of its own gives the second viewer a separate server session and transaction.
    const intptr_t second = db.connectAgain();
    ASSERT_NE(second, 0) << db.error();

    standin::StandinSuite standin;
    testing_support::ModuleFixture module;
    module.answerFrom(standin);
    FakeSuite& fake = module.fake;
    auto& st = session::state();
    st.mysqlHandle = first;
    st.employeeNo = "E001";
    st.logScheme = "L1";
    st.commentScheme = "C1";

    window::WorkLogWindow mine(session::state()), theirs(session::state());
    window::createPagers(mine);
    for (window::WorkLogWindow* w : {&mine, &theirs}) {
        // The item value 1 is the log's id; no list query is needed to have a selected log.
        w->超级列表框_日志.addRow({"周报"}, 1);
        w->超级列表框_日志.setSelected(0, true);
    }

    // The other session shows the log after this one has read it and before
    // this one writes: the classic lost update of read-then-write.
    bool interleaved = false;
    fake.on_外部接口_开始事务 = [&](suite::Handle mysql, const std::string& tables) {
        if (!interleaved) {
            // Set before the nested call, which starts a transaction too and enters this hook
            // again; otherwise it would recurse without end.
            interleaved = true;
            // Both windows share one session state, so the connection is swapped for the nested
            // showing and put back before the first one goes on.
            st.mysqlHandle = second;
            worklog::ShowSelectedLog(theirs.view);
            st.mysqlHandle = first;
        }
        // Runs after the nested showing has finished, so the two updates follow each other and
        // neither waits for the other's row lock.
        standin.外部接口_开始事务(mysql, tables);
    };
    worklog::ShowSelectedLog(mine.view);

    EXPECT_TRUE(interleaved);
    for (const auto& shown : fake.callsOf("外部接口_信息框"))
        ADD_FAILURE() << shown.joined();
    // Starting from 3, two counts give 5; writing back the value read before would give 4.
    EXPECT_EQ(db.scalar("select `点击次数` from rz where id=1"), "5");
}

} // namespace
