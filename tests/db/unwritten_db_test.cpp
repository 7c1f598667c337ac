// Who has not written, on the real server.
#include <gtest/gtest.h>

#include "db_fixture.h"
#include "standin/suite/standin_suite.h"
#include "suite/execution.h"
#include "worklog/unwritten.h"

namespace {

using testing_support::DbTest;

// Builds people and their logs row by row, then compares the whole result of the statement. The
// helpers paste their arguments between quotes without escaping, so names and times must not
// contain a quote.
class UnwrittenDbTest : public DbTest {
protected:
    standin::StandinSuite suite{standin::Settings{}};

    // A failed ASSERT here leaves only this method; the test is marked as failed but carries on.
    void run(const std::string& statement) { ASSERT_TRUE(db::execute(mysql, statement)) << db::lastError(mysql); }
    void person(const std::string& number, const std::string& name, const std::string& department) {
        run("insert into personnel_file (`员工编号`,`姓名`,`所属部门`) values ('" + number + "','" + name + "','" +
            department + "')");
    }
    void log(const std::string& publisher, const std::string& time) {
        run("insert into rz (`日志标题`,`发布者`,`发布时间`) values ('t','" + publisher + "','" + time + "')");
    }
};

TEST_F(UnwrittenDbTest, ListsEveryoneOfTheDepartmentsWithTheirCountsThoseWithoutALogTodayFirst) {
    // bm_5 lies under bm_2, and the condition further down names both. bm_3 stays outside it.
    run("insert into personmanage_sort (`类别编号`,`类别名称`,`上级编号`,`分类项`) values "
        "('bm_2','技术中心','0','bm'),('bm_5','研发一组','bm_2','bm'),('bm_3','市场部','0','bm')");
    person("E1", "今天写了", "bm_2");
    person("E2", "本周写过", "bm_5");
    person("E3", "从没写过", "bm_5");
    person("E4", "上月写过", "bm_2");
    person("E5", "别的部门", "bm_3");
    // Friday 2026-12-25; the week began on Monday the 21st.
    log("E1", "2026-12-25 09:00:00");
    log("E1", "2026-12-24 09:00:00");
    log("E1", "2026-12-02 09:00:00");
    // The first day of the week still counts: E2 gets 0 today, 1 this week and, with the Sunday
    // before, 2 this month.
    log("E2", "2026-12-21 08:00:00");
    log("E2", "2026-12-20 18:00:00"); // Sunday: last week, this month
    log("E4", "2026-11-30 17:00:00");
    // E5 has the most logs today but belongs to bm_3, so no row may appear for E5.
    log("E5", "2026-12-25 10:00:00");
    log("E5", "2026-12-25 11:00:00");

    const auto periods = worklog::periodsOf("2026-12-25 14:00:00");
    ASSERT_TRUE(periods);
    db::RecordSet rs = suite::queryBySuite(
        suite, mysql, worklog::statements::unwrittenLogs("`所属部门`='bm_2' or `所属部门`='bm_5'", *periods));
    ASSERT_TRUE(rs) << db::lastError(mysql);
    std::vector<std::string> rows;
    for (int64_t r = 0; r < rs.rowCount(); ++r) {
        std::string line;
        for (const char* c : {"员工编号", "部门", "今日日志", "本周日志", "本月日志", "最后日志时间"}) {
            std::string v;
            EXPECT_TRUE(rs.read(c, v)) << c;
            // An empty value keeps its place between the bars, so E3, who has no last log, ends in
            // "|".
            line += (line.empty() ? "" : "|") + v;
        }
        int64_t id = 0;
        EXPECT_TRUE(rs.read("id", id));
        EXPECT_GT(id, 0);
        rows.push_back(line);
        rs.next();
    }
    // No log today first, the longest silent first (never before anyone).
    EXPECT_EQ(rows, (std::vector<std::string>{
                        "E3|研发一组|0|0|0|",
                        "E4|技术中心|0|0|0|2026-11-30 17:00:00",
                        "E2|研发一组|0|1|2|2026-12-21 08:00:00",
                        "E1|技术中心|1|2|3|2026-12-25 09:00:00",
                    }));
}

} // namespace
