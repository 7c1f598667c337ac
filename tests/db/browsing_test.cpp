// The log list, the content view, the click counter and the person list, on
// the real tables through the stand-in suite; the recording suite in front
// shows what the module asked for.
#include "worklog/browsing.h"

#include <gtest/gtest.h>

#include "browsing_seed.h"
#include "session/list_pager.h"
#include "session/module_state.h"
#include "standin/suite/standin_suite.h"
#include "suite/provider.h"
#include "support/fake_suite.h"
#include "support/module_fixture.h"
#include "support/test_db.h"
#include "window/work_log_window.h"

namespace {

using testing_support::FakeSuite;
using testing_support::TestDatabase;

// Documents are stored as UTF-8 bytes, whatever the connection speaks.
constexpr const char* kSeed = R"(
insert into personnel_file (id, 员工编号, 姓名, 所属部门) values
 (1,'E001','张三','bm-1'), (2,'E002','李四','bm-1'), (3,'E003','王五','bm-1');
insert into rz (id, 日志编号, 日志标题, 日志类型, 日志内容, 发布者, 发布时间, 点击次数) values
 (1,'rz_1','周一','rzlb-E001_1',NULL,'E001','2026-01-05 09:30:00',0),
 (2,'rz_2','周二','rzlb-E001_1',convert('<p>本周完成</p>' using utf8mb4),'E001','2026-01-06 09:30:00',4);
insert into re_rz (id, 评论编号, 日志编号, 评论者, 评论时间, 评论标题) values
 (1,'rerz_1','rz_2','E002','2026-01-06 10:00:00','好'), (2,'rerz_2','rz_2','E003','2026-01-06 11:00:00','同意')
)";

class BrowsingTest : public ::testing::Test {
protected:
    // The rows go in first, then the suite gets its answers, then the session gets its user and
    // connection, and the window comes last. A test that changes user has to repeat the last two
    // steps.
    void SetUp() override {
        ASSERT_TRUE(db.ok()) << db.error();
        // The schemes' text ends with a semicolon, so the seed can follow it directly in one
        // batch; the seed's own last statement needs none.
        ASSERT_TRUE(db.exec(testing_support::browsingSchemes() + kSeed)) << db.error();
        module.answerFrom(standin);
        module.openedAsE001(db.handle());
        module.makeWindow();
    }

    // Looks the pager up in the session state on each call, so a test that makes a second window
    // does not keep hold of an earlier pager.
    session::ListPager& logPager() { return *session::state().logPager; }
    // Loads page 1 of E001's two logs on the fixture's main connection. The order by id puts log 1
    // above log 2.
    void listMyLogs() {
        logPager().query(db.handle(), "L1", "select * from rz where `发布者`='E001' order by `id`", 1, "E001");
    }
    // Finds a row by the database id stored as its item value, not by its text or position.
    // Returns -1 when no row carries the id.
    int rowOf(ui::ReportList& list, int64_t id) {
        for (int r = 0; r < list.rowCount(); ++r)
            if (list.itemValue(r) == id)
                return r;
        return -1;
    }
    // Reads the counter straight from the table, past the recording suite, so the check adds no
    // recorded call. The result is text, hence comparisons such as "5".
    std::string clicks(int id) { return db.scalar("select `点击次数` from rz where id=" + std::to_string(id)); }
    // Argument 0 of a recorded call is the connection and argument 1 the SQL, so this gives the
    // statements in the order they were sent.
    std::vector<std::string> statementsRun() {
        std::vector<std::string> out;
        for (const auto& c : fake.callsOf("外部接口_执行语句"))
            out.push_back(c.args[1]);
        return out;
    }

    TestDatabase db;
    standin::StandinSuite standin;
    testing_support::ModuleFixture module;
    FakeSuite& fake = module.fake;
    // A reference to the fixture's pointer, not to the window: after another makeWindow, w leads
    // to the new window.
    std::unique_ptr<window::WorkLogWindow>& w = module.window;
};

