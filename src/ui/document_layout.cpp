/*
 * Lays out a parsed document for a given width, once, in the constructor, and keeps the result as
 * positioned texts, boxes and line bands that painting, paging and highlighting use afterwards.
 * blocks() walks a list of blocks and hands each to paragraph() or table(); table() calls blocks()
 * again for its cells. The same code serves two purposes, chosen by `emit`: placing things, or
 * only measuring their height and rightmost edge. Tables measure their cells first to share out
 * the columns and then place them, with measures cached during the layout. Coordinates are in the
 * measurer's pixels, with y growing downwards from the top of the document.
 */
#include "ui/document_layout.h"

#include "ui/line_breaking.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace ui::html {
namespace {

constexpr double kBasePoints = 10.5;
constexpr uint32_t kRuleColour = 0xA0A0A0;
constexpr uint32_t kBorderColour = 0x808080;
// Stands for a width that no text fills, yet leaves room to add offsets to it without overflowing
// an int.
constexpr int kUnbounded = INT_MAX / 4;
constexpr int kNoExtent = INT_MIN; // nothing measured reaches right
// Measured in place of a forced break, so that its run is measured whole.
constexpr char32_t kZeroWidthSpace = 0x200B;

} // namespace

// Adds up the same per-character advances that paragraph() uses, so widths from here agree with
// the laid out lines.
int TextMeasurer::width(const Font& font, std::u32string_view text) {
    int sum = 0;
    for (int advance : advances(font, text))
        sum += advance;
    return sum;
}

// Shares the available width among columns: all get what they want if it fits; otherwise each gets
// its least width plus a share of the rest in proportion to what it still lacks. With least 20 and
// 40, wanted 100 and 60, and 110 available, the spare 50 is split 40 and 10, giving 60 and 50. If
// even the least widths do not fit, they are scaled down in proportion. Divisions round down, and
// no column goes below 1.
std::vector<int> columnWidths(const std::vector<int>& least, const std::vector<int>& wanted, int available) {
    long long sumLeast = 0;
    long long sumWanted = 0;
    for (size_t c = 0; c < least.size(); ++c) {
        sumLeast += least[c];
        sumWanted += wanted[c];
    }
    std::vector<int> widths(least.size());
    for (size_t c = 0; c < least.size(); ++c) {
        if (sumWanted <= available)
            widths[c] = wanted[c];
        else if (sumLeast >= available)
            widths[c] = static_cast<int>(least[c] * static_cast<long long>(available) / std::max(1LL, sumLeast));
        else
            widths[c] = least[c] + static_cast<int>((wanted[c] - least[c]) * (available - sumLeast) /
                                                    std::max(1LL, sumWanted - sumLeast));
        widths[c] = std::max(1, widths[c]);
    }
    return widths;
}

// The order matters: the dpi is needed before any font can be sized, and the line step is read
// from `base` before blocks() adds more fonts, which could move the metrics in memory.
DocumentLayout::DocumentLayout(const Document& document, TextMeasurer& measurer, int width)
    : m_width(std::max(1, width)), m_dpi(std::max(1, measurer.dotsPerInch())) {
    const FontMetrics& base = m_metrics[static_cast<size_t>(font(measurer, Style{}))];
    m_lineStep = base.ascent + base.descent;
    // The same three tenths of extra space that paragraph() puts between lines: 20 pixels of text
    // give a step of 26.
    m_lineStep += m_lineStep * 3 / 10;
    int right = 0;
    m_height = blocks(measurer, document.blocks, 0, 0, m_width, true, &right);
    // The cache is keyed by addresses inside the document, so it must not outlive the layout pass.
    m_measures.clear();
}

// The base text size in pixels, the unit for indents, margins and padding: 10.5 points at 96 dpi
// are 14 pixels.
int DocumentLayout::em() const {
    return std::max(1, static_cast<int>(std::lround(kBasePoints * m_dpi / 72.0)));
}

