// The periods of 提交统计, and the shipped files of the module's reading and calendar tables.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "db/statements.h"
#include "worklog/readings.h"
#include "worklog/statistics.h"

namespace {

namespace ss = worklog::statistics;

// Joins both ends of the range into one string, so that a failing case shows them together. Both
// days belong to the range.
std::string text(const ss::Range& r) {
    return base::isoText(r.from) + ".." + base::isoText(r.to);
}

// Weeks run from Monday to Sunday. 2027-01-02 is a Saturday, so its week began on 2026-12-28; on
// Monday 2027-01-04 that same week is already the last one. The chosen range is passed in every
// case but counts only for Chosen.
TEST(Statistics, PeriodsFollowTheServersTodayAcrossMonthsAndYears) {
    const struct {
        base::Date today;
        ss::Period period;
        const char* range;
    } cases[] = {
        {{2027, 1, 2}, ss::Period::ThisWeek, "2026-12-28..2027-01-03"},
        {{2027, 1, 2}, ss::Period::LastWeek, "2026-12-21..2026-12-27"},
        {{2027, 1, 2}, ss::Period::ThisMonth, "2027-01-01..2027-01-31"},
        {{2027, 1, 2}, ss::Period::LastMonth, "2026-12-01..2026-12-31"},
        {{2028, 3, 1}, ss::Period::LastMonth, "2028-02-01..2028-02-29"},
        {{2027, 2, 15}, ss::Period::ThisMonth, "2027-02-01..2027-02-28"},
        {{2027, 1, 4}, ss::Period::LastWeek, "2026-12-28..2027-01-03"},
        {{2027, 1, 4}, ss::Period::Chosen, "2026-11-30..2026-12-04"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(text(ss::rangeOf(c.period, c.today, {{2026, 11, 30}, {2026, 12, 4}})), c.range)
            << base::isoText(c.today) << " " << static_cast<int>(c.period);
}

// Thursday 12-31 counts, Friday 01-01 is a holiday, Saturday 01-02 is free and Sunday 01-03 is a
// listed working weekend. Monday 01-04 is today and still counts; the days up to 01-08 are cut
// off.
TEST(Statistics, WorkingDaysAreWeekdaysMinusHolidaysPlusWorkingWeekendsUpToToday) {
    ss::Calendar calendar;
    calendar.holidays = {"2027-01-01"};
    calendar.workingWeekends = {"2027-01-03"};
    const auto days = ss::workingDays({{2026, 12, 31}, {2027, 1, 8}}, {2027, 1, 4}, calendar);
    EXPECT_EQ(days, (std::vector<std::string>{"2026-12-31", "2027-01-03", "2027-01-04"}));
    EXPECT_EQ(ss::rateText(1, 3), "33.3%");
    EXPECT_EQ(ss::rateText(2, 3), "66.7%");
    // A total of zero gives a dash, so nothing is divided by it.
    EXPECT_EQ(ss::rateText(0, 0), "-");
}

// A file that cannot be opened gives an empty text, and the searches of the caller then fail.
std::string fileText(const char* path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(Statistics, TheShippedFilesHoldTheModulesOwnStatements) {
    const std::string readings = fileText(WORKLOG_SOURCE_DIR "/sql/rz_yd.sql");
    EXPECT_NE(readings.find(worklog::readings::statements::createReadings() + ";\n"), std::string::npos);
    EXPECT_NE(readings.find(worklog::readings::statements::createCommentsSeen() + ";\n"), std::string::npos);
    const std::string calendar = fileText(WORKLOG_SOURCE_DIR "/sql/rz_jr.sql");
    EXPECT_NE(calendar.find(ss::statements::createCalendar() + ";\n"), std::string::npos);
}

TEST(Readings, EveryTextIsEscapedAndTheAuthorIsNoReader) {
    // The mode outlives this call, so the last line of the test puts it back. An ASSERT in between
    // could return early and leave it on for later tests.
    db::setBackslashEscapes(true);
    const std::string reading = worklog::readings::statements::recordReading("7'", "E0'1");
    EXPECT_NE(reading.find("`id`='7'''"), std::string::npos) << reading;
    EXPECT_NE(reading.find("`发布者`<>'E0''1'"), std::string::npos) << reading;
    EXPECT_NE(worklog::readings::statements::recordReading("7", "E\\1").find("'E\\\\1'"), std::string::npos);
    const std::string comments = worklog::readings::statements::newComments("E0'1");
    EXPECT_EQ(comments.find("'E0'1'"), std::string::npos) << comments;
    db::setBackslashEscapes(false);
}

} // namespace
