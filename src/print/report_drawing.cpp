/*
 * Lays a report grid out on pages and draws it through a ReportPainter. drawReport paginates the
 * rows, then for each page draws the page number, the repeated heading rows and the body rows, and
 * last the borders; chart pages follow. A PageDrawer serves one page: its cells put down
 * backgrounds and text at once but only collect their borders, which drawLines joins and draws.
 * Text widths are shared by all pages through one TextMeasure.
 */
#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "print/pagination.h"
#include "print/report_chart.h"
#include "print/report_painter.h"
#include "ui/line_breaking.h"

namespace print {
namespace {

constexpr double kPad = 10;      // 1 mm inside a cell
constexpr double kLineWidth = 2; // 0.2 mm
// Widths go to the line fitting in hundredths of a unit.
constexpr double kFitUnits = 100;

TextFont fontOf(const CellStyle& style) {
    return TextFont{style.fontName, style.fontSize, style.bold};
}

// The painter's text widths, a character's kept: the lines of a wrapped
// text are fitted from its characters' widths, and a report repeats them.
class TextMeasure {
public:
    explicit TextMeasure(ReportPainter& painter) : p(painter) {}
    // A UTF-8 character takes at most 4 bytes, so every single character reaches the map. Short
    // strings such as "12" are kept there too, which is harmless to the result.
    double width(const std::string& text, const TextFont& font) {
        if (text.size() > 4) // more than one character
            return p.textWidth(text, font);
        auto& widths = m_widths[font];
        auto it = widths.find(text);
        if (it == widths.end())
            it = widths.emplace(text, p.textWidth(text, font)).first;
        return it->second;
    }

private:
    ReportPainter& p;
    std::map<TextFont, std::map<std::string, double>> m_widths;
};

// Rows must be drawn from top to bottom with the returned height passed on, and drawLines called
// once after the last of them, while the painter still has the table's origin and scale.
class PageDrawer {
public:
    PageDrawer(const ReportGrid& grid, ReportPainter& painter, TextMeasure& measure)
        : grid(grid), p(painter), measure(measure) {
        // Column edges, one more than there are columns: widths 100 and 200 give 0, 100, 300.
        // Columns count from 1, so column c lies between x[c - 1] and x[c].
        x.push_back(0);
        for (int c = 1; c <= grid.columnCount(); ++c)
            x.push_back(x.back() + grid.columnWidth(c));
    }

    // Draws rows first..last from height y (table units); returns the height below them.
    double drawRows(int first, int last, double y) {
        struct Active {
            int lastRow;
            Merge merge;
        };
        // Merges that reach below the row they start in. Their columns stay covered in the
        // following rows, so that the cells under them are not drawn over the merged one.
        std::vector<Active> active;
        for (int r = first; r <= last; ++r) {
            const double h = grid.rowHeight(r);
            std::vector<bool> covered(static_cast<size_t>(grid.columnCount() + 1), false);
            std::erase_if(active, [&](const Active& a) { return a.lastRow < r; });
            for (const Active& a : active)
                for (int c = a.merge.column; c < a.merge.column + a.merge.columns; ++c)
                    covered[static_cast<size_t>(c)] = true;
            for (const Merge& m : grid.mergesOfRow(r)) {
                // A merge is cut at the last row drawn here: one of 4 rows starting at row 5 ends
                // at row 6 when `last` is 6, and its height is summed over those two rows.
                const int lastRow = std::min(last, r + m.rows - 1);
                double height = 0;
                for (int k = r; k <= lastRow; ++k)
                    height += grid.rowHeight(k);
                drawCell(r, m.column, lastRow, m.column + m.columns - 1, y, height);
                for (int c = m.column; c < m.column + m.columns; ++c)
                    covered[static_cast<size_t>(c)] = true;
                if (lastRow > r)
                    active.push_back({lastRow, m});
            }
            for (int c = 1; c <= grid.columnCount(); ++c)
                if (!covered[static_cast<size_t>(c)])
                    drawCell(r, c, r, c, y, h);
            y += h;
        }
        return y;
    }