// Log 1 has NULL content and no comments, so one selection covers the empty document, the empty
// comment list and the "0/0" page label. The calls are cleared after listing, which leaves only
// those the selection makes.
TEST_F(BrowsingTest, NullContentShowsAnEmptyCaptionedDocumentAndCountsTheClick) {
    listMyLogs();
    fake.clear();
    w->超级列表框_日志.selectRow(rowOf(w->超级列表框_日志, 1));

    const ui::DocumentView& view = w->办公组件_日志内容;
    EXPECT_EQ(view.document(), "");
    EXPECT_EQ(view.firstPartCaption(), "日志内容");
    EXPECT_EQ(view.background(), ui::rgb(243, 243, 243));
    EXPECT_EQ(view.displayMode(), 1);
    EXPECT_EQ(w->超级列表框_评论.rowCount(), 0);
    EXPECT_EQ(w->标签_页1.text(), "0/0");

    // The count waits a few seconds at most for another session's lock on
    // the row; the host's own lock wait (50 s) is put back after it.
    EXPECT_EQ(statementsRun(), (std::vector<std::string>{
                                   "select * from rz where `id`='1'",
                                   "select @@session.innodb_lock_wait_timeout",
                                   "set session innodb_lock_wait_timeout=3",
                                   "update  rz set `点击次数`=`点击次数`+1 where `id`='1' ",
                                   "set session innodb_lock_wait_timeout=50",
                               }));
    // Keeps only begin, execute and commit, to check how they interleave. Three statements run
    // before the transaction (the read, the query of the lock wait, the shorter wait), only the
    // update runs inside it, and the old wait is restored after the commit.
    std::vector<std::string> bracket;
    for (const auto& name : fake.names())
        if (name == "外部接口_开始事务" || name == "外部接口_执行语句" || name == "外部接口_保存事务")
            bracket.push_back(name);
    EXPECT_EQ(bracket, (std::vector<std::string>{"外部接口_执行语句", "外部接口_执行语句", "外部接口_执行语句",
                                                 "外部接口_开始事务", "外部接口_执行语句", "外部接口_保存事务",
                                                 "外部接口_执行语句"}));
    EXPECT_EQ(fake.callsOf("外部接口_开始事务")[0].args[1], "rz");
    EXPECT_EQ(fake.callsOf("外部接口_保存事务")[0].args[1], "rz");
    EXPECT_EQ(clicks(1), "1");
}

// The seed gives log 2 four clicks. Selecting it, selecting the same row again and clicking it are
// three showings, so the counter goes from 4 to 7, even though the row never changes.
TEST_F(BrowsingTest, EverySelectionAndClickCountsAndShowsContentAndComments) {
    listMyLogs();
    ui::ReportList& logs = w->超级列表框_日志;
    const int row = rowOf(logs, 2);
    logs.selectRow(row);
    logs.selectRow(row);
    logs.clickRow(row);

    EXPECT_EQ(clicks(2), "7");
    // The row is read again after each count: it shows the views just made.
    EXPECT_EQ(logs.cellText(row, 2), "7");
    EXPECT_EQ(fake.callsOf("外部接口_刷新超表单条").size(), 3u);
    // The refresh must name the same connection, scheme, list, row and employee the list was
    // filled with; a wrong row would leave the old count on screen.
    EXPECT_EQ(fake.callsOf("外部接口_刷新超表单条").back().joined(),
              "外部接口_刷新超表单条(" + std::to_string(db.handle()) + "|L1|" + std::to_string(logs.handle()) + "|" +
                  std::to_string(row) + "|E001)");
    EXPECT_EQ(w->办公组件_日志内容.document(), "<p>本周完成</p>");
    ASSERT_EQ(w->超级列表框_评论.rowCount(), 2);
    EXPECT_EQ(w->超级列表框_评论.cellText(0, 0), "好");
    EXPECT_EQ(w->标签_页1.text(), "1/1");
    EXPECT_EQ(w->标签_行1.text(), "2/2");
    // Comments hang on the log's number, not its id: the list holds id 2, and the comment query
    // must ask for 'rz_2'.
    EXPECT_EQ(fake.callsOf("外部接口_刷新超表").back().args[3], "select * from `re_rz` where `日志编号`='rz_2'");
}

