#pragma once
// Who of a department has not written: the people of the department chosen
// in the department view and of its sub-departments, with their logs of
// today, this week and this month and the time of their last log, those
// without a log today first. One statement, paged by the suite's list
// service in a display scheme of its own.
#include <cstdint>
#include <optional>
#include <string>

#include "session/list_pager.h"
#include "ui/report_list.h"
#include "worklog/browse_view.h"

namespace worklog {

// The display scheme group of the list.
inline constexpr const char* kUnwrittenGroup = "005_004";

// Where today, this week (from Monday) and this month begin, as the texts
// the stored times start with ("2026-12-21"); none for a time that does not
// begin with a date.
struct Periods {
    std::string today;
    std::string week;
    std::string month;
};
std::optional<Periods> periodsOf(const std::string& serverTime);

namespace statements {
// The people matching a condition on `所属部门` with their counts. Each
// count and the last time are read from the (publisher, time) index.
std::string unwrittenLogs(const std::string& departmentCondition, const Periods& periods);
} // namespace statements

// Fills the list, through its pager, for the department chosen in the tree.
// Needs the department-view right "08".
void showUnwritten(BrowseView& v, session::ListPager& pager);

// A person of that list chosen: his logs in the log list.
void showUnwrittenPerson(BrowseView& v, const ui::ReportList& list);

} // namespace worklog
