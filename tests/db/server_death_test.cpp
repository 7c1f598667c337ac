// The server dies in the middle of a write: for each write path the test's
// own server is killed hard just before the path's write statement, started
// again on the same data, and the tables show the whole write or none of it;
// the module said it failed, did not crash, and left the window closable.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <set>

#include "session/module_state.h"
#include "standin/suite/standin_suite.h"
#include "support/fake_suite.h"
#include "support/module_fixture.h"
#include "support/private_server.h"
#include "support/test_db.h"
#include "ui/controls.h"
#include "ui/rich_text_edit.h"
#include "ui/services.h"
#include "ui/tree_view.h"
#include "window/window_events.h"
#include "window/work_log_window.h"
#include "worklog/browsing.h"
#include "worklog/categories.h"
#include "worklog/commands.h"

namespace {

using testing_support::FakeSuite;
using testing_support::PrivateServer;
using testing_support::TestDatabase;

// Reduces a statement to its first word in lower case and compares that, so "  UPDATE rz ..."
// gives "update" and counts. A select, or text opening with a bracket or a comment, gives another
// word or an empty one and does not count. The kill counters rely on this: reads between two
// writes must not shift which write is the n-th.
bool isWrite(const std::string& sql) {
    std::string head;
    for (char c : sql) {
        // Blanks are skipped only before the word. Once a letter is held, the next blank fails the
        // letter test below and ends the loop. The casts matter because the statements carry UTF-8
        // bytes, and a negative char is undefined for these functions.
        if (std::isspace(static_cast<unsigned char>(c)) && head.empty())
            continue;
        if (!std::isalpha(static_cast<unsigned char>(c)))
            break;
        head.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }
    return head == "insert" || head == "update" || head == "delete";
}

class ServerDeathTest : public ::testing::Test {
protected:
    // The database is opened only once the server is known to be up, which is why it is a pointer
    // filled here. A failed assertion in SetUp makes gtest skip the test body, so no test runs
    // half prepared.
    void SetUp() override {
        ASSERT_TRUE(server.ok()) << server.error();
        db = std::make_unique<TestDatabase>();
        ASSERT_TRUE(db->ok()) << db->error();
        module.answerFrom(standin);
        module.useRunner(runner);
        ui::setMessageBoxes(&boxes);
    }
    // Both settings are made through free functions and would outlast the fixture, leaving
    // pointers to destroyed members. The observer is cleared here as well as in restart(), since a
    // test that stops early never gets that far.
    void TearDown() override {
        standin::setDialogStatementObserver(nullptr);
        ui::setMessageBoxes(nullptr);
    }

    // The server goes just before the n-th write the module sends through the suite.
    void killBeforeModuleWrite(int n) {
        // The counter lives in the lambda and starts at 0 each time the hook is armed, so writes
        // made before that do not count.
        fake.on_外部接口_执行语句 = [this, n, seen = 0](suite::Handle h, const std::string& sql) mutable {
            // The counter moves only for writes, and it equals n just once, so the server is
            // killed one time. With n = 2 the first write passes untouched and the second finds
            // the server gone.
            if (isWrite(sql) && ++seen == n)
                killed = server.killHard();
            return standin.外部接口_执行语句(h, sql);
        };
    }
    // The server goes between the write's last statement and its commit
    // (the commit of the transaction over `tables`).
    void killBeforeCommit(const std::string& tables) {
        // The names are compared as one text, so "rz,re_rz" and "re_rz,rz" are different
        // transactions. A text that matches no commit never kills the server, and restart() then
        // fails the test. The lambda holds its own copy of the names because it outlives this
        // call.
        fake.on_外部接口_保存事务 = [this, tables](suite::Handle h, const std::string& t) {
            if (t == tables && !killed)
                killed = server.killHard();
            standin.外部接口_保存事务(h, t);
        };
    }
    // The same for the stand-in's own dialogs.
    void killBeforeDialogWrite(int n) {
        standin::setDialogStatementObserver([this, n, seen = 0](const std::string& sql) mutable {
            if (isWrite(sql) && ++seen == n)
                killed = server.killHard();
        });
    }
    // Started again on the same data, seen through a fresh connection.
    void restart() {
        // The hooks go first so that nothing sent after the restart can trigger another kill.
        fake.on_外部接口_执行语句 = nullptr;
        fake.on_外部接口_保存事务 = nullptr;
        standin::setDialogStatementObserver(nullptr);
        // Without this check a command that never reached its write would pass, since unchanged
        // tables are just what the tests look for. A failed assertion here leaves only this
        // helper; the test goes on, already marked as failed.
        ASSERT_TRUE(killed) << "the server was killed during the write";
        ASSERT_TRUE(server.restart()) << server.error();
        ASSERT_TRUE(db->reconnect()) << db->error();
    }
    // Takes the second argument of each recorded message call. Tests compare the whole list, so a
    // message too many fails them as surely as a missing one.
    std::vector<std::string> messageNumbers() const {
        std::vector<std::string> out;
        for (const auto& c : fake.callsOf("外部接口_信息框"))
            out.push_back(c.args[1]);
        return out;
    }
    // Sets the session by hand, with no login. The module works on the test's own connection, and
    // "E001" gives the category item "rz.E001", the value the seeded categories carry.
    void openedAs(const std::string& employee) {
        auto& st = session::state();
        st.mysqlHandle = db->handle();
        st.employeeNo = employee;
        st.categoryItem = "rz." + employee;
        st.logScheme = "L1";
        st.commentScheme = "C1";
    }

