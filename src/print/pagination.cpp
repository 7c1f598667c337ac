/*
 * Splits the body rows into pages by adding up row heights in the table's own units. The paper's
 * free height is divided by tableScale() first, so a shrunken table gets more rows on a page.
 */
#include "print/pagination.h"

#include <algorithm>

namespace print {

double tableScale(const ReportGrid& grid) {
    const PageSetup page = grid.pageSetup();
    const int width = grid.tableWidth();
    // A scale of -1 means fit to width: 1900 printable for a table of 2500 gives 0.76. Other
    // positive values are percentages.
    if (page.scale != -1 || width <= 0)
        return page.scale > 0 ? page.scale / 100.0 : 1.0;
    return std::min(1.0, static_cast<double>(grid.printableWidth()) / width);
}

std::vector<PageRows> paginate(const ReportGrid& grid) {
    const PageSetup page = grid.pageSetup();
    const int rows = grid.rowCount();
    const int fixed = std::min(grid.fixedRows(), rows);
    int fixedHeight = 0;
    for (int r = 1; r <= fixed; ++r)
        fixedHeight += grid.rowHeight(r);
    const double scale = tableScale(grid);
    const double available = std::max(1.0, (grid.pageHeight() - page.top - page.bottom) / scale - fixedHeight);

    std::vector<PageRows> pages;
    int r = fixed + 1;
    while (r <= rows) {
        PageRows p{r, r - 1};
        double height = 0;
        int counted = 0;
        while (r <= rows) {
            int block = 1;
            for (const Merge& m : grid.mergesOfRow(r))
                block = std::max(block, m.rows);
            block = std::min(block, rows - r + 1);
            double blockHeight = 0;
            for (int k = r; k < r + block; ++k)
                blockHeight += grid.rowHeight(k);
            const bool endRow = grid.pageEnd(r);
            // The first block of a page is taken even when it is too tall, otherwise the loop
            // would never advance.
            if (p.last >= p.first && height + blockHeight > available)
                break;
            // Page-end rows neither count nor are held back by the limit, so a footer after the
            // last allowed row can stay on its page.
            if (page.rowsPerPage > 0 && !endRow && counted >= page.rowsPerPage)
                break;
            height += blockHeight;
            if (!endRow)
                counted += block;
            r += block;
            p.last = r - 1;
            if (grid.pageEnd(p.last))
                break;
        }
        pages.push_back(p);
    }
    if (pages.empty())
        pages.push_back({fixed + 1, fixed});
    return pages;
}

} // namespace print
