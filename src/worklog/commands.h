#pragma once
// The toolbar's commands: dispatched by the caption of the clicked button.
#include <string>

#include "worklog/browse_view.h"
#include "worklog/command_context.h"
#include "worklog/templates.h"

namespace worklog {

// What the window has to do after a command.
enum class CommandOutcome { Done, CloseWindow };

// Runs the command whose caption this is; any other caption does nothing.
// Reports the toolbar's error number on entry, around each message and on return.
CommandOutcome ToolbarCommand(BrowseView& v, const std::string& caption);

// A new log on the person's default template (空白 unless he chose one).
void newLog(const CommandContext& c);
// A new log whose form opens filled from the template: its title pattern
// filled from the server's today, its content with its headings.
void newLogFrom(const CommandContext& c, const templates::Template& t);
void newLogFromTemplate(BrowseView& v, const templates::Template& t);
void editLog(const CommandContext& c);
// Every selected log, in the list's order, with all its comments, in one transaction.
void deleteLogs(const CommandContext& c);
void categorySettings(const CommandContext& c);
// The help library beside the host program, kept loaded while its help runs;
// nothing is shown when it is missing.
void HelpCommand(const CommandContext& c);
void aboutCommand(const CommandContext& c);

} // namespace worklog
