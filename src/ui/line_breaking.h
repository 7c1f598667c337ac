#pragma once
// Where the lines of a paragraph may end, and the lines that fit a width:
// the Chinese rules and the Latin ones, for the document view and the
// report's cells alike.
#include "ui/html_text.h"

#include <cstddef>
#include <string_view>
#include <vector>

namespace ui::html {

// Where a line may end: result[i] tells whether a line may break before text[i]
// (never before the first character). Between any two CJK characters, never
// before closing punctuation (，。！？、；：）」』 …) nor after opening
// punctuation (（「『 …); Latin words break after spaces and hyphens; a
// no-break space joins.
std::vector<bool> breakOpportunities(std::u32string_view text);

// One laid-out line: characters [begin, end) are drawn; the next line starts
// at `next` (spaces after a wrap, and a forced break, are skipped).
struct LineSpan {
    size_t begin = 0;
    size_t end = 0;
    size_t next = 0;
    int width = 0; // of the drawn characters
    bool operator==(const LineSpan&) const = default;
};

// Lines of at most `width` from the characters' advances, breaking at the
// last opportunity that fits; spaces at a line's end hang past it; a word
// longer than a line breaks anywhere; every line holds at least one
// character. kLineBreak forces a line. An empty text gives no line.
std::vector<LineSpan> fitLines(std::u32string_view text, const std::vector<int>& advances, int width);

} // namespace ui::html