    void horizontalLine(double y) { addLine(x.front(), y, x.back(), y); }

    // The borders of the page, after its cells (so that no background
    // covers half a border) and joined where they meet end to end: a row's
    // rule is one line, not one per cell.
    void drawLines() {
        std::vector<LineF> lines;
        auto join = [&](std::vector<Segment>& segments, bool horizontal) {
            // Sorting puts segments of the same position side by side in order of their start,
            // which the single pass below relies on. At one height, 0 to 100 and 100 to 300 become
            // 0 to 300, while 0 to 100 and 150 to 200 stay apart. A border given by both
            // neighbouring cells also ends up as one line.
            std::sort(segments.begin(), segments.end());
            for (size_t i = 0; i < segments.size();) {
                Segment run = segments[i++];
                while (i < segments.size() && segments[i].at == run.at && segments[i].from <= run.to) {
                    run.to = std::max(run.to, segments[i].to);
                    ++i;
                }
                lines.push_back(horizontal ? LineF{run.from, run.at, run.to, run.at}
                                           : LineF{run.at, run.from, run.at, run.to});
            }
            segments.clear();
        };
        join(horizontalSegments, true);
        join(verticalSegments, false);
        if (!lines.empty())
            p.drawLines(lines, kLineWidth);
    }

    // The first column's left border stands for the whole row: drawReport uses it to tell table
    // rows from unframed ones such as titles.
    bool framed(int row) const {
        const Cell* c = grid.cell(row, 1);
        return c && (c->style.borders & kBorderLeft);
    }
    bool closedBelow(int row) const {
        const Cell* c = grid.cell(row, 1);
        return c && (c->style.borders & kBorderBottom);
    }

private:
    struct Segment {
        // `at` is the fixed coordinate, y for a horizontal segment and x for a vertical one; the
        // other two run along the line with from <= to.
        double at, from, to;
        bool operator<(const Segment& o) const { return std::tie(at, from, to) < std::tie(o.at, o.from, o.to); }
    };

    // Takes lines parallel to an axis: when the heights differ the line is stored as vertical at
    // x1 and x2 is not used.
    void addLine(double x1, double y1, double x2, double y2) {
        if (y1 == y2)
            horizontalSegments.push_back({y1, std::min(x1, x2), std::max(x1, x2)});
        else
            verticalSegments.push_back({x1, std::min(y1, y2), std::max(y1, y2)});
    }

    // For a merged cell the text, background, left and top borders come from its top left cell,
    // the right border from the top right one and the bottom border from the bottom left one. If
    // the first cell is missing nothing is drawn, borders included.
    void drawCell(int row, int column, int lastRow, int lastColumn, double y, double height) {
        const Cell* cell = grid.cell(row, column);
        if (!cell)
            return;
        const RectF rect{x[static_cast<size_t>(column - 1)], y,
                         x[static_cast<size_t>(lastColumn)] - x[static_cast<size_t>(column - 1)], height};
        if (cell->style.backColour)
            p.fillRect(rect, *cell->style.backColour);
        if (!cell->text.empty())
            drawText(*cell, rect, height);
        const int left = cell->style.borders;
        const Cell* topRight = grid.cell(row, lastColumn);
        const Cell* bottomLeft = grid.cell(lastRow, column);
        const int right = topRight ? topRight->style.borders : 0;
        const int bottom = bottomLeft ? bottomLeft->style.borders : 0;
        if (left & kBorderLeft)
            addLine(rect.left, rect.top, rect.left, rect.bottom());
        if (left & kBorderTop)
            addLine(rect.left, rect.top, rect.right(), rect.top);
        if (right & kBorderRight)
            addLine(rect.right(), rect.top, rect.right(), rect.bottom());
        if (bottom & kBorderBottom)
            addLine(rect.left, rect.bottom(), rect.right(), rect.bottom());
    }

