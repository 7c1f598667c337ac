#include "ui/document_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace ui::html;

namespace {

// A font of round numbers at 96 dpi (the body text is 14 units): ASCII half
// an em wide, everything else a whole em; ascent 3/4 of the size.
class FixedMeasurer : public TextMeasurer {
public:
    int dotsPerInch() const override { return 96; }
    FontMetrics metrics(const Font& font) override { return {font.pixels * 3 / 4, font.pixels - font.pixels * 3 / 4}; }
    std::vector<int> advances(const Font& font, std::u32string_view text) override {
        std::vector<int> out;
        for (char32_t c : text)
            out.push_back(c == 0x200B ? 0 : c < 0x80 ? font.pixels / 2 : font.pixels);
        return out;
    }
};

// Body text: 14 units, ascent 10, descent 4, 4 of air: lines of 18 with the
// baseline 12 below the line's top. Paragraph margins: 0.6 em, 8 units.
DocumentLayout laidOut(const char* html, int width) {
    FixedMeasurer measurer;
    return DocumentLayout(parseHtml(html), measurer, width);
}

std::u32string u(const char* utf8) {
    return toCodePoints(utf8);
}

TEST(DocumentLayout, CollapsesNeighboursMarginsAndNoneAtTheEdges) {
    DocumentLayout layout = laidOut("<p>a</p><p>b</p><p style=\"margin-top:12px\">c</p>", 200);
    EXPECT_EQ(layout.em(), 14);
    EXPECT_EQ(layout.lineStep(), 18);
    ASSERT_EQ(layout.texts().size(), 3u);
    // 8 between the first two (not 16), the larger 12 before the third.
    const int tops[] = {0, 26, 56};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(layout.texts()[i].lineTop, tops[i]);
        EXPECT_EQ(layout.texts()[i].baseline, tops[i] + 12);
    }
    EXPECT_EQ(layout.height(), 74);
}

TEST(DocumentLayout, CutsPagesBetweenLinesAndThroughOneTallerThanAPage) {
    DocumentLayout layout = laidOut("<p>a<br>b<br>c<br>d<br>e</p>", 200);
    ASSERT_EQ(layout.height(), 90);
    const std::vector<int> starts = layout.pageStarts(40);
    EXPECT_EQ(starts, (std::vector<int>{0, 36, 72}));
    // Every line drawn on exactly one page.
    for (const DocumentLayout::Text& t : layout.texts()) {
        int pages = 0;
        for (size_t p = 0; p < starts.size(); ++p) {
            DocumentLayout::Band band = layout.page(starts, p);
            pages += DocumentLayout::shows(t, band.top, band.bottom, DocumentLayout::Lines::StartingIn);
        }
        EXPECT_EQ(pages, 1) << toUtf8(t.text);
    }
    EXPECT_EQ(layout.page(starts, 2).bottom, 90);
    // A page shorter than a line: cut at the page's end, then at the next line's top.
    EXPECT_EQ(layout.pageStarts(10), (std::vector<int>{0, 10, 18, 28, 36, 46, 54, 64, 72, 82}));
    EXPECT_EQ(laidOut("", 200).pageStarts(40), std::vector<int>{0});
}