// Returns the index of the style's font, adding it on first use. m_fonts and m_metrics grow
// together, so one index serves both. Colour is not part of the font; styles differing only in
// colour share an entry.
int DocumentLayout::font(TextMeasurer& measurer, const Style& style) {
    Font f{std::max(1, static_cast<int>(std::lround(style.points * m_dpi / 72.0))), style.bold, style.italic,
           style.underline, style.strike};
    auto known = std::find(m_fonts.begin(), m_fonts.end(), f);
    if (known != m_fonts.end())
        return static_cast<int>(known - m_fonts.begin());
    FontMetrics metrics = measurer.metrics(f);
    // A font without usable metrics gets its pixel size as ascent, so that its lines do not
    // collapse to no height.
    if (metrics.ascent + metrics.descent <= 0)
        metrics.ascent = f.pixels;
    m_fonts.push_back(f);
    m_metrics.push_back(metrics);
    return static_cast<int>(m_fonts.size() - 1);
}

// Returns the y below the blocks and raises *right to their rightmost edge if that lies further
// out; it never lowers it. Placing always runs in full, since it records output; only measuring
// may use the cache.
int DocumentLayout::blocks(TextMeasurer& measurer, const std::vector<Block>& list, int x, int y, int width, bool emit,
                           int* right) {
    if (emit)
        return placeBlocks(measurer, list, x, y, width, true, right);
    // A measure does not depend on where it is taken: each cell's is taken
    // once per width, or nested tables would be measured three times over
    // at every level.
    auto known = m_measures.find({&list, width});
    if (known == m_measures.end()) {
        // Measured at the origin, so that the cached extent and height can be shifted to any x and
        // y. kNoExtent stays if nothing reported an edge, and *right is then left alone.
        int extent = kNoExtent;
        int height = placeBlocks(measurer, list, 0, 0, width, false, &extent);
        known = m_measures.emplace(std::make_pair(&list, width), Measure{height, extent}).first;
    }
    if (known->second.right != kNoExtent)
        *right = std::max(*right, x + known->second.right);
    return y + known->second.height;
}

int DocumentLayout::placeBlocks(TextMeasurer& measurer, const std::vector<Block>& list, int x, int y, int width,
                                bool emit, int* right) {
    int pending = 0;
    bool first = true;
    for (const Block& b : list) {
        // Neighbours' margins collapse; none at the container's edges.
        int top = static_cast<int>(std::lround(b.marginTop * em()));
        // The larger of the two margins counts, not their sum: 10 below one block and 14 above the
        // next leave 14. The top margin of the first block and the bottom margin of the last are
        // never applied.
        if (!first)
            y += std::max(pending, top);
        first = false;
        switch (b.kind) {
        case Block::Kind::Paragraph:
            y = paragraph(measurer, b, x, y, width, emit, right);
            break;
        case Block::Kind::Table:
            y = table(measurer, b, x, y, width, emit, right);
            break;
        case Block::Kind::Rule: {
            // A rule fills the width it is given and does not report an edge through *right, so it
            // cannot widen a table column. At 96 dpi it takes 9 pixels of height: two gaps of 4
            // and a line of 1.
            int indent = b.indent * 2 * em();
            int thick = std::max(1, m_dpi / 96);
            int gap = em() / 3;
            if (emit)
                m_boxes.push_back(Box{{x + indent, y + gap, x + width, y + gap + thick}, kRuleColour});
            y += 2 * gap + thick;
            break;
        }
        }
        pending = static_cast<int>(std::lround(b.marginBottom * em()));
    }
    return y;
}

