#pragma once
// The query strip: the title search, and the filter menu with its two filters.
#include <string>

#include "ui/controls.h"
#include "worklog/browse_view.h"

namespace worklog {

// Searches the publisher's logs by the typed title (exactly, or containing it
// when fuzzy). The publisher is the person chosen in the department view,
// else the user. The statement becomes the search the first-page button replays.
// With `content`, a fuzzy search also looks in the logs' visible text.
void searchLogs(BrowseView& v, const std::string& typed, bool fuzzy, bool content = false);

// Opens the filter menu (a drop-down combo) over the filter button; the
// user's choice raises the menu's selection change.
void openFilterMenu(const session::ModuleState& st, ui::ComboBox& menu, const ui::Control& button,
                    const ui::Control& group);
// Where the filter menu goes: over the filter button, whose own rectangle is
// measured inside the query group box. Size unchanged.
ui::Rect filterMenuPlace(const ui::Rect& menu, const ui::Rect& button, const ui::Rect& group);

enum class Filter { Logs = 0, Comments = 1 };
// Runs the filter chosen in the menu: the suite's filter dialog over the
// user's own logs or over all comments on them, then that list in the scheme chosen.
void runFilter(session::ModuleState& st, int chosen);

} // namespace worklog
