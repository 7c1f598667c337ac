// The user's default category, category numbering, the category condition
// and the category check, on the real tables.
#include <gtest/gtest.h>

#include "session/list_pager.h"
#include "session/module_state.h"
#include "standin/suite/standin_suite.h"
#include "suite/provider.h"
#include "support/fake_suite.h"
#include "support/module_fixture.h"
#include "support/test_db.h"
#include "ui/services.h"
#include "window/opening.h"
#include "window/window_events.h"
#include "window/work_log_window.h"
#include "worklog/browsing.h"
#include "worklog/categories.h"

namespace {

using testing_support::FakeSuite;
using testing_support::TestDatabase;

class CategoriesDbTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(db.ok()) << db.error();
        module.answerFrom(standin);
        module.useRunner(runner);
    }

    // Sets just the connection, the employee and his category item, without the steps of a real
    // opening. The item "rz." plus the employee number is what keeps one user's categories apart
    // from another's.
    void as(const std::string& employee) {
        auto& st = session::state();
        st.mysqlHandle = db.handle();
        st.employeeNo = employee;
        st.categoryItem = "rz." + employee;
    }
    // Inserts top-level categories (parent '0') under the owner's item. The numbers are taken as
    // given, so a test can also plant malformed ones.
    void categories(const std::string& owner, std::initializer_list<const char*> numbers) {
        for (const char* n : numbers)
            ASSERT_TRUE(db.exec(std::string("insert into personmanage_sort (类别编号, 类别名称, 上级编号, 分类项) "
                                            "values ('") +
                                n + "', '类别', '0', 'rz." + owner + "')"))
                << db.error();
    }
    // Ordering by id returns the categories as they were inserted: number, name, parent, remark.
    std::vector<std::vector<std::string>> userCategories(const std::string& employee) {
        return db.rows("select 类别编号, 类别名称, 上级编号, 类别备注 from personmanage_sort where 分类项='rz." +
                       employee + "' order by id");
    }

    TestDatabase db;
    standin::StandinSuite standin;
    ui::ScriptedRunner runner;
    testing_support::ModuleFixture module;
    FakeSuite& fake = module.fake;
};

TEST_F(CategoriesDbTest, TheVeryFirstWorkLogCategoryHasNoCounter) {
    // The table is not empty, but its one row is a department, not a work-log category. The
    // default category then ends in a bare underscore with no counter, and no report is logged.
    ASSERT_TRUE(db.exec("insert into personmanage_sort (类别编号, 类别名称, 分类项) values ('bm-1','研发部','bm')"));
    as("E001");
    EXPECT_TRUE(worklog::EnsureDefaultCategory(session::state()));
    EXPECT_EQ(userCategories("E001"),
              (std::vector<std::vector<std::string>>{{"rzlb-E001_", "工作日志", "0", "工作日志"}}));
    EXPECT_EQ(session::state().categoryItem, "rz.E001");
    EXPECT_TRUE(fake.callsOf("外部接口_日志报告").empty());
}

// The next number is the largest counter of this user's categories plus one, for example 7 gives
// 8, and gaps such as 3 to 6 are not filled.
TEST_F(CategoriesDbTest, NextNumberTakesTheLargestCounterOfTheUsersCategories) {
    struct Case {
        std::initializer_list<const char*> mine;
        std::string next;
    };
    // A suffix that is not a number counts as 0: "rzlb-E001_" alone leads to 1, and "_abc" beside
    // "_2" leads to 3. No categories at all also lead to 1.
    const Case cases[] = {
        {{}, "rzlb-E001_1"},
        {{"rzlb-E001_1", "rzlb-E001_2", "rzlb-E001_7"}, "rzlb-E001_8"},
        {{"rzlb-E001_"}, "rzlb-E001_1"},
        {{"rzlb-E001_abc", "rzlb-E001_2"}, "rzlb-E001_3"},
    };
    // Another user's larger counter, 40, must not show up in E001's numbers.
    categories("E002", {"rzlb-E002_1", "rzlb-E002_40"});
    as("E001");
    // Each round starts without categories for E001 and without recorded calls, so the check after
    // the loop sees the calls of the last case alone.
    for (const Case& c : cases) {
        ASSERT_TRUE(db.exec("delete from personmanage_sort where 分类项='rz.E001'"));
        categories("E001", c.mine);
        fake.clear();
        EXPECT_EQ(worklog::NextCategoryNumber(session::state()), c.next);
    }
    // The expression takes what follows the first underscore and casts it to a number. In
    // 'rzlb-E001_7' the length is 11 and the underscore is at 10, so one character, '7', remains.
    // The cast matters: compared as text, '7' would beat '40'.
    const std::string maxQuery =
        "select max(cast(right(`类别编号`,length(`类别编号`)-locate('_',`类别编号`)) as signed)) as `最大编号` from "
        "`personmanage_sort` where `分类项`='rz.E001'";
    ASSERT_EQ(fake.callsOf("外部接口_日志报告").size(), 1u);
    EXPECT_EQ(fake.callsOf("外部接口_日志报告")[0].joined(), "外部接口_日志报告(" + std::to_string(db.handle()) +
                                                                 "|E001|005|00007|personmanage_sort|" + maxQuery + ")");
}

