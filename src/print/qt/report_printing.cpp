/*
 * Sets up a printer or PDF writer for a report's paper and runs the shared report drawing on it.
 * Page layout must be settled before paintReport begins the painter, and the resolution given
 * there must be the device's own, since it sets the scale of everything drawn.
 */
#include "print/qt/report_printing.h"

#include <QFile>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

#include "print/qt/qt_painter.h"

namespace print {
namespace {

QString qs(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

void preparePrinter(QPrinter& printer, const ReportGrid& grid) {
    const PageSetup setup = grid.pageSetup();
    // Always the upright size, in tenths of a millimetre: 2100 by 2970 becomes 210 by 297 mm. The
    // orientation is set separately below, so a turned size here would be turned twice.
    const PaperSize portrait = paperSize(setup.paper, 0);
    printer.setFullPage(true);
    printer.setPageSize(QPageSize(QSizeF(portrait.width / 10.0, portrait.height / 10.0), QPageSize::Millimeter,
                                  QString(), QPageSize::ExactMatch));
    printer.setPageOrientation(setup.orientation == 1 ? QPageLayout::Landscape : QPageLayout::Portrait);
    printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

void paintReport(const ReportGrid& grid, QPagedPaintDevice& device, int resolution) {
    QPainter painter;
    if (!painter.begin(&device))
        return;
    QtReportPainter qtPainter(painter, device, resolution);
    drawReport(grid, qtPainter);
    painter.end();
}

std::string saveReportPdf(const ReportGrid& grid, const std::string& path, const std::string& title) {
    QPdfWriter writer(qs(path));
    // Tries the path before painting, so a bad one gives an error text. This creates the file or
    // empties an existing one, and the temporary QFile closes it again at once.
    if (!QFile(qs(path)).open(QIODevice::WriteOnly))
        return "无法写入文件：" + path;
    const PageSetup setup = grid.pageSetup();
    const PaperSize portrait = paperSize(setup.paper, 0);
    writer.setTitle(qs(title));
    writer.setCreator(QStringLiteral("工作日志"));
    writer.setResolution(600);
    writer.setPageLayout(QPageLayout(QPageSize(QSizeF(portrait.width / 10.0, portrait.height / 10.0),
                                               QPageSize::Millimeter, QString(), QPageSize::ExactMatch),
                                     setup.orientation == 1 ? QPageLayout::Landscape : QPageLayout::Portrait,
                                     QMarginsF(0, 0, 0, 0)));
    paintReport(grid, writer, writer.resolution());
    return {};
}

} // namespace print