// Joins the runs into one text, measures its characters, breaks it into lines and, when emitting,
// records each line as pieces of one font and colour. Returns the y below the last line.
int DocumentLayout::paragraph(TextMeasurer& measurer, const Block& b, int x, int y, int width, bool emit, int* right) {
    const int indent = b.indent * 2 * em();
    const int left = x + indent;
    const int available = std::max(1, width - indent);

    // The paragraph as one text, each character with its font and colour.
    std::u32string text;
    std::vector<int> fontOf;
    std::vector<std::optional<uint32_t>> colourOf;
    for (const Run& r : b.runs) {
        int f = font(measurer, r.style);
        text += r.text;
        fontOf.insert(fontOf.end(), r.text.size(), f);
        colourOf.insert(colourOf.end(), r.text.size(), r.style.colour);
    }
    Style firstStyle = b.runs.empty() ? Style{} : b.runs.front().style;
    // An empty heading has no run to take its size from, so its line gets the height of text one
    // and a half times the base size.
    if (b.runs.empty() && b.heading)
        firstStyle.points = kBasePoints * 1.5;
    const int blockFont = font(measurer, firstStyle);

    // Advances per character, measured run by run with the run's font.
    std::vector<int> advances(text.size(), 0);
    // Neighbouring runs with the same font are measured together, even if their colours differ.
    for (size_t start = 0; start < text.size();) {
        size_t end = start;
        while (end < text.size() && fontOf[end] == fontOf[start])
            ++end;
        std::u32string run = text.substr(start, end - start);
        std::replace(run.begin(), run.end(), kLineBreak, kZeroWidthSpace);
        std::vector<int> measured = measurer.advances(m_fonts[static_cast<size_t>(fontOf[start])], run);
        // Forced breaks take no width, and neither do characters for which the measurer returned
        // no advance.
        for (size_t i = start; i < end; ++i)
            advances[i] = text[i] == kLineBreak || i - start >= measured.size() ? 0 : measured[i - start];
        start = end;
    }

    // A measuring width of 1 is how table() asks for the longest unbreakable piece. Pieces restart
    // at each break opportunity and spaces are not counted: "ab cde" with 7 pixels per letter
    // gives 21. The height is not worked out here, since that caller uses only the extent.
    if (!emit && width <= 1) {
        const std::vector<bool> breaks = breakOpportunities(text);
        int piece = 0;
        for (size_t i = 0; i < text.size(); ++i) {
            if (breaks[i] || text[i] == kLineBreak)
                piece = 0;
            if (text[i] != ' ')
                piece += advances[i];
            *right = std::max(*right, left + piece);
        }
        return y;
    }

    std::vector<LineSpan> lines = fitLines(text, advances, available);
    // A paragraph without text still takes up one line.
    if (lines.empty())
        lines.push_back(LineSpan{});
    bool firstLine = true;
    for (const LineSpan& line : lines) {
        int ascent = 0;
        int descent = 0;
        for (size_t i = line.begin; i < line.end; ++i) {
            const FontMetrics& f = m_metrics[static_cast<size_t>(fontOf[i])];
            ascent = std::max(ascent, f.ascent);
            descent = std::max(descent, f.descent);
        }
        if (ascent + descent == 0) { // an empty line has the height of its paragraph's text
            // The font comes from the character at the line's start if there is one, such as a
            // forced break, and otherwise from the paragraph's first style.
            const FontMetrics& f =
                m_metrics[static_cast<size_t>(line.begin < text.size() ? fontOf[line.begin] : blockFont)];
            ascent = f.ascent;
            descent = f.descent;
        }
        const int gap = (ascent + descent) * 3 / 10; // Chinese reads better with some air between lines
        const int top = y;
        // Half of the gap goes above the text and the rest below. With an ascent of 12 and a
        // descent of 4 the gap is 4, the baseline lies 14 below the top and the next line starts
        // at 20.
        const int baseline = y + gap / 2 + ascent;
        const int bottom = top + ascent + descent + gap;
        // Alignment must not count while measuring: in the unbounded width, a centred word would
        // otherwise report an edge halfway across it.
        int offset = 0;
        if (!emit) // measuring: the text's own extent
            offset = 0;
        else if (b.align == Align::Center)
            offset = std::max(0, (available - line.width) / 2);
        else if (b.align == Align::Right)
            offset = std::max(0, available - line.width);
        *right = std::max(*right, left + offset + line.width);
        if (emit) {
            // The full band of the line, gap included; pageStarts() uses these to avoid cutting
            // through text.
            m_lines.emplace_back(top, bottom);
            if (firstLine && !b.marker.empty()) {
                // The marker in the indent, right-aligned before the text.
                Style markerStyle = firstStyle;
                markerStyle.underline = markerStyle.strike = false;
                int mf = font(measurer, markerStyle);
                // Ends half an em before the text; a marker too wide for the indent starts at the
                // container's left edge instead.
                int mx = std::max(x, left - em() / 2 - measurer.width(m_fonts[static_cast<size_t>(mf)], b.marker));
                m_texts.push_back(Text{mx, baseline, top, bottom, mf, markerStyle.colour, b.marker});
            }
            int pen = left + offset;
            for (size_t start = line.begin; start < line.end;) {
                size_t end = start;
                int w = 0;
                // A piece ends where the font or the colour changes. The pen moves on by the
                // advances already measured, so the pieces join up as the line breaking assumed.
                while (end < line.end && fontOf[end] == fontOf[start] && colourOf[end] == colourOf[start]) {
                    w += advances[end];
                    ++end;
                }
                m_texts.push_back(
                    Text{pen, baseline, top, bottom, fontOf[start], colourOf[start], text.substr(start, end - start)});
                pen += w;
                start = end;
            }
        }
        firstLine = false;
        y = bottom;
    }
    return y;
}

