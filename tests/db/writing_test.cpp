// Writing logs and comments on the real tables through the stand-in suite,
// with its record form filled in by a script of what the user types.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <mysql.h>
#include <thread>

#include "db/record_set.h"
#include "session/module_state.h"
#include "standin/suite/standin_suite.h"
#include "suite/commit_check.h"
#include "suite/lock_wait.h"
#include "suite/session_watch.h"
#include "support/fake_suite.h"
#include "support/module_fixture.h"
#include "support/test_db.h"
#include "ui/controls.h"
#include "ui/rich_text_edit.h"
#include "ui/services.h"
#include "window/work_log_window.h"
#include "worklog/browsing.h"
#include "worklog/commands.h"
#include "worklog/search.h"
#include "worklog/statements.h"

namespace {

using testing_support::FakeSuite;
using testing_support::TestDatabase;

// The stored counts differ on purpose from the comment rows. Log 1 says 4 but has three comments,
// and logs 2 and 3 say 0 but have one each. A command that recounted rows instead of adding or
// subtracting would therefore give other numbers than the tests expect.
constexpr const char* kSeed = R"(
insert into standin_scheme (scheme_no, scheme_group, name, is_default, page_size) values
 ('L1','005_001','日志',1,20), ('C1','005_002','评论',1,20);
insert into standin_scheme_column (scheme_no, position, title, source_column, width) values
 ('L1',1,'标题','日志标题',120), ('C1',1,'评论','评论标题',120);
insert into personmanage_sort (类别编号, 类别名称, 上级编号, 分类项) values ('rzlb-E001_1','工作日志','0','rz.E001');
insert into rz (id, 日志编号, 日志标题, 日志类型, 发布者, 发布时间, 点击次数, 评论次数) values
 (1,'rz_1','周一','rzlb-E001_1','E001','2026-01-05 09:30:00',0,4),
 (2,'rz_2','周二','rzlb-E001_1','E001','2026-01-06 09:30:00',0,0),
 (3,'rz_3','周三','rzlb-E001_1','E001','2026-01-07 09:30:00',0,0);
insert into re_rz (id, 评论编号, 日志编号, 评论者, 评论时间, 评论标题) values
 (1,'rerz_1','rz_1','E002','2026-01-05 10:00:00','一'), (2,'rerz_2','rz_1','E003','2026-01-05 11:00:00','二'),
 (3,'rerz_3','rz_1','E002','2026-01-05 12:00:00','三'), (4,'rerz_4','rz_2','E002','2026-01-06 10:00:00','四'),
 (5,'rerz_5','rz_3','E002','2026-01-07 10:00:00','五')
)";

class WritingTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(db.ok()) << db.error();
        ASSERT_TRUE(db.exec(kSeed)) << db.error();
        // The suite's answers and the form runner are in place before the module is opened, and
        // the window is made before listMyLogs fills its list.
        module.answerFrom(standin);
        module.useRunner(runner);
        // The module works on the fixture's own connection, so session values read through db,
        // such as the open transaction, are the module's too.
        module.openedAsE001(db.handle());
        module.grantEveryRightAndAnswerYes();
        module.makeWindow();
        listMyLogs();
        // Forgets the calls made while setting up, so a test that checks recorded calls without
        // clearing them first sees just its own.
        fake.clear();
    }

    // Fills the log list with the user's logs by id. Scheme L1 has 20 rows a page, so the three
    // seeded logs fit on page 1 and selectLogs can find each of them.
    void listMyLogs() {
        session::state().logPager->query(db.handle(), "L1", "select * from rz where `发布者`='E001' order by `id`", 1,
                                         "E001");
    }
    // Finds a row by the id kept as its item value, so tests need not know the order the list is
    // in. Gives -1 when the id is not on the page shown.
    int rowOf(ui::ReportList& list, int64_t id) {
        for (int r = 0; r < list.rowCount(); ++r)
            if (list.itemValue(r) == id)
                return r;
        return -1;
    }
    // Turns log ids into rows and passes the lowest row as the second argument: ids 1 and 2 become
    // rows 0 and 1, with 0 passed. The set must not be empty, because its first element is read,
    // and each id must be listed, or -1 ends up in the selection.
    void selectLogs(std::set<int64_t> ids) {
        std::set<int> rows;
        for (int64_t id : ids)
            rows.insert(rowOf(w().超级列表框_日志, id));
        w().超级列表框_日志.setSelection(rows, *rows.begin());
    }
    // The user fills in the record form and saves it, or cancels it.
    void fillForm(const std::string& title, const std::string& content) {
        // The strings are captured by value because the script runs later, when a command opens
        // the form. It must be queued before that command.
        runner.scripts.push_back([title, content](ui::Window& form) {
            form.findChild<ui::EditBox>("编辑框_标题")->type(title);
            form.findChild<ui::RichTextEdit>("编辑框_内容")->type(content);
            form.findChild<ui::Button>("按钮_确定")->click();
        });
    }
    void cancelForm() {
        runner.scripts.push_back([](ui::Window& form) { form.findChild<ui::Button>("按钮_取消")->click(); });
    }
    // Lists the message numbers of the boxes in the order they were shown, since the last clear of
    // the fake. The number is argument 1, and the text is argument 2.
    std::vector<std::string> messages() {
        std::vector<std::string> out;
        for (const auto& c : fake.callsOf("外部接口_信息框"))
            out.push_back(c.args[1]);
        return out;
    }
    // The variable belongs to the session, so this sees a transaction the module left open only
    // while the module uses the fixture's connection.
    bool inTransaction() { return db.scalar("select @@in_transaction") != "0"; }
    // Joins the ids in ascending order, so one string comparison such as "1,2,3" shows which rows
    // are left.
    std::string ids(const std::string& table) { return db.scalar("select group_concat(id order by id) from " + table); }
    void failStatement(const std::string& failing) {
        fake.on_外部接口_执行语句 = [this, failing](suite::Handle mysql, const std::string& sql) {
            return sql == failing ? 0 : standin.外部接口_执行语句(mysql, sql);
        };
    }

    TestDatabase db;
    standin::StandinSuite standin;
    ui::ScriptedRunner runner;
    testing_support::ModuleFixture module;
    FakeSuite& fake = module.fake;
    window::WorkLogWindow& w() { return *module.window; }
};

