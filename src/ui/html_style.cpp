/*
 * Turns an element's name, attributes and style text into changes to the Context its content
 * inherits. applyElementDefaults looks the name up in a table, and applyAttributes then lays the
 * element's own attributes and declarations on top, so it has to run second to win. blockMargins
 * reads the same table and the same declarations, but takes the heading level from the Context it
 * is given. Values that can't be read mostly leave the inherited or default value as it was.
 */
#include "ui/html_style.h"

#include "base/text.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace ui::html {
namespace {

// What elements give their content by default, as a browser's default style
// sheet gives it: the elements named (a selector list), then the rule.
struct ElementDefault {
    // Names are parted by exactly one space. A second space would make an empty item, which
    // matches the empty name of a text node.
    std::string_view names;
    bool Style::*flag = nullptr; // bold, italic, underline or strike
    // Only the sign counts: each element multiplies or divides the size by 1.2, so nested ones
    // compound.
    int sizeStep = 0;            // a step larger or smaller than the inherited size
    bool link = false;           // underlined and blue, with an href
    bool heading = false;        // bold at the level's size
    bool centred = false;
    bool preformatted = false;
    int indent = 0;
    double margin = 0; // in ems above and below, as a block
};

constexpr ElementDefault kElementDefaults[] = {
    {.names = "b strong", .flag = &Style::bold},
    {.names = "i em cite var dfn address", .flag = &Style::italic},
    {.names = "u ins", .flag = &Style::underline},
    {.names = "s strike del", .flag = &Style::strike},
    {.names = "big", .sizeStep = 1},
    {.names = "small sub sup", .sizeStep = -1},
    {.names = "a", .link = true},
    {.names = "h1 h2 h3 h4 h5 h6", .heading = true},
    {.names = "center", .centred = true},
    {.names = "pre", .preformatted = true, .margin = kParagraphMargin},
    {.names = "xmp textarea", .preformatted = true},
    {.names = "blockquote", .indent = 1, .margin = kParagraphMargin},
    {.names = "dd", .indent = 1},
    {.names = "p dl", .margin = kParagraphMargin},
};

// Indexed by level minus one and multiplied by kBasePoints, so h1 is 21 points and h4 is the body
// size.
constexpr double kHeadingScale[] = {2.0, 1.5, 1.17, 1.0, 0.83, 0.67};

// Compares whole names, and the first row that matches wins, so an element that needs two effects
// must have both in one row.
const ElementDefault* defaultsOf(const std::string& name) {
    for (const ElementDefault& d : kElementDefaults) {
        for (size_t at = 0; at < d.names.size();) {
            // The last name has no space after it, so find gives npos and min turns that into the
            // end of the list. For "b strong" the pieces are 0 to 1 and 2 to 8, and then at is 9
            // and the loop stops.
            size_t end = std::min(d.names.find(' ', at), d.names.size());
            if (d.names.substr(at, end - at) == name)
                return &d;
            at = end + 1;
        }
    }
    return nullptr;
}

// A CSS length as points, relative ones against `current`.
std::optional<double> fontSize(const std::string& value, double current) {
    // strtod leaves end at the first character it didn't use, so "12pt" gives 12 and the unit
    // "pt". If end hasn't moved there is no number, and the value can only be a keyword. Keywords
    // and units are compared in lower case, which declarations() has already seen to.
    char* end = nullptr;
    double number = std::strtod(value.c_str(), &end);
    std::string unit(trimAscii(std::string_view(end)));
    if (end == value.c_str()) {
        constexpr std::pair<const char*, double> kNamed[] = {{"xx-small", 7},  {"x-small", 7.5}, {"small", 10},
                                                             {"medium", 12},   {"large", 13.5},  {"x-large", 18},
                                                             {"xx-large", 24}, {"smaller", 0},   {"larger", 0}};
        // A size of 0 in the table marks the two relative keywords: at 10 points "larger" gives
        // 12.
        for (const auto& [name, pt] : kNamed)
            if (value == name)
                return pt > 0 ? pt : current * (value == "larger" ? 1.2 : 1 / 1.2);
        return std::nullopt;
    }
    if (number <= 0)
        return std::nullopt;
    // A bare number counts as points and a pixel as three quarters of one, so "16px" is 12 points;
    // "150%" of 10 points is 15. An unknown unit yields 0, which the next check turns into no
    // value.
    double pt = unit == "pt" || unit.empty() ? number
                : unit == "px"               ? number * 0.75
                : unit == "em"               ? number * current
                : unit == "%"                ? number * current / 100
                                             : 0;
    if (pt <= 0)
        return std::nullopt;
    // Keeps the result within 4 to 96 points: "1px" would be 0.75 and becomes 4.
    return std::clamp(pt, 4.0, 96.0);
}

// A CSS margin (its first value) in ems of the base size.
std::optional<double> marginEms(const std::string& value) {
    char* end = nullptr;
    double number = std::strtod(value.c_str(), &end);
    if (end == value.c_str() || number < 0)
        return std::nullopt;
    // Two characters are enough for the unit and cut off the further values of a shorthand: "12px
    // 0" leaves "px 0", then "px". That margin is 12 * 0.75 / 10.5, about 0.86 ems.
    std::string unit(trimAscii(std::string_view(end)).substr(0, 2));
    if (unit == "px")
        return number * 0.75 / kBasePoints;
    if (unit == "pt")
        return number / kBasePoints;
    if (unit == "em")
        return number;
    // Zero needs no unit, so "0 auto" is a margin of 0 although "au" is no unit.
    if (number == 0)
        return 0.0;
    return std::nullopt;
}

// No value means the text named no known alignment, and the callers then keep the inherited one.
// Justified text is set to the left.
std::optional<Align> alignment(std::string value) {
    value = base::asciiLower(trimAscii(value));
    if (value == "center" || value == "middle")
        return Align::Center;
    if (value == "right")
        return Align::Right;
    if (value == "left" || value == "justify")
        return Align::Left;
    return std::nullopt;
}

} // namespace

