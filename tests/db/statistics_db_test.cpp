// 提交统计 on the real server, against the same counts made in SQL alone.
#include <gtest/gtest.h>
#include <unistd.h>

#include "db_fixture.h"
#include "session/module_state.h"
#include "standin/suite/standin_suite.h"
#include "suite/provider.h"
#include "worklog/statistics.h"

namespace {

using testing_support::DbTest;
namespace ss = worklog::statistics;

class StatisticsDbTest : public DbTest {
protected:
    standin::StandinSuite suite{standin::Settings{}};

    void SetUp() override {
        DbTest::SetUp();
        suite::setServices(&suite);
    }
    void TearDown() override { suite::setServices(nullptr); }
    void run(const std::string& statement) { ASSERT_TRUE(db.exec(statement)) << db.error() << "\n" << statement; }
};

// Two weeks across a month and a year, a holiday on a Friday, a working
// Sunday, a Saturday's log that counts for nothing, days yet to come.
TEST_F(StatisticsDbTest, CountsWorkingDaysWithALogAsSqlAloneCountsThem) {
    run("insert into personmanage_sort (`类别编号`,`类别名称`,`上级编号`,`分类项`) values "
        "('bm_2','技术中心','0','bm'),('bm_5','研发一组','bm_2','bm'),('bm_3','市场部','0','bm')");
    run("insert into personnel_file (`员工编号`,`姓名`,`所属部门`) values ('E1','甲','bm_2'),('E2','乙','bm_5'),"
        "('E3','丙','bm_5'),('E4','丁','bm_3')");
    run(ss::statements::createCalendar());
    run("insert into rz_jr (`日期`,`类型`) values ('2027-01-01','假日'),('2027-01-03','工作日'),('2026-12-25','假日')");
    const char* logs[][2] = {
        {"E1", "2026-12-28 09:00:00"}, {"E1", "2026-12-28 18:00:00"}, // one day, twice
        {"E1", "2026-12-31 23:59:59"}, {"E1", "2027-01-01 10:00:00"}, // the holiday: no working day
        {"E1", "2027-01-03 10:00:00"},                                // the working Sunday
        {"E2", "2026-12-27 10:00:00"},                                // the Sunday before
        {"E2", "2027-01-02 10:00:00"},                                // a Saturday
        {"E2", "2027-01-06 23:59:59"}, {"E2", "2027-01-07 08:00:00"}, // today, and the day after
        {"E4", "2026-12-29 10:00:00"},                                // another department
    };
    for (const auto& l : logs)
        run(std::string("insert into rz (`日志标题`,`发布者`,`发布时间`) values ('t','") + l[0] + "','" + l[1] + "')");

    const base::Date today{2027, 1, 6};
    const ss::Range range{{2026, 12, 28}, {2027, 1, 8}};
    const std::string condition = "`所属部门`='bm_2' or `所属部门`='bm_5'";
    const ss::Result result = ss::compute(db.handle(), condition, range, today);
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(result.calendarNote, "");

    // The same in SQL: the days of the range up to today, working by weekday and calendar.
    const std::string working =
        "((weekday(d.`day`)<5 and date_format(d.`day`,'%Y-%m-%d') not in (select `日期` from rz_jr where "
        "`类型`='假日')) or (weekday(d.`day`)>=5 and date_format(d.`day`,'%Y-%m-%d') in (select `日期` from rz_jr "
        "where `类型`='工作日')))";
    const std::string days = "with recursive d(`day`) as (select date '2026-12-28' union all select `day` + interval "
                             "1 day from d where `day` < date '2027-01-06') ";
    const auto expected =
        db.rows(days + "select p.`员工编号`, (select count(*) from d where " + working +
                ") as w, (select count(distinct left(r.`发布时间`,10)) from rz r join d on left(r.`发布时间`,10)="
                "date_format(d.`day`,'%Y-%m-%d') where r.`发布者`=p.`员工编号` and " +
                working +
                ") as wrote, ifnull((select max(`发布时间`) from rz r where r.`发布者`=p.`员工编号`),'') from "
                "personnel_file p where " +
                condition + " order by p.`员工编号`");
    ASSERT_EQ(expected.size(), 3u) << db.error();
    ASSERT_EQ(result.people.size(), expected.size());
    int wroteTotal = 0, workingTotal = 0;
    for (size_t i = 0; i < expected.size(); ++i) {
        const ss::Person& p = result.people[i];
        EXPECT_EQ(p.number, expected[i][0]);
        EXPECT_EQ(std::to_string(p.workingDays), expected[i][1]) << p.number;
        EXPECT_EQ(std::to_string(p.daysWithLog), expected[i][2]) << p.number;
        EXPECT_EQ(p.lastLog, expected[i][3]) << p.number;
        EXPECT_EQ(p.missed(), p.workingDays - p.daysWithLog);
        wroteTotal += p.daysWithLog;
        workingTotal += p.workingDays;
    }
    // Worked out by hand too: Dec 28–31, Jan 3, 4–6 are the eight working days so far.
    EXPECT_EQ(result.people[0].workingDays, 8);
    EXPECT_EQ(result.people[0].daysWithLog, 3); // 28th, 31st, the working Sunday
    EXPECT_EQ(result.people[1].daysWithLog, 1); // today only
    EXPECT_EQ(result.people[2].daysWithLog, 0);
    EXPECT_EQ(result.daysWithLog, wroteTotal);
    EXPECT_EQ(result.workingDays, workingTotal);
    EXPECT_EQ(result.people[1].department, "研发一组");

    ui::ReportList list("list", nullptr);
    ss::fill(list, result);
    ASSERT_EQ(list.rowCount(), 4);
    EXPECT_EQ(list.rows()[0].texts[5], "37.5%");
    EXPECT_EQ(list.rows()[3].texts[0], "合计");
    EXPECT_EQ(list.rows()[3].texts[5], ss::rateText(4, 24));
    EXPECT_EQ(list.itemValue(3), 0) << "the totals are no person";
}

// Without the calendar (a connection that may not make it) only Monday to Friday count, and it says so.
TEST_F(StatisticsDbTest, WithoutTheCalendarMondayToFridayCountAndTheNoteSaysWhy) {
    run("insert into personnel_file (`员工编号`,`姓名`,`所属部门`) values ('E1','甲','bm_2')");
    run("drop table if exists rz_jr");
    const std::string user = "wl_stats_" + std::to_string(getpid());
    run("create or replace user '" + user + "'@'%' identified by 'pw'");
    run("create or replace user '" + user + "'@'localhost' identified by 'pw'");
    for (const char* host : {"%", "localhost"})
        run("grant select on `" + db.name() + "`.* to '" + user + "'@'" + host + "'");
    const intptr_t limited = db.connectAs(user, "pw");
    ASSERT_NE(limited, 0) << db.error();
    const ss::Result result = ss::compute(limited, "`所属部门`='bm_2'", {{2026, 12, 28}, {2027, 1, 3}}, {2027, 1, 3});
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_NE(result.calendarNote.find("rz_jr"), std::string::npos) << result.calendarNote;
    ASSERT_EQ(result.people.size(), 1u);
    EXPECT_EQ(result.people[0].workingDays, 5);
    for (const char* host : {"%", "localhost"})
        db.exec("drop user '" + user + "'@'" + std::string(host) + "'");
}

} // namespace
