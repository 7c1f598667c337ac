/*
 * Turns document bytes into a list of blocks (paragraphs, rules, tables) holding styled runs, and
 * writes such a list back as text in two forms. For HTML, TreeBuilder makes a node tree from the
 * tokens, closing elements whose end tags were left out. Converter then walks the tree, handing a
 * Context of inherited styling down, and Flow gathers the text into paragraphs. A Flow must be
 * closed before its blocks are read, since closing trims the last paragraph. Bytes not read as
 * HTML become one preformatted block.
 */
#include "ui/html_document.h"

#include "base/text.h"
#include "ui/document_view.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <memory>

namespace ui::html {
namespace {

// Margins in px and pt are divided by this to give ems. The font size and heading formulas below
// hold the same 10.5 as a literal, so they must change together with it.
constexpr double kBase = 10.5; // points of the body text

// ---- tree

struct Node {
    std::string name; // empty for text
    std::vector<std::pair<std::string, std::string>> attributes;
    std::string text;
    std::vector<std::unique_ptr<Node>> children;

    // Gives an empty string both for a missing attribute and for one with an empty value, so
    // callers that must tell them apart ask has(). Of duplicates the first one counts.
    std::string attribute(const char* key) const {
        for (const auto& [k, v] : attributes)
            if (k == key)
                return v;
        return {};
    }
    bool has(const char* key) const {
        return std::any_of(attributes.begin(), attributes.end(), [&](const auto& a) { return a.first == key; });
    }
};

bool isOneOf(const std::string& name, std::initializer_list<const char*> names) {
    return std::any_of(names.begin(), names.end(), [&](const char* n) { return name == n; });
}

bool isVoid(const std::string& name) {
    return isOneOf(name, {"br", "hr", "img", "meta", "link", "input", "col", "wbr", "area", "base", "param", "source",
                          "embed", "keygen", "track"});
}

bool isHeading(const std::string& name) {
    return name.size() == 2 && name[0] == 'h' && name[1] >= '1' && name[1] <= '6';
}

// Block elements end an open paragraph, as in a browser.
bool closesParagraph(const std::string& name) {
    return isHeading(name) ||
           isOneOf(name, {"p",      "div",    "ul",         "ol",    "li",     "dl",      "dt",      "dd",
                          "table",  "pre",    "blockquote", "hr",    "center", "address", "section", "article",
                          "header", "footer", "nav",        "aside", "main",   "figure",  "form",    "fieldset"});
}

bool isTablePart(const std::string& name) {
    return isOneOf(name, {"table", "thead", "tbody", "tfoot", "tr", "td", "th", "caption"});
}

constexpr size_t kMaxDepth = 200;

// Keeps a stack of open elements, the root at the bottom and the innermost on top. The raw
// pointers stay good while siblings are added because each child is owned through a unique_ptr: a
// growing vector moves the owners and not the nodes. The stack also points at the builder's own
// root, so a builder must not be copied or moved while in use.
class TreeBuilder {
public:
    TreeBuilder() : m_stack{&m_root} {}

    std::unique_ptr<Node> build(const std::vector<Token>& tokens) {
        for (const Token& t : tokens) {
            switch (t.kind) {
            case Token::Kind::Text:
                text(t.text);
                break;
            case Token::Kind::StartTag:
                start(t);
                break;
            case Token::Kind::EndTag:
                end(t.name);
                break;
            case Token::Kind::Comment:
                break;
            }
        }
        // Elements still open need no closing, as they are in the tree already. Moving the root
        // out leaves the builder spent, so one builder serves for one build.
        return std::make_unique<Node>(std::move(m_root));
    }

private:
    Node m_root;
    std::vector<Node*> m_stack;

    Node& top() { return *m_stack.back(); }

    Node& append(Node node) {
        top().children.push_back(std::make_unique<Node>(std::move(node)));
        return *top().children.back();
    }