// Works in three steps: count the columns, find their widths by measuring the cells, then lay out
// row by row. Returns the y below the bottom border, or y unchanged for a table without columns.
int DocumentLayout::table(TextMeasurer& measurer, const Block& b, int x, int y, int width, bool emit, int* right) {
    const int indent = b.indent * 2 * em();
    const int border = b.borders ? std::max(1, m_dpi / 96) : 0;
    const int pad = std::max(2, em() * 2 / 5);
    size_t columns = 0;
    for (const TableRow& row : b.rows) {
        size_t n = 0;
        for (const TableCell& c : row.cells)
            n += static_cast<size_t>(c.columnSpan);
        // The widest row sets the number of columns, counting a spanning cell as many times as it
        // spans; shorter rows leave the rest empty.
        columns = std::max(columns, n);
    }
    if (columns == 0)
        return y;

    // Each column between its longest word and its whole text, as far as the width allows.
    std::vector<int> least(columns, 1);
    std::vector<int> wanted(columns, 1);
    for (const TableRow& row : b.rows) {
        size_t col = 0;
        for (const TableCell& c : row.cells) {
            // Only cells of a single column shape the widths; a spanning cell has to fit into what
            // its columns get.
            if (c.columnSpan == 1 && col < columns) {
                int narrow = 0;
                int wide = 0;
                blocks(measurer, c.blocks, 0, 0, 1, false, &narrow);
                blocks(measurer, c.blocks, 0, 0, kUnbounded, false, &wide);
                least[col] = std::max(least[col], narrow + 2 * pad);
                wanted[col] = std::max(wanted[col], wide + 2 * pad);
            }
            col += static_cast<size_t>(c.columnSpan);
        }
    }
    // One border runs before each column and one after the last, hence one more than there are
    // columns. At least a pixel per column remains, however narrow the space.
    const int available =
        std::max(static_cast<int>(columns), width - indent - (static_cast<int>(columns) + 1) * border);
    const std::vector<int> widths = columnWidths(least, wanted, available);
    // Left edges of the columns inside their borders, plus one entry for the total width. With a
    // border of 1 and widths 50 and 30 they are 1, 52 and 83; a cell's right edge is the next
    // entry less the border, so 51 and 82, and a cell spanning both runs from 1 to 82.
    std::vector<int> lefts(columns + 1);
    int tableWidth = border;
    for (size_t c = 0; c < columns; ++c) {
        lefts[c] = tableWidth;
        tableWidth += widths[c] + border;
    }
    lefts[columns] = tableWidth;
    int x0 = x + indent;
    if (b.align == Align::Center)
        x0 += std::max(0, (width - indent - tableWidth) / 2);
    else if (b.align == Align::Right)
        x0 += std::max(0, width - indent - tableWidth);
    *right = std::max(*right, x0 + tableWidth);

    for (const TableRow& row : b.rows) {
        const int rowTop = y;
        int rowBottom = rowTop + border + 2 * pad;
        size_t col = 0;
        struct Placed {
            int left;
            int right;
        };
        std::vector<Placed> placed;
        for (const TableCell& c : row.cells) {
            if (col >= columns)
                break;
            size_t last = std::min(columns, col + static_cast<size_t>(c.columnSpan));
            int cellLeft = x0 + lefts[col];
            int cellRight = x0 + lefts[last] - border;
            // The cell's own extent is collected but not passed on, because the table has already
            // reported its outer edge.
            int inner = 0;
            int bottom = blocks(measurer, c.blocks, cellLeft + pad, rowTop + border + pad,
                                std::max(1, cellRight - cellLeft - 2 * pad), emit, &inner);
            // The tallest cell decides the height of the row, which starts at the border and
            // padding alone so that empty cells keep some room.
            rowBottom = std::max(rowBottom, bottom + pad);
            placed.push_back(Placed{cellLeft, cellRight});
            col = last;
        }
        // Borders wait until the whole row is laid out, since the row's bottom is not known
        // before. Each cell draws all four sides, and those of neighbours fall on the same pixels.
        if (emit && border > 0) {
            for (const Placed& p : placed) {
                m_boxes.push_back(Box{{p.left - border, rowTop, p.right + border, rowTop + border}, kBorderColour});
                m_boxes.push_back(
                    Box{{p.left - border, rowBottom, p.right + border, rowBottom + border}, kBorderColour});
                m_boxes.push_back(Box{{p.left - border, rowTop, p.left, rowBottom + border}, kBorderColour});
                m_boxes.push_back(Box{{p.right, rowTop, p.right + border, rowBottom + border}, kBorderColour});
            }
        }
        // The border thickness is not added here: the next row's top border covers this row's
        // bottom border. Only the last one is added, on return.
        y = rowBottom;
    }
    return y + border;
}

