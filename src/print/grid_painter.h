#pragma once
// Paints a report grid page by page onto a printer or a PDF writer.
#include <string>

#include "print/report_grid.h"

class QPagedPaintDevice;
class QPrinter;

namespace print {

// Paper and orientation of the grid's page setup on the printer, drawing to
// the paper's edge (the grid places its own margins).
void preparePrinter(QPrinter& printer, const ReportGrid& grid);

// Every page: the fixed rows on top, the page's body rows, page numbers
// where the page setup puts them. `resolution` is the device's dots per inch.
void paintReport(const ReportGrid& grid, QPagedPaintDevice& device, int resolution);

// The report as a PDF file, its text kept as text and its fonts embedded.
// Returns an error text, or "" when written.
std::string saveReportPdf(const ReportGrid& grid, const std::string& path, const std::string& title);

// The typeface the painter uses for a family name: the family itself when
// installed, else a CJK face of the same kind (serif for 宋体).
std::string printableFamily(const std::string& family);

} // namespace print