    void text(const std::string& text) {
        if (!top().children.empty() && top().children.back()->name.empty())
            top().children.back()->text += text;
        else
            append(Node{{}, {}, text, {}});
    }

    // The open element of that name, searched down to a boundary that it
    // cannot be closed through; -1 when there is none.
    int open(const std::string& name, std::initializer_list<const char*> boundaries) const {
        // The root at index 0 is not searched, so no tag can close it. In <ul><li>a<ul><li>b the
        // second <li> meets the inner ul first and gets -1, which leaves the outer item open.
        for (int i = static_cast<int>(m_stack.size()) - 1; i > 0; --i) {
            const std::string& n = m_stack[static_cast<size_t>(i)]->name;
            if (n == name)
                return i;
            if (isOneOf(n, boundaries))
                return -1;
        }
        return -1;
    }
    // Closes the element at that index together with whatever was opened inside it; -1 changes
    // nothing. After <b><i>x</b> the text that follows is neither bold nor italic, as inner
    // elements are not opened again.
    void popTo(int index) {
        if (index > 0)
            m_stack.resize(static_cast<size_t>(index));
    }

    // Closes what the new tag ends implicitly, then appends the element. The closings have to come
    // first, as append() adds to whatever is on top of the stack by then.
    void start(const Token& t) {
        const std::string& name = t.name;
        // In <p><b>one<p>two the second <p> takes the first off the stack along with its <b>, so
        // the two paragraphs become siblings.
        if (closesParagraph(name))
            popTo(open("p", {"td", "th", "table", "caption", "li", "blockquote", "div"}));
        if (name == "li")
            popTo(open("li", {"ul", "ol", "td", "th", "table"}));
        if (name == "dt" || name == "dd") {
            popTo(open("dt", {"dl", "td", "th", "table"}));
            popTo(open("dd", {"dl", "td", "th", "table"}));
        }
        if (isHeading(name) && isHeading(top().name))
            m_stack.pop_back();
        // A new cell ends the open cell; a new row or section also ends the row, and a section the
        // section before it. The table boundary keeps a nested table's parts from closing the cell
        // that holds that table.
        if (name == "td" || name == "th" || name == "tr" || name == "thead" || name == "tbody" || name == "tfoot") {
            popTo(open("td", {"tr", "table"}));
            popTo(open("th", {"tr", "table"}));
        }
        if (name == "tr" || name == "thead" || name == "tbody" || name == "tfoot")
            popTo(open("tr", {"table"}));
        if (name == "thead" || name == "tbody" || name == "tfoot") {
            for (const char* part : {"thead", "tbody", "tfoot"})
                popTo(open(part, {"table"}));
        }
        // A cell straight in a table gets the row a browser would imply.
        if ((name == "td" || name == "th") && top().name != "tr") {
            // In <table><td>a<td>b the first cell makes the row; the second closes only the cell
            // before it, finds the row on top and shares it.
            Node& row = append(Node{"tr", {}, {}, {}});
            m_stack.push_back(&row);
        }
        bool opens = !isVoid(name) && !t.selfClosing;
        // Deeper nesting than any editor writes is read flat: the reading and
        // the tree's destruction recurse, and a thread's stack is small.
        if (opens && m_stack.size() >= kMaxDepth)
            return;
        Node& node = append(Node{name, t.attributes, {}, {}});
        if (opens)
            m_stack.push_back(&node);
    }

