#include "worklog/feeds.h"

namespace worklog {

void RefreshLatestFeed(intptr_t, const std::string&, intptr_t) {}
void OpenLatestLog(intptr_t, const std::string&, const std::string&, int32_t) {}
void SelectFeedLog(window::WorkLogWindow&) {}

} // namespace worklog