    void drawText(const Cell& cell, const RectF& rect, double height) {
        TextBox box;
        box.font = fontOf(cell.style);
        // Alignment 3 in the low bits means no padding, so the text may use the cell's full width.
        const double pad = (cell.style.alignment & 3) == 3 ? 0 : kPad;
        box.inner = RectF{rect.left + pad, rect.top, rect.width - 2 * pad, rect.height};
        box.clipRect = box.inner;
        box.alignment = cell.style.alignment;
        box.colour = cell.style.textColour;
        const double lineHeight = p.lineHeight(box.font);
        // A cell of two lines' height or more wraps its text.
        const bool wrap = height >= 2.2 * lineHeight;
        // Wrapping starts at 2.2 line heights, so with lines of 40 a cell needs a height of 88. A
        // lower cell without line breaks goes straight to the painter, with no measuring.
        if (!wrap && cell.text.find('\n') == std::string::npos) {
            p.drawText(cell.text, box);
            return;
        }
        const std::vector<std::string> lines = cellLines(
            cell.text, wrap, box.inner.width, [&](const std::string& text) { return measure.width(text, box.font); });
        if (lines.size() == 1) {
            p.drawText(lines.front(), box);
            return;
        }
        // The lines as a block, placed in the cell as one line would be; a
        // block taller than its cell is cut by the cell.
        const double total = static_cast<double>(lines.size()) * lineHeight;
        // Three lines of 40 in a cell 200 high start 40 below its top. In a cell 100 high they
        // start 10 above it, and the clip cuts both ends.
        double y = (box.alignment & 4) ? box.inner.top + (box.inner.height - total) / 2 : box.inner.top;
        box.clipRect = rect;
        // Drops vertical centring, since the block's place is already worked out and each line
        // gets a box exactly one line high.
        box.alignment &= 3;
        for (const std::string& line : lines) {
            if (!line.empty()) {
                box.inner = RectF{rect.left + pad, y, rect.width - 2 * pad, lineHeight};
                p.drawText(line, box);
            }
            // Advances for empty lines as well, so that blank lines in the text keep their space.
            y += lineHeight;
        }
    }

