#include <gtest/gtest.h>

#include "base/calendar.h"

namespace {

TEST(Calendar, DatesOfTimeTextsAndTheirWeeks) {
    struct Case {
        const char* time;
        const char* monday;
        int weekday; // Monday 0
        const char* next;
    } cases[] = {
        {"2027-01-01 00:00:30", "2026-12-28", 4, "2027-01-02"}, // the week began last year
        {"2027-03-07 12:00:00", "2027-03-01", 6, "2027-03-08"}, // a Sunday ends its week
        {"2027-03-01 08:00:00", "2027-03-01", 0, "2027-03-02"}, // a Monday is its own week
        {"2028-02-29 12:00:00", "2028-02-28", 1, "2028-03-01"}, // a leap day
        {"2027-03-31 23:59:30", "2027-03-29", 2, "2027-04-01"}, // the last of a month
        {"2026-12-31", "2026-12-28", 3, "2027-01-01"},
    };
    for (const Case& c : cases) {
        const auto d = base::dateOf(c.time);
        ASSERT_TRUE(d) << c.time;
        EXPECT_EQ(base::isoText(base::mondayOf(*d)), c.monday) << c.time;
        EXPECT_EQ(base::weekday(*d), c.weekday) << c.time;
        EXPECT_EQ(base::isoText(base::addDays(*d, 1)), c.next) << c.time;
        EXPECT_EQ(base::civilFromDays(base::daysFromCivil(*d)), *d) << c.time;
    }
    for (const char* bad :
         {"", "{wrong}", "2027-02-29 10:00:00", "2026-13-01", "2026-12-32", "2026-1-05", "２０２６-01-01"})
        EXPECT_FALSE(base::dateOf(bad)) << bad;
}

} // namespace
