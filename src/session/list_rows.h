#pragma once
// Every row of a paged list, read with one statement instead of page after
// page through the suite's list service.
#include "session/list_pager.h"
#include "ui/report_list.h"

namespace session {

// Appends to `into` (columns already laid out as `shown` has them) every row
// of the pager's statement, with the texts and item values the list service
// gives them and in its order. The display scheme is the suite's: which
// column each title shows and how the list is ordered are taken from the
// page on the screen, and the rows are used only when that page is found
// among them exactly, text for text, and their number is the pager's.
// False, with `into` untouched, when they cannot be vouched for so; the
// caller then asks the list service page by page.
bool readAllRows(const ListPager& pager, const ui::ReportList& shown, ui::ReportList& into);

} // namespace session
