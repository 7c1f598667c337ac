#pragma once
// The report on Linux: its pages painted onto a printer or the preview,
// saved as PDF through Qt's PDF writer.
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

} // namespace print