// Selecting the log takes its counter from 4 to 5. The comment rows are then removed by hand, so
// finding two again proves the button really reloaded them.
TEST_F(BrowsingTest, CommentFirstPageButtonReloadsWithoutCounting) {
    listMyLogs();
    w->超级列表框_日志.selectRow(rowOf(w->超级列表框_日志, 2));
    ASSERT_EQ(clicks(2), "5");
    w->超级列表框_评论.clearRows();
    fake.clear();

    w->超级按钮_首页1.onClicked();

    EXPECT_EQ(clicks(2), "5");
    EXPECT_EQ(w->超级列表框_评论.rowCount(), 2);
    // The flag has to be down again once the reload is over, or it would still be set at the
    // user's next selection.
    EXPECT_FALSE(session::state().suppressClickCount);
    EXPECT_TRUE(fake.callsOf("外部接口_开始事务").empty());
}

TEST_F(BrowsingTest, FailedClickUpdateIsRolledBackAndReported) {
    listMyLogs();
    fake.on_外部接口_执行语句 = [this](suite::Handle mysql, const std::string& sql) {
        return sql.starts_with("update") ? 0 : standin.外部接口_执行语句(mysql, sql);
    };
    fake.on_外部接口_取mysql错误 = [](suite::Handle) { return std::string("lock wait timeout"); };
    fake.clear();
    w->超级列表框_日志.selectRow(rowOf(w->超级列表框_日志, 2));

    // A failed count must end in a rollback and no commit, with one message carrying the server's
    // error text. The content stays on screen and the counter keeps its seeded 4.
    EXPECT_EQ(fake.callsOf("外部接口_回滚事务").size(), 1u);
    EXPECT_TRUE(fake.callsOf("外部接口_保存事务").empty());
    ASSERT_EQ(fake.callsOf("外部接口_信息框").size(), 1u);
    EXPECT_EQ(fake.callsOf("外部接口_信息框")[0].args[1], "001_005_00006");
    EXPECT_EQ(fake.callsOf("外部接口_信息框")[0].args[2], "lock wait timeout");
    EXPECT_EQ(w->办公组件_日志内容.document(), "<p>本周完成</p>") << "what was shown stays";
    EXPECT_EQ(clicks(2), "4");
}

// A user the database lets only read: each reading shows the log, and the
// count's failure is told once for the window, not on every click.
TEST_F(BrowsingTest, AReadOnlyUserIsToldOncePerWindowThatTheClickCannotBeCounted) {
    // The reader is a separate connection, so the session and the window are set up again on it.
    // The list is queried here directly because listMyLogs would use the main connection.
    const intptr_t reader = db.connectAsReader();
    ASSERT_NE(reader, 0) << db.error();
    module.openedAsE001(reader);
    module.makeWindow();
    logPager().query(reader, "L1", "select * from rz where `发布者`='E001' order by `id`", 1, "E001");
    ASSERT_GE(w->超级列表框_日志.rowCount(), 2);
    fake.clear();
    // Four selections across two logs attempt four counts, yet one message may appear: the limit
    // holds per window, not per log.
    for (int row : {0, 1, 0, 1})
        w->超级列表框_日志.selectRow(row);
    ASSERT_EQ(fake.callsOf("外部接口_信息框").size(), 1u) << "told once";
    EXPECT_EQ(fake.callsOf("外部接口_信息框")[0].args[1], "001_005_00006");
    // The text comes from the server itself, so the test looks for the word "denied" rather than a
    // whole sentence.
    EXPECT_NE(fake.callsOf("外部接口_信息框")[0].args[2].find("denied"), std::string::npos)
        << fake.callsOf("外部接口_信息框")[0].args[2];
    EXPECT_FALSE(w->办公组件_日志内容.document().empty()) << "the log is shown all the same";

    // Only the window is made anew; user and connection stay the same. A second message therefore
    // shows that the memory of having told the user goes with the window.
    module.makeWindow();
    logPager().query(reader, "L1", "select * from rz where `发布者`='E001' order by `id`", 1, "E001");
    fake.clear();
    w->超级列表框_日志.selectRow(0);
    w->超级列表框_日志.selectRow(1);
    EXPECT_EQ(fake.callsOf("外部接口_信息框").size(), 1u) << "a new window tells it again, once";
}

