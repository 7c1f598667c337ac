// The stand-in suite's dialogs over the test database, driven through their
// models by scripts of what the user does.
#include <gtest/gtest.h>

#include "standin/suite/standin_suite.h"
#include "support/test_db.h"
#include "ui/controls.h"
#include "ui/qt/qt_ui.h"
#include "ui/report_list.h"
#include "ui/rich_text_edit.h"
#include "ui/services.h"
#include "ui/tree_view.h"
#include "ui/window.h"

namespace {

using testing_support::TestDatabase;

class StandinDialogs : public ::testing::Test {
protected:
    // Both services are global and point at fixture members, so dialogs opened by the suite get
    // scripted answers instead of waiting for a user.
    void SetUp() override {
        ASSERT_TRUE(db.ok()) << db.error();
        ui::setMessageBoxes(&boxes);
        ui::setModalRunner(&runner);
    }
    // Puts the Qt services back before the scripted ones are destroyed. GoogleTest also calls this
    // when an ASSERT in SetUp() has failed.
    void TearDown() override {
        ui::setMessageBoxes(&ui::qt::qtMessageBoxes());
        ui::setModalRunner(&ui::qt::qtModalRunner());
    }
    TestDatabase db;
    ui::ScriptedMessageBoxes boxes;
    ui::ScriptedRunner runner;
    standin::StandinSuite suite;
};

// Categories A > B and C of E001, one category of E002; logs in each, comments
// on them, and rows that only look related (an unnumbered log in A's name is
// impossible, but an empty comment link is not).
constexpr const char* kCategorySeed = R"(
insert into personmanage_sort (id, 类别编号, 类别名称, 上级编号, 类别备注, 分类项) values
 (1,'rzlb-E001_1','A','0','','rz.E001'), (2,'rzlb-E001_2','B','rzlb-E001_1','','rz.E001'),
 (3,'rzlb-E001_3','C','0','','rz.E001'), (4,'rzlb-E002_1','A','0','','rz.E002');
insert into rz (id, 日志编号, 日志标题, 日志类型, 发布者) values
 (1,'rz_1','in A','rzlb-E001_1','E001'), (2,'rz_2','in B','rzlb-E001_2','E001'),
 (3,'rz_3','in C','rzlb-E001_3','E001'), (4,'rz_4','other user','rzlb-E002_1','E002'),
 (5,'','unnumbered in C','rzlb-E001_3','E001');
insert into re_rz (id, 评论编号, 日志编号, 评论标题) values
 (1,'rerz_1','rz_1','on A'), (2,'rerz_2','rz_2','on B'), (3,'rerz_3','rz_3','on C'),
 (4,'rerz_4','rz_4','on other'), (5,'rerz_5','','unlinked')
)";

// Opens the category editor for E001's log categories. Besides the texts it passes the tables and
// columns a deletion has to follow: from the category to `rz` by 日志类型, and from there to `re_rz`
// by 日志编号. The call returns after the queued script has played the user, so scripts are pushed
// before it.
void openCategoryEditor(standin::StandinSuite& suite, intptr_t mysql) {
    suite.外部接口_类别设置(mysql, "rz.E001", "日志类别", "对日志进行新建、修改、删除的操作", "rzlb-E001_", 0,
                            "删除类别", "删除该类别会关联删除掉以下所有的日志，确定删除吗？", "005_001", 0, "rz",
                            "日志类型", "日志编号", "re_rz", "日志编号", 1, "1001", "E001");
}