// The form supplies the title and content. The number, author, counts, time and type must come
// from the command itself, with the number built from the row's id: id 4 gives rz_4.
TEST_F(WritingTest, ANewLogIsNumberedByItsIdWithZeroCountsAndItsAuthor) {
    fillForm("新的周报", "今天完成了评审");
    worklog::ToolbarCommand(w().view, "新建日志");

    const std::string id = db.scalar("select max(id) from rz");
    ASSERT_EQ(id, "4");
    const auto row = db.rows("select `日志编号`,`发布者`,`点击次数`,`评论次数`,`发布时间`,`日志标题`,`日志类型` "
                             "from rz where id=4");
    ASSERT_EQ(row.size(), 1u);
    EXPECT_EQ(row[0][0], "rz_4");
    EXPECT_EQ(row[0][1], "E001");
    EXPECT_EQ(row[0][2], "0");
    EXPECT_EQ(row[0][3], "0");
    // A full date and time such as 2026-01-05 09:30:00 is 19 characters. The length is checked
    // because the value depends on when the test runs.
    EXPECT_EQ(row[0][4].size(), 19u) << row[0][4];
    EXPECT_EQ(row[0][5], "新的周报");
    EXPECT_EQ(row[0][6], "rzlb-E001_1");
    EXPECT_EQ(messages(), (std::vector<std::string>{"001_005_00009"}));
    EXPECT_FALSE(inTransaction());
}

TEST_F(WritingTest, CancellingTheFormLeavesNoRowNoMessageAndNoOpenTransaction) {
    for (const char* command : {"新建日志", "发布评论"}) {
        SCOPED_TRACE(command);
        // Posting a comment needs a selected log. Creating a log is run with the same selection so
        // both commands start alike.
        selectLogs({1});
        cancelForm();
        worklog::ToolbarCommand(w().view, command);
        EXPECT_EQ(ids("rz"), "1,2,3");
        EXPECT_EQ(ids("re_rz"), "1,2,3,4,5");
        // The fake is not cleared between rounds, so the second round also confirms that the first
        // one showed no box.
        EXPECT_TRUE(messages().empty());
        EXPECT_FALSE(inTransaction());
    }
    // Still the seeded 4: a cancelled comment must not raise the log's count.
    EXPECT_EQ(db.scalar("select `评论次数` from rz where id=1"), "4");
}

TEST_F(WritingTest, DeletingTwoLogsTakesTheirCommentsOrNothingAtAll) {
    // The second log's comments cannot be deleted: both logs and all comments stay.
    selectLogs({1, 2});
    // The failure is set on the second log, so anything already deleted for the first has to come
    // back through the rollback.
    failStatement(worklog::statements::deleteLogComments("2"));
    worklog::ToolbarCommand(w().view, "删除日志");
    EXPECT_EQ(ids("rz"), "1,2,3");
    EXPECT_EQ(ids("re_rz"), "1,2,3,4,5");
    // The first number is the question asked before deleting, the second the failure. In the
    // successful run below the question is the same and 001_005_00015 follows it.
    EXPECT_EQ(messages(), (std::vector<std::string>{"001_005_00013", "001_005_00014"}));
    EXPECT_FALSE(inTransaction());

    // Without the hook the delete statements run again, so the same selection can now succeed.
    fake.on_外部接口_执行语句 = nullptr;
    fake.clear();
    selectLogs({1, 2});
    worklog::ToolbarCommand(w().view, "删除日志");
    EXPECT_EQ(ids("rz"), "3");
    // Comments 1 to 3 belong to log 1 and comment 4 to log 2, so only comment 5, on log 3,
    // remains.
    EXPECT_EQ(ids("re_rz"), "5");
    EXPECT_EQ(messages(), (std::vector<std::string>{"001_005_00013", "001_005_00015"}));
    EXPECT_EQ(fake.callsOf("外部接口_信息框")[0].args[2], "共 2 篇日志：《周一》、《周二》")
        << "the confirmation counts and names the logs";
    EXPECT_FALSE(inTransaction());
}