void applyElementDefaults(const Node& node, Context& ctx) {
    const ElementDefault* d = defaultsOf(node.name);
    if (!d)
        return;
    Style& s = ctx.style;
    if (d->flag)
        s.*(d->flag) = true;
    if (d->sizeStep > 0)
        s.points *= 1.2;
    else if (d->sizeStep < 0)
        s.points /= 1.2;
    if (d->link && node.has("href")) {
        s.underline = true;
        s.colour = 0x0000EE;
    }
    if (d->heading) {
        // The table gives this flag to h1 to h6 alone, so the second character is a digit from 1
        // to 6 and the index below stays within kHeadingScale.
        ctx.heading = node.name[1] - '0';
        s.bold = true;
        // Set from the base size and not from the inherited one, so a heading inside large text
        // doesn't grow further.
        s.points = kBasePoints * kHeadingScale[ctx.heading - 1];
    }
    if (d->centred)
        ctx.align = Align::Center;
    if (d->preformatted)
        ctx.pre = true;
    // Added to what is inherited: a blockquote within a blockquote stands at indent 2.
    ctx.indent += d->indent;
}

void applyAttributes(const Node& node, Context& ctx) {
    Style& s = ctx.style;
    if (auto c = parseColour(node.attribute("color")); node.name == "font" && c)
        s.colour = c;
    if (node.name == "font" && node.has("size")) {
        // The seven sizes of <font size>, as browsers scale them from size 3.
        constexpr double kRatios[] = {0.625, 0.8125, 1.0, 1.125, 1.5, 2.0, 3.0};
        std::string v(trimAscii(node.attribute("size")));
        int size = std::atoi(v.c_str());
        // A signed size counts from 3: "+1" becomes 4, ratio 1.125, about 11.8 points. The clamp
        // below keeps sizes such as "9" within the seven ratios.
        if (!v.empty() && (v[0] == '+' || v[0] == '-'))
            size += 3;
        if (!v.empty())
            s.points = kBasePoints * kRatios[std::clamp(size, 1, 7) - 1];
    }
    if (auto a = alignment(node.attribute("align")))
        ctx.align = *a;
    // Declarations are applied in the order written, so a later one for the same property
    // overrides an earlier one, and all of them override the color, size and align attributes
    // handled above.
    for (const auto& [name, value] : declarations(node.attribute("style"))) {
        if (name == "color") {
            if (auto c = parseColour(value))
                s.colour = c;
        } else if (name == "font-weight") {
            // atoi gives 0 for words, so "normal" and weights below 600 switch off an inherited
            // bold.
            int weight = std::atoi(value.c_str());
            s.bold = value == "bold" || value == "bolder" || weight >= 600;
        } else if (name == "font-style") {
            s.italic = value == "italic" || value == "oblique";
        } else if (name == "text-decoration" || name == "text-decoration-line") {
            // "none" is handled before the lines are switched on, and a value that names just one
            // line leaves the other as inherited.
            if (value.find("none") != std::string::npos)
                s.underline = s.strike = false;
            if (value.find("underline") != std::string::npos)
                s.underline = true;
            if (value.find("line-through") != std::string::npos)
                s.strike = true;
        } else if (name == "font-size") {
            if (auto pt = fontSize(value, s.points))
                s.points = *pt;
        } else if (name == "text-align") {
            if (auto a = alignment(value))
                ctx.align = *a;
        } else if (name == "white-space") {
            ctx.pre = value == "pre" || value == "pre-wrap";
        }
    }
}

