// The list service's count: a plain select becomes count(*) over its own
// tables; anything whose row count that could change is left to the
// derived-table count.
#include <gtest/gtest.h>

#include <cstdlib>

#include "db_fixture.h"
#include "standin/suite/standin_db_part.h"
#include "standin/suite/standin_suite.h"
#include "ui/report_list.h"

namespace {

TEST(StandinCountTest, PlainSelectsCountTheirOwnTables) {
    struct Case {
        const char* statement;
        const char* count; // nullptr: no rewrite
    } cases[] = {
        {"select * from `rz` where `发布者` ='E001'and  `发布时间` like '%%2026-12%%'",
         "select count(*) from `rz` where `发布者` ='E001'and  `发布时间` like '%%2026-12%%'"},
        {"select rz.* from  rz,personnel_file where personnel_file.`员工编号` = rz.`发布者` and "
         "personnel_file.`id`='3' ",
         "select count(*) from  rz,personnel_file where personnel_file.`员工编号` = rz.`发布者` and "
         "personnel_file.`id`='3'"},
        {"SELECT `id`, `日志标题` AS t FROM rz WHERE (`日志类型`='a' or `日志类型`='b') ORDER BY `id` desc;",
         "select count(*) from rz WHERE (`日志类型`='a' or `日志类型`='b') "},
        // Words inside quotes, backquotes or parentheses are no clauses.
        {"select * from rz where `日志标题` like '%group by%' and `id` in (select 1 limit 1)",
         "select count(*) from rz where `日志标题` like '%group by%' and `id` in (select 1 limit 1)"},
        {"select * from rz where `日志标题`='it''s \\' limit 1'",
         "select count(*) from rz where `日志标题`='it''s \\' limit 1'"},
        {"select * from `order` where `limit`=1", "select count(*) from `order` where `limit`=1"},
        // One row, several or fewer: the count would change.
        {"select max(`id`) from rz", nullptr},
        {"select distinct `发布者` from rz", nullptr},
        {"select `发布者` from rz group by `发布者`", nullptr},
        {"select * from rz limit 5", nullptr},
        {"select * from rz union select * from rz", nullptr},
        {"select (select 1) from rz", nullptr},
        // Not read safely, or not a select at all.
        {"select * from rz -- where 1", nullptr},
        {"select * from rz where `日志标题`='open", nullptr},
        {"select * from rz where (1", nullptr},
        {"update rz set `点击次数`=1", nullptr},
        {"select 1", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases) {
        auto count = standin::dbpart::countStatement(c.statement);
        if (c.count) {
            ASSERT_TRUE(count.has_value()) << c.statement;
            EXPECT_EQ(*count, c.count) << c.statement;
        } else {
            EXPECT_FALSE(count.has_value()) << c.statement << " -> " << count.value_or("");
        }
    }
}

} // namespace

namespace {

using testing_support::DbTest;

// Statements the server has answered on a connection so far.
int64_t questions(intptr_t mysql) {
    db::RecordSet rs = db::queryDirect(mysql, "show session status like 'Questions'");
    std::string n;
    if (rs)
        rs.read(1, n);
    return std::atoll(n.c_str());
}

class StandinCountOnceTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        ASSERT_TRUE(db.exec("insert into `standin_scheme` (`scheme_no`,`scheme_group`,`page_size`) values "
                            "('S1','005_001',20);"
                            "insert into `rz` (`日志标题`,`发布者`) select concat('日志',seq),'E001' from seq_1_to_45"))
            << db.error();
    }
    standin::StandinSuite suite{standin::Settings{}};
    ui::ReportList list{"超级列表框_日志", nullptr};
    const std::string statement = "select * from `rz` where `发布者`='E001'";
};

TEST_F(StandinCountOnceTest, TheTotalRightAfterARefreshIsTheRefreshsCount) {
    ASSERT_EQ(suite.外部接口_刷新超表(mysql, list.handle(), "S1", statement, 1, 1, "E001"), 3);
    const int64_t before = questions(mysql);
    EXPECT_EQ(suite.外部接口_取记录总数(mysql, statement, "S1"), 45);
    // Only the status query itself reached the server.
    EXPECT_EQ(questions(mysql) - before, 1);
    // It serves once: asked again, the server counts.
    EXPECT_EQ(suite.外部接口_取记录总数(mysql, statement, "S1"), 45);
    EXPECT_GT(questions(mysql) - before, 2);
}

TEST_F(StandinCountOnceTest, AStatementOfTheModuleInBetweenCountsAgain) {
    ASSERT_EQ(suite.外部接口_刷新超表(mysql, list.handle(), "S1", statement, 1, 1, "E001"), 3);
    ASSERT_EQ(suite.外部接口_执行语句(mysql, "insert into `rz` (`日志标题`,`发布者`) values ('新的','E001')"), 1);
    EXPECT_EQ(suite.外部接口_取记录总数(mysql, statement, "S1"), 46);
    // Another statement than the one refreshed is counted too.
    ASSERT_EQ(suite.外部接口_刷新超表(mysql, list.handle(), "S1", statement, 1, 1, "E001"), 3);
    EXPECT_EQ(suite.外部接口_取记录总数(mysql, statement + " and `id`<3", "S1"), 2);
}

TEST_F(StandinCountOnceTest, StatementsThatCannotBeRewrittenAreStillCounted) {
    struct Case {
        std::string statement;
        int rows;
    } cases[] = {
        {"select `发布者` from `rz` group by `发布者`", 1},
        {"select distinct `日志标题` from `rz`", 45},
        {"select * from `rz` order by `id` limit 7", 7},
        {"select rz.*, p.`id` from rz, rz as p where p.`id`=rz.`id`", 45}, // two `id` columns: no derived table
    };
    for (const Case& c : cases)
        EXPECT_EQ(suite.外部接口_取记录总数(mysql, c.statement, "S1"), c.rows) << c.statement;
}

} // namespace