// A post that is saved while the log cannot be read again (a column renamed
// by another program): one box, the post's, saying both.
TEST_F(WritingTest, APostSavedWhileTheLogCannotBeReadIsToldOnce) {
    struct Renamed {
        // The column type is kept with the names because "change" restates the whole column
        // definition, and the same type is needed again when renaming back.
        const char *column, *renamedTo, *type;
    } cases[] = {{"日志内容", "日志正文", "longblob null"}, {"点击次数", "阅读次数", "int not null default 0"}};
    for (const Renamed& r : cases) {
        SCOPED_TRACE(r.column);
        auto rename = [&](const std::string& from, const std::string& to) {
            return db.exec("alter table rz change `" + from + "` `" + to + "` " + r.type);
        };
        ASSERT_TRUE(rename(r.column, r.renamedTo)) << db.error();
        fake.clear();
        selectLogs({2});
        fillForm("仍然发表", "内容");
        worklog::ToolbarCommand(w().view, "发布评论");
        // Stops here on a mismatch because the next line reads the first recorded box, which must
        // exist.
        ASSERT_EQ(messages(), (std::vector<std::string>{"001_005_00019"})) << "one outcome, told once";
        const std::string said = fake.callsOf("外部接口_信息框")[0].args[2];
        EXPECT_TRUE(said.starts_with("评论已保存，但日志没有重新读出")) << said;
        EXPECT_EQ(db.scalar("select count(*) from re_rz where `评论标题`='仍然发表'"), "1");
        // Removes the posted comment and then restores the column name, so the next round finds
        // exactly one such comment again and lacks only its own column.
        ASSERT_TRUE(db.exec("delete from re_rz where `评论标题`='仍然发表'")) << db.error();
        ASSERT_TRUE(rename(r.renamedTo, r.column)) << db.error();
    }
}

TEST_F(WritingTest, PostingNumbersTheCommentAndRaisesTheCountByOne) {
    // Log 1 starts at a count of 4 and log 2 at 0, so the rise is checked from both a positive
    // count and from zero.
    for (int64_t log : {1, 2}) {
        SCOPED_TRACE(log);
        fake.clear();
        selectLogs({log});
        fillForm("赞同", "写得很清楚");
        worklog::ToolbarCommand(w().view, "发布评论");
        const std::string id = db.scalar("select max(id) from re_rz");
        const auto row =
            db.rows("select `评论编号`,`日志编号`,`评论者`,`评论标题`,`评论时间` from re_rz where id=" + id);
        ASSERT_EQ(row.size(), 1u);
        // The comment number is "rerz_" followed by the row's own id, which is read back from the
        // table because it is known only after the insert.
        EXPECT_EQ(row[0][0], "rerz_" + id);
        EXPECT_EQ(row[0][1], "rz_" + std::to_string(log));
        EXPECT_EQ(row[0][2], "E001");
        EXPECT_EQ(row[0][3], "赞同");
        EXPECT_EQ(row[0][4].size(), 19u);
        EXPECT_EQ(messages(), (std::vector<std::string>{"001_005_00019"}));
        EXPECT_FALSE(inTransaction());
        // The comment list shows the log's comments again, the new one among them.
        EXPECT_GE(rowOf(w().超级列表框_评论, std::stoll(id)), 0);
    }
    // 4 + 1 = 5 here and 0 + 1 = 1 below. Counting the rows would have given 4 and 2.
    EXPECT_EQ(db.scalar("select `评论次数` from rz where id=1"), "5");
    EXPECT_EQ(db.scalar("select `评论次数` from rz where id=2"), "1");
}

