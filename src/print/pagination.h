#pragma once
// How a report grid falls into printed pages.
#include <vector>

#include "print/report_grid.h"

namespace print {

// The body rows (after the fixed rows) of one printed page, first to last.
struct PageRows {
    int first = 0;
    int last = -1; // last < first: no body rows
};

// The shrink factor of the table: below 1 when the page setup shrinks a
// table wider than the paper, else 1.
double tableScale(const ReportGrid& grid);

// Pages by height, ending after every page-end row (footers) and, when the
// page setup asks, after that many body rows. A block merged over several
// rows stays on one page. Always at least one page.
std::vector<PageRows> paginate(const ReportGrid& grid);

} // namespace print
