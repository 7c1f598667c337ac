#include "print/grid_painter.h"

#include "ui/qt/print_preview.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHash>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QTextLayout>
#include <algorithm>
#include <map>
#include <memory>
#include <tuple>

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

// Fonts of the cell styles, with their line heights, and the one-line texts
// laid out in them: a report has a few styles and many cells, and its
// names, categories, dates and small numbers come back row after row.
class FontCache {
public:
    struct Line {
        std::shared_ptr<QTextLayout> layout; // null: not one line
        double width = 0, height = 0;
    };
    struct Entry {
        QFont font;
        double lineHeight;
        QHash<QString, Line> lines;
    };

    Entry& entry(const CellStyle& style) {
        const Key key{style.fontName, style.fontSize, style.bold};
        auto it = m_fonts.find(key);
        if (it == m_fonts.end()) {
            QFont f = fontFor(style);
            const double height = QFontMetricsF(f).height();
            it = m_fonts.emplace(key, Entry{f, height, {}}).first;
        }
        return it->second;
    }

    const Line& line(Entry& entry, const QString& text, const QPaintDevice* device) {
        auto it = entry.lines.find(text);
        if (it != entry.lines.end())
            return *it;
        // Bounded: a long report of unique texts does not keep them all.
        if (entry.lines.size() >= kLines)
            entry.lines.clear();
        Line line;
        auto layout = std::make_shared<QTextLayout>(text, entry.font, device);
        QTextOption option;
        option.setWrapMode(QTextOption::NoWrap);
        layout->setTextOption(option);
        layout->setCacheEnabled(true); // keeps the shaped glyphs for each drawing
        layout->beginLayout();
        QTextLine first = layout->createLine();
        layout->endLayout();
        if (first.isValid()) {
            line.width = first.naturalTextWidth();
            line.height = first.height();
            line.layout = std::move(layout);
        }
        return *entry.lines.insert(text, line);
    }

private:
    static constexpr qsizetype kLines = 4096;
    using Key = std::tuple<std::string, int, bool>;
    std::map<Key, Entry> m_fonts;
};