TEST_F(WritingTest, DeletingThreeCommentsWhereTheSecondFailsKeepsAllThree) {
    selectLogs({1});
    // Loads the comments of the selected log into the comment list. Without this there would be no
    // comment rows to select.
    worklog::ShowSelectedLog(w().view);
    ui::ReportList& comments = w().超级列表框_评论;
    ASSERT_EQ(comments.rowCount(), 3);
    comments.setSelection({0, 1, 2}, 0);
    // Takes the id from the middle row as listed, so the second of the three deletes fails
    // whichever way the list is sorted.
    failStatement(worklog::statements::deleteComment(std::to_string(comments.itemValue(1))));
    fake.clear();
    worklog::ToolbarCommand(w().view, "删除评论");
    EXPECT_EQ(ids("re_rz"), "1,2,3,4,5");
    EXPECT_EQ(messages(), (std::vector<std::string>{"001_005_00023", "001_005_00024"}));
    EXPECT_FALSE(inTransaction());

    // Answered no: nothing goes, and the window may close again.
    fake.on_外部接口_执行语句 = nullptr;
    // Every box is now answered with 7, the "no" answer. The earlier failure has to leave the
    // module able to ask again and then to close.
    fake.on_外部接口_信息框 = [](auto&&...) { return 7; };
    worklog::ToolbarCommand(w().view, "删除评论");
    EXPECT_EQ(ids("re_rz"), "1,2,3,4,5");
    EXPECT_TRUE(w().requestClose());
}

TEST_F(WritingTest, DeletingSelectedCommentsTakesExactlyThose) {
    selectLogs({1});
    worklog::ShowSelectedLog(w().view);
    ui::ReportList& comments = w().超级列表框_评论;
    // Comments 1 and 3 are chosen, leaving comment 2 of the same log. A delete that took all the
    // log's comments, or a whole range of rows, would show.
    comments.setSelection({rowOf(comments, 1), rowOf(comments, 3)}, rowOf(comments, 1));
    fake.clear();
    worklog::ToolbarCommand(w().view, "删除评论");
    EXPECT_EQ(ids("re_rz"), "2,4,5");
    EXPECT_EQ(messages(), (std::vector<std::string>{"001_005_00023", "001_005_00025"}));
    // The list reloads from page 1: the one comment left.
    EXPECT_EQ(comments.rowCount(), 1);
    // 4 - 2 = 2, while counting the comments left on the log would give 1.
    EXPECT_EQ(db.scalar("select `评论次数` from rz where id=1"), "2") << "the count goes down by the two deleted";
}

TEST_F(WritingTest, DeletingCommentsNeverTakesTheCountBelowZero) {
    // Sets the count lower than the number of comments about to go: 1 - 2 would be -1, and the
    // command has to stop at 0.
    ASSERT_TRUE(db.exec("update rz set `评论次数`=1 where id=1"));
    selectLogs({1});
    worklog::ShowSelectedLog(w().view);
    ui::ReportList& comments = w().超级列表框_评论;
    comments.setSelection({rowOf(comments, 1), rowOf(comments, 3)}, rowOf(comments, 1));
    worklog::ToolbarCommand(w().view, "删除评论");
    EXPECT_EQ(ids("re_rz"), "2,4,5");
    EXPECT_EQ(db.scalar("select `评论次数` from rz where id=1"), "0");
}

TEST_F(WritingTest, EditingACommentRedrawsOnlyItsRowAndKeepsThePage) {
    std::string values;
    // With the seeded comment, log 3 now has 26. At 20 a page that is two pages, the second
    // holding 6 rows.
    for (int i = 0; i < 25; ++i)
        values += std::string(values.empty() ? "" : ",") + "('rz_3','评论" + std::to_string(i) + "')";
    ASSERT_TRUE(db.exec("insert into re_rz (`日志编号`,`评论标题`) values " + values)) << db.error();
    selectLogs({3});
    worklog::ShowSelectedLog(w().view);
    // Moves off page 1, since a full reload would start there and the test could not otherwise
    // tell that the page was kept.
    session::state().commentPager->nextPage();
    ui::ReportList& comments = w().超级列表框_评论;
    ASSERT_EQ(w().标签_页1.text(), "2/2");
    ASSERT_EQ(comments.rowCount(), 6);
    // A copy of the rows before the edit, compared below row by row. Ids must match in every row,
    // and texts in each row but the edited one.
    const auto before = comments.rows();
    comments.setSelection({2}, 2);

    fake.clear();
    runner.scripts.push_back([](ui::Window& form) {
        EXPECT_EQ(form.text(), "评论");
        auto* title = form.findChild<ui::EditBox>("编辑框_标题");
        // Appends to the title the form was filled with, so the final check on the cell also shows
        // that the form opened with the selected comment's own title.
        title->type(title->text() + "（已改）");
        form.findChild<ui::Button>("按钮_确定")->click();
    });
    worklog::ToolbarCommand(w().view, "编辑评论");

    EXPECT_EQ(w().标签_页1.text(), "2/2");
    ASSERT_EQ(comments.rowCount(), 6);
    for (int r = 0; r < 6; ++r) {
        EXPECT_EQ(comments.itemValue(r), before[r].itemValue);
        if (r != 2) {
            EXPECT_EQ(comments.rows()[r].texts, before[r].texts) << r;
        }
    }
    EXPECT_EQ(comments.cellText(2, 0), before[2].texts[0] + "（已改）");
    EXPECT_TRUE(fake.callsOf("外部接口_刷新超表").empty()) << "no list was filled again";
    // One single-row refresh and no full refresh: the edited row is redrawn in place.
    EXPECT_EQ(fake.callsOf("外部接口_刷新超表单条").size(), 1u);
    EXPECT_EQ(messages(), (std::vector<std::string>{"001_005_00021"}));
    // After the edit, the content pane shows the comment rather than the log.
    EXPECT_EQ(w().办公组件_日志内容.firstPartCaption(), "评论内容");
}

