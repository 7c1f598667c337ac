/*
 * Builds a tree of nodes from the token list, supplying the end tags that editors leave out.
 * TreeBuilder keeps a stack of the open elements with the root at the bottom, and new nodes go
 * under the top one. A start tag first closes what it can't stand inside, and an end tag closes
 * down to its match or is ignored. Both use open() to find the element and popTo() to close it,
 * along with everything opened inside it.
 */
#include "ui/html_tree.h"

#include <algorithm>

namespace ui::html {

// Compares by content and case, so names have to be lower case, as the tokenizer delivers them.
bool isOneOf(const std::string& name, std::initializer_list<const char*> names) {
    return std::any_of(names.begin(), names.end(), [&](const char* n) { return name == n; });
}

bool isHeading(const std::string& name) {
    return name.size() == 2 && name[0] == 'h' && name[1] >= '1' && name[1] <= '6';
}

bool closesParagraph(const std::string& name) {
    return isHeading(name) ||
           isOneOf(name, {"p",      "div",    "ul",         "ol",    "li",     "dl",      "dt",      "dd",
                          "table",  "pre",    "blockquote", "hr",    "center", "address", "section", "article",
                          "header", "footer", "nav",        "aside", "main",   "figure",  "form",    "fieldset"});
}

namespace {

bool isVoid(const std::string& name) {
    return isOneOf(name, {"br", "hr", "img", "meta", "link", "input", "col", "wbr", "area", "base", "param", "source",
                          "embed", "keygen", "track"});
}

bool isTablePart(const std::string& name) {
    return isOneOf(name, {"table", "thead", "tbody", "tfoot", "tr", "td", "th", "caption"});
}

// The stack size compared with this includes the root.
constexpr size_t kMaxDepth = 200;

// The stack points into m_root, and build() moves the root out at the end, so a builder serves for
// one document and must not be copied.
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
        return std::make_unique<Node>(std::move(m_root));
    }

private:
    Node m_root;
    std::vector<Node*> m_stack;

    Node& top() { return *m_stack.back(); }

    Node& append(Node node) {
        // Each child is allocated on its own, so the pointers on the stack stay valid when a
        // children vector grows.
        top().children.push_back(std::make_unique<Node>(std::move(node)));
        return *top().children.back();
    }

    void text(const std::string& text) {
        // Text nodes are the ones with an empty name. Joining matters where a skipped comment or
        // an ignored end tag parted the text: "a<!-- -->b" becomes one node.
        if (!top().children.empty() && top().children.back()->name.empty())
            top().children.back()->text += text;
        else
            append(Node{{}, {}, text, {}});
    }

    // The open element of that name, searched down to a boundary that it
    // cannot be closed through; -1 when there is none.
    int open(const std::string& name, std::initializer_list<const char*> boundaries) const {
        // Stops above index 0, so the root is never found. The name is tested before the
        // boundaries, so an element that is itself a boundary can still be matched.
        for (int i = static_cast<int>(m_stack.size()) - 1; i > 0; --i) {
            const std::string& n = m_stack[static_cast<size_t>(i)]->name;
            if (n == name)
                return i;
            if (isOneOf(n, boundaries))
                return -1;
        }
        return -1;
    }
    void popTo(int index) {
        // Index -1 from open() leaves the stack alone, and the root always stays on it.
        if (index > 0)
            m_stack.resize(static_cast<size_t>(index));
    }

    void start(const Token& t) {
        const std::string& name = t.name;
        // In "<p><b>x<div>" the div closes both the b and the p. A paragraph outside a boundary,
        // such as the cell holding this element, stays open.
        if (closesParagraph(name))
            popTo(open("p", {"td", "th", "table", "caption", "li", "blockquote", "div"}));
        // "<li>a<li>b" gives two siblings, while a li in a nested list stops at the inner ul and
        // leaves the outer item open.
        if (name == "li")
            popTo(open("li", {"ul", "ol", "td", "th", "table"}));
        if (name == "dt" || name == "dd") {
            popTo(open("dt", {"dl", "td", "th", "table"}));
            popTo(open("dd", {"dl", "td", "th", "table"}));
        }
        if (isHeading(name) && isHeading(top().name))
            m_stack.pop_back();
        // The table boundary keeps the cells and rows of a nested table from closing those of the
        // table around it.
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
            Node& row = append(Node{"tr", {}, {}, {}});
            m_stack.push_back(&row);
        }
        // A void or self-closing element gets a node but isn't pushed, so what follows becomes its
        // sibling.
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
        // Any heading end tag closes the nearest open heading, whatever the levels: "<h2>x</h3>"
        // ends the h2. The search doesn't leave the current cell or table.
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
        // An end tag for a table closes the innermost one with all its open rows and cells. Row
        // and cell tags stay within their table, and others within their cell, so a stray </div>
        // in a cell can't close a div around the table.
        if (name == "table")
            popTo(open(name, {}));
        else if (isTablePart(name))
            popTo(open(name, {"table"}));
        else
            popTo(open(name, {"td", "th", "table", "caption"}));
    }
};

} // namespace

// The nodes hold copies of the names, attributes and text, so the tree doesn't depend on `html`
// afterwards. The result is never null; empty input gives a root without children.
std::unique_ptr<Node> parseTree(std::string_view html) {
    return TreeBuilder().build(tokenize(html));
}

} // namespace ui::html
