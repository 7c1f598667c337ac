/*
 * Turns a parsed HTML tree into the list of blocks that makes up a Document. A Converter walks the
 * tree recursively, and each element works on its own copy of the Context, so styles reach only
 * its descendants. Text goes into a Flow, which keeps at most one paragraph open, at the end of
 * its block list, and joins inline pieces into it. A table cell gets a Flow of its own over the
 * cell's blocks. A Flow must be closed before its blocks are read as final, since closing trims or
 * drops the last paragraph.
 */
#include "ui/html_document.h"

#include "ui/html_style.h"
#include "ui/html_tree.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <memory>

namespace ui::html {
namespace {

// The blocks of one container (the body or a table cell) as they are filled.
// The blocks of one container (the body or a table cell) as they are filled.
class Flow {
public:
    explicit Flow(std::vector<Block>& out) : m_out(out) {}

    std::vector<Block>& blocks() { return m_out; }

    // White space collapses across calls as well as within one: "a " followed by " b" gives "a b",
    // because the second call sees the space that lastChar() returns.
    void text(const std::string& raw, const Context& ctx) {
        std::u32string t = toCodePoints(raw);
        std::u32string add;
        if (ctx.pre) {
            add = keptWhiteSpace(t);
        } else {
            for (char32_t c : t) {
                bool space = c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
                if (space) {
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
        // White space between block tags stops here, before append() would open a paragraph for
        // it. This also keeps empty runs out, and lastChar() relies on that when it takes back()
        // of a run.
        if (add.empty())
            return;
        append(add, ctx);
    }

    // Spaces before the break are trimmed here, those after it are skipped by text(). A break with
    // no paragraph open starts one, which close() keeps because it has a run.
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

    // Ends the open paragraph; calling it again does nothing. A paragraph left without runs is
    // removed unless it has a marker, so an empty list item still shows.
    void close() {
        if (!m_open)
            return;
        m_open = false;
        Block& b = m_out.back();
        if (!b.preformatted)
            trimTrailingSpace(b);
        if (b.runs.empty() && b.marker.empty())
            m_out.pop_back();
    }

    // The open paragraph must end first, as paragraph() takes the last block for the open one. A
    // pending marker is not used up here but waits for the next paragraph.
    void push(Block block) {
        close();
        m_out.push_back(std::move(block));
    }

private:
    std::vector<Block>& m_out;
    bool m_open = false;
    std::u32string m_marker;

    Block& paragraph() { return m_out.back(); }

    char32_t lastChar() {
        if (!m_open || paragraph().runs.empty())
            return 0;
        return paragraph().runs.back().text.back();
    }

    // Heading, indent, alignment and marker come from the moment the paragraph opens; text added
    // later under another Context changes only the runs.
    void open(const Context& ctx) {
        if (m_open)
            return;
        Block b;
        b.heading = ctx.heading;
        b.indent = ctx.indent;
        b.align = ctx.align;
        b.preformatted = ctx.pre;
        b.marker = std::move(m_marker);
        // A moved-from string has no guaranteed value, and markerPending() tests for emptiness.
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
    static void trimTrailingSpace(Block& b) {
        // A run trimmed to nothing is removed and the trimming goes on into the run before it, so
        // no empty run remains.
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

std::u32string number(int n, const std::string& type) {
    if (type == "a" || type == "A") {
        std::string s;
        // Letters have no zero digit, hence the v - 1: 26 gives "z", 27 gives "aa", and 28 gives
        // 'b', then 'a' in front, so "ab". Numbers below 1 count as 1.
        for (int v = std::max(n, 1); v > 0; v = (v - 1) / 26)
            s.insert(s.begin(), static_cast<char>((type == "a" ? 'a' : 'A') + (v - 1) % 26));
        return toCodePoints(s + ".");
    }
    if (type == "i" || type == "I") {
        constexpr std::pair<int, const char*> kRoman[] = {{1000, "m"}, {900, "cm"}, {500, "d"}, {400, "cd"}, {100, "c"},
                                                          {90, "xc"},  {50, "l"},   {40, "xl"}, {10, "x"},   {9, "ix"},
                                                          {5, "v"},    {4, "iv"},   {1, "i"}};
        std::string s;
        // Numbers outside the range take its nearest end, so 0 gives "i.". The table runs from
        // large to small with the subtractive pairs included: 1994 becomes m, cm, xc, iv.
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

// A known type decides alone; otherwise the level does, and every level from the third on shares
// one sign.
std::u32string bullet(int level, const std::string& type) {
    if (type == "circle")
        return U"\u25E6";
    if (type == "square")
        return U"\u25AA";
    if (type == "disc")
        return U"\u2022";
    return level <= 1 ? U"\u2022" : level == 2 ? U"\u25E6" : U"\u25AA";
}

// Carries only the list depth between calls; everything else travels in the Context and the Flow.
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
        // Taken before the defaults and attributes below, because table() applies the node's
        // attributes itself.
        if (name == "table") {
            table(node, ctx, flow);
            return;
        }

        applyElementDefaults(node, ctx);
        applyAttributes(node, ctx);

        if (name == "ul" || name == "ol" || name == "menu" || name == "dir") {
            list(node, ctx, flow);
            return;
        }
        // list() handles its direct li children without coming here, so this serves the others,
        // such as an li inside a div. The bullet follows the indent, as the list depth does not
        // count this item.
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
        // An index, since the vector may reallocate as it grows, and taken after close(), which
        // may remove the last block.
        size_t first = flow.blocks().size();
        if (name == "pre" && !node.children.empty() && node.children.front()->name.empty()) {
            // The newline right after <pre> is not content.
            std::string t = node.children.front()->text;
            // At most one line end goes, in either form: "\r\nab" leaves "ab", and a second
            // newline stays.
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
        const Margins margins = blockMargins(node, ctx);
        markMargins(flow.blocks(), first, margins.top, margins.bottom);
    }

private:
    int m_listDepth = 0;

    // Margins combine by the larger, not the sum: an inner 1 under an outer 0.5 stays 1. An
    // element that added no blocks is left out, or its bottom margin would land on the block
    // before it.
    static void markMargins(std::vector<Block>& blocks, size_t first, double top, double bottom) {
        if (first >= blocks.size())
            return;
        blocks[first].marginTop = std::max(blocks[first].marginTop, top);
        blocks.back().marginBottom = std::max(blocks.back().marginBottom, bottom);
    }

    // The paragraph before must be closed first, since open() takes up the marker only when it
    // starts a new one. The item's first paragraph uses it; if none did, an empty paragraph shows
    // it.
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
                // A value renumbers this item and those after it: 5 here makes the next one 6.
                // Text without a number reads as 0.
                if (child->has("value"))
                    n = std::atoi(child->attribute("value").c_str());
                std::string itemType = child->has("type") ? child->attribute("type") : type;
                item(*child, itemCtx, flow, ordered ? number(n++, itemType) : bullet(m_listDepth, itemType));
            } else {
                element(*child, ctx, flow);
            }
        }
        --m_listDepth;
        flow.close();
        // Only the outermost list gets margins, so nested lists stay close to their items.
        if (m_listDepth == 0)
            markMargins(flow.blocks(), first, kParagraphMargin, kParagraphMargin);
    }

    void table(const Node& node, Context ctx, Flow& flow) {
        applyAttributes(node, ctx);
        Block t;
        t.kind = Block::Kind::Table;
        t.indent = ctx.indent;
        // Only the table's own align attribute counts; an alignment inherited from around it does
        // not move the table.
        t.align = node.has("align") ? ctx.align : Align::Left;
        std::string border = std::string(trimAscii(node.attribute("border")));
        // Borders are the default: a missing or empty attribute keeps them.
        t.borders = !(node.has("border") && (border == "0" || border == "none"));
        t.marginTop = t.marginBottom = kParagraphMargin;
        std::vector<const Node*> rows;
        const Node* caption = nullptr;
        for (const auto& child : node.children) {
            // Rows keep their source order, so a tfoot written first stays first.
            if (child->name == "tr")
                rows.push_back(child.get());
            else if (isOneOf(child->name, {"thead", "tbody", "tfoot"}))
                for (const auto& row : child->children)
                    if (row->name == "tr")
                        rows.push_back(row.get());
            if (child->name == "caption" && !caption)
                caption = child.get();
        }
        // The indent belongs to the table block, so the cells' content starts again from zero and
        // from the left, while the text style carries over.
        Context inner = ctx;
        inner.indent = 0;
        inner.align = Align::Left;
        // The caption becomes ordinary blocks ahead of the table, wherever it stood inside it.
        if (caption) {
            Context c = ctx;
            c.align = Align::Center;
            element(*caption, c, flow);
        }
        // A list inside a cell counts as outermost, with first-level bullets and its own margins,
        // even when the table stands in a list item.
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
                // Zero, negative or unreadable spans become 1, and 500 becomes 100.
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
                // The Flow writes straight into the cell's blocks, so it has to finish before the
                // cell is moved into the row.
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
    std::unique_ptr<Node> root = parseTree(html);
    Document doc;
    Flow flow(doc.blocks);
    Converter converter;
    converter.children(*root, Context{}, flow);
    // Text after the last block element leaves its paragraph open; this trims it or drops it when
    // empty.
    flow.close();
    return doc;
}

} // namespace ui::html
