/*
 * Keeps a bar chart for a report list and draws it on pages of its own, a title above horizontal
 * bars with a percent scale below. chartPageCount and drawChartPage both take their split from
 * barsPerPage, so the pages counted and the bars drawn agree.
 */
#include "print/report_chart.h"

#include <algorithm>
#include <map>

#include "print/report_painter.h"

namespace print {
namespace {

constexpr double kTitleHeight = 120; // report units: 12 mm
constexpr double kPitch = 55;        // one bar and its gap
constexpr double kBarHeight = 38;
constexpr double kLabelWidth = 320;
constexpr double kValueWidth = 170;
constexpr ui::Color kBarColour = ui::rgb(79, 129, 189);
constexpr ui::Color kGuideColour = ui::rgb(200, 200, 200);

// Keyed by the list's address, which is not dereferenced here. An entry stays until a chart
// without bars is set for the same list.
std::map<const ui::ReportList*, BarChart>& charts() {
    static std::map<const ui::ReportList*, BarChart> all;
    return all;
}

// A page 2970 high with margins of 150 leaves 2550 below the title, which is 46 bars. At least one
// is returned, as chartPageCount divides by it.
int barsPerPage(const ReportGrid& grid) {
    const PageSetup setup = grid.pageSetup();
    const double height = grid.pageHeight() - setup.top - setup.bottom - kTitleHeight;
    return std::max(1, static_cast<int>(height / kPitch));
}

TextBox box(const RectF& r, int alignment, int size, bool bold = false) {
    TextBox b;
    b.inner = b.clipRect = r;
    b.alignment = alignment;
    b.font.size = size;
    b.font.bold = bold;
    return b;
}

} // namespace

void setChartOfList(const ui::ReportList* list, BarChart chart) {
    if (chart.bars.empty())
        charts().erase(list);
    else
        charts()[list] = std::move(chart);
}

const BarChart* chartOfList(const ui::ReportList* list) {
    auto found = charts().find(list);
    return found == charts().end() ? nullptr : &found->second;
}

// Rounds up: 47 bars at 46 a page give (47 + 45) / 46 = 2 pages.
int chartPageCount(const BarChart& chart, const ReportGrid& grid) {
    if (chart.bars.empty())
        return 0;
    const int per = barsPerPage(grid);
    return (static_cast<int>(chart.bars.size()) + per - 1) / per;
}

// `page` picks the bars, while `index` and `count` are just for the "(1/2)" under the title, left
// out for a single page.
void drawChartPage(const BarChart& chart, int page, int index, int count, const ReportGrid& grid,
                   ReportPainter& painter) {
    const PageSetup setup = grid.pageSetup();
    const double width = grid.printableWidth();
    painter.setOrigin(setup.left, setup.top, 1);
    painter.drawText(chart.title, box({0, 0, width, kTitleHeight * 0.6}, 5, 40, true));
    if (count > 1)
        painter.drawText("（" + std::to_string(index + 1) + "/" + std::to_string(count) + "）",
                         box({0, kTitleHeight * 0.55, width, kTitleHeight * 0.4}, 5, 27));
    const double barLeft = kLabelWidth;
    const double barWidth = std::max(10.0, width - kLabelWidth - kValueWidth);
    const int per = barsPerPage(grid);
    const int first = page * per;
    const int last = std::min(static_cast<int>(chart.bars.size()), first + per);
    const double bottom = kTitleHeight + (last - first) * kPitch;

    // Guides at each quarter, the axis solid.
    for (int q = 1; q <= 4; ++q)
        painter.fillRect({barLeft + barWidth * q / 4.0, kTitleHeight, 1.5, bottom - kTitleHeight}, kGuideColour);
    for (int i = first; i < last; ++i) {
        const BarChart::Bar& bar = chart.bars[static_cast<size_t>(i)];
        const double y = kTitleHeight + (i - first) * kPitch;
        painter.drawText(bar.label, box({0, y, kLabelWidth - 15, kPitch}, 6, 27));
        // Values outside 0 to 1 are held to the scale, so a bar cannot run past the 100% guide; at
        // 0 the bar is skipped but its text is still drawn.
        const double length = barWidth * std::clamp(bar.value, 0.0, 1.0);
        if (length > 0)
            painter.fillRect({barLeft, y + (kPitch - kBarHeight) / 2, length, kBarHeight}, kBarColour);
        // The text follows the bar's end, and its room shrinks as the bar grows, so its right edge
        // is the same for every bar.
        painter.drawText(bar.text, box({barLeft + length + 10, y, kValueWidth + barWidth - length, kPitch}, 4, 27));
    }
    painter.drawLines({{barLeft, kTitleHeight, barLeft, bottom}, {barLeft, bottom, barLeft + barWidth, bottom}}, 2);
    for (int q = 0; q <= 4; ++q)
        painter.drawText(std::to_string(q * 25) + "%",
                         box({barLeft + barWidth * q / 4.0 - 60, bottom + 5, 120, 45}, 1, 24));
}

} // namespace print
