#pragma once
// The toolbar's commands: dispatched by the caption of the clicked button.
#include <string>

#include "worklog/browse_view.h"
#include "worklog/command_context.h"

namespace worklog {

// What the window has to do after a command.
enum class CommandOutcome { Done, CloseWindow };

// Runs the command whose caption this is; any other caption does nothing.
// Reports the toolbar's error number on entry, around each message and on return.
CommandOutcome ToolbarCommand(BrowseView& v, const std::string& caption);

void newLog(const CommandContext& c);
void editLog(const CommandContext& c);
// Every selected log, in the list's order, with all its comments, in one transaction.
void deleteLogs(const CommandContext& c);
void categorySettings(const CommandContext& c);
// The help library beside the host program, kept loaded while its help runs;
// nothing is shown when it is missing.
void HelpCommand(const CommandContext& c);
void aboutCommand(const CommandContext& c);

} // namespace worklog
