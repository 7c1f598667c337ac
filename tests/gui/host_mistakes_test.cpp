// What the host may get wrong: opening the module again while its window is
// open, a connection it has already closed or none at all.
#include <gtest/gtest.h>

#include "base/text.h"
#include "db/record_set.h"
#include "session/list_pager.h"
#include "session/module_state.h"
#include "standin/suite/standin_suite.h"
#include "support/fake_suite.h"
#include "support/module_fixture.h"
#include "support/test_db.h"
#include "ui/report_list.h"
#include "ui/services.h"
#include "window/opening.h"
#include "window/work_log_window.h"

// The entry points as the host calls them, from the module's static build.
extern "C" void 外部接口_工作日志(intptr_t 参数_MySql句柄, const char* 参数_员工编号, const char* 参_菜单编号);
extern "C" void 外部接口_最新_日志(intptr_t 参数_MySql句柄, const char* 参数_员工编号, const char* 参数_菜单编号,
                                   int32_t 参数_数值);
extern "C" const char* 外部接口_调用dll(intptr_t 参数_句柄, const char* 参数_员工编号, const char* 参数_菜单编号,
                                        const char* 参数_标志, intptr_t 参数_附加参数, int32_t 参数_数组个数);
extern "C" const char* 外部接口_删除类别是否有数据(intptr_t mysql, const char* classItem, const char* categoryNo);
extern "C" void 外部接口_最新刷新_工作日志(intptr_t 参_MY句柄, const char* 参_员工编号, intptr_t 参_超句柄);

namespace {

using testing_support::FakeSuite;
using testing_support::TestDatabase;

// E001 holds three codes for menu M1 and E002 just one, so the permissions in the session state
// tell whose opening was carried out. Log 5 is the one that the tests ask for by number.
constexpr const char* kSeed = R"(
insert into standin_scheme (scheme_no, scheme_group, name, is_default) values
 ('L1','005_001','日志',1), ('C1','005_002','评论',1), ('P1','005_003','人员',1);
insert into standin_permission (employee_no, menu_no, codes) values
 ('E001','M1','01,02,08'), ('E002','M1','01'), ('E001','1083','01');
insert into personmanage_sort (id, 类别编号, 类别名称, 上级编号, 类别备注, 分类项) values (100,'bm-1','研发部','0','','bm');
insert into personnel_file (id, 员工编号, 姓名, 所属部门) values (1,'E001','张三','bm-1');
insert into rz (id, 日志编号, 日志标题, 日志类型, 发布者, 发布时间) values
 (5,'rz_5','周报','rzlb-E001_1','E001','2026-01-05 09:30:00'))";

class HostMistakesTest : public ::testing::Test {
protected:
    // A failed ASSERT here makes GoogleTest skip the test body, so no test runs against a database
    // without its seed.
    void SetUp() override {
        ASSERT_TRUE(db.ok()) << db.error();
        ASSERT_TRUE(db.exec(kSeed)) << db.error();
        module.answerFrom(standin);
        module.useRunner(runner);
    }
    // Renders each recorded message-box call as "code|detail". A message without a detail
    // therefore ends in the bar, as in "001_002_00001|".
    std::vector<std::string> messages() const {
        std::vector<std::string> out;
        for (const auto& c : fake.callsOf("外部接口_信息框"))
            out.push_back(c.args[1] + "|" + c.args[2]);
        return out;
    }
    // A connection of the host that the server has since closed.
    intptr_t killedConnection() {
        // Opens a second connection, has the server tell its id over that same connection, and
        // kills it from the fixture's main one. The handle stays nonzero although the server side
        // is gone, which is a different case from passing 0.
        intptr_t dead = db.connectAgain();
        std::string id;
        db::RecordSet rs = db::queryDirect(dead, "select connection_id()");
        EXPECT_TRUE(rs && rs.read(0, id));
        EXPECT_TRUE(db.exec("kill " + id)) << db.error();
        return dead;
    }

    TestDatabase db;
    standin::StandinSuite standin;
    ui::ScriptedRunner runner;
    testing_support::ModuleFixture module;
    // A reference into `module`, so it has to be declared after it.
    FakeSuite& fake = module.fake;
};

