#pragma once
// The pieces of stored document HTML: UTF-8 text as code points, character
// references, colours, and the markup as tokens. Portable, like the rest of
// the document reading.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/text.h"

namespace ui::html {

// A forced line break (<br>, a newline of plain text) inside a paragraph.
constexpr char32_t kLineBreak = 0x2028;
constexpr char32_t kNoBreakSpace = 0xA0;

// UTF-8 to code points; each byte of an invalid sequence becomes U+FFFD.
std::u32string toCodePoints(std::string_view utf8);
std::string toUtf8(std::u32string_view text);
using base::appendUtf8;

// ASCII blanks, as markup compares them (its case: base::asciiLower).
std::string_view trimAscii(std::string_view text);

// Text made safe to stand in markup: & < > " as character references.
std::string escape(std::string_view text);

// Character references decoded: the named ones of everyday text and numeric
// ones (&#20013; &#x4E2D;). An unknown or unterminated reference stays as it is.
std::string decodeEntities(std::string_view text);

// A colour as 0xRRGGBB from "#rgb", "#rrggbb", "rgb(r, g, b)" or a basic
// colour name; nothing for anything else.
std::optional<uint32_t> parseColour(std::string_view text);

// One piece of markup. Names are lower case; attribute values are decoded.
struct Token {
    enum class Kind { Text, StartTag, EndTag, Comment };
    Kind kind = Kind::Text;
    std::string name;
    std::vector<std::pair<std::string, std::string>> attributes;
    bool selfClosing = false;
    std::string text; // Text: decoded text, whitespace as written
};

// Tolerant: a '<' that starts no tag is text, an unterminated tag or comment
// runs to the end, attributes may be quoted either way or not at all.
std::vector<Token> tokenize(std::string_view html);

} // namespace ui::html