// Two people comment on one log at the same time: every comment counts.
TEST_F(WritingTest, TwoConnectionsPostingAtOnceLeaveTheCountExact) {
    const intptr_t first = db.handle();
    const intptr_t second = db.connectAgain();
    ASSERT_NE(second, 0) << db.error();
    auto& st = session::state();
    // A second window with lists and a selection of its own, but on the same session state. The
    // connection handle is therefore shared and has to be switched by hand below.
    window::WorkLogWindow theirs(session::state());
    theirs.超级列表框_日志.addRow({"周二"}, 2);
    theirs.超级列表框_日志.setSelection({0}, 0);
    selectLogs({2});

    // The form inserts the comment on the connection it is given.
    fake.on_外部接口_数据库操作 = [](suite::Handle mysql, auto&&...) {
        // Inserts just a title. The command has to fill in the log number afterwards, or the count
        // by rz_2 at the end would miss the row. An answer of 0 stands for a failed insert.
        if (!db::execute(mysql, "insert into re_rz (`评论标题`) values ('同时')"))
            return 0;
        // last_insert_id() is kept per connection, so each side gets the id of its own comment
        // even though the two posts interleave.
        db::RecordSet rs = db::queryDirect(mysql, "select last_insert_id()");
        int32_t id = 0;
        return rs && rs.read(0, id) ? id : 0;
    };
    // The other person posts while this one has its comment inserted and is
    // about to read the log. (Once this one has read it, the log stays locked
    // until its comment is committed, and the other waits; two processes show
    // that in the two-host tests.)
    bool nested = false;
    fake.on_外部接口_取服务器时间 = [&](suite::Handle mysql) {
        // The inner post asks for the server time too. The flag and the connection check keep it
        // from starting yet another post.
        if (!nested && mysql == first) {
            nested = true;
            // The shared handle points to the second connection only while the other person posts.
            // It must be put back, or the outer post would carry on in the wrong transaction.
            st.mysqlHandle = second;
            worklog::ToolbarCommand(theirs.view, "发布评论");
            st.mysqlHandle = first;
            nested = false;
        }
        return standin.外部接口_取服务器时间(mysql);
    };
    constexpr int kEach = 200;
    for (int i = 0; i < kEach; ++i)
        worklog::ToolbarCommand(w().view, "发布评论");

    // 200 posts from each side plus the seeded comment 4 make 401 rows, while the count starts at
    // 0 and ends at 400. The totals rely on each outer post asking for the server time once, as
    // every such request starts an inner post.
    EXPECT_EQ(db.scalar("select count(*) from re_rz where `日志编号`='rz_2'"), std::to_string(2 * kEach + 1));
    EXPECT_EQ(db.scalar("select `评论次数` from rz where id=2"), std::to_string(2 * kEach));
}

TEST_F(WritingTest, CommentFilterOfAUserWithoutLogsShowsAnEmptyList) {
    selectLogs({1});
    worklog::ShowSelectedLog(w().view);
    ASSERT_GT(w().超级列表框_评论.rowCount(), 0);
    // No seeded log belongs to E009, so the filter has nothing to offer. It must also clear the
    // comments still shown from log 1.
    session::state().employeeNo = "E009";
    fake.clear();
    // The second argument chooses the list: 1 filters comments, 0 filters logs.
    worklog::runFilter(session::state(), 1);
    EXPECT_EQ(w().超级列表框_评论.rowCount(), 0);
    EXPECT_EQ(w().标签_页1.text(), "0/0");
    EXPECT_TRUE(messages().empty());
    // The suite's filter is not even opened when the user has no logs.
    EXPECT_TRUE(fake.callsOf("外部接口_筛选").empty());
}