    // Three logs of E001 with comments, listed in a work-log window; every
    // question answered yes.
    void withLogsListed() {
        // The stored comment counts, 3 for rz_1 and 1 for rz_2, agree with the comment rows below,
        // and the clicks start at 0. kLogsBefore and kCommentsBefore repeat these rows, so a
        // change here must be made there too.
        ASSERT_TRUE(db->exec(R"(
insert into standin_scheme (scheme_no, scheme_group, name, is_default, page_size) values
 ('L1','005_001','日志',1,20), ('C1','005_002','评论',1,20);
insert into personmanage_sort (类别编号, 类别名称, 上级编号, 分类项) values ('rzlb-E001_1','工作日志','0','rz.E001');
insert into rz (id, 日志编号, 日志标题, 日志类型, 发布者, 发布时间, 点击次数, 评论次数) values
 (1,'rz_1','周一','rzlb-E001_1','E001','2026-01-05 09:30:00',0,3),
 (2,'rz_2','周二','rzlb-E001_1','E001','2026-01-06 09:30:00',0,1);
insert into re_rz (id, 评论编号, 日志编号, 评论者, 评论时间, 评论标题) values
 (1,'rerz_1','rz_1','E002','2026-01-05 10:00:00','一'), (2,'rerz_2','rz_1','E003','2026-01-05 11:00:00','二'),
 (3,'rerz_3','rz_1','E002','2026-01-05 12:00:00','三'), (4,'rerz_4','rz_2','E002','2026-01-06 10:00:00','四'))"))
            << db->error();
        openedAs("E001");
        module.grantEveryRightAndAnswerYes();
        module.makeWindow();
        // Fills the window's list with page 1, so that row 0 is rz_1 and row 1 is rz_2 for
        // selectLogs().
        session::state().logPager->query(db->handle(), "L1", "select * from rz order by `id`", 1, "E001");
        // Forgets the calls made while setting up, so that messageNumbers() later holds only what
        // the tested command said.
        fake.clear();
    }
    window::WorkLogWindow& w() { return *module.window; }
    // The second argument is the lowest selected row, as a std::set is sorted. The set must not be
    // empty, because its first element is read.
    void selectLogs(std::set<int> rows) { w().超级列表框_日志.setSelection(rows, *rows.begin()); }
    // Queues the script that will act on the next form, so it has to be called before the command
    // that opens one. The log form and the comment form use the same control names, and one script
    // serves both.
    void fillForm() {
        runner.scripts.push_back([](ui::Window& form) {
            form.findChild<ui::EditBox>("编辑框_标题")->type("写到一半");
            form.findChild<ui::RichTextEdit>("编辑框_内容")->type("服务器停了");
            form.findChild<ui::Button>("按钮_确定")->click();
        });
    }
    // What a table holds, seen after the restart.
    std::string rows(const std::string& table) {
        // Gives the whole table as one text, such as "1:rz_1:3,2:rz_2:1" for the logs. Every table
        // other than rz is read with the comment columns. concat_ws leaves out nulls, so a row
        // whose number is null still shows, only with a part less.
        return db->scalar("select group_concat(concat_ws(':',id," +
                          std::string(table == "rz" ? "`日志编号`,`评论次数`" : "`评论编号`,`日志编号`") +
                          ") order by id) from " + table);
    }
    // Needs withLogsListed() first, since it closes that window and compares with the rows seeded
    // there. `said` must be the complete list of messages in order.
    void commitNeverArrives(const std::string& tables, const std::function<void()>& write,
                            const std::vector<std::string>& said);
    // Looks for the exact text among the boxes shown through the ui service. Messages the module
    // sends through the suite are found with messageNumbers() instead.
    bool boxShown(const std::string& text) const {
        for (const auto& b : boxes.shown)
            if (b.text == text)
                return true;
        return false;
    }

    PrivateServer server;
    std::unique_ptr<TestDatabase> db;
    standin::StandinSuite standin;
    ui::ScriptedRunner runner;
    ui::ScriptedMessageBoxes boxes;
    testing_support::ModuleFixture module;
    // Refers into the module, so it must be declared after it.
    FakeSuite& fake = module.fake;
    // Holds the result of killHard(), so a kill that was tried but failed also stops restart().
    bool killed = false;
};

// Builds its own window and one log with 3 clicks, so that a lost count would show as 4 and a
// reset one as 0.
TEST_F(ServerDeathTest, ClickCount) {
    ASSERT_TRUE(db->exec("insert into standin_scheme (scheme_no, scheme_group, name, is_default) values "
                         "('C1','005_002','评论',1);"
                         "insert into rz (id, 日志编号, 日志标题, 日志内容, 发布者, 发布时间, 点击次数) values "
                         "(1,'rz_1','周报','<p>x</p>','E001','2026-01-05 09:30:00',3)"))
        << db->error();
    openedAs("E001");
    window::WorkLogWindow w(session::state());
    window::createPagers(w);
    // The 1 is the row's item value and equals the id of the log inserted above.
    w.超级列表框_日志.addRow({"周报"}, 1);
    w.超级列表框_日志.setSelected(0, true);

    killBeforeModuleWrite(1);
    worklog::ShowSelectedLog(w.view);

    EXPECT_EQ(messageNumbers(), std::vector<std::string>{"001_005_00006"});
    // Asked while the server is still down, so letting the window close must not depend on the
    // database.
    EXPECT_TRUE(w.requestClose()) << "no close guard is left raised";
    restart();
    EXPECT_EQ(db->scalar("select `点击次数` from rz where id=1"), "3");
}

TEST_F(ServerDeathTest, DefaultCategory) {
    openedAs("E001");
    killBeforeModuleWrite(1);
    // E001 has no category yet, so the call has to insert one, and that insert is the first write.
    EXPECT_FALSE(worklog::EnsureDefaultCategory(session::state()));

    EXPECT_EQ(messageNumbers(), std::vector<std::string>{"001_005_00003"});
    restart();
    EXPECT_EQ(db->scalar("select count(*) from personmanage_sort where 分类项='rz.E001'"), "0");
}

// B lies under A, and each has one log with one comment, so deleting A concerns every row. Each
// table still counting 2 afterwards shows that nothing was kept of the delete.
TEST_F(ServerDeathTest, CategoryDeleteInTheEditor) {
    ASSERT_TRUE(db->exec(R"(
insert into personmanage_sort (id, 类别编号, 类别名称, 上级编号, 类别备注, 分类项) values
 (1,'rzlb-E001_1','A','0','','rz.E001'), (2,'rzlb-E001_2','B','rzlb-E001_1','','rz.E001');
insert into rz (id, 日志编号, 日志标题, 日志类型, 发布者) values (1,'rz_1','in A','rzlb-E001_1','E001'),
 (2,'rz_2','in B','rzlb-E001_2','E001');
insert into re_rz (id, 评论编号, 日志编号, 评论标题) values (1,'rerz_1','rz_1','on A'), (2,'rerz_2','rz_2','on B'))"))
        << db->error();
    runner.scripts.push_back([](ui::Window& w) {
        auto* tree = w.findChild<ui::TreeView>("树型框_类别");
        ASSERT_NE(tree, nullptr);
        // Finds A by its id in the item data, so the test does not depend on the order of the
        // tree.
        for (int i = 0; i < tree->count(); ++i)
            if (tree->itemData(i) == 1)
                tree->setCurrentItem(i);
        w.findChild<ui::Button>("按钮_删除")->click();
    });
    // Comments went first; the server dies before the logs go.
    killBeforeDialogWrite(2);
    standin.外部接口_类别设置(db->handle(), "rz.E001", "日志类别", "", "rzlb-E001_", 0, "删除类别", "确定删除吗？",
                              "005_001", 0, "rz", "日志类型", "日志编号", "re_rz", "日志编号", 1, "1001", "E001");

    EXPECT_TRUE(boxShown("删除类别失败，没有删除任何数据。"));
    restart();
    EXPECT_EQ(db->scalar("select count(*) from personmanage_sort"), "2");
    EXPECT_EQ(db->scalar("select count(*) from rz"), "2");
    EXPECT_EQ(db->scalar("select count(*) from re_rz"), "2") << "the comments' delete was rolled back";
}

// The seeded rows as rows() prints them: id, log number and comment count here; id, comment number
// and log number below.
constexpr const char* kLogsBefore = "1:rz_1:3,2:rz_2:1";
constexpr const char* kCommentsBefore = "1:rerz_1:rz_1,2:rerz_2:rz_1,3:rerz_3:rz_1,4:rerz_4:rz_2";

TEST_F(ServerDeathTest, NewLogBetweenTheFormsInsertAndItsNumbering) {
    withLogsListed();
    fillForm();
    // The form's own insert is not counted here, so the module's first write is the numbering that
    // follows it. The new row exists by then, inside the open transaction, and must vanish with
    // it.
    killBeforeModuleWrite(1);
    worklog::ToolbarCommand(w().view, "新建日志");

    EXPECT_EQ(messageNumbers(), std::vector<std::string>{"001_005_00027"}) << "a failure, not 001_005_00009";
    EXPECT_TRUE(w().requestClose());
    restart();
    EXPECT_EQ(rows("rz"), kLogsBefore) << "no log without its number";
}

TEST_F(ServerDeathTest, EditLogInTheFormsUpdate) {
    withLogsListed();
    selectLogs({0});
    runner.scripts.push_back([](ui::Window& form) {
        form.findChild<ui::EditBox>("编辑框_标题")->type("改过的标题");
        form.findChild<ui::Button>("按钮_确定")->click();
    });
    // Here the write belongs to the form, so the dialog counter is used. The failure shows in the
    // form's own box, and the module must send no message at all.
    killBeforeDialogWrite(1);
    worklog::ToolbarCommand(w().view, "编辑日志");

    EXPECT_TRUE(messageNumbers().empty()) << "no 001_005_00011";
    EXPECT_FALSE(boxes.shown.empty()) << "the form said it could not save";
    EXPECT_TRUE(w().requestClose());
    restart();
    EXPECT_EQ(db->scalar("select `日志标题` from rz where id=1"), "周一");
}

TEST_F(ServerDeathTest, DeleteLogsBetweenALogAndItsComments) {
    withLogsListed();
    selectLogs({0, 1});
    // The first delete has already succeeded when the server dies at the second, so unchanged
    // tables prove a rollback and not merely that nothing was tried.
    killBeforeModuleWrite(2);
    worklog::ToolbarCommand(w().view, "删除日志");

    EXPECT_EQ(messageNumbers(), (std::vector<std::string>{"001_005_00013", "001_005_00014"}));
    EXPECT_TRUE(w().requestClose());
    restart();
    EXPECT_EQ(rows("rz"), kLogsBefore);
    EXPECT_EQ(rows("re_rz"), kCommentsBefore) << "no comment without its log";
}

TEST_F(ServerDeathTest, PostCommentBetweenItsNumberingAndTheCount) {
    withLogsListed();
    selectLogs({1});
    fillForm();
    // The numbering is the first write and the count the second. Log rz_2 starts with one comment,
    // so a count that was kept would read 2:rz_2:2.
    killBeforeModuleWrite(2);
    worklog::ToolbarCommand(w().view, "发布评论");

    EXPECT_EQ(messageNumbers(), std::vector<std::string>{"001_005_00018"});
    EXPECT_TRUE(w().requestClose());
    restart();
    EXPECT_EQ(rows("re_rz"), kCommentsBefore);
    EXPECT_EQ(rows("rz"), kLogsBefore) << "the count is as before";
}

TEST_F(ServerDeathTest, DeleteCommentsBetweenTheFirstAndTheSecond) {
    withLogsListed();
    selectLogs({0});
    worklog::ShowSelectedLog(w().view);
    w().超级列表框_评论.setSelection({0, 1}, 0);
    // Showing the log has sent calls and a click write of its own. They are dropped here, and the
    // kill is armed only afterwards, so neither the messages nor the counter include them.
    fake.clear();
    killBeforeModuleWrite(2);
    worklog::ToolbarCommand(w().view, "删除评论");

    EXPECT_EQ(messageNumbers(), (std::vector<std::string>{"001_005_00023", "001_005_00024"}));
    EXPECT_TRUE(w().requestClose());
    restart();
    EXPECT_EQ(rows("re_rz"), kCommentsBefore);
}

TEST_F(ServerDeathTest, EditCommentInTheFormsUpdate) {
    withLogsListed();
    selectLogs({0});
    worklog::ShowSelectedLog(w().view);
    // The comment list has rows only after the log was shown, so the selection must come after
    // ShowSelectedLog().
    w().超级列表框_评论.setSelection({0}, 0);
    fake.clear();
    runner.scripts.push_back([](ui::Window& form) {
        form.findChild<ui::EditBox>("编辑框_标题")->type("改过的评论");
        form.findChild<ui::Button>("按钮_确定")->click();
    });
    killBeforeDialogWrite(1);
    worklog::ToolbarCommand(w().view, "编辑评论");

    EXPECT_TRUE(messageNumbers().empty()) << "no 001_005_00021";
    EXPECT_FALSE(boxes.shown.empty()) << "the form said it could not save";
    EXPECT_TRUE(w().requestClose());
    restart();
    EXPECT_EQ(db->scalar("select `评论标题` from re_rz where id=1"), "一");
}

// The server dies after the write's last statement, before its commit: the
// commit fails, the module says the write failed, never that it went
// through, and nothing of the write is there after the restart.
void ServerDeathTest::commitNeverArrives(const std::string& tables, const std::function<void()>& write,
                                         const std::vector<std::string>& said) {
    // Arming comes before the write and the messages are read before the restart, so they tell
    // what the module said with the server gone. The click sum is checked for every path; both
    // logs start at 0, so a caller must not have counted a click beforehand.
    killBeforeCommit(tables);
    write();
    EXPECT_EQ(messageNumbers(), said);
    EXPECT_TRUE(w().requestClose());
    restart();
    EXPECT_EQ(rows("rz"), kLogsBefore);
    EXPECT_EQ(rows("re_rz"), kCommentsBefore);
    EXPECT_EQ(db->scalar("select sum(`点击次数`) from rz"), "0") << "no click counted";
}

TEST_F(ServerDeathTest, ClickCountBeforeItsCommit) {
    withLogsListed();
    selectLogs({0});
    commitNeverArrives("rz", [&] { worklog::ShowSelectedLog(w().view); }, {"001_005_00006"});
}

TEST_F(ServerDeathTest, NewLogBeforeItsCommit) {
    withLogsListed();
    fillForm();
    commitNeverArrives("rz", [&] { worklog::ToolbarCommand(w().view, "新建日志"); }, {"001_005_00027"});
}

TEST_F(ServerDeathTest, PostCommentBeforeItsCommit) {
    withLogsListed();
    selectLogs({1});
    fillForm();
    // The transaction is named for re_rz alone, yet the comment count in rz is compared too and
    // must go back with it.
    commitNeverArrives("re_rz", [&] { worklog::ToolbarCommand(w().view, "发布评论"); }, {"001_005_00018"});
}

TEST_F(ServerDeathTest, DeleteLogsBeforeTheirCommit) {
    withLogsListed();
    selectLogs({0, 1});
    commitNeverArrives("rz,re_rz", [&] { worklog::ToolbarCommand(w().view, "删除日志"); },
                       {"001_005_00013", "001_005_00014"});
}

TEST_F(ServerDeathTest, DeleteCommentsBeforeTheirCommit) {
    withLogsListed();
    selectLogs({0});
    // Loads the comments without ShowSelectedLog(), which would commit a click and break the check
    // for a click sum of 0.
    worklog::firstCommentPage(w().view);
    w().超级列表框_评论.setSelection({0, 1}, 0);
    fake.clear();
    // The names stand in the other order than for deleting logs, and the hook needs this very
    // text.
    commitNeverArrives("re_rz,rz", [&] { worklog::ToolbarCommand(w().view, "删除评论"); },
                       {"001_005_00023", "001_005_00024"});
}

// Spelled out without commitNeverArrives(), which needs the window and the seeded logs that this
// test does not have.
TEST_F(ServerDeathTest, DefaultCategoryBeforeItsCommit) {
    openedAs("E001");
    killBeforeCommit("personmanage_sort");
    EXPECT_FALSE(worklog::EnsureDefaultCategory(session::state()));
    EXPECT_EQ(messageNumbers(), std::vector<std::string>{"001_005_00003"});
    restart();
    EXPECT_EQ(db->scalar("select count(*) from personmanage_sort where 分类项='rz.E001'"), "0");
}

// Atomic writes need transactional tables: all four are InnoDB.
TEST_F(ServerDeathTest, TheFourTablesAreTransactional) {
    // A table that is missing would shorten the joined text, so the comparison also proves that
    // all four exist.
    EXPECT_EQ(db->scalar("select group_concat(concat(table_name,':',engine) order by table_name) from "
                         "information_schema.tables where table_schema=database() and table_name in "
                         "('rz','re_rz','personmanage_sort','personnel_file')"),
              "personmanage_sort:InnoDB,personnel_file:InnoDB,re_rz:InnoDB,rz:InnoDB");
}

} // namespace
