#pragma once
// The window's writing and finding: the toolbar, the comment list, the query
// strip, the filter menu and the keys, tied to the worklog operations.

namespace window {

class WorkLogWindow;

void wireCommandHandlers(WorkLogWindow& w);

} // namespace window
