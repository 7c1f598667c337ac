#pragma once
// A bar chart that ends a report: one bar a row (a person's rate, say), drawn
// through the report painter after the table's pages, so that the preview,
// the printer and the PDF all show it.
#include <string>
#include <vector>

namespace ui {
class ReportList;
}

namespace print {

class ReportGrid;
class ReportPainter;

struct BarChart {
    std::string title;
    struct Bar {
        std::string label;
        double value = 0; // 0 to 1 of the bar's full length
        std::string text; // said beside the bar ("85.7%")
    };
    std::vector<Bar> bars;
};

// The chart a list's report ends with; none (empty bars) takes it away.
void setChartOfList(const ui::ReportList* list, BarChart chart);
const BarChart* chartOfList(const ui::ReportList* list);

// The pages the chart takes on the grid's paper, and one of them drawn.
int chartPageCount(const BarChart& chart, const ReportGrid& grid);
void drawChartPage(const BarChart& chart, int page, int index, int count, const ReportGrid& grid,
                   ReportPainter& painter);

} // namespace print
