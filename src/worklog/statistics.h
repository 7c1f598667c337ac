#pragma once
// 提交统计: for the people of a department and its sub-departments over a
// period, the working days with a log out of the period's working days
// (Monday to Friday, minus the holidays and plus the working weekends of the
// module's calendar `rz_jr`), the rate, the days missed and the last log's
// time, with the department's totals.
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "base/calendar.h"
#include "suite/suite_services.h"
#include "ui/report_list.h"

namespace worklog::statistics {

enum class Period { ThisWeek = 0, LastWeek = 1, ThisMonth = 2, LastMonth = 3, Chosen = 4 };
// The names the period chooser lists, in the order of Period.
const std::vector<std::string>& periodNames();

struct Range {
    base::Date from; // both days included
    base::Date to;
};
// The period around the server's today; `chosen` for Period::Chosen.
Range rangeOf(Period period, const base::Date& today, const Range& chosen);

struct Calendar {
    std::set<std::string> holidays;        // weekdays off, "2027-01-01"
    std::set<std::string> workingWeekends; // weekend days worked
};
bool isWorkingDay(const base::Date& d, const Calendar& c);
// The working days of the range up to today: days yet to come are not missed.
std::vector<std::string> workingDays(const Range& r, const base::Date& today, const Calendar& c);

namespace statements {
std::string createCalendar();
std::string calendarOf(const Range& r);
// The people matching a condition on `所属部门`, with their department's name and their last log's time.
std::string people(const std::string& departmentCondition);
// The days of the range on which each of these people wrote, one row a person and day.
std::string daysWithLogs(const std::string& departmentCondition, const Range& r);
// A person's logs of the range, for the log list.
std::string personLogsOf(int64_t personId, const Range& r);
} // namespace statements

struct Person {
    int64_t id = 0;
    std::string number;
    std::string name;
    std::string department;
    int daysWithLog = 0;
    int workingDays = 0;
    std::string lastLog;
    int missed() const { return workingDays - daysWithLog; }
};

struct Result {
    bool ok = false;
    std::string error;
    std::string calendarNote; // why only Monday to Friday count, when the calendar is missing
    Range range;
    Calendar calendar; // of the range
    std::vector<Person> people;
    int daysWithLog = 0; // the department's totals
    int workingDays = 0;
};

// "85.7%"; "-" when there was no working day.
std::string rateText(int days, int of);

// Makes the calendar where the connection may (once a window, not each count).
void prepareCalendar(suite::Handle mysql);

Result compute(suite::Handle mysql, const std::string& departmentCondition, const Range& range,
               const base::Date& today);

// The list's columns and rows: one a person, then the department's totals (item value 0).
void fill(ui::ReportList& list, const Result& result);

} // namespace worklog::statistics
