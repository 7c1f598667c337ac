#pragma once
#include <cstdint>
#include <string>

#include "worklog/browse_view.h"

namespace worklog {

// Fills the host's list with the latest logs; uses only its arguments.
void refreshLatestFeed(intptr_t mysql, const std::string& employeeNo, intptr_t list);
// While the window was opened from the feed: selects the publisher and the log.
void selectFeedLog(BrowseView& v);

} // namespace worklog
