// Printing renders through the UI toolkit, which the Windows build does not
// have yet (nor the window that would print): the print menu stays empty.
#include "window/print_commands.h"

namespace window {

void wirePrintCommands(WorkLogWindow&) {}
void printMenu(WorkLogWindow&, int, int, int) {}
void printLogs(WorkLogWindow&) {}
void printComments(WorkLogWindow&) {}
void printContent(WorkLogWindow&) {}

} // namespace window
