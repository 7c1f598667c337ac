/*
 * Builds the printable grid from a list and its settings, then works out the page it goes on.
 * fillReport keeps to a fixed row plan: title in row 1, header line in row 2, headings in row 3,
 * records from row 4, totals right after them. Text goes in first, because formula columns and
 * totals read it back from the grid; styling follows, and footers and remark come last, since
 * their extra rows would upset the row numbers used before. placeFooters breaks pages by the setup
 * from printedPageSetup, which setUpPage later applies, so both calls should see the same margins
 * and table width.
 */
#include "print/report_engine.h"

#include <cmath>

#include "base/report_text.h"
#include "base/text.h"
#include "print/evaluator.h"
#include "print/formula.h"
#include "print/pagination.h"
#include "ui/report_list.h"
#include "ui/services.h"

namespace print {
namespace {

// Left, top and bottom margin of a table printed at full size, 18 mm in units of 0.1 mm. The left
// one gives way when the table is centred.
constexpr int kMargin = 180;
// Shared by the header line, the footers and the remark. If it grows, the text gets wider while
// lineCapacity still counts 17 units a cell.
constexpr int kLineFontSize = 30;
constexpr int kProgressEvery = 500;

// Gives the horizontal part alone. The caller adds 4 for vertical centring, so a right-aligned
// column ends up with 2 + 4 = 6.
int alignmentCode(ui::Alignment a) {
    switch (a) {
    case ui::Alignment::Center:
        return 1;
    case ui::Alignment::Right:
        return 2;
    case ui::Alignment::Left:
        break;
    }
    return 0;
}

// totalsChoice holds the kind first and, after it, the headings of the columns to sum. An empty
// choice counts as no totals.
std::string totalsKind(const ReportSettings& s) {
    return s.totalsChoice.empty() ? kTotalsNone : s.totalsChoice.front();
}

std::string joined(const std::vector<std::string>& parts) {
    std::string text;
    for (const auto& p : parts)
        text += p;
    return text;
}

// Text and font are set on column 1, the top-left cell of the merge over the full width. endsPage
// is true for the footers between pages and false for the one closing the table.
void makeFooterRow(ReportGrid& grid, int row, const std::string& line, bool endsPage) {
    grid.merge(row, 1, 1, grid.columnCount());
    grid.setText(row, 1, line);
    grid.setAlignment(row, 1, 1, 1, 1);
    grid.setFontSize(row, 1, 1, 1, kLineFontSize);
    grid.clearBorders(row, 1, 1, grid.columnCount(), kBorderLeft | kBorderRight | kBorderBottom);
    grid.setPageEnd(row, endsPage);
}

} // namespace

// Rounds to the nearest cell: a width of 1708 gives 100 (100.47) and 1709 gives 101 (100.53).
int lineCapacity(int tableWidth) {
    return static_cast<int>(std::lround(tableWidth / 17.0));
}

std::string spreadParts(const std::vector<std::string>& parts, int capacity, bool& tooLong) {
    const std::string all = joined(parts);
    const int length = base::displayCells(all);
    // Assigned on every call, so a true left by the header does not carry over when fillReport
    // reuses the variable for the footer.
    tooLong = length > capacity;
    if (tooLong)
        return base::cutToCells(all, capacity);
    // One part or none leaves no gap to fill. Returning here also keeps the code below from
    // dividing by zero or calling front() on an empty vector.
    if (parts.size() < 2)
        return all;
    // Integer division makes the gaps equal and leaves the remainder unused at the right end.
    // Three parts of 2 cells in a capacity of 21 get gaps of (21 - 6) / 2 = 7, a line of 20 cells.
    const std::string gap(static_cast<size_t>((capacity - length) / static_cast<int>(parts.size() - 1)), ' ');
    std::string line = parts.front();
    for (size_t i = 1; i < parts.size(); ++i)
        line += gap + parts[i];
    return line;
}

void placeFooters(ReportGrid& grid, const std::string& line, const PageSetup& page) {
    // The closing footer goes in before the loop so that its height can be measured and it counts
    // when testing whether the rest fits on one page.
    grid.appendRows(1);
    int closing = grid.rowCount();
    makeFooterRow(grid, closing, line, false);
    const double footerHeight = grid.rowHeight(closing);
    const PageFill fill(grid, page);
    for (int r = fill.firstBodyRow(); r < closing;) {
        // The last page: the rest of the table and its closing footer fit.
        if (fill.lastRow(r) >= closing)
            break;
        // This page is not the last, so room for its own footer is held back. If the rows fit up
        // to row 20, the footer becomes row 21 and the next page starts at row 22.
        const int last = fill.lastRow(r, footerHeight);
        // A page too small for a row beside its footer breaks by height alone.
        if (last < r || !grid.insertRow(last + 1))
            break;
        makeFooterRow(grid, last + 1, line, true);
        // The insertion pushed the closing footer down one row, and the loop tests against its
        // position.
        ++closing;
        r = last + 2;
    }
}

// The row and column numbers below rest on a template of 3 rows and 2 columns, the size
// loadTemplate assumes when the file names none. A cancelled build returns with the grid partly
// filled.
FillResult fillReport(ReportGrid& grid, const ui::ReportList& list, const ReportSettings& s,
                      ExpressionEvaluator& evaluator, const std::string& templatePath, const Progress& progress) {
    const int P = static_cast<int>(s.printColumns.size());
    const auto& listColumns = list.columns();

    // The printed items: checked rows when the list shows check boxes.
    std::vector<int> items;
    if (list.checkBoxes()) {
        for (int i = 0; i < list.rowCount(); ++i)
            if (list.isChecked(i))
                items.push_back(i);
    } else {
        items.resize(static_cast<size_t>(list.rowCount()));
        for (int i = 0; i < list.rowCount(); ++i)
            items[static_cast<size_t>(i)] = i;
    }
    // With no printed column there are no records, whatever the list holds, and the loops and
    // ranges over n do nothing.
    const int n = P > 0 ? static_cast<int>(items.size()) : 0;

    grid.attachSource("通用提供者1");
    if (!grid.loadTemplate(templatePath)) {
        ui::messageBoxes().show(kTemplateMissing, "错误", ui::Icon::Stop, ui::Buttons::Ok);
        return FillResult::NoTemplate;
    }
    grid.setChart(chartOfList(&list));

    const std::string kind = totalsKind(s);
    const bool hasTotals = kind == kTotalsCount || kind == kTotalsStatistics;
    const int first = s.serialColumn ? 2 : 1; // grid column of printed column 1
    // The new columns go between the template's two, leaving a spare one at the right. With P = 3
    // and a serial column that makes 2 + 3 = 5: serial, three printed, spare. Without it, 2 + 2 =
    // 4: three printed and the spare, which is deleted further down.
    grid.insertColumns(2, s.serialColumn ? P : P - 1);
    grid.appendRows(hasTotals ? n + 1 : n);

    if (s.serialColumn)
        grid.setColumnWidth(1, 1, 100);
    for (int j = 0; j < P; ++j) {
        const int c = first + j;
        const int lc = s.printColumns[static_cast<size_t>(j)];
        // An index outside the list's columns gives width 0, left alignment and no heading instead
        // of a read past the end.
        const bool known = lc >= 0 && lc < static_cast<int>(listColumns.size());
        grid.setColumnWidth(c, 1, known ? base::truncateToInt(listColumns[static_cast<size_t>(lc)].width * 2.5) : 0);
        grid.setAlignment(4, c, n, 1, (known ? alignmentCode(listColumns[static_cast<size_t>(lc)].alignment) : 0) + 4);
    }

    if (s.serialColumn)
        grid.setText(3, 1, "序号");
    for (int j = 0; j < P; ++j) {
        const int lc = s.printColumns[static_cast<size_t>(j)];
        if (lc >= 0 && lc < static_cast<int>(listColumns.size()))
            grid.setText(3, first + j, listColumns[static_cast<size_t>(lc)].title);
    }

    // customColumns holds heading and formula in turn, so an odd last entry is ignored.
    const int K = static_cast<int>(s.customColumns.size() / 2);
    // Formula columns need a second pass over the records, so the total doubles. For 1200 records
    // progress is told 500 and 1000 of 2400, then 1700 and 2200.
    const int total = n * (K > 0 ? 2 : 1);
    grid.attachSource("");
    for (int r = 1; r <= n; ++r) {
        if (s.serialColumn)
            grid.setText(r + 3, 1, base::toText(r));
        // Record r counts from 1, list rows from 0. The record lands in grid row r + 3, below
        // title, header line and headings.
        const int item = items[static_cast<size_t>(r - 1)];
        for (int j = 0; j < P; ++j)
            grid.setText(r + 3, first + j, list.cellText(item, s.printColumns[static_cast<size_t>(j)]));
        if (progress && r % kProgressEvery == 0 && !progress(r, total))
            return FillResult::Cancelled;
    }
    grid.attachSource("数据源1");

    if (K > 0) {
        // L is the last column before the spare one. Formula columns go in front of the spare,
        // which is then deleted, so they end up as L + 1 to L + K.
        const int L = grid.columnCount() - 1;
        grid.insertColumns(L + 1, K);
        for (int k = 1; k <= K; ++k)
            grid.setText(3, L + k, s.customColumns[static_cast<size_t>(2 * (k - 1))]);
        grid.deleteColumns(grid.columnCount(), 1);
        grid.attachSource("");
        // These cover columns 1 to L, so a formula is offered the serial number and the printed
        // columns but not the results of other formula columns.
        std::vector<std::string> headings, texts(static_cast<size_t>(L));
        for (int c = 1; c <= L; ++c)
            headings.push_back(grid.getText(3, c));
        for (int r = 1; r <= n; ++r) {
            for (int c = 1; c <= L; ++c)
                texts[static_cast<size_t>(c - 1)] = grid.getText(r + 3, c);
            for (int k = 1; k <= K; ++k) {
                const std::string& formula = s.customColumns[static_cast<size_t>(2 * (k - 1) + 1)];
                // A formula that cannot be evaluated leaves its cell empty rather than print a 0.
                const std::optional<double> value = evaluator.value(substituteColumns(formula, headings, texts));
                grid.setText(r + 3, L + k,
                             value ? base::formatNumber(*value, s.customDecimals, s.customThousands) : std::string());
            }
            if (progress && r % kProgressEvery == 0 && !progress(n + r, total))
                return FillResult::Cancelled;
        }
        grid.attachSource("数据源1");
        grid.setAlignment(4, L + 1, n, K, 5);
    } else {
        grid.deleteColumns(grid.columnCount(), 1);
    }

    if (s.serialColumn)
        grid.setAlignment(4, 1, n, 1, 5);

    const int columns = grid.columnCount();
    // The first row after the records. No footer or remark exists yet, so with totals this is also
    // the last row.
    const int t = n + 4;
    if (kind == kTotalsCount) {
        grid.setText(t, 1, " 合计共 " + base::toText(n) + " 条记录");
        grid.merge(t, 1, 1, columns);
    } else if (kind == kTotalsStatistics) {
        std::vector<int> summed;
        // Columns are matched by heading text, formula columns included. Two columns with the same
        // heading are both summed, and a heading found nowhere is skipped.
        for (size_t i = 1; i < s.totalsChoice.size(); ++i)
            for (int c = 1; c <= columns; ++c)
                if (grid.getText(3, c) == s.totalsChoice[i])
                    summed.push_back(c);
        grid.setText(t, 1, "统计");
        for (int c = 2; c <= columns; ++c)
            grid.setText(t, c, "-----");
        for (int c : summed) {
            double sum = 0;
            for (int r = 4; r <= n + 3; ++r)
                sum += base::leadingNumber(grid.getText(r, c));
            grid.setText(t, c, base::formatNumber(sum, s.statisticsDecimals, s.statisticsThousands));
        }
    }

    // Measured once the spare column is gone and the formula columns are in, since the width
    // decides how much the header and footer lines can hold.
    const int W = grid.tableWidth();
    const int capacity = lineCapacity(W);

    // Header line.
    grid.merge(2, 1, 1, columns);
    bool tooLong = false;
    const std::string header = spreadParts(s.headerParts, capacity, tooLong);
    if (tooLong)
        ui::messageBoxes().show(kHeaderTooLong, "提示", ui::Icon::Information, ui::Buttons::Ok);
    grid.setText(2, 1, header);
    // Code 7 is 3 + 4: from the left edge, centred vertically. The blanks from spreadParts do the
    // spacing across the line.
    grid.setAlignment(2, 1, 1, 1, 7);
    grid.setBold(2, 1, 1, 1, false);
    grid.setFontSize(2, 1, 1, 1, kLineFontSize);

    // Line style over the heading, the body and the totals.
    const int bodyRows = grid.rowCount() - 2;
    switch (s.lineType) {
    case 1:
        grid.setBorders(3, 1, bodyRows, columns, kBorderAll);
        break;
    // An outer frame with one rule under the headings. The second clearing names inner lines only,
    // so the top edge of the first record stays.
    case 2:
        grid.setBorders(3, 1, bodyRows, columns, kBorderAll);
        grid.clearBorders(3, 1, 1, columns, kBorderInnerVertical);
        grid.clearBorders(4, 1, bodyRows - 1, columns, kBorderInnerVertical | kBorderInnerHorizontal);
        break;
    // The frame with horizontal lines between rows; case 4 keeps the vertical ones instead.
    case 3:
        grid.setBorders(3, 1, bodyRows, columns, kBorderAll);
        grid.clearBorders(3, 1, bodyRows, columns, kBorderInnerVertical);
        break;
    case 4:
        grid.setBorders(3, 1, bodyRows, columns, kBorderAll);
        grid.clearBorders(3, 1, bodyRows, columns, kBorderInnerHorizontal);
        break;
    default:
        break;
    }

    // Background colours.
    const auto [code, headingColour, oddColour, evenColour] = s.colourScheme;
    if (code != 0)
        grid.setBackColour(3, 1, 1, columns, headingColour);
    if (code == 1) {
        grid.setBackColour(4, 1, n, columns, oddColour);
    } else if (code == 2) {
        grid.setBackColour(4, 1, n, columns, oddColour);
        for (int r = 1; r <= n; ++r)
            grid.setBackColour(r + 3, 1, 1, columns, r % 2 == 1 ? oddColour : evenColour);
    } else if (code == 3) {
        grid.setBackColour(4, 1, n, 1, oddColour);
        for (int c = 1; c <= columns; ++c)
            grid.setBackColour(4, c, n, 1, c % 2 == 1 ? oddColour : evenColour);
    }
    if (hasTotals && code != 0)
        grid.setBackColour(grid.rowCount(), 1, 1, columns, headingColour);

    // Fonts and heights.
    grid.setFontSize(3, 1, hasTotals ? n + 2 : n + 1, columns, s.fontSize);
    grid.setAlignment(3, 1, 1, columns, 5);
    // The fraction is dropped: font size 31 gives 46.5, so rows of 46.
    grid.setRowHeight(4, n, base::truncateToInt(s.fontSize * 1.5));
    grid.setBold(3, 1, 1, columns, true);
    grid.setRowHeight(3, 1, base::truncateToInt(s.fontSize * 1.7));
    grid.setFixedRows(3);
    if (hasTotals) {
        grid.setBold(t, 1, 1, columns, false);
        // Copies the heading height, so it must come after row 3 has been given its own.
        grid.setRowHeight(t, 1, grid.rowHeight(3));
        grid.setAlignment(t, 1, 1, columns, 5);
    }

    // Title (before the footers: the page fill counts its row).
    auto fontItem = [&](size_t i) { return i < s.titleFont.size() ? s.titleFont[i] : std::string(); };
    grid.merge(1, 1, 1, columns);
    grid.setText(1, 1, s.title);
    // titleFont holds name, colour, bold flag and size in that order. A missing entry reads as
    // empty text.
    grid.setFontName(1, 1, 1, 1, fontItem(0));
    grid.setTextColour(1, 1, 1, 1, static_cast<ui::Color>(base::truncateToInt(base::leadingNumber(fontItem(1)))));
    grid.setFontSize(1, 1, 1, 1, base::truncateToInt(base::leadingNumber(fontItem(3))));
    grid.setAlignment(1, 1, 1, 1, 5);
    grid.setBold(1, 1, 1, columns, fontItem(2) == "1");
    // Reads back the size just set on the title cell, so the font size has to come first.
    grid.setRowHeight(1, 1, base::truncateToInt(3.0 * grid.fontSizeAt(1, 1)));

    // Footer rows.
    if (!s.footerParts.empty()) {
        const std::string footer = spreadParts(s.footerParts, capacity, tooLong);
        if (tooLong)
            ui::messageBoxes().show(kFooterTooLong, "提示", ui::Icon::Information, ui::Buttons::Ok);
        // Worked out here because column widths and row heights are now final and decide where
        // pages end. The setup is not applied to the grid yet; setUpPage does that.
        placeFooters(grid, footer, printedPageSetup(grid, s));
    }

    // Remark under the table.
    if (!s.remark.empty()) {
        // The first new row stays empty as a gap and the remark takes the other two. From 20 rows
        // the grid grows to 23, at is 22, and rows 22 and 23 are merged.
        grid.appendRows(3);
        const int at = grid.rowCount() - 1;
        grid.setText(at, 1, s.remark);
        grid.setFontSize(at, 1, 1, 1, kLineFontSize);
        grid.setAlignment(at, 1, 1, 1, 1);
        grid.merge(at, 1, grid.rowCount() - at + 1, columns - 1);
        grid.setRowHeight(grid.rowCount(), 1, 150);
    }
    return FillResult::Filled;
}

PageSetup printedPageSetup(const ReportGrid& grid, const ReportSettings& s) {
    PageSetup page = grid.pageSetup();
    page.paper = s.paperIndex;
    page.orientation = s.orientation;
    const int W = grid.tableWidth();
    const int printable = paperSize(page.paper, page.orientation).width - page.left - page.right;
    // Measured with the margins the grid holds now. Upright A4 with side margins of 100 leaves
    // 2100 - 200 = 1900, so a table of 1900 fits and one of 1901 is shrunk.
    const bool shrink = W > printable;
    // A shrunk table keeps the margins it was measured with, but the page
    // numbers and rows per page the user chose still apply.
    if (!shrink) {
        // With side margins of 100, printable + 200 is the paper width: a table of 1500 on upright
        // A4 gets (1900 + 200 - 1500) / 2 = 300 on the left.
        page.left = s.centred ? (printable + 200 - W) / 2 : kMargin;
        page.top = kMargin;
        page.bottom = kMargin;
    }
    page.scale = shrink ? -1 : 100;
    page.rowsPerPage = s.rowsPerPage;
    page.pageNumberPosition = s.pageNumberPosition;
    return page;
}

bool setUpPage(ReportGrid& grid, const ReportSettings& s, const std::function<bool()>& ask) {
    const PageSetup page = printedPageSetup(grid, s);
    // The question comes up only for a table that is too wide, and an empty ask counts as a
    // refusal.
    if (page.scale == -1 && !(ask && ask())) {
        // Declined: the chosen paper at full size, as the question saw it.
        PageSetup unscaled = grid.pageSetup();
        // Margins, rows per page and page number position stay as the grid holds them.
        unscaled.paper = s.paperIndex;
        unscaled.orientation = s.orientation;
        unscaled.scale = 100;
        grid.applyPageSetup(unscaled);
        return false;
    }
    grid.applyPageSetup(page);
    return true;
}

} // namespace print
