#pragma once
// The report on Windows: its pages recorded as enhanced metafiles for the
// preview, printed through a printer's device context, saved as PDF
// through the system's PDF printer.
#include <windows.h>

#include <string>
#include <vector>

#include "print/report_grid.h"

namespace print {

inline const std::string kNoPrinter = "没有可用的打印机。";
inline const std::string kNoPdfPrinter =
    "本机没有PDF打印机（Microsoft Print to PDF），不能保存为PDF；可以保存为Excel，或用其他打印机打印。";
// The PDF printer of current Windows.
inline const std::wstring kPdfPrinterName = L"Microsoft Print to PDF";

// Every page as an enhanced metafile of the paper's size, recorded against
// `reference` (a printer's context, or the screen's when null). The caller
// owns the metafiles.
std::vector<HENHMETAFILE> recordReportPages(const ReportGrid& grid, HDC reference);

// A device context of the printer (the default one when `printer` is empty)
// with the paper and orientation of the grid's page setup; null when there
// is none.
HDC createReportPrinterContext(const ReportGrid& grid, const std::wstring& printer = {});

// The default printer's name, or "".
std::wstring defaultPrinterName();
// Whether a printer of that name is installed.
bool hasPrinter(const std::wstring& name);

// The pages printed onto `printer`, one StartPage/EndPage each, as document
// `title`; `outputFile` (when given) receives what the printer makes.
// Returns an error text, or "" when printed.
std::string printReport(const ReportGrid& grid, HDC printer, const std::string& title,
                        const std::string& outputFile = {});

// The print dialog, set to the page setup, then printing. "" when printed
// or cancelled, else the error text.
std::string printReportWithDialog(const ReportGrid& grid, HWND owner, const std::string& title);

// The report as a PDF file through the system's PDF printer, its text kept
// as text; kNoPdfPrinter when there is none.
std::string saveReportPdf(const ReportGrid& grid, const std::string& path, const std::string& title);

} // namespace print
