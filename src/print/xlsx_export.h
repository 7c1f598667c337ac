#pragma once
#include <string>

#include "print/report_grid.h"

namespace print {

// The report as one XLSX sheet: the grid's texts (numbers as numbers), its
// merges, column widths, row heights, fonts, colours and borders, the fixed
// rows repeated on every printed page. Footer rows that end a page are page
// furniture and stay out. Returns an error text, or "" when written.
std::string saveReportXlsx(const ReportGrid& grid, const std::string& path);

// Whether a cell text is a number as the report writes numbers ("-1,234.50"),
// and its value and the spreadsheet number format that shows it the same way.
bool reportNumber(const std::string& text, double& value, std::string& format);

} // namespace print
