/*
 * Shows a report grid in the Windows preview and offers to print it or save it as PDF or Excel.
 * The pages are recorded once for the screen; the actions work from the grid again, not from those
 * recordings. Errors travel as texts, and an empty one shows no message. The remaining methods
 * pass requests on to the window helpers.
 */
#include <windows.h>

#include "print/preview_service.h"
#include "print/win32/report_printing.h"
#include "print/xlsx_export.h"
#include "ui/services.h"
#include "ui/win32/print_preview.h"
#include "ui/win32/win32_ui.h"

namespace print {
namespace {

void showError(const std::string& error) {
    if (!error.empty())
        ui::messageBoxes().show(error, "错误", ui::Icon::Stop, ui::Buttons::Ok);
}

// The preview is owned by the modal window whose loop runs (the work-log
// window), else by the window in front when that is one of ours, so it
// stays above the window it prints.
HWND ownerWindow() {
    if (HWND modal = ui::win32::runningModalWindow())
        return modal;
    HWND front = GetForegroundWindow();
    DWORD process = 0;
    // The window in front may be absent or belong to another program; the process id tells, and in
    // both cases the preview gets no owner.
    GetWindowThreadProcessId(front, &process);
    return front && process == GetCurrentProcessId() ? front : nullptr;
}

class Win32PreviewService : public PreviewService {
public:
    void open(std::shared_ptr<const ReportGrid> grid, const std::string& title) override {
        // Recorded against the printer it will print on, so the preview
        // shows that printer's fonts and metrics.
        HDC printer = createReportPrinterContext(*grid);
        // With no printer the context is null and the pages are recorded against the screen, so
        // the preview still opens. The context is needed only while recording.
        std::vector<HENHMETAFILE> pages = recordReportPages(*grid, printer);
        if (printer)
            DeleteDC(printer);
        const PageSetup setup = grid->pageSetup();
        const PaperSize paper = paperSize(setup.paper, setup.orientation);
        const std::string name = reportFileName(title);
        std::vector<ui::win32::PreviewAction> actions;
        // The actions run from the preview window, so they hold the grid and the texts by value:
        // the shared pointer keeps the grid alive for as long as an action exists.
        actions.push_back(
            {"打印", [grid, title](HWND preview) { showError(printReportWithDialog(*grid, preview, title)); }});
        actions.push_back({"保存为PDF", [grid, title, name](HWND preview) {
                               // Looked up on each click and before the file dialog, so nobody
                               // chooses a path that no printer can write to.
                               if (!hasPrinter(kPdfPrinterName)) {
                                   ui::messageBoxes().show(kNoPdfPrinter, "提示", ui::Icon::Information,
                                                           ui::Buttons::Ok);
                                   return;
                               }
                               const std::string path =
                                   ui::win32::chooseSaveFile(preview, "保存为PDF", name, "pdf", "PDF 文件 (*.pdf)");
                               // An empty path means there is no file to write, so nothing is
                               // saved and no error appears.
                               if (!path.empty())
                                   showError(saveReportPdf(*grid, path, title));
                           }});
        actions.push_back({"保存为Excel", [grid, name](HWND preview) {
                               const std::string path = ui::win32::chooseSaveFile(preview, "保存为Excel", name, "xlsx",
                                                                                  "Excel 工作簿 (*.xlsx)");
                               if (!path.empty())
                                   showError(saveReportXlsx(*grid, path));
                           }});
        // Moving the vector passes the metafile handles on to the preview; nothing here deletes
        // them afterwards.
        ui::win32::openPrintPreview(kPreviewCaption, std::move(pages), paper.width * 10, paper.height * 10,
                                    std::move(actions), ownerWindow());
    }
    intptr_t findWindow(const std::string& caption) override { return ui::win32::findTopLevelWindow(caption); }
    std::string frontWindowCaption() override { return ui::win32::frontWindowCaption(); }
    void flush() override { ui::win32::processPendingMessages(); }
    std::function<bool(int, int)> progress(int total) override {
        auto box = std::make_shared<ui::win32::ProgressBox>(kBuildingReport, total);
        // The returned function shares the box, which lives until the last copy of the function is
        // gone. The second argument is ignored because the total was given when the box was made;
        // the result is whatever update answers.
        return [box](int done, int) { return box->update(done); };
    }
};

} // namespace

PreviewService& platformPreviewService() {
    // Made on the first call and shared by later callers.
    static Win32PreviewService win32;
    return win32;
}

} // namespace print
