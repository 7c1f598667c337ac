/*
 * Draws a report grid through Qt, on a printer or into a PDF. paintReport() opens a QPainter on
 * the device and wraps it in a QtReportPainter, which drawReport() then drives page by page.
 * Lengths are in tenths of a millimetre until setOrigin() maps them to device dots. Fonts and
 * one-line layouts are cached for the length of one paintReport() call, and the last text colour
 * is remembered to save pen changes. Both page setups use zero margins.
 */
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

#include "print/report_painter.h"

namespace print {
namespace {

QString qs(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QColor qc(ui::Color c) {
    return QColor(ui::red(c), ui::green(c), ui::blue(c));
}

QFont fontFor(const TextFont& style) {
    // Kept for the life of the process, so each family name is resolved once, across all reports.
    static std::map<std::string, QString> families;
    auto it = families.find(style.family);
    if (it == families.end())
        it = families.emplace(style.family, qs(printableFamily(style.family))).first;
    QFont font(it->second);
    // Sized in pixels, which are the painter's logical units, so the text grows and shrinks with
    // the transform from setOrigin() and not with the device's dots per inch.
    font.setPixelSize(fontPixelSize(style));
    font.setBold(style.bold);
    return font;
}

// The low two bits give the horizontal place (1 centre, 2 right, otherwise left) and bit 4 centres
// vertically. An alignment of 5 is 4 + 1, centred both ways; 2 is right and top.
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

QRectF qr(const RectF& r) {
    return QRectF(r.left, r.top, r.width, r.height);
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

    // The returned reference stays valid while other styles are added, because a std::map does not
    // move its elements.
    Entry& entry(const TextFont& style) {
        auto it = m_fonts.find(style);
        if (it == m_fonts.end()) {
            QFont f = fontFor(style);
            const double height = QFontMetricsF(f).height();
            it = m_fonts.emplace(style, Entry{f, height, {}}).first;
        }
        return it->second;
    }

    // The result points into the hash, so it holds only until the next call for the same entry,
    // which may insert or clear. The key is the text alone: the layout does not depend on the
    // cell's width, so cells of different widths share it.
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
        // If no line could be made, the entry is stored with a null layout, which sends drawText()
        // to its general path on this and later calls.
        if (first.isValid()) {
            line.width = first.naturalTextWidth();
            line.height = first.height();
            line.layout = std::move(layout);
        }
        return *entry.lines.insert(text, line);
    }

private:
    static constexpr qsizetype kLines = 4096;
    std::map<TextFont, Entry> m_fonts;
};

// The report's drawing on a QPainter whose device is `resolution` dots per inch.
class QtReportPainter : public ReportPainter {
public:
    QtReportPainter(QPainter& painter, QPagedPaintDevice& device, int resolution)
        : p(painter), device(device), resolution(resolution) {}

    // The painter already stands on the first page after begin(), so a new page is started only
    // from index 1 on; doing it for index 0 would leave a blank sheet in front. The pen is set
    // afresh on each page.
    void beginPage(int index, int) override {
        if (index > 0)
            device.newPage();
        penSet = false;
    }
    // The order matters: x and y are applied before `scale`, so they stay tenths of a millimetre
    // on paper while only the content shrinks. At 600 dots per inch an x of 254 lands 600 dots
    // from the left, whatever the scale.
    void setOrigin(double x, double y, double scale) override {
        p.resetTransform();
        p.scale(resolution / 254.0, resolution / 254.0);
        p.translate(x, y);
        p.scale(scale, scale);
    }
    double lineHeight(const TextFont& font) override { return fonts.entry(font).lineHeight; }
    void fillRect(const RectF& rect, ui::Color colour) override { p.fillRect(qr(rect), qc(colour)); }
    void drawLines(const std::vector<LineF>& lines, double width) override {
        std::vector<QLineF> q;
        q.reserve(lines.size());
        for (const LineF& l : lines)
            q.emplace_back(l.x1, l.y1, l.x2, l.y2);
        // This goes past setPen(), so the remembered colour no longer matches the painter. Without
        // the reset, text in that colour would be drawn with the black line pen.
        p.setPen(QPen(Qt::black, width));
        penSet = false;
        p.drawLines(q.data(), static_cast<int>(q.size()));
    }

    // One line of text laid out once, placed as drawText would place it, and
    // clipped to its cell only where it would leave it: a clip costs the
    // page a graphics state of its own. Wrapped text goes to drawText.
    void drawText(const std::string& utf8, const TextBox& box) override {
        FontCache::Entry& font = fonts.entry(box.font);
        const QRectF inner = qr(box.inner);
        int flags = textFlags(box.alignment);
        if (box.wrap)
            flags |= Qt::TextWordWrap;
        const QString text = qs(utf8);
        setPen(qc(box.colour));
        if (!box.clip) {
            p.setFont(font.font);
            p.drawText(inner, flags, text);
            return;
        }
        if (!box.wrap && text.indexOf(QLatin1Char('\n')) < 0) {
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
                    // The saved state confines the clip to this cell. The pen was set before
                    // save(), so restore() brings back the very pen that is remembered.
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
        p.setClipRect(qr(box.cell));
        p.drawText(inner, flags, text);
        p.restore();
    }

private:
    // While penSet is true, the painter's pen is the remembered colour; code that changes the pen
    // directly has to clear the flag.
    void setPen(const QColor& colour) {
        if (!penSet || colour != pen) {
            pen = colour;
            penSet = true;
            p.setPen(colour);
        }
    }

    QPainter& p;
    QPagedPaintDevice& device;
    int resolution;
    FontCache fonts;
    QColor pen;
    bool penSet = false;
};

} // namespace

std::string printableFamily(const std::string& family) {
    return ui::qt::printableFamily(family);
}

void preparePrinter(QPrinter& printer, const ReportGrid& grid) {
    const PageSetup setup = grid.pageSetup();
    // The portrait size is used for landscape too, because the orientation set below turns the
    // page. Sizes come in tenths of a millimetre: 2100 by 2970 becomes 210 by 297 mm.
    const PaperSize portrait = paperSize(setup.paper, 0);
    // Full page mode comes first, since in the standard mode Qt refuses margins below the
    // printer's minimum and the zero margins might not take effect.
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
    // Tries whether the file can be written, creating or emptying it, and closes it again at once.
    // It has to happen here because paintReport() returns nothing that would tell of a failure.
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
    // The writer's own resolution is passed on, so the scale in setOrigin() matches the dots of
    // the PDF page.
    paintReport(grid, writer, writer.resolution());
    return {};
}

} // namespace print
