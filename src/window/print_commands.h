#pragma once
// The print button's drop-down menu: print the log list, the comment list or
// the log's content.

namespace window {

class WorkLogWindow;

// The menu's items and the handlers of the drop-down arrow and the items.
void wirePrintCommands(WorkLogWindow& w);

// The arrow of toolbar button `button` was pressed at (x, y) in the toolbar.
void printMenu(WorkLogWindow& w, int button, int x, int y);
void printLogs(WorkLogWindow& w);
void printComments(WorkLogWindow& w);
void printContent(WorkLogWindow& w);

} // namespace window
