#pragma once
// The list, pager, content and person handlers of the work-log window.
#include <string>

namespace ui {
class DocumentView;
}
namespace window {
class WorkLogWindow;
}

namespace worklog {

// Creation step 9: both pagers made, bound (log pager first) and given their
// placeholder query.
void CreatePagers(window::WorkLogWindow& w);

void ShowSelectedLog(window::WorkLogWindow& w);
void ClearCommentsAndContent(window::WorkLogWindow& w);
void LabelContent(ui::DocumentView& content, const std::string& caption);
void ShowPersonLogs(window::WorkLogWindow& w);

// Sets the handlers of the lists, the paging bars, the view selector and the tree.
void WireBrowsingHandlers(window::WorkLogWindow& w);

} // namespace worklog
