#pragma once
// Showing a log, its comments and content, and a person's logs.
#include <cstdint>
#include <string>

#include "worklog/browse_view.h"

namespace worklog {

// Both lists empty with their columns laid out, through pagers bound by the window.
void layOutEmptyLists();

void ShowSelectedLog(BrowseView& v);
void ClearCommentsAndContent(BrowseView& v);
void LabelContent(ui::DocumentView& content, const std::string& caption);
void ShowPersonLogs(BrowseView& v);
// The logs of the person with this personnel_file id, as a click in the
// person list shows them.
void showLogsOfPerson(BrowseView& v, int64_t personId);

// The log list's first-page button: replays the last search once, otherwise
// rebuilds the list for the tree's current item (for the chosen person in
// the department view).
void firstLogPage(BrowseView& v);
// The comment list's first-page button: reloads the log without counting a click.
void firstCommentPage(BrowseView& v);
// Selects a row the way the user sees it selected, without raising the
// row-selected event: the caller runs the row's handling itself, once.
void selectQuietly(ui::ReportList& list, int row);
// A chosen row of the log list or of the person list.
void onLogRowChosen(BrowseView& v);
void onPersonRowChosen(BrowseView& v);

} // namespace worklog
