#pragma once
// Where a log is listed, and bringing it into view: the tree item whose list
// holds it (the items it lacks added first), the page it is on, its row.
// The feed's log and a log just written or moved are shown this way.
#include <cstdint>
#include <string>

#include "ui/tree_view.h"
#include "worklog/browse_view.h"

namespace worklog {

struct LogPlace {
    std::string publisher;  // 员工编号; empty when the log is not found
    std::string time;       // "2026-11-27 09:30:00"
    std::string department; // the publisher's 所属部门; empty without a person row
    std::string category;   // 日志类型
};
LogPlace placeOfLog(intptr_t mysql, int64_t logId);

// Makes the category with this number current in the tree, opening its
// ancestors on the way down (the tree selection then runs). False when the
// tree does not hold it.
bool selectCategory(BrowseView& v, const std::string& classItem, const std::string& number);

// The date tree's item of this level (1 year, 2 month, 3 day) whose list
// holds a log of `time` ("2026-11-27 09:30:00"); -1 when the tree has none.
int dateItemOf(const ui::TreeView& tree, int64_t level, const std::string& time);
// Opens every item above this one, so that it shows.
void openAncestors(ui::TreeView& tree, int item);

// Selects the log's row, without showing it, on whichever page it is; the row,
// or -1 when the list does not hold it. `before`, when not empty, counts the
// logs listed ahead of it, newest first as the log list shows them; else the
// pages are looked through.
int selectLogOnItsPage(BrowseView& v, int64_t logId, const std::string& before);

// A log the user just wrote, or moved into another category: the view lists
// it and selects it, whatever was selected before, the tree gaining the year,
// month, day or category item it lacks. A new log is shown unread; a moved
// one is shown as a click shows it.
enum class Written { New, Moved };
// Whether the log, after an edit, still belongs to the list of the category
// selected in the log-type view (true in the other views, whose lists an edit
// cannot leave).
bool stillInItsList(BrowseView& v, int64_t logId);
void showWrittenLog(BrowseView& v, int64_t logId, Written what);

} // namespace worklog
