#pragma once
// The comments of a log: showing the selected one, and the toolbar's post,
// edit and delete.
#include "worklog/browse_view.h"
#include "worklog/command_context.h"

namespace worklog {

// The comment list's selection: its content in the content view.
void ShowSelectedComment(BrowseView& v);

void postComment(const CommandContext& c);
void editComment(const CommandContext& c);
// Every selected comment, in the list's order, in one transaction.
void deleteComments(const CommandContext& c);

// The selected rows of a list in its order; the current row when the list
// keeps no selection of its own.
std::vector<int> rowsToActOn(const ui::ReportList& list);

} // namespace worklog
