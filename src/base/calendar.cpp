/*
 * Reads dates off the front of text, checks them against the calendar and does date arithmetic
 * through one day count in which 1970-01-01 is day 0. addDays goes to that count and back, so
 * month ends, leap days and year ends need no case of their own there or in mondayOf. Of these
 * functions dateOf is the one that checks its input; the others take the fields of a Date as they
 * are.
 */
#include "base/calendar.h"

#include <cstdio>

namespace base {
namespace {

bool isLeap(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

unsigned daysInMonth(int y, unsigned m) {
    static const unsigned kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month indexes the table, so it must be 1 to 12; dateOf tests the month first and the ||
    // stops there.
    return m == 2 && isLeap(y) ? 29 : kDays[m - 1];
}

bool digits(const std::string& s, size_t from, size_t count) {
    for (size_t i = from; i < from + count; ++i)
        if (s[i] < '0' || s[i] > '9')
            return false;
    return true;
}

} // namespace

std::optional<Date> dateOf(const std::string& t) {
    if (t.size() < 10 || t[4] != '-' || t[7] != '-' || !digits(t, 0, 4) || !digits(t, 5, 2) || !digits(t, 8, 2))
        return std::nullopt;
    Date d{std::stoi(t.substr(0, 4)), static_cast<unsigned>(std::stoul(t.substr(5, 2))),
           static_cast<unsigned>(std::stoul(t.substr(8, 2)))};
    if (d.month < 1 || d.month > 12 || d.day < 1 || d.day > daysInMonth(d.year, d.month))
        return std::nullopt;
    return d;
}

int64_t daysFromCivil(const Date& date) {
    int64_t y = date.year;
    const unsigned m = date.month, d = date.day;
    // Years run from March here, so the leap day comes last: 2024-02-29 counts in year 2023.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    // Days since 1 March: 1 April gives (153 * 1 + 2) / 5 + 1 - 1 = 31.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

Date civilFromDays(int64_t z) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    Date out;
    out.day = doy - (153 * mp + 2) / 5 + 1;
    out.month = mp < 10 ? mp + 3 : mp - 9;
    out.year = static_cast<int>(static_cast<int64_t>(yoe) + era * 400 + (out.month <= 2));
    return out;
}

int weekday(const Date& d) {
    // 1970-01-01 was a Thursday.
    return static_cast<int>(((daysFromCivil(d) + 3) % 7 + 7) % 7);
}

Date mondayOf(const Date& d) {
    return addDays(d, -weekday(d));
}

Date firstOfMonth(const Date& d) {
    return {d.year, d.month, 1};
}

Date addDays(const Date& d, int64_t days) {
    return civilFromDays(daysFromCivil(d) + days);
}

std::string isoText(const Date& d) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02u", d.year, d.month, d.day);
    return buffer;
}

} // namespace base