TEST_F(HostMistakesTest, OpeningAgainWhileTheWindowIsOpenBringsItToTheFront) {
    const std::string e1 = "E001", e2 = "E002", m1 = "M1";
    bool ran = false;
    // Runs inside the first opening call below, before that call has returned. The entry points
    // called in here are thus re-entered while a window is already open.
    runner.scripts.push_back([&](ui::Window& w) {
        ran = true;
        auto& st = session::state();
        session::ListPager* logPager = st.logPager.get();
        // The first opening has asked for permissions already. Scanning the calls from this index
        // on leaves that request out.
        const auto callsBefore = fake.calls.size();

        // The host's portal is live under the modal window: every way in.
        外部接口_工作日志(db.handle(), e2.c_str(), m1.c_str());
        外部接口_最新_日志(db.handle(), e1.c_str(), m1.c_str(), 5);
        // The flag goes over in GBK while this source is UTF-8. The named string keeps the
        // converted bytes alive for the call that takes its c_str().
        const std::string flag = base::utf8ToGbk("外部接口_工作日志");
        外部接口_调用dll(db.handle(), e2.c_str(), m1.c_str(), flag.c_str(), 0, 0);

        // One request for each of the three calls. Two of them named E002, whose permissions would
        // read "01", so the E001 values below show that the open window's session was not taken
        // over.
        EXPECT_EQ(static_cast<window::WorkLogWindow&>(w).frontRequests(), 3);
        EXPECT_EQ(st.employeeNo, "E001");
        EXPECT_EQ(st.permissions, "01,02,08");
        EXPECT_EQ(st.feedLogId, 0);
        EXPECT_FALSE(st.openedFromFeed);
        EXPECT_EQ(st.logPager.get(), logPager) << "the pagers stay the open window's";
        // The log the host asked for is shown in the open window.
        ui::ReportList& logs = static_cast<window::WorkLogWindow&>(w).超级列表框_日志;
        // Without a current row the index is negative, and itemValue() must not be asked with it.
        ASSERT_GE(logs.currentRow(), 0);
        EXPECT_EQ(logs.itemValue(logs.currentRow()), 5);
        for (size_t i = callsBefore; i < fake.calls.size(); ++i)
            EXPECT_NE(fake.calls[i].name, "外部接口_取权限") << "no second opening ran";
    });
    外部接口_工作日志(db.handle(), e1.c_str(), m1.c_str());

    EXPECT_TRUE(ran);
    EXPECT_EQ(runner.ran.size(), 1u) << "one window, not two";
    EXPECT_TRUE(messages().empty()) << testing::PrintToString(messages());
    // The module counts the window as closed once the opening call has returned. If this stayed
    // set, the next call would look for a window to bring forward instead of opening one.
    EXPECT_FALSE(window::workLogWindowOpen());

    // Once it has closed, the next call opens a window again.
    外部接口_工作日志(db.handle(), e2.c_str(), m1.c_str());
    EXPECT_EQ(runner.ran.size(), 2u);
    EXPECT_EQ(session::state().employeeNo, "E002");
}

TEST_F(HostMistakesTest, ClosedOrNullConnectionGivesItsMessageAtEveryEntryAndNoCrash) {
    const intptr_t dead = killedConnection();
    const std::string e1 = "E001", m1 = "M1", item = "rz.E001", number = "rzlb-E001_1";
    ui::ReportList hostList("host", nullptr);
    // A marker row: a refresh that cleared the list before noticing the bad connection would lose
    // it.
    hostList.addRow({"kept"}, 1);

    for (intptr_t handle : {dead, intptr_t{0}}) {
        SCOPED_TRACE(handle == 0 ? "null connection" : "closed connection");
        // Drops the calls recorded in the previous pass, so the message counts below are those of
        // one handle.
        fake.clear();
        外部接口_工作日志(handle, e1.c_str(), m1.c_str());
        外部接口_最新_日志(handle, e1.c_str(), m1.c_str(), 5);
        const std::vector<std::string> shown = messages();
        // One message for each of the two entries that open a window. The exports further down
        // must not add to this number.
        ASSERT_EQ(shown.size(), 2u);
        for (const std::string& m : shown) {
            EXPECT_TRUE(m.starts_with("001_002_00001|")) << m;
            // A reason is demanded only for the killed connection, where a server error exists.
            // With handle 0 the detail is left open.
            if (handle != 0) {
                EXPECT_NE(m, "001_002_00001|") << "the server's reason goes with it";
            }
        }
        EXPECT_TRUE(runner.ran.empty());

        // The exports without a window answer as for an unanswerable check and
        // leave the host's list as it was, silently.
        session::state().categoryItem = item;
        // "1" is the cautious answer. The category editor reacts to it with the warning that logs
        // will be deleted too, while "2" makes it ask plainly, so a failed check never passes for
        // an empty category.
        EXPECT_STREQ(外部接口_删除类别是否有数据(handle, item.c_str(), number.c_str()), "1");
        外部接口_最新刷新_工作日志(handle, e1.c_str(), hostList.handle());
        EXPECT_EQ(hostList.rowCount(), 1);
        EXPECT_EQ(messages().size(), 2u);
    }
}

} // namespace
