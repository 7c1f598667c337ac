#pragma once
// Civil dates and their arithmetic, on the texts the server stamps times
// with ("2026-12-21 09:30:00"). No time zone: a date is what the text says.
#include <cstdint>
#include <optional>
#include <string>

namespace base {

struct Date {
    int year = 1970;
    unsigned month = 1;
    unsigned day = 1;
    friend bool operator==(const Date&, const Date&) = default;
};

// The date a time text begins with ("2026-12-21 ..."); none for anything else.
std::optional<Date> dateOf(const std::string& timeText);

// Days since 1970-01-01 (proleptic Gregorian), and back.
int64_t daysFromCivil(const Date& d);
Date civilFromDays(int64_t days);

// 0 for Monday to 6 for Sunday.
int weekday(const Date& d);
// The Monday of the date's week, and the first of its month.
Date mondayOf(const Date& d);
Date firstOfMonth(const Date& d);
Date addDays(const Date& d, int64_t days);

// "2026-12-21", as the stored times begin.
std::string isoText(const Date& d);

} // namespace base
