/*
 * Checks how a time string is turned into the first days of its day, week and month, and how such
 * dates end up in the statement text. Weeks run from Monday to Sunday.
 */
#include <gtest/gtest.h>

#include "worklog/unwritten.h"

namespace {

TEST(Unwritten, PeriodsBeginOnTheDayTheMondayAndTheFirst) {
    struct Case {
        const char* time;
        const char* today;
        const char* week;
        const char* month;
    } cases[] = {
        {"2026-12-25 13:05:00", "2026-12-25", "2026-12-21", "2026-12-01"}, // a Friday
        {"2026-12-21 00:00:00", "2026-12-21", "2026-12-21", "2026-12-01"}, // a Monday is its own week
        {"2026-12-27 23:59:59", "2026-12-27", "2026-12-21", "2026-12-01"}, // a Sunday ends it
        {"2026-10-02 09:00:00", "2026-10-02", "2026-09-28", "2026-10-01"}, // the week began last month
        {"2027-01-01 08:00:00", "2027-01-01", "2026-12-28", "2027-01-01"}, // and last year
        {"2024-02-29 08:00:00", "2024-02-29", "2024-02-26", "2024-02-01"}, // a leap day
        {"2026-12-25", "2026-12-25", "2026-12-21", "2026-12-01"},
    };
    for (const Case& c : cases) {
        const auto p = worklog::periodsOf(c.time);
        // The result is optional, so a refused time must stop the test before it is dereferenced.
        ASSERT_TRUE(p) << c.time;
        EXPECT_EQ(p->today, c.today) << c.time;
        EXPECT_EQ(p->week, c.week) << c.time;
        EXPECT_EQ(p->month, c.month) << c.time;
    }
    // Unparsable text, a month 13 and a cut-off date give no value instead of a guessed one.
    for (const char* bad : {"", "{wrong}", "2026/12/25 10:00:00", "2026-13-01 00:00:00", "2026-12-"})
        EXPECT_FALSE(worklog::periodsOf(bad)) << bad;
}

TEST(Unwritten, TheStatementQuotesItsDatesAndCountsFromTheEarlierStart) {
    // The week began on 2026-09-28, before the month did, so the lower bound is the week's start.
    // For 2026-12-25 it would be the month's.
    const std::string s =
        worklog::statements::unwrittenLogs("`所属部门`='bm_2'", {"2026-10-02", "2026-09-28", "2026-10-01"});
    EXPECT_NE(s.find("where rz.`发布时间`>='2026-09-28' group by 1"), std::string::npos) << s;
    EXPECT_NE(s.find("where (`所属部门`='bm_2') order by `今日日志`>0, `最后日志时间`, p.`员工编号`"),
              std::string::npos)
        << s;
}

} // namespace