// Finds the y at which each page begins, cutting at the last line edge that fits. With lines at
// 0-20, 20-40 and 40-60 and a page height of 50, the second page starts at 40.
std::vector<int> DocumentLayout::pageStarts(int pageHeight) const {
    std::vector<int> starts{0};
    pageHeight = std::max(1, pageHeight);
    std::vector<int> candidates;
    for (const auto& [top, bottom] : m_lines) {
        candidates.push_back(top);
        candidates.push_back(bottom);
    }
    std::sort(candidates.begin(), candidates.end());
    candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
    // An edge of one line can lie inside another, as in table cells side by side. Touching an edge
    // exactly does not count as cutting.
    auto cutsALine = [this](int y) {
        return std::any_of(m_lines.begin(), m_lines.end(), [y](const auto& l) { return l.first < y && y < l.second; });
    };
    int start = 0;
    while (m_height - start > pageHeight) {
        const int limit = start + pageHeight;
        // If no clean edge is found after the start, as with a line taller than the page, the cut
        // falls at the full page height. Each cut lies beyond the start, so the loop ends.
        int cut = limit;
        auto it = std::upper_bound(candidates.begin(), candidates.end(), limit);
        while (it != candidates.begin()) {
            --it;
            if (*it <= start)
                break;
            if (!cutsALine(*it)) {
                cut = *it;
                break;
            }
        }
        starts.push_back(cut);
        start = cut;
    }
    return starts;
}

// The last page runs to the end of the document. The band is at least one pixel high, also for an
// index past the last page.
DocumentLayout::Band DocumentLayout::page(const std::vector<int>& starts, size_t index) const {
    const int top = index < starts.size() ? starts[index] : m_height;
    const int bottom = index + 1 < starts.size() ? starts[index + 1] : m_height;
    return Band{top, std::max(bottom, top + 1)};
}

// StartingIn assigns a line to the one band that holds its top, so adjacent bands never repeat it;
// otherwise any overlap is enough. A line from 20 to 40 and a band from 30 to 50 overlap, but the
// line does not start there.
bool DocumentLayout::shows(const Text& t, int top, int bottom, Lines lines) {
    return lines == Lines::StartingIn ? t.lineTop >= top && t.lineTop < bottom
                                      : t.lineBottom > top && t.lineTop < bottom;
}

// Replaces the earlier marks with one rectangle per match. Positions found in the folded text are
// used in the original, so `fold` must keep one character for each, and the words must already be
// folded. A match has to lie within one piece of text; it cannot run across a change of font,
// colour or line.
void DocumentLayout::highlight(TextMeasurer& measurer, const std::vector<std::u32string>& words,
                               const std::function<std::u32string(std::u32string_view)>& fold) {
    m_marks.clear();
    for (const Text& t : m_texts) {
        const std::u32string folded = fold(t.text);
        const Font& f = m_fonts[static_cast<size_t>(t.font)];
        for (const std::u32string& word : words) {
            if (word.empty())
                continue;
            // Continues after the end of each match, so matches of the same word do not overlap:
            // "aa" is found once in "aaa".
            for (size_t at = folded.find(word); at != std::u32string::npos; at = folded.find(word, at + word.size())) {
                const std::u32string_view text(t.text);
                const int before = measurer.width(f, text.substr(0, at));
                const int span = measurer.width(f, text.substr(at, word.size()));
                m_marks.push_back(Rect{t.x + before, t.lineTop, t.x + before + span, t.lineBottom});
            }
        }
    }
    // Marks were collected word by word within each text; sorting puts them into reading order,
    // from top to bottom and then left to right.
    std::stable_sort(m_marks.begin(), m_marks.end(),
                     [](const Rect& a, const Rect& b) { return a.top != b.top ? a.top < b.top : a.left < b.left; });
}

} // namespace ui::html