TEST(DocumentLayout, SharesATablesWidthBetweenItsColumns) {
    struct Case {
        std::vector<int> least, wanted;
        int available;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {{10, 20}, {30, 40}, 100, {30, 40}}, // all fit whole
        {{10, 20}, {30, 40}, 40, {15, 25}},  // the 10 left over in proportion to what each wants more
        {{10, 20}, {30, 40}, 15, {5, 10}},   // not even the least: those scaled down
        {{10, 20}, {30, 40}, 0, {1, 1}},     // never narrower than 1
        {{}, {}, 50, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(columnWidths(c.least, c.wanted, c.available), c.expected) << c.available;
}

TEST(DocumentLayout, PlacesTableCellsInsideTheirBorders) {
    // Border 1, padding 5: "ab" (14 wide, no break) and "中文" (28, a break
    // between) each get their whole text plus the padding.
    DocumentLayout layout = laidOut("<table border=1><tr><td>ab</td><td>中文</td></tr></table>", 400);
    ASSERT_EQ(layout.texts().size(), 2u);
    EXPECT_EQ(layout.texts()[0].x, 1 + 5);
    EXPECT_EQ(layout.texts()[1].x, 1 + 24 + 1 + 5);
    EXPECT_EQ(layout.texts()[0].lineTop, 1 + 5);
    EXPECT_EQ(layout.height(), 1 + 5 + 18 + 5 + 1);
    ASSERT_EQ(layout.boxes().size(), 8u); // four sides of each cell
    EXPECT_EQ(layout.boxes()[0].rect, (Rect{0, 0, 26, 1}));
    EXPECT_EQ(layout.boxes()[0].colour, 0x808080u);
    // Too narrow even for the longest words: both columns scaled down to 18,
    // 8 inside, and each text broken a character a line.
    DocumentLayout narrow = laidOut("<table border=1><tr><td>ab</td><td>中文</td></tr></table>", 40);
    ASSERT_EQ(narrow.texts().size(), 4u);
    EXPECT_EQ(narrow.texts()[3].text, u("文"));
    EXPECT_EQ(narrow.texts()[3].x, 1 + 18 + 1 + 5);
    EXPECT_EQ(narrow.texts()[3].lineTop, narrow.texts()[2].lineBottom);
}

TEST(DocumentLayout, AlignsMarksAListItemAndHighlightsWithinRuns) {
    DocumentLayout layout = laidOut("<ul><li>Ab</li></ul><p align=center>ab <font color=red>b</font></p>", 200);
    ASSERT_EQ(layout.texts().size(), 4u);
    // The bullet (14 wide) right-aligned half an em before the item's text at 2 em.
    EXPECT_EQ(layout.texts()[0].text, u("\u2022"));
    EXPECT_EQ(layout.texts()[0].x, 28 - 7 - 14);
    EXPECT_EQ(layout.texts()[1].x, 28);
    // "ab b" is 28 wide, centred in 200; the red run a text of its own.
    EXPECT_EQ(layout.texts()[2].x, 86);
    EXPECT_EQ(layout.texts()[3].x, 86 + 21);
    EXPECT_EQ(layout.texts()[3].colour, 0xFF0000u);
    EXPECT_FALSE(layout.texts()[2].colour);

    FixedMeasurer measurer;
    auto asciiLower = [](std::u32string_view text) {
        std::u32string out(text);
        for (char32_t& c : out)
            if (c >= 'A' && c <= 'Z')
                c += 'a' - 'A';
        return out;
    };
    layout.highlight(measurer, {u("a"), u("b")}, asciiLower);
    const int item = layout.texts()[1].lineTop;
    const int centred = layout.texts()[2].lineTop;
    EXPECT_EQ(layout.marks(), (std::vector<Rect>{{28, item, 35, item + 18},
                                                 {35, item, 42, item + 18},
                                                 {86, centred, 93, centred + 18},
                                                 {93, centred, 100, centred + 18},
                                                 {107, centred, 114, centred + 18}}));
    layout.highlight(measurer, {}, asciiLower);
    EXPECT_TRUE(layout.marks().empty());
}

TEST(DocumentLayout, MeasuresNestedTablesInProportionToTheirDepth) {
    // Each cell is measured once per width; measured again at every level,
    // 30 tables would take 3^30 measures and hang the view.
    struct Counting : FixedMeasurer {
        int runs = 0;
        std::vector<int> advances(const Font& font, std::u32string_view text) override {
            ++runs;
            return FixedMeasurer::advances(font, text);
        }
    };
    const int depth = 30;
    std::string html;
    for (int i = 0; i < depth; ++i)
        html += "<table><tr><td>cell</td><td>";
    html += "innermost";
    Counting measurer;
    DocumentLayout layout(parseHtml(html), measurer, 4000);
    ASSERT_FALSE(layout.texts().empty());
    EXPECT_EQ(layout.texts().back().text, u("innermost"));
    EXPECT_LT(measurer.runs, 6 * depth);
}

} // namespace
