#pragma once
// Showing a log, its comments and content, and a person's logs.
#include <cstdint>
#include <string>

#include "worklog/browse_view.h"

namespace worklog {

// Both lists empty with their columns laid out, through pagers bound by the window.
void layOutEmptyLists(session::ModuleState& st);

void ShowSelectedLog(BrowseView& v);
// While one lives, ShowSelectedLog tells nothing itself: what it would say
// (that the log could not be read again, or its reading not counted) is
// kept, for a command that tells its own outcome to say with it, once.
class HeldLogMessages {
public:
    HeldLogMessages();
    ~HeldLogMessages();
    HeldLogMessages(const HeldLogMessages&) = delete;
    HeldLogMessages& operator=(const HeldLogMessages&) = delete;
    // What was kept, in words; empty when showing the log went well.
    const std::string& said() const { return m_said; }
    void hold(const std::string& words) { m_said += (m_said.empty() ? "" : "；") + words; }

private:
    HeldLogMessages* m_outer;
    std::string m_said;
};
void ClearCommentsAndContent(BrowseView& v);
// The trace carries the employee number.
void LabelContent(ui::DocumentView& content, const std::string& caption, const std::string& employeeNo);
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