TEST_F(WritingTest, CommentFilterShowsAllCommentsOnTheUsersLogsInTheSchemeChosen) {
    ASSERT_TRUE(db.exec("insert into standin_scheme (scheme_no, scheme_group, name, is_default, page_size) values "
                        "('C2','005_002','评论者',0,20);"
                        "insert into standin_scheme_column (scheme_no, position, title, source_column, width) values "
                        "('C2',1,'评论者','评论者',80)"))
        << db.error();
    // The suite's filter answers with the number of the scheme chosen, here C2, which is not the
    // default.
    fake.on_外部接口_筛选 = [](auto&&...) { return std::string("C2"); };
    worklog::runFilter(session::state(), 1);
    const auto filters = fake.callsOf("外部接口_筛选");
    ASSERT_EQ(filters.size(), 1u);
    // The statement is compared character by character, including the space at its end.
    EXPECT_EQ(filters[0].args[3], "select * from re_rz where `日志编号` in (select `日志编号` from rz where "
                                  "`发布者`='E001') ");
    EXPECT_EQ(w().超级列表框_评论.rowCount(), 5);
    EXPECT_EQ(w().超级列表框_评论.columns().at(0).title, "评论者");
}

} // namespace

namespace {

// A suite whose error service reads the connection as it stands: a rollback
// before the message would leave it nothing to read.
TEST_F(WritingTest, AFailedWriteSaysTheServersErrorReadBeforeTheRollback) {
    // The trigger refuses updates of rz but not inserts into re_rz. The comment goes in, and then
    // raising the log's count fails.
    ASSERT_TRUE(db.exec("create trigger `refuse_count` before update on rz for each row "
                        "signal sqlstate '45000' set message_text = 'count refused'"));
    // Runs statements directly on the connection, so the server's error is still there for the
    // error hook below to read.
    fake.on_外部接口_执行语句 = [](suite::Handle mysql, const std::string& sql) {
        return db::execute(mysql, sql) ? 1 : 0;
    };
    fake.on_外部接口_取mysql错误 = [](suite::Handle mysql) { return db::lastError(mysql); };
    selectLogs({2});
    fillForm("赞同", "写得很清楚");
    worklog::ToolbarCommand(w().view, "发布评论");
    const auto said = fake.callsOf("外部接口_信息框");
    ASSERT_FALSE(said.empty());
    EXPECT_EQ(said[0].args[1], "001_005_00018");
    EXPECT_EQ(said[0].args[2], "count refused");
    // Five rows, as seeded: the comment inserted before the failure was rolled back.
    EXPECT_EQ(db.scalar("select count(*) from re_rz"), "5");
}

// A read that fails on a column its row lacks names the column.
TEST_F(WritingTest, AReadFailingOnAMissingColumnNamesIt) {
    ASSERT_TRUE(db.exec("alter table rz drop column `点击次数`"));
    fake.clear();
    // Selecting the row makes the module read the log. The list itself was filled before the
    // column was dropped, so the row is still there to select.
    w().超级列表框_日志.selectRow(rowOf(w().超级列表框_日志, 2));
    const auto said = fake.callsOf("外部接口_信息框");
    ASSERT_EQ(said.size(), 1u);
    EXPECT_EQ(said[0].args[1], "001_005_00005");
    EXPECT_NE(said[0].args[2].find("点击次数"), std::string::npos) << said[0].args[2];
}

} // namespace

namespace {

// Another session holds the log's row: the module's own locking statements
// wait a few seconds, not the host's whole lock wait, say plainly why
// nothing was saved, and leave the host's setting as it was.
TEST_F(WritingTest, ALogLockedByAnotherSessionIsSaidPlainlyAndTheHostsWaitStays) {
    // Stands for the host's setting. It differs from the module's own 3 seconds, so the check
    // after each attempt can tell whether it was put back.
    ASSERT_TRUE(db.exec("set session innodb_lock_wait_timeout=20"));
    const intptr_t other = db.connectAgain();
    ASSERT_TRUE(db::execute(other, "begin"));
    // Holds the rows of logs 1 and 2 locked until the rollback at the end, so all three attempts
    // meet the lock.
    ASSERT_TRUE(db::queryDirect(other, "select * from rz where id in (1,2) for update"));

    struct Attempt {
        const char* what;
        std::function<void()> run;
        // Picks out the failure box of each attempt. Deleting also shows its question, which would
        // otherwise be mixed in.
        const char* messageNo;
    } attempts[] = {
        {"click", [&] { w().超级列表框_日志.selectRow(rowOf(w().超级列表框_日志, 2)); }, "001_005_00006"},
        {"comment",
         [&] {
             selectLogs({1});
             fillForm("赞同", "写得很清楚");
             worklog::ToolbarCommand(w().view, "发布评论");
         },
         "001_005_00018"},
        {"delete",
         [&] {
             selectLogs({1});
             worklog::ToolbarCommand(w().view, "删除日志");
         },
         "001_005_00014"},
    };
    for (const Attempt& a : attempts) {
        SCOPED_TRACE(a.what);
        fake.clear();
        // The attempt counter is reset for each action, so a retry in one cannot be charged to the
        // next.
        suite::resetWriteCounts();
        a.run();
        // One wait, not another for every retry of a conflict.
        EXPECT_LE(suite::writeCounts().mostAttempts, 1);
        std::vector<std::string> said;
        for (const auto& c : fake.callsOf("外部接口_信息框"))
            if (c.args[1] == a.messageNo)
                said.push_back(c.args[2]);
        // Compared as a whole list: the reason has to be given exactly once.
        EXPECT_EQ(said, std::vector<std::string>{suite::kLockedByOthers});
        bool bounded = false;
        for (const auto& c : fake.callsOf("外部接口_执行语句"))
            bounded = bounded || c.args[1] == "set session innodb_lock_wait_timeout=3";
        EXPECT_TRUE(bounded);
        EXPECT_EQ(db.scalar("select @@session.innodb_lock_wait_timeout"), "20");
        EXPECT_FALSE(inTransaction());
    }
    db::execute(other, "rollback");
    EXPECT_EQ(db.scalar("select count(*) from re_rz"), "5");
    EXPECT_EQ(db.scalar("select count(*) from rz"), "3");
    // The click could not raise the view count while the row was locked, so it is still 0.
    EXPECT_EQ(db.scalar("select `点击次数` from rz where id=2"), "0");
}

} // namespace

