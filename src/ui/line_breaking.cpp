/*
 * Splits a paragraph's text into lines that fit a width, for Chinese and Latin text mixed.
 * breakOpportunities marks the positions where a line may start, and fitLines fills each line
 * greedily, going back to the last marked position when a character no longer fits. Forced breaks
 * are not marked; fitLines handles them itself.
 */
#include "ui/line_breaking.h"

#include <cctype>

namespace ui::html {
namespace {

bool isCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}

// No line starts with these.
bool isClosing(char32_t c) {
    constexpr std::u32string_view kClosing =
        U"，。！？、；：）」』】》〉〕〗〙〛”’．｡｣､・ーぁぃぅぇぉっゃゅょァィゥェォッャュョ々"
        U"…‥〜～％‰℃°’”,.!?;:)]}%";
    return kClosing.find(c) != std::u32string_view::npos;
}

// No line ends with these.
bool isOpening(char32_t c) {
    constexpr std::u32string_view kOpening = U"（「『【《〈〔〖〘〚“‘｢([{￥＄$";
    return kOpening.find(c) != std::u32string_view::npos;
}

// The no-break space is left out on purpose: it must neither wrap nor hang at a line's end.
bool isBreakingSpace(char32_t c) {
    return c == ' ' || c == '\t' || c == 0x3000 || c == 0x200B;
}

bool isAlnum(char32_t c) {
    return c < 0x80 && std::isalnum(static_cast<int>(c));
}

} // namespace

// out[i] tells whether a line may start at text[i]; out[0] stays false. The order of the tests
// matters: full-width punctuation also counts as CJK, so the closing and opening rules must come
// first.
std::vector<bool> breakOpportunities(std::u32string_view text) {
    std::vector<bool> out(text.size(), false);
    for (size_t i = 1; i < text.size(); ++i) {
        char32_t a = text[i - 1];
        char32_t b = text[i];
        bool may = false;
        // No break before a blank, so a run of blanks stays with the line it follows.
        if (a == kLineBreak || b == kLineBreak || a == kNoBreakSpace || b == kNoBreakSpace || isBreakingSpace(b))
            may = false;
        else if (isBreakingSpace(a))
            may = !isClosing(b);
        else if (isClosing(b) || isOpening(a))
            may = false;
        else if ((a == 0x2014 && b == 0x2014) || (a == 0x2026 && b == 0x2026))
            may = false; // —— and …… stay whole
        else if (isCjk(a) || isCjk(b))
            may = true;
        else if (a == '-' && isAlnum(b) && i >= 2 && isAlnum(text[i - 2]))
            may = true;
        out[i] = may;
    }
    return out;
}

// With advances of 10 and a width of 35, "ab cd" gives a line drawn over 0 to 2, 20 wide, with the
// next starting at 3. Empty text gives no lines, and a trailing forced break adds none.
std::vector<LineSpan> fitLines(std::u32string_view text, const std::vector<int>& advances, int width) {
    std::vector<LineSpan> lines;
    const std::vector<bool> breaks = breakOpportunities(text);
    const size_t n = text.size();
    // Characters without an advance count as zero wide.
    auto advance = [&](size_t i) { return i < advances.size() ? advances[i] : 0; };
    auto drawnWidth = [&](size_t b, size_t e) {
        while (e > b && isBreakingSpace(text[e - 1]))
            --e;
        int w = 0;
        for (size_t k = b; k < e; ++k)
            w += advance(k);
        return std::pair<size_t, int>(e, w);
    };
    size_t pos = 0;
    while (pos < n) {
        size_t start = pos;
        size_t lastBreak = std::string_view::npos;
        int x = 0;
        size_t i = start;
        size_t end = n;
        size_t next = n;
        for (; i < n; ++i) {
            char32_t c = text[i];
            if (c == kLineBreak) {
                end = i;
                next = i + 1;
                break;
            }
            if (i > start && breaks[i])
                lastBreak = i;
            if (isBreakingSpace(c)) { // spaces hang past the edge
                x += advance(i);
                continue;
            }
            // The first character is accepted whatever its width, so each line makes progress. A
            // word with no break position is cut at the character that overflows.
            if (i > start && x + advance(i) > width) {
                end = lastBreak != std::string_view::npos ? lastBreak : i;
                next = end;
                while (next < n && isBreakingSpace(text[next]))
                    ++next;
                break;
            }
            x += advance(i);
        }
        auto [drawnEnd, w] = drawnWidth(start, end);
        lines.push_back(LineSpan{start, drawnEnd, next, w});
        pos = next;
    }
    return lines;
}

} // namespace ui::html