TEST_F(StandinDialogs, DeletingACategoryRemovesItsSubtreeLogsAndCommentsOnly) {
    ASSERT_TRUE(db.exec(kCategorySeed)) << db.error();
    runner.scripts.push_back([](ui::Window& w) {
        auto* tree = w.findChild<ui::TreeView>("树型框_类别");
        ASSERT_NE(tree, nullptr);
        ASSERT_EQ(tree->count(), 3); // A, B under it, C
        for (int i = 0; i < tree->count(); ++i)
            if (tree->itemData(i) == 1)
                tree->setCurrentItem(i);
        w.findChild<ui::Button>("按钮_删除")->click();
        EXPECT_EQ(tree->count(), 1);
        EXPECT_EQ(tree->itemText(0), "C");
    });
    openCategoryEditor(suite, db.handle());

    ASSERT_FALSE(boxes.shown.empty());
    EXPECT_EQ(boxes.shown[0].text, "删除该类别会关联删除掉以下所有的日志，确定删除吗？");
    EXPECT_EQ(boxes.shown[0].buttons, ui::Buttons::YesNoDefaultNo) << "否 focused: 是 deletes the logs";
    EXPECT_EQ(db.scalar("select group_concat(id order by id) from personmanage_sort"), "3,4");
    EXPECT_EQ(db.scalar("select group_concat(id order by id) from rz"), "3,4,5");
    EXPECT_EQ(db.scalar("select group_concat(id order by id) from re_rz"), "3,4,5");
}

// The module that owns the logs is asked first; its "2" (nothing filed
// there) asks plainly, without the warning about deleting logs.
TEST_F(StandinDialogs, DeletingAsksTheModuleWhetherTheCategoryHoldsData) {
    ASSERT_TRUE(db.exec(kCategorySeed)) << db.error();
    std::vector<std::string> asked;
    std::string answer = "2";
    // Records each question as "same connection|item|number", with 1 in front when the handle is
    // the one the editor was opened with. `answer` is captured by reference, so changing it later
    // alters the next reply.
    suite.setCategoryCheck([&](suite::Handle mysql, const std::string& item, const std::string& number) {
        asked.push_back(std::to_string(mysql == db.handle()) + "|" + item + "|" + number);
        return answer;
    });
    // Queues the script and then opens the editor that runs it, so each call is one complete
    // session of its own.
    auto deleteCategory = [&](int64_t id) {
        runner.scripts.push_back([id](ui::Window& w) {
            auto* tree = w.findChild<ui::TreeView>("树型框_类别");
            for (int i = 0; i < tree->count(); ++i)
                if (tree->itemData(i) == id)
                    tree->setCurrentItem(i);
            w.findChild<ui::Button>("按钮_删除")->click();
        });
        openCategoryEditor(suite, db.handle());
    };

    // Declining leaves category 3 in place, so the second session can ask about the very same one
    // with the other answer.
    boxes.answers = {ui::Answer::No};
    deleteCategory(3);
    answer = "1";
    boxes.answers = {ui::Answer::No};
    deleteCategory(3);

    EXPECT_EQ(asked, (std::vector<std::string>{"1|rz.E001|rzlb-E001_3", "1|rz.E001|rzlb-E001_3"}));
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_EQ(boxes.shown[0].text, "确定删除该类别吗？");
    EXPECT_EQ(boxes.shown[1].text, "删除该类别会关联删除掉以下所有的日志，确定删除吗？");
    EXPECT_NE(boxes.shown[1].detail.find("将删除的记录：2 条"), std::string::npos) << boxes.shown[1].detail;
    EXPECT_EQ(db.scalar("select count(*) from personmanage_sort"), "4");
}

TEST_F(StandinDialogs, DeleteAnsweredNoKeepsEverything) {
    ASSERT_TRUE(db.exec(kCategorySeed)) << db.error();
    boxes.answers = {ui::Answer::No};
    runner.scripts.push_back([](ui::Window& w) {
        auto* tree = w.findChild<ui::TreeView>("树型框_类别");
        tree->setCurrentItem(0);
        w.findChild<ui::Button>("按钮_删除")->click();
    });
    openCategoryEditor(suite, db.handle());
    EXPECT_EQ(db.scalar("select count(*) from personmanage_sort"), "4");
    EXPECT_EQ(db.scalar("select count(*) from rz"), "5");
}

