#pragma once
// The report engine: turns a list and its print settings into the report
// grid (content, styling, footers, title, remark) and sets up its page.
#include <functional>
#include <string>
#include <vector>

#include "print/report_grid.h"
#include "print/report_settings.h"

namespace ui {
class ReportList;
}

namespace print {

class ExpressionEvaluator;

inline const std::string kTemplateMissing = "找不到打印表格模板！";
inline const std::string kHeaderTooLong = "页眉长度超过了列宽，页眉将会打印不完全！";
inline const std::string kFooterTooLong = "页脚长度超过了列宽，页脚将会打印不完全！";
inline const std::string kScaleQuestion = "列宽超过了设定纸张的宽度，确定将进行缩放打印，取消重新设置合适的纸张！";

// Called now and then while rows are filled, with the rows done and the
// total; false stops the build.
using Progress = std::function<bool(int done, int total)>;

enum class FillResult { Filled, NoTemplate, Cancelled };

// Loads the template into the grid and fills it from the list: columns,
// headings, data rows, formula columns, totals, header line, lines, colours,
// fonts and heights, footers, title and remark. Messages go through
// ui::messageBoxes().
FillResult fillReport(ReportGrid& grid, const ui::ReportList& list, const ReportSettings& settings,
                      ExpressionEvaluator& evaluator, const std::string& templatePath, const Progress& progress = {});

// How many display cells fit across a table of this width (17 units a cell).
int lineCapacity(int tableWidth);
// The parts spread over `capacity` cells with blanks between them; when they
// are longer than that, joined and cut, and `tooLong` is set.
std::string spreadParts(const std::vector<std::string>& parts, int capacity, bool& tooLong);

// Inserts a footer row where each printed page of `page` ends (after its
// rows per page, or as many rows as fit beside the footer) and one closing
// the table: the pages follow the one page fill of the pagination.
void placeFooters(ReportGrid& grid, const std::string& line, const PageSetup& page);

// The page setup the report prints on: the chosen paper, orientation, page
// numbers and rows per page; 180 margins (the left one centring the table
// when asked) at full size, or for a table wider than the paper the
// template's margins, shrunk.
PageSetup printedPageSetup(const ReportGrid& grid, const ReportSettings& settings);

// Applies the printed page setup. A table wider than the paper asks first
// (`ask` shows the question and returns whether to shrink); declining
// leaves the chosen paper unscaled and returns false.
bool setUpPage(ReportGrid& grid, const ReportSettings& settings, const std::function<bool()>& ask);

} // namespace print
