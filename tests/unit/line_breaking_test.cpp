/*
 * Checks where lines may break and how a text is cut to a width. breakOpportunities gives a flag
 * per character, which marked turns into visible bars; fitLines turns character widths into line
 * spans, which lines turns back into strings. Both helpers go through code points, so positions
 * count characters and not UTF-8 bytes.
 */
#include "ui/line_breaking.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace ui::html;

namespace {

struct TextCase {
    const char* input;
    const char* expected;
};

// The break opportunities of a text as '|' before each place a line may start.
std::string marked(const std::u32string& text) {
    std::vector<bool> b = breakOpportunities(text);
    std::u32string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // The flag at i stands for a break before character i, so the bar goes in first.
        if (b[i])
            out += U'|';
        out += text[i];
    }
    return toUtf8(out);
}

TEST(LineBreaking, OpportunitiesFollowTheChineseRules) {
    // Closing marks stay with the character before them and opening marks with the one after.
    // Spaces stay at the end of the word they follow, and a no-break space gives no opportunity.
    const TextCase cases[] = {
        {"中文字", "中|文|字"},
        {"你好，世界。", "你|好，|世|界。"},
        {"（注意）好", "（注|意）|好"},
        {"他说：「走！」然后", "他|说：|「走！」|然|后"},
        {"完成、测试；发布？", "完|成、|测|试；|发|布？"},
        {"《书名》和“引号”", "《书|名》|和|“引|号”"},
        {"等等……好——的", "等|等……|好|——|的"},
        {"hello world  again", "hello |world  |again"},
        {"well-known x-", "well-|known |x-"},
        {"a\u00A0b c", "a\u00A0b |c"},
        {"用Qt写的", "用|Qt|写|的"},
        {"100%完成", "100%|完|成"},
        {"(a) b", "(a) |b"},
        {"a ，b", "a ，|b"},
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(marked(toCodePoints(c.input)), c.expected) << c.input;
}

// The lines of a text where every character is 10 wide.
std::vector<std::string> lines(const char* utf8, int width) {
    std::u32string text = toCodePoints(utf8);
    std::vector<int> advances(text.size(), 10);
    std::vector<std::string> out;
    for (const LineSpan& l : fitLines(text, advances, width)) {
        out.push_back(toUtf8(text.substr(l.begin, l.end - l.begin)));
        // The width covers just the characters in the span, so spaces that hang past the end must
        // not be counted.
        EXPECT_EQ(l.width, static_cast<int>(l.end - l.begin) * 10);
    }
    return out;
}

TEST(LineBreaking, FitsLinesToTheWidth) {
    using Lines = std::vector<std::string>;
    struct Case {
        const char* text;
        int width;
        Lines expected;
    };
    // At 60 six characters fit. The second line still stops at five, because the full stop may not
    // start a line and takes the character before it along. U+2028 forces a break, so two in a row
    // leave an empty line.
    const Case cases[] = {
        {"hello world again", 110, {"hello world", "again"}},
        {"hello world", 50, {"hello", "world"}},             // the space hangs
        {"abcdefghij kl", 40, {"abcd", "efgh", "ij", "kl"}}, // an overlong word breaks anywhere
        {"今天完成了测试，明天发布。", 60, {"今天完成了测", "试，明天发", "布。"}},
        {"一二三四五，六", 50, {"一二三四", "五，六"}}, // the comma does not start a line
        {"一二三四「五六", 50, {"一二三四", "「五六"}}, // the bracket does not end one
        {"a\u2028\u2028b", 100, {"a", "", "b"}},
        {"  indented", 100, {"  indented"}},
        {"x", 0, {"x"}}, // at least one character per line
        {"", 100, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(lines(c.text, c.width), c.expected) << c.text << " @" << c.width;
}

TEST(LineBreaking, NextLineStartsAfterTheSkippedSpaces) {
    std::u32string text = U"ab   cd";
    std::vector<LineSpan> l = fitLines(text, std::vector<int>(text.size(), 10), 30);
    ASSERT_EQ(l.size(), 2u);
    // The line ends at 2, before the three spaces, and the third value, 5, is where the next line
    // starts. For the last line that value is the text's length, 7.
    EXPECT_EQ(l[0], (LineSpan{0, 2, 5, 20}));
    EXPECT_EQ(l[1], (LineSpan{5, 7, 7, 20}));
}

} // namespace