class PagePainter {
public:
    PagePainter(const ReportGrid& grid, QPainter& painter, FontCache& fonts) : grid(grid), p(painter), fonts(fonts) {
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

    void horizontalLine(double y) { addLine(QPointF(x.front(), y), QPointF(x.back(), y)); }

    // The borders of the page, after its cells (so that no background
    // covers half a border) and joined where they meet end to end: a row's
    // rule is one line, not one per cell.
    void paintLines() {
        std::vector<QLineF> lines;
        auto join = [&](std::vector<Segment>& segments, bool horizontal) {
            std::sort(segments.begin(), segments.end());
            for (size_t i = 0; i < segments.size();) {
                Segment run = segments[i++];
                while (i < segments.size() && segments[i].at == run.at && segments[i].from <= run.to) {
                    run.to = std::max(run.to, segments[i].to);
                    ++i;
                }
                lines.push_back(horizontal ? QLineF(run.from, run.at, run.to, run.at)
                                           : QLineF(run.at, run.from, run.at, run.to));
            }
            segments.clear();
        };
        join(horizontalSegments, true);
        join(verticalSegments, false);
        if (lines.empty())
            return;
        p.setPen(QPen(Qt::black, kLineWidth));
        p.drawLines(lines.data(), static_cast<int>(lines.size()));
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
    struct Segment {
        double at, from, to;
        bool operator<(const Segment& o) const { return std::tie(at, from, to) < std::tie(o.at, o.from, o.to); }
    };

    void addLine(QPointF a, QPointF b) {
        if (a.y() == b.y())
            horizontalSegments.push_back({a.y(), std::min(a.x(), b.x()), std::max(a.x(), b.x())});
        else
            verticalSegments.push_back({a.x(), std::min(a.y(), b.y()), std::max(a.y(), b.y())});
    }

    void paintCell(int row, int column, int lastRow, int lastColumn, double y, double height) {
        const Cell* cell = grid.cell(row, column);
        if (!cell)
            return;
        const QRectF rect(x[static_cast<size_t>(column - 1)], y,
                          x[static_cast<size_t>(lastColumn)] - x[static_cast<size_t>(column - 1)], height);
        if (cell->style.backColour)
            p.fillRect(rect, qc(*cell->style.backColour));
        if (!cell->text.empty())
            paintText(*cell, rect, height);
        const int left = cell->style.borders;
        const Cell* topRight = grid.cell(row, lastColumn);
        const Cell* bottomLeft = grid.cell(lastRow, column);
        const int right = topRight ? topRight->style.borders : 0;
        const int bottom = bottomLeft ? bottomLeft->style.borders : 0;
        if (left & kBorderLeft)
            addLine(rect.topLeft(), rect.bottomLeft());
        if (left & kBorderTop)
            addLine(rect.topLeft(), rect.topRight());
        if (right & kBorderRight)
            addLine(rect.topRight(), rect.bottomRight());
        if (bottom & kBorderBottom)
            addLine(rect.bottomLeft(), rect.bottomRight());
    }

    // One line of text laid out once, placed as drawText would place it, and
    // clipped to its cell only where it would leave it: a clip costs the
    // page a graphics state of its own. Wrapped text goes to drawText.
    void paintText(const Cell& cell, const QRectF& rect, double height) {
        FontCache::Entry& font = fonts.entry(cell.style);
        const double pad = (cell.style.alignment & 3) == 3 ? 0 : kPad;
        const QRectF inner = rect.adjusted(pad, 0, -pad, 0);
        int flags = textFlags(cell.style.alignment);
        const bool wrap = height >= 2.2 * font.lineHeight;
        if (wrap)
            flags |= Qt::TextWordWrap;
        const QString text = qs(cell.text);
        setPen(qc(cell.style.textColour));
        if (!wrap && text.indexOf(QLatin1Char('\n')) < 0) {
            // One line: placed as drawText would place it.
            const FontCache::Line& line = fonts.line(font, text, p.device());
            if (line.layout) {
                double left = inner.left();
                if (flags & Qt::AlignHCenter)
                    left += (inner.width() - line.width) / 2;
                else if (flags & Qt::AlignRight)
                    left = inner.right() - line.width;
                double top = inner.top();
                if (flags & Qt::AlignVCenter)
                    top += (inner.height() - line.height) / 2;
                // Wider or taller than its room, drawText would clip it there.
                if (line.width <= inner.width() && line.height <= inner.height()) {
                    line.layout->draw(&p, QPointF(left, top));
                } else {
                    p.save();
                    p.setClipRect(inner);
                    line.layout->draw(&p, QPointF(left, top));
                    p.restore();
                }
                return;
            }
        }
        p.save();
        p.setFont(font.font);
        p.setClipRect(rect);
        p.drawText(inner, flags, text);
        p.restore();
    }

    void setPen(const QColor& colour) {
        if (!penSet || colour != pen) {
            pen = colour;
            penSet = true;
            p.setPen(colour);
        }
    }

    const ReportGrid& grid;
    QPainter& p;
    FontCache& fonts;
    std::vector<double> x;
    std::vector<Segment> horizontalSegments, verticalSegments;
    QColor pen;
    bool penSet = false;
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
    return ui::qt::printableFamily(family);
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
    FontCache fonts;
    for (size_t i = 0; i < pages.size(); ++i) {
        if (i > 0)
            device.newPage();
        painter.resetTransform();
        painter.scale(resolution / 254.0, resolution / 254.0);
        paintPageNumber(painter, grid, static_cast<int>(i + 1), static_cast<int>(pages.size()));
        painter.translate(setup.left, setup.top);
        painter.scale(scale, scale);
        PagePainter page(grid, painter, fonts);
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
        page.paintLines();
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