    const ReportGrid& grid;
    ReportPainter& p;
    TextMeasure& measure;
    std::vector<double> x;
    std::vector<Segment> horizontalSegments, verticalSegments;
};

// Positions 1 to 3 are left, centre and right in the top margin, 4 to 6 the same in the bottom
// one; other values print no number. The band is measured from the paper's corner, so the origin
// must be there at scale 1.
void drawPageNumber(ReportPainter& p, const ReportGrid& grid, int page, int pages) {
    const PageSetup setup = grid.pageSetup();
    const int position = setup.pageNumberPosition;
    if (position < 1 || position > 6)
        return;
    const PaperSize paper = paperSize(setup.paper, setup.orientation);
    const bool top = position <= 3;
    const double width = paper.width - setup.left - setup.right;
    const RectF band = top ? RectF{static_cast<double>(setup.left), 0, width, static_cast<double>(setup.top)}
                           : RectF{static_cast<double>(setup.left), static_cast<double>(paper.height - setup.bottom),
                                   width, static_cast<double>(setup.bottom)};
    TextBox box;
    box.inner = box.clipRect = band;
    // Unclipped, so a number taller than a narrow margin is still drawn whole.
    box.clip = false;
    // Position 2 gives 5, centred both ways, and position 6 gives 6, right and vertically centred.
    box.alignment = (position - 1) % 3 + 4;
    box.font.size = 27;
    p.drawText(pageNumberText(page, pages), box);
}

} // namespace

// Splits at line breaks first, then fits each paragraph to the width if `wrap` is set. Blank
// paragraphs are kept: "a\n\nb" gives three lines and "a\n" gives two, while an empty text gives
// none.
std::vector<std::string> cellLines(std::string_view text, bool wrap, double width,
                                   const std::function<double(const std::string&)>& measure) {
    std::vector<std::string> lines;
    if (text.empty())
        return lines;
    size_t start = 0;
    for (;;) {
        const size_t newline = text.find('\n', start);
        std::string_view paragraph =
            text.substr(start, newline == std::string_view::npos ? std::string_view::npos : newline - start);
        if (!paragraph.empty() && paragraph.back() == '\r')
            paragraph.remove_suffix(1);
        const std::string whole(paragraph);
        // The paragraph is measured as a whole first, because the sum of single character widths
        // can differ from the width of the running text.
        if (!wrap || whole.empty() || measure(whole) <= width) {
            lines.push_back(whole);
        } else {
            const std::u32string characters = ui::html::toCodePoints(whole);
            std::vector<int> advances;
            advances.reserve(characters.size());
            for (char32_t c : characters)
                advances.push_back(
                    static_cast<int>(std::lround(measure(ui::html::toUtf8(std::u32string_view(&c, 1))) * kFitUnits)));
            // Rounded down, so the room is not overstated: 180.507 becomes 18050 hundredths. A
            // negative width, from a cell narrower than its padding, counts as 0.
            const int room = static_cast<int>(std::floor(std::max(0.0, width) * kFitUnits));
            for (const ui::html::LineSpan& span : ui::html::fitLines(characters, advances, room))
                lines.push_back(
                    ui::html::toUtf8(std::u32string_view(characters).substr(span.begin, span.end - span.begin)));
        }
        if (newline == std::string_view::npos)
            break;
        start = newline + 1;
    }
    return lines;
}

std::string pageNumberText(int page, int pages) {
    return "第 " + std::to_string(page) + " 页  共 " + std::to_string(pages) + " 页";
}

void drawReport(const ReportGrid& grid, ReportPainter& painter) {
    const PageSetup setup = grid.pageSetup();
    const std::vector<PageRows> pages = paginate(grid);
    const double scale = tableScale(grid);
    // Held to the row count, so a grid shorter than its heading does not ask for rows it lacks.
    const int fixed = std::min(grid.fixedRows(), grid.rowCount());
    const int tablePages = static_cast<int>(pages.size());
    // A chart the report ends with takes pages of its own after the table's.
    const BarChart* chart = grid.chart();
    const int chartPages = chart ? chartPageCount(*chart, grid) : 0;
    const int count = tablePages + chartPages;
    TextMeasure measure(painter);
    for (int i = 0; i < tablePages; ++i) {
        painter.beginPage(i, count);
        // The page number is placed from the paper's corner at full size; the table then gets its
        // margins and its own scale, so the order of these calls matters.
        painter.setOrigin(0, 0, 1);
        drawPageNumber(painter, grid, i + 1, count);
        painter.setOrigin(setup.left, setup.top, scale);
        PageDrawer page(grid, painter, measure);
        double y = page.drawRows(1, fixed, 0);
        // The repeated heading and a table cut by the page stay closed.
        if (fixed > 0 && page.framed(fixed) && !page.closedBelow(fixed))
            page.horizontalLine(y);
        const PageRows& rows = pages[static_cast<size_t>(i)];
        y = page.drawRows(rows.first, rows.last, y);
        // Walks up from the page's last row to the last framed one, with `at` as the bottom of row
        // r. If rows 8 to 10 are 50 high, end at 700 and only row 8 is framed, the closing rule
        // goes at 600, above the unframed rows.
        int lastFramed = 0;
        double bottomOfFramed = 0, at = y;
        for (int r = rows.last; r >= rows.first; --r) {
            if (page.framed(r)) {
                lastFramed = r;
                bottomOfFramed = at;
                break;
            }
            at -= grid.rowHeight(r);
        }
        if (lastFramed > 0 && !page.closedBelow(lastFramed))
            page.horizontalLine(bottomOfFramed);
        page.drawLines();
        painter.endPage();
    }
    // Chart pages continue the numbering: after 3 table pages the first has index 3 and prints as
    // page 4. drawChartPage sets its own origin at scale 1, so the table's scale does not reach
    // the chart.
    for (int c = 0; c < chartPages; ++c) {
        painter.beginPage(tablePages + c, count);
        painter.setOrigin(0, 0, 1);
        drawPageNumber(painter, grid, tablePages + c + 1, count);
        drawChartPage(*chart, c, c, chartPages, grid, painter);
        painter.endPage();
    }
}

} // namespace print
