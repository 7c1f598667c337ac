#include "worklog/browsing.h"

namespace worklog {

void CreatePagers(window::WorkLogWindow&) {}
void ShowSelectedLog(window::WorkLogWindow&) {}
void ClearCommentsAndContent(window::WorkLogWindow&) {}
void LabelContent(ui::DocumentView&, const std::string&) {}
void ShowPersonLogs(window::WorkLogWindow&) {}
void WireBrowsingHandlers(window::WorkLogWindow&) {}

} // namespace worklog