// The new number is the prefix with the next free counter: E001 has 1 to 3, so it becomes
// rzlb-E001_4, and its parent is the category selected at the time.
TEST_F(StandinDialogs, NewCategoryTakesTheNextCounterUnderTheSelection) {
    ASSERT_TRUE(db.exec(kCategorySeed)) << db.error();
    runner.scripts.push_back([](ui::Window& w) {
        auto* tree = w.findChild<ui::TreeView>("树型框_类别");
        for (int i = 0; i < tree->count(); ++i)
            if (tree->itemData(i) == 3)
                tree->setCurrentItem(i);
        w.findChild<ui::Button>("按钮_新建")->click();
    });
    // Used by the input window that 按钮_新建 opens while the first script is still running. Scripts
    // are taken in the order they were pushed, so this one must come second.
    runner.scripts.push_back([](ui::Window& w) {
        // The apostrophe would end an SQL string early if the name were put into the statement
        // unescaped.
        w.findChild<ui::EditBox>("编辑框_输入")->type("客户's 拜访");
        w.findChild<ui::Button>("按钮_确定")->click();
    });
    openCategoryEditor(suite, db.handle());
    EXPECT_EQ(db.scalar("select concat(类别名称,'|',上级编号,'|',分类项) from personmanage_sort "
                        "where 类别编号='rzlb-E001_4'"),
              "客户's 拜访|rzlb-E001_3|rz.E001");
}

// The record form: a quote and a character outside the basic GBK range
// arrive exactly as typed.
TEST_F(StandinDialogs, RecordFormInsertsUpdatesAndCancels) {
    ASSERT_TRUE(db.exec("insert into personmanage_sort (类别编号, 类别名称, 分类项) values "
                        "('rzlb-E001_1','工作日志','rz.E001'), ('rzlb-E001_2','会议','rz.E001')"))
        << db.error();
    // The title ends in a single backslash, which in a MySQL string would swallow the closing
    // quote unless it is escaped.
    const std::string title = "O'Brien 的日志 昞 \\";
    runner.scripts.push_back([&](ui::Window& w) {
        EXPECT_EQ(w.text(), "日志");
        w.findChild<ui::EditBox>("编辑框_标题")->type(title);
        // Picks 会议, the second category. The log stores the category's number, not its name or its
        // position in the box.
        w.findChild<ui::ComboBox>("组合框_类别")->choose(1);
        // Typed as plain text and stored as HTML: the line break splits it into two paragraphs,
        // and the angle brackets are escaped so that "<b>" stays text.
        w.findChild<ui::RichTextEdit>("编辑框_内容")->type("第一行 <b>\n第二行");
        w.findChild<ui::Button>("按钮_确定")->click();
    });
    // Saving returns the id of the record, the new one on insert and the given one on update.
    // Cancelling returns -1 and a failure 0, so a caller must test for more than zero.
    int id = suite.外部接口_数据库操作(db.handle(), "日志", "确定", "日志", "rz", "日志标题", "日志类型", "日志内容",
                                       "", "", 1, "personmanage_sort", "rz.E001", "E001", 0);
    // The id is spliced into the queries below, so there is no point in going on without a valid
    // one.
    ASSERT_GT(id, 0);
    EXPECT_EQ(db.scalar("select max(id) from rz"), std::to_string(id));
    EXPECT_EQ(db.scalar("select 日志标题 from rz where id=" + std::to_string(id)), title);
    EXPECT_EQ(db.scalar("select 日志类型 from rz where id=" + std::to_string(id)), "rzlb-E001_2");
    EXPECT_EQ(db.scalar("select 日志内容 from rz where id=" + std::to_string(id)),
              "<html><body><p>第一行 &lt;b&gt;</p><p>第二行</p></body></html>");

    runner.scripts.push_back([&](ui::Window& w) {
        EXPECT_EQ(w.findChild<ui::EditBox>("编辑框_标题")->text(), title);
        // The way back must undo the conversion exactly, turning paragraphs into line breaks and
        // entities into characters.
        EXPECT_EQ(w.findChild<ui::RichTextEdit>("编辑框_内容")->plainText(), "第一行 <b>\n第二行");
        EXPECT_EQ(w.findChild<ui::ComboBox>("组合框_类别")->currentIndex(), 1);
        w.findChild<ui::EditBox>("编辑框_标题")->type("改过的标题");
        w.findChild<ui::Button>("按钮_确定")->click();
    });
    EXPECT_EQ(suite.外部接口_数据库操作(db.handle(), "日志", "更新", "日志", "rz", "日志标题", "日志类型", "日志内容",
                                        "id", std::to_string(id), 2, "personmanage_sort", "rz.E001", "E001", 0),
              id);
    EXPECT_EQ(db.scalar("select 日志标题 from rz where id=" + std::to_string(id)), "改过的标题");
    // The content was not touched, so the stored document stays as it was.
    EXPECT_EQ(db.scalar("select 日志内容 from rz where id=" + std::to_string(id)),
              "<html><body><p>第一行 &lt;b&gt;</p><p>第二行</p></body></html>");

    runner.scripts.push_back([](ui::Window& w) {
        w.findChild<ui::EditBox>("编辑框_标题")->type("不要");
        w.findChild<ui::Button>("按钮_取消")->click();
    });
    EXPECT_EQ(suite.外部接口_数据库操作(db.handle(), "日志评论", "确定", "日志评论", "re_rz", "评论标题", "",
                                        "评论内容", "", "", 1, "personmanage_sort", "rz", "E001", 0),
              -1);
    EXPECT_EQ(db.scalar("select count(*) from re_rz"), "0");
}

