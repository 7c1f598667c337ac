#include "print/grid_painter.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <algorithm>
#include <map>

#include "print/pagination.h"

namespace print {
namespace {

QString qs(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QColor qc(ui::Color c) {
    return QColor(ui::red(c), ui::green(c), ui::blue(c));
}

// A grid font size is points times 3.3; a point is 3.528 report units.
constexpr double kUnitsPerFontUnit = 3.528 / 3.3;
constexpr double kPad = 10;      // 1 mm inside a cell
constexpr double kLineWidth = 2; // 0.2 mm

QFont fontFor(const CellStyle& style) {
    static std::map<std::string, QString> families;
    auto it = families.find(style.fontName);
    if (it == families.end())
        it = families.emplace(style.fontName, qs(printableFamily(style.fontName))).first;
    QFont font(it->second);
    font.setPixelSize(std::max(1, static_cast<int>(style.fontSize * kUnitsPerFontUnit + 0.5)));
    font.setBold(style.bold);
    return font;
}

int textFlags(int alignment) {
    int flags = 0;
    switch (alignment & 3) {
    case 1:
        flags |= Qt::AlignHCenter;
        break;
    case 2:
        flags |= Qt::AlignRight;
        break;
    default:
        flags |= Qt::AlignLeft;
        break;
    }
    flags |= (alignment & 4) ? Qt::AlignVCenter : Qt::AlignTop;
    return flags;
}

class PagePainter {
public:
    PagePainter(const ReportGrid& grid, QPainter& painter) : grid(grid), p(painter) {
        x.push_back(0);
        for (int c = 1; c <= grid.columnCount(); ++c)
            x.push_back(x.back() + grid.columnWidth(c));
    }

    // Paints rows first..last from height y (table units); returns the height below them.
    double paintRows(int first, int last, double y) {
        struct Active {
            int lastRow;
            Merge merge;
        };
        std::vector<Active> active;
        for (int r = first; r <= last; ++r) {
            const double h = grid.rowHeight(r);
            std::vector<bool> covered(static_cast<size_t>(grid.columnCount() + 1), false);
            std::erase_if(active, [&](const Active& a) { return a.lastRow < r; });
            for (const Active& a : active)
                for (int c = a.merge.column; c < a.merge.column + a.merge.columns; ++c)
                    covered[static_cast<size_t>(c)] = true;
            for (const Merge& m : grid.mergesOfRow(r)) {
                const int lastRow = std::min(last, r + m.rows - 1);
                double height = 0;
                for (int k = r; k <= lastRow; ++k)
                    height += grid.rowHeight(k);
                paintCell(r, m.column, lastRow, m.column + m.columns - 1, y, height);
                for (int c = m.column; c < m.column + m.columns; ++c)
                    covered[static_cast<size_t>(c)] = true;
                if (lastRow > r)
                    active.push_back({lastRow, m});
            }
            for (int c = 1; c <= grid.columnCount(); ++c)
                if (!covered[static_cast<size_t>(c)])
                    paintCell(r, c, r, c, y, h);
            y += h;
        }
        return y;
    }

    void horizontalLine(double y) {
        p.setPen(QPen(Qt::black, kLineWidth));
        p.drawLine(QPointF(x.front(), y), QPointF(x.back(), y));
    }

    bool framed(int row) const {
        const Cell* c = grid.cell(row, 1);
        return c && (c->style.borders & kBorderLeft);
    }
    bool closedBelow(int row) const {
        const Cell* c = grid.cell(row, 1);
        return c && (c->style.borders & kBorderBottom);
    }

private:
    void paintCell(int row, int column, int lastRow, int lastColumn, double y, double height) {
        const Cell* cell = grid.cell(row, column);
        if (!cell)
            return;
        const QRectF rect(x[static_cast<size_t>(column - 1)], y,
                          x[static_cast<size_t>(lastColumn)] - x[static_cast<size_t>(column - 1)], height);
        if (cell->style.backColour)
            p.fillRect(rect, qc(*cell->style.backColour));
        if (!cell->text.empty()) {
            const QFont font = fontFor(cell->style);
            p.setFont(font);
            p.setPen(qc(cell->style.textColour));
            const double pad = (cell->style.alignment & 3) == 3 ? 0 : kPad;
            const QRectF inner = rect.adjusted(pad, 0, -pad, 0);
            int flags = textFlags(cell->style.alignment);
            if (height >= 2.2 * QFontMetricsF(font).height())
                flags |= Qt::TextWordWrap;
            p.save();
            p.setClipRect(rect);
            p.drawText(inner, flags, qs(cell->text));
            p.restore();
        }
        const int left = cell->style.borders;
        const Cell* topRight = grid.cell(row, lastColumn);
        const Cell* bottomLeft = grid.cell(lastRow, column);
        const int right = topRight ? topRight->style.borders : 0;
        const int bottom = bottomLeft ? bottomLeft->style.borders : 0;
        p.setPen(QPen(Qt::black, kLineWidth));
        if (left & kBorderLeft)
            p.drawLine(rect.topLeft(), rect.bottomLeft());
        if (left & kBorderTop)
            p.drawLine(rect.topLeft(), rect.topRight());
        if (right & kBorderRight)
            p.drawLine(rect.topRight(), rect.bottomRight());
        if (bottom & kBorderBottom)
            p.drawLine(rect.bottomLeft(), rect.bottomRight());
    }

    const ReportGrid& grid;
    QPainter& p;
    std::vector<double> x;
};

void paintPageNumber(QPainter& p, const ReportGrid& grid, int page, int pages) {
    const PageSetup setup = grid.pageSetup();
    const int position = setup.pageNumberPosition;
    if (position < 1 || position > 6)
        return;
    const PaperSize paper = paperSize(setup.paper, setup.orientation);
    const bool top = position <= 3;
    const QRectF band =
        top ? QRectF(setup.left, 0, paper.width - setup.left - setup.right, setup.top)
            : QRectF(setup.left, paper.height - setup.bottom, paper.width - setup.left - setup.right, setup.bottom);
    const int horizontal = (position - 1) % 3;
    const int flags = Qt::AlignVCenter | (horizontal == 0   ? Qt::AlignLeft
                                          : horizontal == 1 ? Qt::AlignHCenter
                                                            : Qt::AlignRight);
    CellStyle style;
    style.fontSize = 27;
    p.setFont(fontFor(style));
    p.setPen(Qt::black);
    p.drawText(band, flags, QStringLiteral("第 %1 页  共 %2 页").arg(page).arg(pages));
}

} // namespace

std::string printableFamily(const std::string& family) {
    const QString name = qs(family);
    const QStringList installed = QFontDatabase::families();
    if (installed.contains(name))
        return family;
    // A PDF maps each glyph back to the lowest code point the font gives it.
    // The Noto CJK fonts share the glyphs of 工, 日, 页… with the Kangxi
    // radicals, so a saved report would be searched and copied as radicals;
    // WenQuanYi Micro Hei has no radicals and comes first.
    for (const char* candidate : {"WenQuanYi Micro Hei", "Noto Sans CJK SC", "Noto Serif CJK SC"})
        if (installed.contains(QString::fromUtf8(candidate)))
            return candidate;
    return family;
}

void preparePrinter(QPrinter& printer, const ReportGrid& grid) {
    const PageSetup setup = grid.pageSetup();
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
    const PageSetup setup = grid.pageSetup();
    const std::vector<PageRows> pages = paginate(grid);
    const double scale = tableScale(grid);
    const int fixed = std::min(grid.fixedRows(), grid.rowCount());
    for (size_t i = 0; i < pages.size(); ++i) {
        if (i > 0)
            device.newPage();
        painter.resetTransform();
        painter.scale(resolution / 254.0, resolution / 254.0);
        paintPageNumber(painter, grid, static_cast<int>(i + 1), static_cast<int>(pages.size()));
        painter.translate(setup.left, setup.top);
        painter.scale(scale, scale);
        PagePainter page(grid, painter);
        double y = page.paintRows(1, fixed, 0);
        // The repeated heading and a table cut by the page stay closed.
        if (fixed > 0 && page.framed(fixed) && !page.closedBelow(fixed))
            page.horizontalLine(y);
        const PageRows& rows = pages[i];
        y = page.paintRows(rows.first, rows.last, y);
        int lastFramed = 0;
        double bottomOfFramed = 0, at = y;
        for (int r = rows.last; r >= rows.first; --r) {
            if (page.framed(r)) {
                lastFramed = r;
                bottomOfFramed = at;
                break;
            }
            at -= grid.rowHeight(r);
        }
        if (lastFramed > 0 && !page.closedBelow(lastFramed))
            page.horizontalLine(bottomOfFramed);
    }
    painter.end();
}

std::string saveReportPdf(const ReportGrid& grid, const std::string& path, const std::string& title) {
    QPdfWriter writer(qs(path));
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
