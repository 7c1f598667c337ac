#include "ui/html_style.h"

#include "base/text.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace ui::html {
namespace {

// What an element gives its content by default.
enum class Look {
    None,
    Bold,
    Italic,
    Underline,
    Strike,
    Larger,
    Smaller,
    Link,
    Centred,
    Preformatted,
    Indented,
    Heading
};

struct ElementDefault {
    const char* name;
    Look look;
    double margin; // in ems above and below, as a block
};

constexpr ElementDefault kElementDefaults[] = {
    {"b", Look::Bold, 0},
    {"strong", Look::Bold, 0},
    {"i", Look::Italic, 0},
    {"em", Look::Italic, 0},
    {"cite", Look::Italic, 0},
    {"var", Look::Italic, 0},
    {"dfn", Look::Italic, 0},
    {"address", Look::Italic, 0},
    {"u", Look::Underline, 0},
    {"ins", Look::Underline, 0},
    {"s", Look::Strike, 0},
    {"strike", Look::Strike, 0},
    {"del", Look::Strike, 0},
    {"big", Look::Larger, 0},
    {"small", Look::Smaller, 0},
    {"sub", Look::Smaller, 0},
    {"sup", Look::Smaller, 0},
    {"a", Look::Link, 0}, // with an href
    {"center", Look::Centred, 0},
    {"pre", Look::Preformatted, kParagraphMargin},
    {"xmp", Look::Preformatted, 0},
    {"textarea", Look::Preformatted, 0},
    {"h1", Look::Heading, 0},
    {"h2", Look::Heading, 0},
    {"h3", Look::Heading, 0},
    {"h4", Look::Heading, 0},
    {"h5", Look::Heading, 0},
    {"h6", Look::Heading, 0},
    {"blockquote", Look::Indented, kParagraphMargin},
    {"dd", Look::Indented, 0},
    {"p", Look::None, kParagraphMargin},
    {"dl", Look::None, kParagraphMargin},
};

constexpr double kHeadingScale[] = {2.0, 1.5, 1.17, 1.0, 0.83, 0.67};

const ElementDefault* defaultsOf(const std::string& name) {
    for (const ElementDefault& d : kElementDefaults)
        if (name == d.name)
            return &d;
    return nullptr;
}

// A CSS length as points, relative ones against `current`.
std::optional<double> fontSize(const std::string& value, double current) {
    char* end = nullptr;
    double number = std::strtod(value.c_str(), &end);
    std::string unit(trimAscii(std::string_view(end)));
    if (end == value.c_str()) {
        constexpr std::pair<const char*, double> kNamed[] = {{"xx-small", 7},  {"x-small", 7.5}, {"small", 10},
                                                             {"medium", 12},   {"large", 13.5},  {"x-large", 18},
                                                             {"xx-large", 24}, {"smaller", 0},   {"larger", 0}};
        for (const auto& [name, pt] : kNamed)
            if (value == name)
                return pt > 0 ? pt : current * (value == "larger" ? 1.2 : 1 / 1.2);
        return std::nullopt;
    }
    if (number <= 0)
        return std::nullopt;
    double pt = unit == "pt" || unit.empty() ? number
                : unit == "px"               ? number * 0.75
                : unit == "em"               ? number * current
                : unit == "%"                ? number * current / 100
                                             : 0;
    if (pt <= 0)
        return std::nullopt;
    return std::clamp(pt, 4.0, 96.0);
}

// A CSS margin (its first value) in ems of the base size.
std::optional<double> marginEms(const std::string& value) {
    char* end = nullptr;
    double number = std::strtod(value.c_str(), &end);
    if (end == value.c_str() || number < 0)
        return std::nullopt;
    std::string unit(trimAscii(std::string_view(end)).substr(0, 2));
    if (unit == "px")
        return number * 0.75 / kBasePoints;
    if (unit == "pt")
        return number / kBasePoints;
    if (unit == "em")
        return number;
    if (number == 0)
        return 0.0;
    return std::nullopt;
}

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
    switch (d->look) {
    case Look::None:
        break;
    case Look::Bold:
        s.bold = true;
        break;
    case Look::Italic:
        s.italic = true;
        break;
    case Look::Underline:
        s.underline = true;
        break;
    case Look::Strike:
        s.strike = true;
        break;
    case Look::Larger:
        s.points *= 1.2;
        break;
    case Look::Smaller:
        s.points /= 1.2;
        break;
    case Look::Link:
        if (node.has("href")) {
            s.underline = true;
            s.colour = 0x0000EE;
        }
        break;
    case Look::Centred:
        ctx.align = Align::Center;
        break;
    case Look::Preformatted:
        ctx.pre = true;
        break;
    case Look::Indented:
        ctx.indent += 1;
        break;
    case Look::Heading:
        ctx.heading = node.name[1] - '0';
        s.bold = true;
        s.points = kBasePoints * kHeadingScale[ctx.heading - 1];
        break;
    }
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
        if (!v.empty() && (v[0] == '+' || v[0] == '-'))
            size += 3;
        if (!v.empty())
            s.points = kBasePoints * kRatios[std::clamp(size, 1, 7) - 1];
    }
    if (auto a = alignment(node.attribute("align")))
        ctx.align = *a;
    for (const auto& [name, value] : declarations(node.attribute("style"))) {
        if (name == "color") {
            if (auto c = parseColour(value))
                s.colour = c;
        } else if (name == "font-weight") {
            int weight = std::atoi(value.c_str());
            s.bold = value == "bold" || value == "bolder" || weight >= 600;
        } else if (name == "font-style") {
            s.italic = value == "italic" || value == "oblique";
        } else if (name == "text-decoration" || name == "text-decoration-line") {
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
    double margin = ctx.heading ? kParagraphMargin * std::max(1.0, kHeadingScale[ctx.heading - 1])
                    : d         ? d->margin
                                : 0.0;
    Margins m{margin, margin};
    // Editors write their paragraphs' margins (often 0px) in the style.
    for (const auto& [property, value] : declarations(node.attribute("style"))) {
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
        size_t colon = item.find(':');
        if (colon != std::string_view::npos)
            out.emplace_back(base::asciiLower(trimAscii(item.substr(0, colon))),
                             base::asciiLower(trimAscii(item.substr(colon + 1))));
        at = end + 1;
    }
    return out;
}

} // namespace ui::html
