/*
 * Connects a report grid to the Qt preview window: open() hands over callbacks that set up the
 * printer, paint the pages and save the report as PDF or Excel. The other methods pass on window
 * queries, pending events and building progress, the last two doing nothing without a
 * QApplication.
 */
#include <QApplication>
#include <QPrinter>

#include "print/preview_service.h"
#include "print/qt/report_printing.h"
#include "print/xlsx_export.h"
#include "ui/qt/print_preview.h"

namespace print {
namespace {

class QtPreviewService : public PreviewService {
public:
    // Each callback holds its own share of the grid, so the grid lives as long as the window keeps
    // them.
    void open(std::shared_ptr<const ReportGrid> grid, const std::string& title) override {
        std::vector<ui::qt::PreviewSaveAction> actions;
        const std::string name = reportFileName(title);
        actions.push_back({"保存为PDF", "PDF 文件 (*.pdf)", "pdf", name,
                           [grid, title](const std::string& path) { return saveReportPdf(*grid, path, title); }});
        actions.push_back({"保存为Excel", "Excel 工作簿 (*.xlsx)", "xlsx", name,
                           [grid](const std::string& path) { return saveReportXlsx(*grid, path); }});
        ui::qt::openPrintPreview(
            kPreviewCaption, [grid](QPrinter& printer) { preparePrinter(printer, *grid); },
            [grid](QPrinter& printer) { paintReport(*grid, printer, printer.resolution()); }, std::move(actions));
    }
    intptr_t findWindow(const std::string& caption) override { return ui::qt::findTopLevelWindow(caption); }
    std::string frontWindowCaption() override { return ui::qt::frontWindowCaption(); }
    void flush() override {
        if (QApplication::instance())
            QApplication::processEvents();
    }
    // An empty function comes back without an application, so callers must test it before calling.
    // The box is shared by the function's copies and goes with the last of them.
    std::function<bool(int, int)> progress(int total) override {
        if (!QApplication::instance())
            return {};
        auto box = std::make_shared<ui::qt::ProgressBox>(kBuildingReport, total);
        return [box](int done, int) { return box->update(done); };
    }
};

} // namespace

PreviewService& platformPreviewService() {
    static QtPreviewService qt;
    return qt;
}

} // namespace print