    void end(const std::string& name) {
        if (name == "br") { // </br> reads as <br>, as in browsers
            append(Node{"br", {}, {}, {}});
            return;
        }
        // Any heading end tag closes the nearest open heading, whatever its level: <h2>x</h3> ends
        // the h2. A cell or table in between stops the search.
        if (isHeading(name)) {
            for (int i = static_cast<int>(m_stack.size()) - 1; i > 0; --i) {
                if (isHeading(m_stack[static_cast<size_t>(i)]->name)) {
                    popTo(i);
                    return;
                }
                if (isOneOf(m_stack[static_cast<size_t>(i)]->name, {"td", "th", "table"}))
                    return;
            }
            return;
        }
        // A table end tag closes the nearest table with the rows and cells left open in it. Other
        // table tags stop at the nearest table, and the rest stop at a cell or caption too, so a
        // stray </b> in a cell cannot close a <b> around the table.
        if (name == "table")
            popTo(open(name, {}));
        else if (isTablePart(name))
            popTo(open(name, {"table"}));
        else
            popTo(open(name, {"td", "th", "table", "caption"}));
    }
};

// ---- style

// The declarations of a style attribute, names lower case.
std::vector<std::pair<std::string, std::string>> declarations(std::string_view style) {
    // Values are lower-cased as well, which the comparisons in applyAttributes() rely on. Each
    // item is split at its first colon; empty items and items without a colon are skipped.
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

// A CSS length as points, relative ones against `current`.
std::optional<double> fontSize(const std::string& value, double current) {
    // strtod leaves `end` at the start when there is no number, and then the value is looked up as
    // a word. Otherwise the rest is the unit: 14px gives 10.5 points, and 1.5em at a current size
    // of 10 gives 15. An unknown unit gives no value, so the caller keeps the inherited size.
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
    // Only the first value counts: "7px 0" gives 7 * 0.75 / 10.5 = 0.5. A bare 0 needs no unit,
    // while a word such as auto, a negative number or a non-zero one in another unit gives no
    // value, and the caller keeps what it had.
    char* end = nullptr;
    double number = std::strtod(value.c_str(), &end);
    if (end == value.c_str() || number < 0)
        return std::nullopt;
    std::string unit(trimAscii(std::string_view(end)).substr(0, 2));
    if (unit == "px")
        return number * 0.75 / kBase;
    if (unit == "pt")
        return number / kBase;
    if (unit == "em")
        return number;
    if (number == 0)
        return 0.0;
    return std::nullopt;
}

// What an element passes down to its children. element(), list() and table() take a copy, so a
// change made inside <b> or <ul> is gone when the walk returns to the siblings.
struct Context {
    Style style;
    int indent = 0;
    int heading = 0;
    Align align = Align::Left;
    bool pre = false;
};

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

// The element's own styling on top of what it inherits.
void applyAttributes(const Node& node, Context& ctx) {
    // The style attribute is read last, so it wins over the color, size and align attributes.
    // element() sets what the tag itself means before calling, so style can undo that too, as with
    // font-weight: normal on a <b>.
    Style& s = ctx.style;
    if (auto c = parseColour(node.attribute("color")); node.name == "font" && c)
        s.colour = c;
    if (node.name == "font" && node.has("size")) {
        // The seven sizes of <font size>, as browsers scale them from size 3.
        constexpr double kRatios[] = {0.625, 0.8125, 1.0, 1.125, 1.5, 2.0, 3.0};
        std::string v(trimAscii(node.attribute("size")));
        // A sign makes the size relative to 3: "+1" gives 4 and so 10.5 * 1.125, about 11.8
        // points. Clamping keeps the index inside the table: 9 counts as 7, and a word, which atoi
        // reads as 0, counts as 1.
        int size = std::atoi(v.c_str());
        if (!v.empty() && (v[0] == '+' || v[0] == '-'))
            size += 3;
        if (!v.empty())
            s.points = 10.5 * kRatios[std::clamp(size, 1, 7) - 1];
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

// ---- blocks

// The blocks of one container (the body or a table cell) as they are filled.
class Flow {
public:
    explicit Flow(std::vector<Block>& out) : m_out(out) {}

    std::vector<Block>& blocks() { return m_out; }

    void text(const std::string& raw, const Context& ctx) {
        std::u32string t = toCodePoints(raw);
        std::u32string add;
        if (ctx.pre) {
            for (char32_t c : t) {
                if (c == '\r')
                    continue;
                if (c == '\n')
                    add += kLineBreak;
                else if (c == '\t')
                    add += U"    ";
                else
                    add += c;
            }
        } else {
            for (char32_t c : t) {
                bool space = c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
                if (space) {
                    // Blanks collapse across calls: this test looks at the text being gathered,
                    // the next at the end of the open paragraph. After "a " the text " b" adds
                    // only "b". Blanks at the start of a paragraph or after a line break vanish,
                    // so those between two blocks open no paragraph. A no-break space is not among
                    // the blanks above and is kept.
                    if (!add.empty() && add.back() == ' ')
                        continue;
                    if (add.empty() && (!m_open || lastChar() == 0 || lastChar() == ' ' || lastChar() == kLineBreak))
                        continue;
                    add += ' ';
                } else {
                    add += c;
                }
            }
        }
        if (add.empty())
            return;
        append(add, ctx);
    }

    void lineBreak(const Context& ctx) {
        if (m_open && !paragraph().preformatted)
            trimTrailingSpace();
        append(std::u32string(1, kLineBreak), ctx);
    }

    // The marker for the next paragraph (a list item's).
    void setMarker(std::u32string marker) { m_marker = std::move(marker); }
    bool markerPending() const { return !m_marker.empty(); }

    // An empty paragraph that still shows (an empty list item's bullet).
    void emptyParagraph(const Context& ctx) { open(ctx); }

    void close() {
        if (!m_open)
            return;
        m_open = false;
        Block& b = m_out.back();
        if (!b.preformatted)
            trimTrailingSpace(b);
        // A paragraph left without text is taken out again, unless it has a marker: an empty list
        // item keeps its bullet.
        if (b.runs.empty() && b.marker.empty())
            m_out.pop_back();
    }

    void push(Block block) {
        close();
        m_out.push_back(std::move(block));
    }

private:
    std::vector<Block>& m_out;
    // While this is true, the last block of m_out is the paragraph being filled; paragraph() may
    // be called only then.
    bool m_open = false;
    std::u32string m_marker;

    Block& paragraph() { return m_out.back(); }

    char32_t lastChar() {
        // A run is never empty here: append() is given at least one character, and trimming
        // removes a run it has emptied, so back() on the text is valid.
        if (!m_open || paragraph().runs.empty())
            return 0;
        return paragraph().runs.back().text.back();
    }

    // Heading, indent, alignment and marker are fixed by the context that opens the paragraph;
    // later text in it changes only the styles of the runs.
    void open(const Context& ctx) {
        if (m_open)
            return;
        Block b;
        b.heading = ctx.heading;
        b.indent = ctx.indent;
        b.align = ctx.align;
        b.preformatted = ctx.pre;
        b.marker = std::move(m_marker);
        // A moved-from string has no certain value, and markerPending() must be false once a
        // paragraph has taken the marker.
        m_marker.clear();
        m_out.push_back(std::move(b));
        m_open = true;
    }

    void append(const std::u32string& text, const Context& ctx) {
        open(ctx);
        std::vector<Run>& runs = paragraph().runs;
        if (!runs.empty() && runs.back().style == ctx.style)
            runs.back().text += text;
        else
            runs.push_back(Run{text, ctx.style});
    }

    void trimTrailingSpace() { trimTrailingSpace(paragraph()); }
    // A run of spaces only is removed and the trimming goes on in the run before it, since
    // trailing spaces may be spread over several styles.
    static void trimTrailingSpace(Block& b) {
        while (!b.runs.empty()) {
            std::u32string& t = b.runs.back().text;
            while (!t.empty() && t.back() == ' ')
                t.pop_back();
            if (!t.empty())
                break;
            b.runs.pop_back();
        }
    }
};

// Letters count in base 26 without a zero, hence the v - 1: 26 is z, 27 aa, 28 ab. Roman numerals
// cover 1 to 3999, and numbers outside are pulled to the nearer end. Any other type, or none,
// gives plain digits, where 0 and negative numbers stand as they are.
std::u32string number(int n, const std::string& type) {
    if (type == "a" || type == "A") {
        std::string s;
        for (int v = std::max(n, 1); v > 0; v = (v - 1) / 26)
            s.insert(s.begin(), static_cast<char>((type == "a" ? 'a' : 'A') + (v - 1) % 26));
        return toCodePoints(s + ".");
    }
    if (type == "i" || type == "I") {
        constexpr std::pair<int, const char*> kRoman[] = {{1000, "m"}, {900, "cm"}, {500, "d"}, {400, "cd"}, {100, "c"},
                                                          {90, "xc"},  {50, "l"},   {40, "xl"}, {10, "x"},   {9, "ix"},
                                                          {5, "v"},    {4, "iv"},   {1, "i"}};
        std::string s;
        int v = std::clamp(n, 1, 3999);
        for (const auto& [value, digits] : kRoman)
            for (; v >= value; v -= value)
                s += digits;
        if (type == "I")
            for (char& c : s)
                c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return toCodePoints(s + ".");
    }
    return toCodePoints(std::to_string(n) + ".");
}

std::u32string bullet(int level, const std::string& type) {
    if (type == "circle")
        return U"\u25E6";
    if (type == "square")
        return U"\u25AA";
    if (type == "disc")
        return U"\u2022";
    return level <= 1 ? U"\u2022" : level == 2 ? U"\u25E6" : U"\u25AA";
}

constexpr double kParagraphMargin = 0.6; // ems between paragraphs
constexpr double kHeadingScale[] = {2.0, 1.5, 1.17, 1.0, 0.83, 0.67};

// Walks the tree and feeds a Flow. element() decides by tag name; list(), item() and table()
// handle containers with their own layout and call back into it for what they hold. The list depth
// is the only state kept between calls.
class Converter {
public:
    void children(const Node& node, const Context& ctx, Flow& flow) {
        for (const auto& child : node.children)
            element(*child, ctx, flow);
    }

    void element(const Node& node, Context ctx, Flow& flow) {
        if (node.name.empty()) {
            flow.text(node.text, ctx);
            return;
        }
        const std::string& name = node.name;
        if (isOneOf(name, {"head", "style", "script", "title", "template", "select", "option", "object"}))
            return;
        if (name == "br") {
            flow.lineBreak(ctx);
            return;
        }
        if (name == "hr") {
            Block rule;
            rule.kind = Block::Kind::Rule;
            rule.indent = ctx.indent;
            rule.marginTop = rule.marginBottom = kParagraphMargin / 2;
            flow.push(std::move(rule));
            return;
        }
        if (name == "img") {
            std::string alt = node.attribute("alt");
            if (!alt.empty())
                flow.text(alt, ctx);
            return;
        }
        if (name == "table") {
            table(node, ctx, flow);
            return;
        }

        Style& s = ctx.style;
        if (name == "b" || name == "strong")
            s.bold = true;
        else if (isOneOf(name, {"i", "em", "cite", "var", "dfn", "address"}))
            s.italic = true;
        else if (name == "u" || name == "ins")
            s.underline = true;
        else if (isOneOf(name, {"s", "strike", "del"}))
            s.strike = true;
        else if (name == "big")
            s.points *= 1.2;
        else if (isOneOf(name, {"small", "sub", "sup"}))
            s.points /= 1.2;
        else if (name == "a" && node.has("href")) {
            s.underline = true;
            s.colour = 0x0000EE;
        } else if (name == "center")
            ctx.align = Align::Center;
        else if (name == "pre" || name == "xmp" || name == "textarea")
            ctx.pre = true;
        else if (isHeading(name)) {
            ctx.heading = name[1] - '0';
            s.bold = true;
            s.points = 10.5 * kHeadingScale[ctx.heading - 1];
        }
        // Attributes must be applied once for an element, since a second pass would scale an em
        // font size twice. Tables and the items of a list do not reach this line: table() and
        // list() do it for them.
        applyAttributes(node, ctx);

        if (name == "ul" || name == "ol" || name == "menu" || name == "dir") {
            list(node, ctx, flow);
            return;
        }
        if (name == "li") { // outside a list
            flow.close();
            ctx.indent += 1;
            item(node, ctx, flow, bullet(ctx.indent, {}));
            return;
        }
        if (!closesParagraph(name) && !isOneOf(name, {"body", "html", "dt", "caption", "figcaption", "legend"})) {
            children(node, ctx, flow); // inline
            return;
        }

        // A block: its paragraphs apart from what stands before and after.
        flow.close();
        if (name == "blockquote" || name == "dd")
            ctx.indent += 1;
        size_t first = flow.blocks().size();
        if (name == "pre" && !node.children.empty() && node.children.front()->name.empty()) {
            // The newline right after <pre> is not content.
            std::string t = node.children.front()->text;
            if (!t.empty() && t.front() == '\r')
                t.erase(0, 1);
            if (!t.empty() && t.front() == '\n')
                t.erase(0, 1);
            flow.text(t, ctx);
            for (size_t i = 1; i < node.children.size(); ++i)
                element(*node.children[i], ctx, flow);
        } else {
            children(node, ctx, flow);
        }
        flow.close();
        // An h1 gets 0.6 * 2.0 = 1.2 ems and an h2 0.9, while the max keeps the smaller headings
        // at 0.6. Containers such as div bring no margin of their own.
        double margin = ctx.heading ? kParagraphMargin * std::max(1.0, kHeadingScale[ctx.heading - 1])
                        : isOneOf(name, {"p", "pre", "blockquote", "dl"}) ? kParagraphMargin
                                                                          : 0.0;
        double top = margin;
        double bottom = margin;
        // Editors write their paragraphs' margins (often 0px) in the style.
        for (const auto& [property, value] : declarations(node.attribute("style"))) {
            if (property == "margin-top" || property == "margin")
                top = marginEms(value).value_or(top);
            if (property == "margin-bottom" || property == "margin")
                bottom = marginEms(value).value_or(bottom);
        }
        markMargins(flow.blocks(), first, top, bottom);
    }

private:
    // How many lists enclose the current node within the same table cell. It picks the bullet and
    // tells which list is the outermost.
    int m_listDepth = 0;

    // Sets the space above the first and below the last block added since `first`; if none was
    // added, nothing changes. The max keeps nested margins from adding up: a <div> at 0 around a
    // <p> at 0.6 leaves 0.6.
    static void markMargins(std::vector<Block>& blocks, size_t first, double top, double bottom) {
        if (first >= blocks.size())
            return;
        blocks[first].marginTop = std::max(blocks[first].marginTop, top);
        blocks.back().marginBottom = std::max(blocks.back().marginBottom, bottom);
    }

    // The marker waits in the flow until the item's first paragraph opens, so later paragraphs of
    // the item have none. If it is still waiting after the children, no paragraph took it, and an
    // empty one is opened to carry it.
    void item(const Node& node, const Context& ctx, Flow& flow, std::u32string marker) {
        flow.close();
        flow.setMarker(std::move(marker));
        children(node, ctx, flow);
        if (flow.markerPending())
            flow.emptyParagraph(ctx);
        flow.close();
    }

    void list(const Node& node, Context ctx, Flow& flow) {
        flow.close();
        size_t first = flow.blocks().size();
        bool ordered = node.name == "ol";
        std::string type = node.attribute("type");
        int n = node.has("start") ? std::atoi(node.attribute("start").c_str()) : 1;
        ctx.indent += 1;
        ++m_listDepth;
        for (const auto& child : node.children) {
            if (child->name == "li") {
                Context itemCtx = ctx;
                applyAttributes(*child, itemCtx);
                if (child->has("value"))
                    n = std::atoi(child->attribute("value").c_str());
                std::string itemType = child->has("type") ? child->attribute("type") : type;
                // The counter goes up after use, so value="5" numbers this item 5 and the next 6.
                // Bullets go by list depth, in which ordered lists count as levels too.
                item(*child, itemCtx, flow, ordered ? number(n++, itemType) : bullet(m_listDepth, itemType));
            } else {
                element(*child, ctx, flow);
            }
        }
        --m_listDepth;
        flow.close();
        if (m_listDepth == 0)
            markMargins(flow.blocks(), first, kParagraphMargin, kParagraphMargin);
    }

    void table(const Node& node, Context ctx, Flow& flow) {
        applyAttributes(node, ctx);
        Block t;
        t.kind = Block::Kind::Table;
        t.indent = ctx.indent;
        // The align attribute places the table itself. Text in the cells starts from left again
        // below, and centring from around the table is not taken over.
        t.align = node.has("align") ? ctx.align : Align::Left;
        std::string border = std::string(trimAscii(node.attribute("border")));
        t.borders = !(node.has("border") && (border == "0" || border == "none"));
        t.marginTop = t.marginBottom = kParagraphMargin;
        std::vector<const Node*> rows;
        const Node* caption = nullptr;
        for (const auto& child : node.children) {
            if (child->name == "tr")
                rows.push_back(child.get());
            else if (isOneOf(child->name, {"thead", "tbody", "tfoot"}))
                for (const auto& row : child->children)
                    if (row->name == "tr")
                        rows.push_back(row.get());
            if (child->name == "caption" && !caption)
                caption = child.get();
        }
        Context inner = ctx;
        inner.indent = 0;
        inner.align = Align::Left;
        if (caption) {
            Context c = ctx;
            c.align = Align::Center;
            element(*caption, c, flow);
        }
        // A cell is a container of its own: a list in it starts again at level 1 and gets its
        // outer margins, so the depth is set aside and put back after the rows.
        int depth = m_listDepth;
        m_listDepth = 0;
        for (const Node* row : rows) {
            TableRow r;
            Context rowCtx = inner;
            applyAttributes(*row, rowCtx);
            for (const auto& cell : row->children) {
                if (cell->name != "td" && cell->name != "th")
                    continue;
                TableCell c;
                c.columnSpan =
                    std::clamp(cell->has("colspan") ? std::atoi(cell->attribute("colspan").c_str()) : 1, 1, 100);
                Context cellCtx = rowCtx;
                if (cell->name == "th") {
                    cellCtx.style.bold = true;
                    cellCtx.align = Align::Center;
                }
                applyAttributes(*cell, cellCtx);
                Flow cellFlow(c.blocks);
                children(*cell, cellCtx, cellFlow);
                // Closing must come before the move below, because it trims the last paragraph
                // through a reference to c.blocks.
                cellFlow.close();
                r.cells.push_back(std::move(c));
            }
            if (!r.cells.empty())
                t.rows.push_back(std::move(r));
        }
        m_listDepth = depth;
        if (!t.rows.empty())
            flow.push(std::move(t));
    }
};

} // namespace

std::u32string Block::text() const {
    std::u32string out;
    for (const Run& r : runs)
        out += r.text;
    return out;
}

Document parseHtml(std::string_view html) {
    std::unique_ptr<Node> root = TreeBuilder().build(tokenize(html));
    Document doc;
    Flow flow(doc.blocks);
    Converter converter;
    converter.children(*root, Context{}, flow);
    flow.close();
    return doc;
}

Document parsePlainText(std::string_view bytes) {
    // Bytes that are not valid UTF-8 are taken as GBK. The whole text becomes a single
    // preformatted block with line breaks in it; text of nothing but line breaks gives no block,
    // like empty bytes.
    std::string utf8 = base::isValidUtf8(bytes) ? std::string(bytes) : base::gbkToUtf8(bytes);
    Document doc;
    Block b;
    b.preformatted = true;
    std::u32string text;
    for (char32_t c : toCodePoints(utf8)) {
        if (c == '\r')
            continue;
        if (c == '\n')
            text += kLineBreak;
        else if (c == '\t')
            text += U"    ";
        else if (c < 0x20)
            continue; // control characters have no glyph
        else
            text += c;
    }
    while (!text.empty() && text.back() == kLineBreak)
        text.pop_back();
    if (!text.empty()) {
        b.runs.push_back(Run{std::move(text), Style{}});
        doc.blocks.push_back(std::move(b));
    }
    return doc;
}

Document parseDocument(std::string_view bytes) {
    std::string copy(bytes);
    // HTML that is not valid UTF-8 takes the plain text path, where the GBK conversion applies and
    // its tags show as written. The copy is there because looksLikeHtml() takes a std::string.
    if (looksLikeHtml(copy) && base::isValidUtf8(bytes))
        return parseHtml(bytes);
    return parsePlainText(bytes);
}

namespace {

// Marks styles with signs: bold italic x becomes **_x_**. Bold goes unmarked in headings, where it
// is the norm. The arrow for a line break keeps a paragraph on one line.
void describeRuns(const Block& b, std::string& out) {
    for (const Run& r : b.runs) {
        std::string t;
        for (char32_t c : r.text) {
            if (c == kLineBreak)
                t += "\u21B5";
            else
                appendUtf8(t, c);
        }
        if (r.style.italic)
            t = "_" + t + "_";
        if (r.style.bold && !b.heading)
            t = "**" + t + "**";
        out += t;
    }
}

void describeBlocks(const std::vector<Block>& blocks, std::string& out, const std::string& prefix) {
    for (const Block& b : blocks) {
        out += prefix;
        if (b.kind == Block::Kind::Rule) {
            out += "---\n";
            continue;
        }
        if (b.kind == Block::Kind::Table) {
            out += "table\n";
            for (const TableRow& row : b.rows) {
                out += prefix + "|";
                for (const TableCell& cell : row.cells) {
                    // A cell is described on its own and then folded into the row: paragraphs x
                    // and y give "| x / y |".
                    std::string inner;
                    describeBlocks(cell.blocks, inner, "");
                    while (!inner.empty() && inner.back() == '\n')
                        inner.pop_back();
                    out += " " + base::replaceAll(inner, "\n", " / ") + " |";
                }
                out += "\n";
            }
            continue;
        }
        out += std::string(static_cast<size_t>(b.indent) * 2, ' ');
        if (b.heading)
            out += "h" + std::to_string(b.heading) + ": ";
        if (!b.marker.empty())
            out += toUtf8(b.marker) + " ";
        describeRuns(b, out);
        out += "\n";
    }
}

void plainBlocks(const std::vector<Block>& blocks, std::string& out) {
    for (const Block& b : blocks) {
        if (b.kind == Block::Kind::Rule)
            continue;
        if (b.kind == Block::Kind::Table) {
            for (const TableRow& row : b.rows) {
                std::string line;
                // Cells are joined by tabs, and newlines inside a cell become spaces, so a table
                // row stays on one line.
                for (size_t c = 0; c < row.cells.size(); ++c) {
                    std::string cell;
                    plainBlocks(row.cells[c].blocks, cell);
                    while (!cell.empty() && cell.back() == '\n')
                        cell.pop_back();
                    line += (c ? "\t" : "") + base::replaceAll(cell, "\n", " ");
                }
                out += line + "\n";
            }
            continue;
        }
        if (!b.marker.empty())
            out += toUtf8(b.marker) + " ";
        for (char32_t c : b.text())
            appendUtf8(out, c == kLineBreak ? U'\n' : c == kNoBreakSpace ? U' ' : c);
        out += "\n";
    }
}

} // namespace

std::string plainText(const Document& document) {
    std::string out;
    plainBlocks(document.blocks, out);
    // Each block that writes something ends in a newline, so the last one is removed. The check
    // covers a document that is empty or holds only rules.
    if (!out.empty())
        out.pop_back();
    return out;
}

std::string describe(const Document& document) {
    std::string out;
    describeBlocks(document.blocks, out, "");
    return out;
}

} // namespace ui::html
