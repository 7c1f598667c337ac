#pragma once
// The report as drawing calls: the pages of a grid go to a painter, Qt's on
// Linux, GDI's on Windows, so both platforms draw the same report.
// Coordinates are report units (0.1 mm) from the painter's origin.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "print/report_grid.h"
#include "ui/control.h"

namespace print {

struct RectF {
    double left = 0, top = 0, width = 0, height = 0;
    double right() const { return left + width; }
    double bottom() const { return top + height; }
};

struct LineF {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

struct TextFont {
    std::string family = "宋体";
    int size = 30; // points times 3.3, as the grid keeps it
    bool bold = false;
    bool operator<(const TextFont& o) const {
        return family != o.family ? family < o.family : size != o.size ? size < o.size : bold < o.bold;
    }
};

// One line of text to draw: inside `inner` (a cell less its padding, or one
// line's band of it), aligned as the grid's alignment codes say; cut to
// `clipRect` where it would leave it, unless `clip` is off (free text such
// as page numbers).
struct TextBox {
    RectF inner;
    RectF clipRect;
    bool clip = true;
    int alignment = 5;
    TextFont font;
    ui::Color colour = 0;
};

// A grid font size is points times 3.3; a point is 3.528 report units.
inline constexpr double kUnitsPerFontUnit = 3.528 / 3.3;
// The font's height in report units, as both painters size it.
inline int fontPixelSize(const TextFont& font) {
    const int size = static_cast<int>(font.size * kUnitsPerFontUnit + 0.5);
    return size < 1 ? 1 : size;
}

class ReportPainter {
public:
    virtual ~ReportPainter() = default;
    // Page `index` of `count` begins (the painter turns the page from the second on).
    virtual void beginPage(int index, int count) = 0;
    virtual void endPage() {}
    // What follows is drawn at (x, y) report units from the paper's top left,
    // its lengths multiplied by `scale`.
    virtual void setOrigin(double x, double y, double scale) = 0;
    // The height of one line of text in the font, in the current units.
    virtual double lineHeight(const TextFont& font) = 0;
    // The width of the text on one line in the font, in the current units.
    virtual double textWidth(const std::string& text, const TextFont& font) = 0;
    virtual void fillRect(const RectF& rect, ui::Color colour) = 0;
    // One line: the drawing has already broken a text into its lines.
    virtual void drawText(const std::string& text, const TextBox& box) = 0;
    // Solid black lines `width` wide.
    virtual void drawLines(const std::vector<LineF>& lines, double width) = 0;
};

// The lines a cell's text prints in: its own line breaks and, when it
// wraps, lines no wider than `width`, broken where the Chinese and the Latin
// line rules allow (a word longer than a line anywhere). `measure` is the
// painter's width of a text in the cell's font. An empty text has no line.
std::vector<std::string> cellLines(std::string_view text, bool wrap, double width,
                                   const std::function<double(const std::string&)>& measure);

// The text of a page number, as the page setup places it.
std::string pageNumberText(int page, int pages);

// Every page of the grid: the fixed rows on top, the page's body rows,
// backgrounds, texts and borders, the page number where the setup puts it.
void drawReport(const ReportGrid& grid, ReportPainter& painter);

} // namespace print
