/*
 * Draws a ReportGrid onto GDI device contexts, either as metafiles kept in memory or as a document
 * sent to a printer. Both ways run drawReport with a GdiReportPainter whose two callbacks begin
 * and finish a page, so the layout code is shared and just the destination of a page differs.
 * Printer contexts start from the driver's own settings, into which the grid's paper and
 * orientation are merged. The dialog and PDF paths each obtain a context, pass it to printReport
 * and delete it afterwards. Errors travel as texts, with an empty string for success.
 */
#include "print/win32/report_printing.h"

#include <commdlg.h>

#include "print/report_painter.h"
#include "print/win32/gdi_painter.h"
#include "ui/win32/win32_ui.h"

namespace print {
namespace {

// The grid's paper as the printer driver knows it: a standard size where
// there is one, else its width and length in 0.1 mm.
void applyPageSetup(DEVMODEW& mode, const PageSetup& setup) {
    // Indexed by PageSetup::paper. A zero entry has no standard code and takes the custom-size
    // branch: paper 4 gives DMPAPER_B4, while 6 to 8 are sent as measurements.
    static constexpr short kPaperCodes[] = {DMPAPER_A4, DMPAPER_A3, DMPAPER_A4, DMPAPER_A5, DMPAPER_B4,
                                            DMPAPER_B5, 0,          0,          0};
    // An index outside the table falls back to entry 0, which is A4.
    const int index = setup.paper >= 0 && setup.paper < 9 ? setup.paper : 0;
    mode.dmFields |= DM_ORIENTATION;
    mode.dmOrientation = setup.orientation == 1 ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
    if (kPaperCodes[index]) {
        mode.dmFields |= DM_PAPERSIZE;
        // A driver's default mode may carry an explicit length and width, which would override
        // dmPaperSize, so their flags are cleared.
        mode.dmFields &= ~static_cast<DWORD>(DM_PAPERLENGTH | DM_PAPERWIDTH);
        mode.dmPaperSize = kPaperCodes[index];
    } else {
        // Asks for the upright size whatever the setup says, because dmOrientation already turns
        // the sheet; a landscape size here would turn it twice.
        const PaperSize portrait = paperSize(index, 0);
        mode.dmFields |= DM_PAPERSIZE | DM_PAPERLENGTH | DM_PAPERWIDTH;
        mode.dmPaperSize = DMPAPER_USER;
        mode.dmPaperWidth = static_cast<short>(portrait.width);
        mode.dmPaperLength = static_cast<short>(portrait.height);
    }
}

// The printer's own settings with the grid's paper and orientation.
std::vector<char> printerMode(const ReportGrid& grid, const std::wstring& name) {
    HANDLE printer = nullptr;
    // The spooler functions take a non-const name, hence the copy.
    std::wstring writable = name;
    if (!OpenPrinterW(writable.data(), &printer, nullptr))
        return {};
    std::vector<char> buffer;
    // With no buffer the call returns the bytes needed. That includes the driver's private data
    // behind DEVMODEW, which is why the mode lives in a byte vector and not in a plain struct.
    const LONG size = DocumentPropertiesW(nullptr, printer, writable.data(), nullptr, nullptr, 0);
    // The cast keeps the comparison signed, so a negative error result fails it instead of turning
    // into a huge size.
    if (size >= static_cast<LONG>(sizeof(DEVMODEW))) {
        buffer.resize(static_cast<size_t>(size));
        auto* mode = reinterpret_cast<DEVMODEW*>(buffer.data());
        if (DocumentPropertiesW(nullptr, printer, writable.data(), mode, nullptr, DM_OUT_BUFFER) == IDOK) {
            applyPageSetup(*mode, grid.pageSetup());
            // Passing the mode in and out lets the driver check the changed fields and bring its
            // private data into line with them.
            DocumentPropertiesW(nullptr, printer, writable.data(), mode, mode, DM_IN_BUFFER | DM_OUT_BUFFER);
        } else {
            // An empty result tells the callers to go on without a mode, that is, with the
            // driver's defaults.
            buffer.clear();
        }
    }
    ClosePrinter(printer);
    return buffer;
}

} // namespace

std::vector<HENHMETAFILE> recordReportPages(const ReportGrid& grid, HDC reference) {
    // Only a screen context fetched here is released below; a reference passed in stays with the
    // caller.
    HDC screen = reference ? nullptr : GetDC(nullptr);
    HDC dc = reference ? reference : screen;
    const PageSetup setup = grid.pageSetup();
    const PaperSize paper = paperSize(setup.paper, setup.orientation);
    // The frame is in 0.01 mm: the paper, whatever the device.
    const RECT frame{0, 0, paper.width * 10, paper.height * 10};
    std::vector<HENHMETAFILE> pages;
    {
        // The enclosing block destroys the painter before the screen context is released, so
        // neither callback can run with a dead dc. The description string holds two parts split by
        // a null and ends with two.
        GdiReportPainter painter([&](int) { return CreateEnhMetaFileW(dc, nullptr, &frame, L"工作日志\0报表\0\0"); },
                                 [&](HDC page) {
                                     // Closing uses up the page's context and yields the metafile.
                                     // A page that fails to close is left out of the result.
                                     if (HENHMETAFILE metafile = CloseEnhMetaFile(page))
                                         pages.push_back(metafile);
                                 });
        drawReport(grid, painter);
    }
    if (screen)
        ReleaseDC(nullptr, screen);
    return pages;
}

std::wstring defaultPrinterName() {
    DWORD size = 0;
    // The first call only asks for the length in characters, terminator included; it stays 0 when
    // there is no default printer.
    GetDefaultPrinterW(nullptr, &size);
    if (size == 0)
        return {};
    std::wstring name(size, L'\0');
    if (!GetDefaultPrinterW(name.data(), &size))
        return {};
    // Drops the terminator that size counted, so a three-letter name has length 3 and not 4.
    name.resize(wcslen(name.c_str()));
    return name;
}

bool hasPrinter(const std::wstring& name) {
    DWORD needed = 0, count = 0;
    const DWORD flags = PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS;
    EnumPrintersW(flags, nullptr, 4, nullptr, 0, &needed, &count);
    if (needed == 0)
        return false;
    std::vector<BYTE> buffer(needed);
    if (!EnumPrintersW(flags, nullptr, 4, buffer.data(), needed, &needed, &count))
        return false;
    // The buffer starts with the array of structures, and their name pointers lead to strings
    // further on in it, so it must outlive the loop. Names are compared without regard to case.
    const auto* printers = reinterpret_cast<const PRINTER_INFO_4W*>(buffer.data());
    for (DWORD i = 0; i < count; ++i)
        if (printers[i].pPrinterName && _wcsicmp(printers[i].pPrinterName, name.c_str()) == 0)
            return true;
    return false;
}

HDC createReportPrinterContext(const ReportGrid& grid, const std::wstring& printer) {
    const std::wstring name = printer.empty() ? defaultPrinterName() : printer;
    if (name.empty())
        return nullptr;
    std::vector<char> mode = printerMode(grid, name);
    // The caller must delete the context. A null mode means the printer's settings could not be
    // read, and the context then has the driver's default paper.
    return CreateDCW(L"WINSPOOL", name.c_str(), nullptr,
                     mode.empty() ? nullptr : reinterpret_cast<const DEVMODEW*>(mode.data()));
}

std::string printReport(const ReportGrid& grid, HDC printer, const std::string& title, const std::string& outputFile) {
    if (!printer)
        return kNoPrinter;
    const std::wstring name = ui::win32::wide(title.empty() ? std::string("工作日志报表") : title);
    const std::wstring output = ui::win32::wide(outputFile);
    // DOCINFOW holds bare pointers, so name and output must stay alive as locals. A null
    // lpszOutput prints to the printer's usual port.
    DOCINFOW info{};
    info.cbSize = sizeof info;
    info.lpszDocName = name.c_str();
    info.lpszOutput = output.empty() ? nullptr : output.c_str();
    if (StartDocW(printer, &info) <= 0)
        return "无法开始打印（错误 " + std::to_string(GetLastError()) + "）。";
    bool ok = true;
    {
        GdiReportPainter painter([&](int) { return StartPage(printer) > 0 ? printer : nullptr; },
                                 [&](HDC dc) { ok = EndPage(dc) > 0 && ok; });
        drawReport(grid, painter);
        ok = ok && painter.ok();
    }
    // A started document ends in exactly one of AbortDoc or EndDoc, after the painter and its
    // callbacks are gone.
    if (!ok) {
        AbortDoc(printer);
        return "打印没有完成。";
    }
    return EndDoc(printer) > 0 ? std::string() : std::string("打印没有完成。");
}

std::string printReportWithDialog(const ReportGrid& grid, HWND owner, const std::string& title) {
    const std::wstring name = defaultPrinterName();
    if (name.empty() && !hasPrinter(kPdfPrinterName))
        return kNoPrinter;
    PRINTDLGW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = owner;
    // PD_RETURNDC makes the dialog create the context for the chosen printer. Copies and collation
    // are left to the driver, so printReport sends the pages once.
    dialog.Flags = PD_RETURNDC | PD_NOSELECTION | PD_NOPAGENUMS | PD_USEDEVMODECOPIESANDCOLLATE;
    // The dialog opens on the default printer set to the report's paper.
    const std::vector<char> mode = name.empty() ? std::vector<char>() : printerMode(grid, name);
    if (!mode.empty()) {
        // The dialog wants its mode in movable global memory and may replace the handle, so the
        // cleanup below frees whatever the structure holds afterwards.
        dialog.hDevMode = GlobalAlloc(GMEM_MOVEABLE, mode.size());
        if (void* memory = dialog.hDevMode ? GlobalLock(dialog.hDevMode) : nullptr) {
            memcpy(memory, mode.data(), mode.size());
            GlobalUnlock(dialog.hDevMode);
        }
    }
    std::string error;
    if (PrintDlgW(&dialog)) {
        error = printReport(grid, dialog.hDC, title);
        DeleteDC(dialog.hDC);
    } else if (CommDlgExtendedError() != 0) {
        error = kNoPrinter;
    }
    if (dialog.hDevMode)
        GlobalFree(dialog.hDevMode);
    if (dialog.hDevNames)
        GlobalFree(dialog.hDevNames);
    return error;
}

std::string saveReportPdf(const ReportGrid& grid, const std::string& path, const std::string& title) {
    if (!hasPrinter(kPdfPrinterName))
        return kNoPdfPrinter;
    HDC printer = createReportPrinterContext(grid, kPdfPrinterName);
    if (!printer)
        return kNoPdfPrinter;
    // The path becomes the document's output file, so the PDF printer writes there.
    std::string error = printReport(grid, printer, title, path);
    DeleteDC(printer);
    return error;
}

} // namespace print