Margins blockMargins(const Node& node, const Context& ctx) {
    const ElementDefault* d = defaultsOf(node.name);
    // A heading's margin grows with its size but never falls below a paragraph's: h2 gets 0.6 *
    // 1.5 = 0.9, and h6 stays at 0.6.
    double margin = ctx.heading ? kParagraphMargin * std::max(1.0, kHeadingScale[ctx.heading - 1])
                    : d         ? d->margin
                                : 0.0;
    Margins m{margin, margin};
    // Editors write their paragraphs' margins (often 0px) in the style.
    for (const auto& [property, value] : declarations(node.attribute("style"))) {
        // "margin" passes both tests and sets both sides from its first value. One that can't be
        // read, such as "auto", keeps the margin found so far.
        if (property == "margin-top" || property == "margin")
            m.top = marginEms(value).value_or(m.top);
        if (property == "margin-bottom" || property == "margin")
            m.bottom = marginEms(value).value_or(m.bottom);
    }
    return m;
}

std::vector<std::pair<std::string, std::string>> declarations(std::string_view style) {
    std::vector<std::pair<std::string, std::string>> out;
    size_t at = 0;
    while (at < style.size()) {
        size_t end = style.find(';', at);
        if (end == std::string_view::npos)
            end = style.size();
        std::string_view item = style.substr(at, end - at);
        // Splits at the first colon, so later colons stay in the value. A piece without a colon,
        // such as the blank after a final ';', is dropped.
        size_t colon = item.find(':');
        if (colon != std::string_view::npos)
            out.emplace_back(base::asciiLower(trimAscii(item.substr(0, colon))),
                             base::asciiLower(trimAscii(item.substr(colon + 1))));
        at = end + 1;
    }
    return out;
}

std::u32string keptWhiteSpace(std::u32string_view text) {
    std::u32string out;
    for (char32_t c : text) {
        // Dropping the carriage return makes "\r\n" one break instead of two.
        if (c == '\r')
            continue;
        if (c == '\n')
            out += kLineBreak;
        else if (c == '\t')
            out += U"    ";
        else
            out += c;
    }
    return out;
}

} // namespace ui::html