TEST_F(BrowsingTest, APersonWithoutLogsEmptiesTheLogList) {
    // Fills the person list through the suite directly, as these tests need its rows and no
    // paging. Each row's item value is the person's id, which rowOf looks for.
    fake.外部接口_刷新超表(db.handle(), w->超级列表框1.handle(), "P1", "select * from personnel_file order by id", 1, 1,
                           "E001");
    ui::ReportList& people = w->超级列表框1;
    people.selectRow(rowOf(people, 1));
    EXPECT_EQ(w->超级列表框_日志.rowCount(), 2);
    EXPECT_EQ(w->标签_页.text(), "1/1");

    fake.clear();
    // Person 3 is E003, who published nothing. The two logs of person 1 must disappear and both
    // labels fall to "0/0", while the pager still takes over the new person's statement.
    people.selectRow(rowOf(people, 3));
    EXPECT_EQ(w->超级列表框_日志.rowCount(), 0);
    EXPECT_EQ(w->标签_页.text(), "0/0");
    EXPECT_EQ(w->标签_行.text(), "0/0");
    EXPECT_EQ(logPager().currentStatement(), "select rz.* from  rz,personnel_file where personnel_file.`员工编号` = "
                                             "rz.`发布者` and personnel_file.`id`='3' ");
}

// A stored search wins over the tree, but for one press only. The first press shows the single log
// with id 2 and empties the search; the second finds it empty and builds its statement from the
// view.
TEST_F(BrowsingTest, LogFirstPageButtonReplaysTheSearchOnceThenTheTreeSelection) {
    session::state().searchSql = "select * from rz where `id`='2'";
    w->超级按钮_首页.onClicked();
    EXPECT_EQ(w->超级列表框_日志.rowCount(), 1);
    EXPECT_EQ(session::state().searchSql, "");

    w->超级按钮_首页.onClicked();
    // With no date chosen the pattern is '%%', which matches any time that is not null, so both of
    // E001's logs come back.
    EXPECT_EQ(logPager().currentStatement(), "select * from `rz` where `发布者` ='E001'and  `发布时间` like '%%'");
    EXPECT_EQ(w->超级列表框_日志.rowCount(), 2);
}

// In the department view with a person chosen, the log list's first page is
// that person's first page, not the emptied list of a department selection.
TEST_F(BrowsingTest, LogFirstPageInTheDepartmentViewShowsThePersonsFirstPage) {
    // The view is switched before the person is chosen, so the button has a department view and a
    // person's list to decide between.
    w->组合框_类别.select(worklog::DepartmentView);
    fake.外部接口_刷新超表(db.handle(), w->超级列表框1.handle(), "P1", "select * from personnel_file order by id", 1, 1,
                           "E001");
    ui::ReportList& people = w->超级列表框1;
    people.selectRow(rowOf(people, 1));
    ASSERT_EQ(w->超级列表框_日志.rowCount(), 2);

    w->超级按钮_首页.onClicked();
    EXPECT_EQ(w->超级列表框_日志.rowCount(), 2);
    EXPECT_EQ(w->标签_页.text(), "1/1");
    // The statement must still be the one for person 1: a row count alone would not show which
    // query filled the list.
    EXPECT_EQ(logPager().currentStatement(), "select rz.* from  rz,personnel_file where personnel_file.`员工编号` = "
                                             "rz.`发布者` and personnel_file.`id`='1' ");
}

} // namespace
