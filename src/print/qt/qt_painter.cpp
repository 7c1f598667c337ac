/*
 * Draws a report through a QPainter in units of a tenth of a millimetre, which setOrigin turns
 * into device dots. A text style leads through font() to a stored font and its line height, and a
 * clipped text goes on through line() to a layout kept under that font. drawText chooses between
 * that layout and QPainter's own text drawing. The pen colour is remembered too, so code that
 * changes the pen by another way must reset penSet.
 */
#include "print/qt/qt_painter.h"

#include "ui/qt/print_preview.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextLayout>

namespace print {
namespace {

// Bounded: a long report of unique texts does not keep them all.
constexpr qsizetype kLines = 4096;

QString qs(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QColor qc(ui::Color c) {
    return QColor(ui::red(c), ui::green(c), ui::blue(c));
}

// Sized in pixels, which the painter's transform counts as report units, so text scales together
// with the rectangles around it.
QFont fontFor(const TextFont& style) {
    static std::map<std::string, QString> families;
    auto it = families.find(style.family);
    if (it == families.end())
        it = families.emplace(style.family, qs(printableFamily(style.family))).first;
    QFont font(it->second);
    font.setPixelSize(fontPixelSize(style));
    font.setBold(style.bold);
    return font;
}

// The low two bits choose the side and the value 4 adds vertical centring: 5 is centred both ways,
// 6 is right and vertically centred, and 3 falls to the left like 0.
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

} // namespace

std::string printableFamily(const std::string& family) {
    return ui::qt::printableFamily(family);
}

QtReportPainter::QtReportPainter(QPainter& painter, QPagedPaintDevice& device, int resolution)
    : p(painter), device(device), resolution(resolution) {}

QtReportPainter::~QtReportPainter() = default;

QtReportPainter::Font& QtReportPainter::font(const TextFont& style) {
    auto it = m_fonts.find(style);
    if (it == m_fonts.end()) {
        QFont f = fontFor(style);
        const double height = QFontMetricsF(f).height();
        it = m_fonts.emplace(style, Font{f, height, {}}).first;
    }
    return it->second;
}

// The reference holds until the next new text in this font, which may grow or clear the table. A
// text that yields no valid line is stored as well, with a null layout.
const QtReportPainter::Line& QtReportPainter::line(Font& font, const QString& text) {
    auto it = font.lines.find(text);
    if (it != font.lines.end())
        return *it;
    if (font.lines.size() >= kLines)
        font.lines.clear();
    Line line;
    auto layout = std::make_shared<QTextLayout>(text, font.font, p.device());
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
    return *font.lines.insert(text, line);
}

// Index 0 draws on the page the painter began with; later ones ask the device for a new page
// first.
void QtReportPainter::beginPage(int index, int) {
    if (index > 0)
        device.newPage();
    penSet = false;
}

// Starts from a bare transform, so calls replace each other. At 600 dots per inch a unit is 600 /
// 254 = 2.36 dots; x and y are applied outside the last scale and so are not shrunk by it.
void QtReportPainter::setOrigin(double x, double y, double scale) {
    p.resetTransform();
    p.scale(resolution / 254.0, resolution / 254.0);
    p.translate(x, y);
    p.scale(scale, scale);
}

double QtReportPainter::lineHeight(const TextFont& style) {
    return font(style).lineHeight;
}

double QtReportPainter::textWidth(const std::string& text, const TextFont& style) {
    return QFontMetricsF(font(style).font, p.device()).horizontalAdvance(qs(text));
}

void QtReportPainter::fillRect(const RectF& rect, ui::Color colour) {
    p.fillRect(qr(rect), qc(colour));
}

void QtReportPainter::drawLines(const std::vector<LineF>& lines, double width) {
    std::vector<QLineF> q;
    q.reserve(lines.size());
    for (const LineF& l : lines)
        q.emplace_back(l.x1, l.y1, l.x2, l.y2);
    p.setPen(QPen(Qt::black, width));
    // The pen now differs from the remembered colour, so the next setPen must set it even if the
    // colour is the same.
    penSet = false;
    p.drawLines(q.data(), static_cast<int>(q.size()));
}

// The line laid out once, placed as drawText would place it, and clipped
// only where it would leave its room: a clip costs the page a graphics
// state of its own.
void QtReportPainter::drawText(const std::string& utf8, const TextBox& box) {
    Font& f = font(box.font);
    const QRectF inner = qr(box.inner);
    const int flags = textFlags(box.alignment);
    const QString text = qs(utf8);
    // Set before any save(), so that restore() brings back the pen that setPen remembers.
    setPen(qc(box.colour));
    if (!box.clip) {
        p.setFont(f.font);
        p.drawText(inner, flags, text);
        return;
    }
    const QRectF clip = qr(box.clipRect);
    const Line& l = line(f, text);
    if (l.layout) {
        double left = inner.left();
        if (flags & Qt::AlignHCenter)
            left += (inner.width() - l.width) / 2;
        else if (flags & Qt::AlignRight)
            left = inner.right() - l.width;
        double top = inner.top();
        if (flags & Qt::AlignVCenter)
            top += (inner.height() - l.height) / 2;
        // Sums such as left + width can miss the edge by a rounding error, which must not cost a
        // clip. A text 120 wide centred in a room of 100 starts 10 to the left of it and is
        // clipped.
        constexpr double kEdge = 1e-6;
        const bool fits = l.width <= clip.width() && l.height <= clip.height() && left >= clip.left() - kEdge &&
                          top >= clip.top() - kEdge && left + l.width <= clip.right() + kEdge &&
                          top + l.height <= clip.bottom() + kEdge;
        if (fits) {
            l.layout->draw(&p, QPointF(left, top));
        } else {
            p.save();
            p.setClipRect(clip);
            l.layout->draw(&p, QPointF(left, top));
            p.restore();
        }
        return;
    }
    p.save();
    p.setFont(f.font);
    p.setClipRect(clip);
    p.drawText(inner, flags, text);
    p.restore();
}

void QtReportPainter::setPen(const QColor& colour) {
    if (!penSet || colour != pen) {
        pen = colour;
        penSet = true;
        p.setPen(colour);
    }
}

} // namespace print
