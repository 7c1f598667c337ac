#include <QApplication>
#include <QPrinter>

#include "print/preview_service.h"
#include "print/qt/report_printing.h"
#include "print/xlsx_export.h"
#include "ui/qt/print_preview.h"

namespace print {
namespace {

// The file name offered for a report without a title.
constexpr const char* kUntitledReport = "报表";

class QtPreviewService : public PreviewService {
public:
    void open(std::shared_ptr<const ReportGrid> grid, const std::string& title) override {
        std::vector<ui::qt::PreviewSaveAction> actions;
        const std::string name = title.empty() ? std::string(kUntitledReport) : title;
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
    std::function<bool(int, int)> progress(int total) override {
        if (!QApplication::instance())
            return {};
        auto box = std::make_shared<ui::qt::ProgressBox>("正在生成报表……", total);
        return [box](int done, int) { return box->update(done); };
    }
};

PreviewService* g_service = nullptr;

} // namespace

PreviewService& previewService() {
    static QtPreviewService qt;
    return g_service ? *g_service : qt;
}

void setPreviewService(PreviewService* service) {
    g_service = service;
}

} // namespace print