TEST_F(StandinDialogs, RecordFormKeepsWhatWasTypedWhenSavingFails) {
    bool stillOpen = false;
    std::string keptTitle;
    runner.scripts.push_back([&](ui::Window& w) {
        w.findChild<ui::EditBox>("编辑框_标题")->type("写了很久的标题");
        w.findChild<ui::Button>("按钮_确定")->click(); // the title column does not exist
        // Looked at inside the script, while the window exists; the locals carry the result out of
        // it.
        stillOpen = !w.isClosed();
        keptTitle = w.findChild<ui::EditBox>("编辑框_标题")->text();
        w.findChild<ui::Button>("按钮_取消")->click();
    });
    // The result is 0 and not the -1 of a plain cancel, although the form was left by 按钮_取消: the
    // failed save before it decides.
    EXPECT_EQ(suite.外部接口_数据库操作(db.handle(), "日志", "确定", "日志", "rz", "没有这一列", "", "日志内容", "", "",
                                        1, "", "", "E001", 0),
              0);
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(keptTitle, "写了很久的标题");
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "保存记录失败。");
    EXPECT_EQ(db.scalar("select count(*) from rz"), "0");
}

TEST_F(StandinDialogs, RecordFormRejectsAQuotedIdentifier) {
    // A table name cannot be passed like a quoted value, so one containing a backtick is turned
    // down with 0. That happens before any window opens, as the empty runner.ran shows.
    EXPECT_EQ(suite.外部接口_数据库操作(db.handle(), "日志", "确定", "日志", "rz`; drop table rz; --", "日志标题", "",
                                        "日志内容", "", "", 1, "", "", "E001", 0),
              0);
    EXPECT_TRUE(runner.ran.empty());
    EXPECT_EQ(db.scalar("select count(*) from rz"), "0");
}

// L1 and L2 share a group and X1 belongs to another, so the dialog must list two schemes. They
// differ in their number of columns, which lets the preview show which one is applied.
constexpr const char* kSchemeSeed = R"(
insert into standin_scheme (scheme_no, scheme_group, name, employee_no, is_default, page_size) values
 ('L1','005_001','日志列表','',1,20), ('L2','005_001','简洁','',0,20), ('X1','005_002','评论','',1,20);
insert into standin_scheme_column (scheme_no, position, title, source_column, width) values
 ('L1',1,'标题','日志标题',160), ('L1',2,'发布者','发布者',60), ('L2',1,'标题','日志标题',200);
insert into rz (id, 日志编号, 日志标题, 发布者) values (1,'rz_1','周报','E001')
)";

