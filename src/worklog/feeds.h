#pragma once
#include <cstdint>
#include <string>

namespace window {
class WorkLogWindow;
}

namespace worklog {

// Fills the host's list with the latest logs; uses only its arguments.
void RefreshLatestFeed(intptr_t mysql, const std::string& employeeNo, intptr_t list);
// Opens the work-log window on one log (menu "1083").
void OpenLatestLog(intptr_t mysql, const std::string& employeeNo, const std::string& menuNo, int32_t logId);
// Creation step 15: selects the publisher and the log while the window was
// opened from the feed.
void SelectFeedLog(window::WorkLogWindow& w);

} // namespace worklog
