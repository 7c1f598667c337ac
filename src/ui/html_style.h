#pragma once
// What elements give their content: the defaults of each element, kept as a
// table as a browser's default style sheet is, then its own attributes and
// style on top of what it inherits.
#include "ui/html_document.h"
#include "ui/html_tree.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ui::html {

constexpr double kBasePoints = 10.5;     // the body text
constexpr double kParagraphMargin = 0.6; // ems between paragraphs

// What an element's content inherits.
struct Context {
    Style style;
    int indent = 0;
    int heading = 0;
    Align align = Align::Left;
    bool pre = false;
};

// The element's defaults, then its attributes (colour, size, alignment, the
// style attribute) on top of what it inherits.
void applyElementDefaults(const Node& node, Context& ctx);
void applyAttributes(const Node& node, Context& ctx);

// The margins a block element keeps from its neighbours, in ems of the base
// size: its default (a heading's scaled with its size), or what its style says.
struct Margins {
    double top = 0;
    double bottom = 0;
};
Margins blockMargins(const Node& node, const Context& ctx);

// Text whose white space is kept (white-space: pre, plain text): a forced
// line break for each newline, four spaces for a tab, no carriage returns.
std::u32string keptWhiteSpace(std::u32string_view text);

// The declarations of a style attribute, names and values in lower case.
std::vector<std::pair<std::string, std::string>> declarations(std::string_view style);

} // namespace ui::html