TEST_F(CategoriesDbTest, FirstOpeningCreatesTheDefaultCategoryAndASecondNothing) {
    ASSERT_TRUE(db.exec(R"(
insert into standin_scheme (scheme_no, scheme_group, name, is_default) values
 ('L1','005_001','日志',1), ('C1','005_002','评论',1), ('P1','005_003','人员',1);
insert into standin_permission (employee_no, menu_no, codes) values ('E001','M1','01,02,08'), ('E002','M1','09');
insert into standin_scheme_choice (employee_no, scheme_group, scheme_no) values ('E002','005_001','L2');
insert into standin_scheme (scheme_no, scheme_group, name, employee_no) values ('L2','005_001','我的','E002'))"))
        << db.error();
    // With another user's category present, E001's default gets a counter and becomes
    // "rzlb-E001_1", unlike in the test on the very first category.
    categories("E003", {"rzlb-E003_1"});

    window::openWorkLog(db.handle(), "E001", "M1");
    window::openWorkLog(db.handle(), "E001", "M1");
    // Both openings run a window, but only the first adds a category; the second finds it there.
    EXPECT_EQ(runner.ran.size(), 2u);
    EXPECT_EQ(userCategories("E001"),
              (std::vector<std::vector<std::string>>{{"rzlb-E001_1", "工作日志", "0", "工作日志"}}));

    // Another user replaces every user field, his category item included.
    auto& st = session::state();
    // A second connection has a handle of its own, so the check can tell whether opening replaced
    // the old one.
    const intptr_t other = db.connectAgain();
    window::openWorkLog(other, "E002", "M2");
    EXPECT_EQ(st.mysqlHandle, other);
    EXPECT_EQ(st.menuNo, "M2");
    EXPECT_EQ(st.permissions, "") << "no rights for menu M2";
    window::openWorkLog(other, "E002", "M1");
    EXPECT_EQ(st.employeeNo, "E002");
    EXPECT_EQ(st.menuNo, "M1");
    // E002 has chosen L2, which must win over the group's default scheme L1.
    EXPECT_EQ(st.logScheme, "L2");
    EXPECT_EQ(st.categoryItem, "rz.E002");
    EXPECT_EQ(st.permissions, "") << "emptied when the window closed";
    // Four openings but three runs: E002 has no rights for menu M2, so that opening showed no
    // window.
    EXPECT_EQ(runner.ran.size(), 3u);
    EXPECT_EQ(userCategories("E002").size(), 1u);
}

// Category 10 has the children 11 and 12, while 13 stands apart. Logs 1 and 2 lie in the parent
// and in one child, log 3 in the separate category, so choosing the parent must list two logs.
TEST_F(CategoriesDbTest, CategoryWithTwoSubCategoriesSelectsLogsOfAllThree) {
    ASSERT_TRUE(db.exec(R"(
insert into standin_scheme (scheme_no, scheme_group, name, is_default) values ('L1','005_001','日志',1), ('C1','005_002','评论',1);
insert into personmanage_sort (id, 类别编号, 类别名称, 上级编号, 分类项) values
 (10,'rzlb-E001_1','项目','0','rz.E001'), (11,'rzlb-E001_2','设计','rzlb-E001_1','rz.E001'),
 (12,'rzlb-E001_3','测试','rzlb-E001_1','rz.E001'), (13,'rzlb-E001_4','杂项','0','rz.E001');
insert into rz (id, 日志编号, 日志标题, 日志类型, 发布者, 发布时间) values
 (1,'rz_1','a','rzlb-E001_1','E001','2026-01-05 09:30:00'), (2,'rz_2','b','rzlb-E001_3','E001','2026-01-05 10:30:00'),
 (3,'rz_3','c','rzlb-E001_4','E001','2026-01-05 11:30:00'))"))
        << db.error();
    as("E001");
    auto& st = session::state();
    st.logScheme = "L1";
    st.commentScheme = "C1";
    window::WorkLogWindow w(session::state());
    // This window is built directly, so its view box is filled by hand. The order matters, as
    // choose(1) below picks the second entry, the view by log type.
    for (const char* view : {"按日期时间显示", "按日志类型显示"})
        w.组合框_类别.addString(view);
    window::createPagers(w);
    w.组合框_类别.choose(1);

    ui::TreeView& tree = w.树型框_分类;
    int project = -1;
    // Tree items carry the category's database id, so the project is found by its id 10 and not by
    // its place in the tree.
    for (int i = 0; i < tree.count(); ++i)
        if (tree.itemData(i) == 10)
            project = i;
    ASSERT_GE(project, 0) << "the suite filled the tree with the user's categories";
    // Making the item current also runs the log query, which the statement check below relies on.
    tree.setCurrentItem(project);

    const std::string condition = worklog::BuildCategoryCondition(w.view, "日志类型", "rz.E001");
    EXPECT_EQ(condition.find("`日志类型`='rzlb-E001_4'"), std::string::npos);
    // Terms are joined by " or ", so there is one more term than separators: two separators make
    // the parent and its two children.
    size_t terms = 1;
    for (size_t at = condition.find(" or "); at != std::string::npos; at = condition.find(" or ", at + 1))
        ++terms;
    EXPECT_EQ(terms, 3u) << condition;
    EXPECT_TRUE(condition.starts_with("`日志类型`='rzlb-E001_1'")) << condition;
    EXPECT_EQ(st.logPager->currentStatement(), "select * from rz where " + condition);
    EXPECT_EQ(w.超级列表框_日志.rowCount(), 2);

    // The category check of the export on the same categories.
    EXPECT_EQ(worklog::categoryHasLogs(session::state(), db.handle(), "rz.E001", "rzlb-E001_1"), "1");
    ASSERT_TRUE(db.exec("delete from rz where id in (1,2)"));
    EXPECT_EQ(worklog::categoryHasLogs(session::state(), db.handle(), "rz.E001", "rzlb-E001_1"), "2");
    EXPECT_EQ(worklog::categoryHasLogs(session::state(), db.handle(), "rz.E001", "rzlb-E001_4"), "1");
}

} // namespace