TEST_F(StandinDialogs, FilterReturnsTheChosenSchemeAndCanMakeItTheDefault) {
    ASSERT_TRUE(db.exec(kSchemeSeed)) << db.error();
    runner.scripts.push_back([](ui::Window& w) {
        auto* schemes = w.findChild<ui::ReportList>("列表_方案");
        ASSERT_EQ(schemes->rowCount(), 2);
        EXPECT_EQ(schemes->currentRow(), 0); // the current default
        schemes->selectRow(1);
        auto* preview = w.findChild<ui::ReportList>("列表_预览");
        // Selecting the second row rebuilds the preview for L2, which has one column where L1 has
        // two. Its rows come from the query passed to the call.
        ASSERT_EQ(preview->columns().size(), 1u);
        EXPECT_EQ(preview->cellText(0, 0), "周报");
        w.findChild<ui::CheckBox>("选择框_默认")->click();
        w.findChild<ui::Button>("按钮_确定")->click();
    });
    EXPECT_EQ(suite.外部接口_筛选(db.handle(), "005_001", "E001", "select * from rz where `发布者`='E001'"), "L2");
    // The choice is kept for each employee and group in a table of its own.
    EXPECT_EQ(db.scalar("select scheme_no from standin_scheme_choice where employee_no='E001' and "
                        "scheme_group='005_001'"),
              "L2");

    runner.scripts.push_back([](ui::Window& w) { w.findChild<ui::Button>("按钮_取消")->click(); });
    EXPECT_EQ(suite.外部接口_筛选(db.handle(), "005_001", "E001", "select * from rz"), "");
}

TEST_F(StandinDialogs, MessageBoxAnswersFiveForYes) {
    // Used up in order by the first two calls. For the Yes button the result is exactly 5; for No
    // it only has to be something else.
    boxes.answers = {ui::Answer::Yes, ui::Answer::No};
    EXPECT_EQ(suite.外部接口_信息框(db.handle(), "001_005_00013", ""), 5);
    EXPECT_NE(suite.外部接口_信息框(db.handle(), "001_005_00013", ""), 5);
    // Messages that ask nothing return 1. The third argument goes into the detail of the box,
    // apart from the text.
    EXPECT_EQ(suite.外部接口_信息框(db.handle(), "001_005_00005", "Table 'rz' doesn't exist"), 1);
    EXPECT_EQ(suite.外部接口_信息框(db.handle(), "001_099_12345", ""), 1);
    ASSERT_EQ(boxes.shown.size(), 4u);
    EXPECT_EQ(boxes.shown[0].buttons, ui::Buttons::YesNo);
    EXPECT_EQ(boxes.shown[2].icon, ui::Icon::Warning);
    EXPECT_EQ(boxes.shown[2].detail, "Table 'rz' doesn't exist");
    // For this code the number itself has to appear in the text, so that the message can still be
    // traced.
    EXPECT_NE(boxes.shown[3].text.find("001_099_12345"), std::string::npos);
}

TEST_F(StandinDialogs, VersionCheckNamesATooOldLibrary) {
    // Each entry is a name, a version and 至少, meaning "at least", separated by CRLF. Blank lines
    // and a name without a version are accepted and do not count as failures.
    std::string ok = "dll_界面色.dll,2.0.00.06.1121,至少\r\nDLL_基本接口.dll,2.0.00.06.1229,至少\r\n\r\nlibc.so.6";
    EXPECT_EQ(suite.外部接口_版本需求检查(db.handle(), ok), 1);
    EXPECT_TRUE(boxes.shown.empty());

    // Three cases in one list: a version that is met, one that is higher than the library has, and
    // a library that is not known at all. The last two share a single box, and the satisfied one
    // must not be named in it.
    std::string tooNew = "多用.dll,2.0.00.06.1121,至少\r\nchoose.dll,2.0.00.10.1,至少\r\nnowhere.dll,1.0,至少";
    EXPECT_EQ(suite.外部接口_版本需求检查(db.handle(), tooNew), 0);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_NE(boxes.shown[0].text.find("choose.dll"), std::string::npos);
    EXPECT_NE(boxes.shown[0].text.find("nowhere.dll"), std::string::npos);
    EXPECT_EQ(boxes.shown[0].text.find("多用.dll"), std::string::npos);
}

} // namespace
