/*
 * Splits a report grid into pages by adding up row heights. PageFill works out once how much body
 * height a page has, and lastRow fills one page from a given row; paginate repeats that until the
 * rows run out. Heights stay in unscaled table units throughout.
 */
#include "print/pagination.h"

#include <algorithm>

namespace print {

double tableScale(const ReportGrid& grid, const PageSetup& page) {
    const int width = grid.tableWidth();
    // A scale of -1 means fit to width: 180 printable over a table 240 wide gives 0.75, and a
    // narrower table stays at 1. Other positive values are percentages, so 80 gives 0.8.
    if (page.scale != -1 || width <= 0)
        return page.scale > 0 ? page.scale / 100.0 : 1.0;
    const int printable = paperSize(page.paper, page.orientation).width - page.left - page.right;
    return std::min(1.0, static_cast<double>(printable) / width);
}

double tableScale(const ReportGrid& grid) {
    return tableScale(grid, grid.pageSetup());
}

PageFill::PageFill(const ReportGrid& grid, const PageSetup& page)
    : m_grid(grid), m_page(page), m_fixed(std::min(grid.fixedRows(), grid.rowCount())) {
    int fixedHeight = 0;
    for (int r = 1; r <= m_fixed; ++r)
        fixedHeight += grid.rowHeight(r);
    const int paperHeight = paperSize(page.paper, page.orientation).height;
    // Dividing by the scale turns paper height into table units: 900 between the margins at 0.5,
    // less 200 of fixed rows, leaves 1600.
    m_available = std::max(1.0, (paperHeight - page.top - page.bottom) / tableScale(grid, page) - fixedHeight);
}

int PageFill::lastRow(int first, double reserve) const {
    const int rows = m_grid.rowCount();
    const double room = m_available - reserve;
    double height = 0;
    int counted = 0;
    int last = first - 1;
    for (int r = first; r <= rows;) {
        int block = 1;
        for (const Merge& m : m_grid.mergesOfRow(r))
            block = std::max(block, m.rows);
        block = std::min(block, rows - r + 1);
        double blockHeight = 0;
        for (int k = r; k < r + block; ++k)
            blockHeight += m_grid.rowHeight(k);
        const bool endRow = m_grid.pageEnd(r);
        if (height + blockHeight > room && (last >= first || reserve > 0))
            break;
        // Page-end rows are exempt from the row limit, so a footer can still close a full page.
        if (m_page.rowsPerPage > 0 && !endRow && counted >= m_page.rowsPerPage)
            break;
        height += blockHeight;
        if (!endRow)
            counted += block;
        r += block;
        last = r - 1;
        if (m_grid.pageEnd(last))
            break;
    }
    return last;
}

std::vector<PageRows> paginate(const ReportGrid& grid) {
    const PageFill fill(grid, grid.pageSetup());
    std::vector<PageRows> pages;
    for (int r = fill.firstBodyRow(); r <= grid.rowCount();) {
        // Without a reserve the first block is always taken, so last is at least r and the loop
        // advances.
        const int last = fill.lastRow(r);
        pages.push_back({r, last});
        r = last + 1;
    }
    if (pages.empty())
        pages.push_back({fill.firstBodyRow(), fill.firstBodyRow() - 1});
    return pages;
}

} // namespace print
