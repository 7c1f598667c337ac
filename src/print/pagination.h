#pragma once
// How a report grid falls into printed pages: one page fill, which the
// printed pages and the footers that close them both follow.
#include <vector>

#include "print/report_grid.h"

namespace print {

// The body rows (after the fixed rows) of one printed page, first to last.
struct PageRows {
    int first = 0;
    int last = -1; // last < first: no body rows
};

// The shrink factor of the table on a page setup (the grid's own when not
// given): below 1 when the setup shrinks a table wider than the paper, else 1.
double tableScale(const ReportGrid& grid, const PageSetup& page);
double tableScale(const ReportGrid& grid);

// What a page of the grid printed on `page` holds: body rows by height, in
// the table's units, ending after a page-end row (a footer) and, when the
// page setup asks, after that many other rows. A block merged over several
// rows stays on one page.
class PageFill {
public:
    PageFill(const ReportGrid& grid, const PageSetup& page);
    int firstBodyRow() const { return m_fixed + 1; }
    // The last row of the page whose body begins at `first`, keeping
    // `reserve` free at its foot. The first block goes on the page however
    // tall it is, unless a reserve leaves it no room: then first - 1.
    int lastRow(int first, double reserve = 0) const;

private:
    const ReportGrid& m_grid;
    PageSetup m_page;
    int m_fixed = 0;
    double m_available = 0;
};

// The pages of the grid on its own page setup; always at least one.
std::vector<PageRows> paginate(const ReportGrid& grid);

} // namespace print
