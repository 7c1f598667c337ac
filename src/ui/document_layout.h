#pragma once
// A document laid out at a width in device units, measured through a
// toolkit's fonts: texts at their baselines, rules and table borders as
// rectangles, each line's extent for page breaks. Laid out once; a binding
// paints any band of it (a scrolled view, a page) with its own calls.
#include "ui/html_document.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ui::html {

// A font as the layout asks for it: its height in device units and the
// style's flags; the face is the measurer's.
struct Font {
    int pixels = 1;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    bool operator==(const Font&) const = default;
};

struct FontMetrics {
    int ascent = 0;
    int descent = 0; // with the font's external leading
};

// What the layout needs of a toolkit: its resolution and its fonts' measures.
// A binding implements it over its own fonts (GDI's on Windows); a test over
// a deterministic stand-in.
class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    // Device units per inch, vertically: point sizes become `Font::pixels`.
    virtual int dotsPerInch() const = 0;
    virtual FontMetrics metrics(const Font& font) = 0;
    // The advance of each character of `text` set in one run (result[i] for
    // text[i]), so that the sum is the run's width. A forced break comes as a
    // zero-width space; no-break spaces as they are.
    virtual std::vector<int> advances(const Font& font, std::u32string_view text) = 0;
    // The width of `text` set in one run: by default its advances' sum.
    virtual int width(const Font& font, std::u32string_view text);
};

struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool operator==(const Rect&) const = default;
};

// The widths of a table's columns within `available`: each between its
// least (its longest word) and its wanted width (its whole text), sharing
// what the least leave in proportion to what each wants more; all at their
// least scaled down when even those do not fit. Each at least 1.
std::vector<int> columnWidths(const std::vector<int>& least, const std::vector<int>& wanted, int available);

class DocumentLayout {
public:
    // `measurer` is used only during the constructor.
    DocumentLayout(const Document& document, TextMeasurer& measurer, int width);

    // One piece of text in one font and colour, its left end at `x` and its
    // baseline at `baseline`, on the line [lineTop, lineBottom).
    struct Text {
        int x;
        int baseline;
        int lineTop;
        int lineBottom;
        int font;                       // index into fonts()
        std::optional<uint32_t> colour; // 0xRRGGBB; empty: the text colour
        std::u32string text;
    };
    // A filled rectangle: a rule or a table border.
    struct Box {
        Rect rect;
        uint32_t colour; // 0xRRGGBB
    };

    int width() const { return m_width; }
    int height() const { return m_height; }
    // One line of body text, the step of a scroll by line.
    int lineStep() const { return m_lineStep; }
    // The body text's size in device units.
    int em() const;

    const std::vector<Font>& fonts() const { return m_fonts; }
    const std::vector<Text>& texts() const { return m_texts; }
    const std::vector<Box>& boxes() const { return m_boxes; }

    // The tops of the pages when the document is cut into pages of
    // `pageHeight`, never through a line that fits on a page.
    std::vector<int> pageStarts(int pageHeight) const;
    // Page `index` of those as the band [top, bottom) it draws; never empty.
    struct Band {
        int top;
        int bottom;
    };
    Band page(const std::vector<int>& starts, size_t index) const;

    enum class Lines {
        Overlapping, // every line that shows in [top, bottom): scrolling
        StartingIn,  // the lines whose top is in [top, bottom): pages, each line once
    };
    // Whether a text is drawn in the band [top, bottom).
    static bool shows(const Text& text, int top, int bottom, Lines lines);

    // Marks every occurrence of the words within one run of text, compared
    // after `fold` (the toolkit's lower case, which keeps the length; the
    // words are given folded). Drawn behind the text.
    void highlight(TextMeasurer& measurer, const std::vector<std::u32string>& words,
                   const std::function<std::u32string(std::u32string_view)>& fold);
    // The marks, in document coordinates, in the document's order.
    const std::vector<Rect>& marks() const { return m_marks; }

private:
    int m_width = 0;
    int m_height = 0;
    int m_lineStep = 1;
    int m_dpi = 96;
    std::vector<Font> m_fonts;
    std::vector<FontMetrics> m_metrics;
    std::vector<Text> m_texts;
    std::vector<Box> m_boxes;
    std::vector<std::pair<int, int>> m_lines; // top, bottom of every line
    std::vector<Rect> m_marks;
    // While laying out: the measures of blocks (a cell's) by width, as the
    // height and the rightmost extent they take from (0, 0).
    struct Measure {
        int height;
        int right;
    };
    std::map<std::pair<const std::vector<Block>*, int>, Measure> m_measures;

    int font(TextMeasurer& measurer, const Style& style);
    // Each lays out at (x, y) within `width` and returns the y below; `right`
    // takes the rightmost extent. Without `emit` only measures: at width 1 the
    // longest unbreakable piece, for table columns.
    int blocks(TextMeasurer& measurer, const std::vector<Block>& blocks, int x, int y, int width, bool emit,
               int* right);
    int placeBlocks(TextMeasurer& measurer, const std::vector<Block>& blocks, int x, int y, int width, bool emit,
                    int* right);
    int paragraph(TextMeasurer& measurer, const Block& block, int x, int y, int width, bool emit, int* right);
    int table(TextMeasurer& measurer, const Block& block, int x, int y, int width, bool emit, int* right);
};

} // namespace ui::html
