// Printing renders through the UI toolkit, which the Windows build does not
// have yet: the print button goes, and its menu stays empty.
#include "window/print_commands.h"

#include "window/work_log_window.h"

namespace window {

void wirePrintCommands(WorkLogWindow& w) {
    w.工具条.setButtonState(WorkLogWindow::Print, ui::ToolBar::Hidden);
}
void printMenu(WorkLogWindow&, int, int, int) {}
void printLogs(WorkLogWindow&) {}
void printComments(WorkLogWindow&) {}
void printContent(WorkLogWindow&) {}

} // namespace window