namespace {

// The host's connection reconnects on its own when it drops; it drops while
// the record form is open, so the form's row lands on a new session, outside
// the transaction. Nothing of the write may stay, and the user is told.
TEST_F(WritingTest, AConnectionBackOnANewSessionWhileTheFormIsOpenKeepsNothing) {
    for (const char* command : {"发布评论", "新建日志"}) {
        SCOPED_TRACE(command);
        const std::string table = std::string(command) == "新建日志" ? "rz" : "re_rz";
        // Each round gets a connection of its own, because the script kills it. The fixture's
        // connection stays up for the checks.
        const intptr_t conn = db.connectAgain();
        ASSERT_NE(conn, 0) << db.error();
        my_bool reconnect = 1;
        // Lets mysql_ping open a new session once the old one is gone. Without this option the
        // ping would only report the lost connection.
        mysql_options(reinterpret_cast<MYSQL*>(conn), MYSQL_OPT_RECONNECT, &reconnect);
        session::state().mysqlHandle = conn;
        selectLogs({1});
        const intptr_t admin = db.connectAgain();
        const std::string before = ids(table);
        // Capturing by reference works because the script runs inside the command below, while
        // this round's variables still exist.
        runner.scripts.push_back([&](ui::Window& form) {
            // Dropped, and brought back by the client (as a host's keep-alive
            // ping does) on a new session before the user saves.
            MYSQL* m = reinterpret_cast<MYSQL*>(conn);
            // The thread id names the server session, so a changed id proves that the connection
            // came back as a new one.
            const unsigned long old = mysql_thread_id(m);
            db::execute(admin, "kill connection " + std::to_string(old));
            // A kill may take a moment to act, so the ping is repeated up to 100 times with 20 ms
            // between, about two seconds in all.
            for (int i = 0; i < 100 && mysql_thread_id(m) == old; ++i) {
                mysql_ping(m);
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
            // On failure this leaves only the script, so the form is not saved on a session that
            // never dropped.
            ASSERT_NE(mysql_thread_id(m), old);
            form.findChild<ui::EditBox>("编辑框_标题")->type("断线时写的");
            form.findChild<ui::RichTextEdit>("编辑框_内容")->type("内容");
            form.findChild<ui::Button>("按钮_确定")->click();
        });
        fake.clear();
        worklog::ToolbarCommand(w().view, command);
        // Read through the fixture's connection. The row was inserted outside the old transaction,
        // so a rollback alone could not remove it.
        EXPECT_EQ(ids(table), before) << "the form's row was taken out again";
        std::vector<std::string> reasons;
        for (const auto& c : fake.callsOf("外部接口_信息框"))
            reasons.push_back(c.args[2]);
        EXPECT_EQ(reasons, std::vector<std::string>{suite::kSessionLost});
    }
}

} // namespace

namespace {

// A filter fills the log list in the scheme chosen; a row edited afterwards
// is drawn again in that scheme, not in the default one.
TEST_F(WritingTest, ALogEditedAfterAFilterKeepsTheFiltersScheme) {
    ASSERT_TRUE(db.exec("insert into standin_scheme (scheme_no, scheme_group, name, is_default, page_size) values "
                        "('L2','005_001','发布者',0,20);"
                        "insert into standin_scheme_column (scheme_no, position, title, source_column, width) values "
                        "('L2',1,'发布者','发布者',80),('L2',2,'标题','日志标题',120)"))
        << db.error();
    fake.on_外部接口_筛选 = [](auto&&...) { return std::string("L2"); };
    worklog::runFilter(session::state(), 0);
    ui::ReportList& logs = w().超级列表框_日志;
    ASSERT_EQ(logs.columns().at(0).title, "发布者");
    // selectLogs looks rows up by id, so it works on the list as the filter left it.
    selectLogs({2});
    fake.clear();
    runner.scripts.push_back([](ui::Window& form) {
        form.findChild<ui::EditBox>("编辑框_标题")->type("周二（已改）");
        form.findChild<ui::Button>("按钮_确定")->click();
    });
    worklog::ToolbarCommand(w().view, "编辑日志");
    // Drawn again after the edit and after the count of the log shown again.
    const auto redraws = fake.callsOf("外部接口_刷新超表单条");
    ASSERT_EQ(redraws.size(), 2u);
    for (const auto& r : redraws)
        EXPECT_EQ(r.args[1], "L2");
    const int row = rowOf(logs, 2);
    // In L2 the author is column 0 and the title column 1. Drawn in the default L1, the title
    // would stand in column 0.
    EXPECT_EQ(logs.cellText(row, 0), "E001");
    EXPECT_EQ(logs.cellText(row, 1), "周二（已改）");
}

// A log list only laid out (its statement a placeholder never run) gives the
// log filter no view to show again: it shows the user's own logs.
TEST_F(WritingTest, TheLogFilterNeverRunsThePlaceholderOfAnEmptyList) {
    // Replaces the view that SetUp loaded, so the filter starts from a list that has a layout but
    // no statement worth running.
    worklog::layOutEmptyLists(session::state());
    fake.on_外部接口_筛选 = [](auto&&...) { return std::string("L1"); };
    fake.clear();
    worklog::runFilter(session::state(), 0);
    const auto refreshes = fake.callsOf("外部接口_刷新超表");
    ASSERT_EQ(refreshes.size(), 1u);
    // The statement is the user's own logs, built afresh, without the "order by" that listMyLogs
    // used.
    EXPECT_EQ(refreshes[0].args[3], "select * from rz where `发布者`='E001'");
    EXPECT_EQ(refreshes[0].args[4], "1");
    EXPECT_EQ(w().超级列表框_日志.rowCount(), 3);
}

} // namespace

TEST_F(WritingTest, WithoutTheDepartmentViewOnlyTheUsersOwnRowsAreEditedOrDeleted) {
    // Refuses only the right with code 08 and grants the others, so a refusal below can come from
    // nothing else.
    fake.on_外部接口_是否有某权限 = [](const std::string&, const std::string& code) { return code == "08" ? 0 : 1; };
    // Hands log 2 to a colleague, and the next line gives comment 2 to the user, so each table
    // holds rows of both kinds.
    ASSERT_TRUE(db.exec("update rz set `发布者`='E002' where id=2"));
    ASSERT_TRUE(db.exec("update re_rz set `评论者`='E001' where id=2"));

    // A colleague's log: neither the form nor the question, nothing changes.
    for (const char* command : {"编辑日志", "删除日志"}) {
        SCOPED_TRACE(command);
        // The selection is made before the fake is cleared, so the calls it causes do not count
        // towards the command.
        selectLogs({2});
        fake.clear();
        worklog::ToolbarCommand(w().view, command);
        EXPECT_EQ(messages(), (std::vector<std::string>{"001_005_00008"}));
        EXPECT_TRUE(fake.callsOf("外部接口_数据库操作").empty());
        EXPECT_EQ(ids("rz"), "1,2,3");
    }
    // Comments of colleagues among the selected: none is deleted.
    selectLogs({1});
    worklog::ShowSelectedLog(w().view);
    ui::ReportList& comments = w().超级列表框_评论;
    // One comment of the user's and one of a colleague's: the whole selection is refused rather
    // than cut down to the user's own.
    comments.setSelection({rowOf(comments, 2), rowOf(comments, 3)}, rowOf(comments, 2));
    fake.clear();
    worklog::ToolbarCommand(w().view, "删除评论");
    EXPECT_EQ(messages(), (std::vector<std::string>{"001_005_00008"}));
    EXPECT_EQ(ids("re_rz"), "1,2,3,4,5");
    // The user's own comment goes.
    comments.setSelection({rowOf(comments, 2)}, rowOf(comments, 2));
    fake.clear();
    worklog::ToolbarCommand(w().view, "删除评论");
    EXPECT_EQ(messages(), (std::vector<std::string>{"001_005_00023", "001_005_00025"}));
    EXPECT_EQ(ids("re_rz"), "1,3,4,5");
    // 4 - 1 = 3: the refused attempt before it did not touch the count.
    EXPECT_EQ(db.scalar("select `评论次数` from rz where id=1"), "3");
}
