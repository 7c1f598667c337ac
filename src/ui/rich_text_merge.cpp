/*
 * Merges an edited document back into the stored one, so that blocks the person did not touch keep
 * their stored bytes. bodyBlocks() cuts the original, the widget's first reading of it and the
 * edited HTML into top-level blocks. traceBlocks() links stored blocks to the widget's blocks by
 * their visible text, and matchBlocks() links the widget's blocks before and after the edit by
 * their exact markup. mergeEdit() follows both links to choose stored or edited bytes for each
 * place, and asks unheldConstructs() what the rewritten blocks may lose.
 */
#include "ui/rich_text_merge.h"

#include <algorithm>
#include <functional>
#include <initializer_list>

#include "base/text.h"
#include "ui/html_document.h"
#include "ui/html_text.h"

namespace ui {
namespace {

// Compares exactly, so callers pass names already in lower case.
bool isOneOf(std::string_view name, std::initializer_list<std::string_view> names) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// These elements have no closing tag. bodyBlocks() must not count them as opened, or the block
// around a <br> would never come to its end.
bool isVoid(std::string_view name) {
    return isOneOf(
        name, {"br", "img", "hr", "meta", "link", "input", "col", "area", "base", "wbr", "param", "source", "embed"});
}

// A start tag from this list begins a new block in bodyBlocks(). Other elements, such as <b> or
// <span>, belong to an inline run when they stand at the top level.
bool isBlockLevel(std::string_view name) {
    return isOneOf(name, {"p",       "div",      "h1",      "h2",      "h3",      "h4",         "h5",      "h6",
                          "ul",      "ol",       "dl",      "table",   "pre",     "blockquote", "hr",      "center",
                          "address", "form",     "section", "article", "header",  "footer",     "nav",     "aside",
                          "figure",  "fieldset", "menu",    "dir",     "details", "main",       "noscript"});
}

// Markup blanks only: a no-break space is content here, although readText() leaves it out.
bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f';
}

// One piece of the markup as written: a tag (its lower-case name, whether it
// closes or closes itself), a comment, or text.
struct Piece {
    enum class Kind { Text, Start, End, Comment } kind = Kind::Text;
    size_t from = 0, to = 0;
    std::string name;
    bool selfClosing = false;
};

// Needs at < html.size(). The piece always ends past its start, so a caller that goes on from `to`
// reaches the end. Comments and tags that are never closed run to the end of the text.
Piece nextPiece(std::string_view html, size_t at) {
    Piece p;
    p.from = at;
    if (html[at] == '<' && html.substr(at, 4) == "<!--") {
        const size_t end = html.find("-->", at + 4);
        p.kind = Piece::Kind::Comment;
        p.to = end == std::string_view::npos ? html.size() : end + 3;
        return p;
    }
    // A '<' counts as a tag only before a letter, '/', '!' or '?'. "a < b" is thus text, in the
    // two pieces "a " and "< b".
    const bool tag = html[at] == '<' && at + 1 < html.size() &&
                     (std::isalpha(static_cast<unsigned char>(html[at + 1])) || html[at + 1] == '/' ||
                      html[at + 1] == '!' || html[at + 1] == '?');
    if (!tag) {
        size_t end = html.find('<', at + 1);
        p.to = end == std::string_view::npos ? html.size() : end;
        return p;
    }
    size_t i = at + 1;
    p.kind = Piece::Kind::Start;
    if (html[i] == '/') {
        p.kind = Piece::Kind::End;
        ++i;
    }
    while (i < html.size() && !isBlank(html[i]) && html[i] != '>' && html[i] != '/')
        p.name += static_cast<char>(std::tolower(static_cast<unsigned char>(html[i++])));
    // A '>' inside a quoted attribute value does not end the tag, as in <img alt="a>b">.
    char quote = 0;
    for (; i < html.size(); ++i) {
        const char c = html[i];
        if (quote) {
            if (c == quote)
                quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            break;
        }
    }
    p.selfClosing = i > at && i < html.size() && html[i - 1] == '/';
    // A doctype, a processing instruction and a closing tag without a name are treated like
    // comments: they show nothing and open no element.
    if (p.name.empty() || p.name[0] == '!' || p.name[0] == '?')
        p.kind = Piece::Kind::Comment;
    p.to = i < html.size() ? i + 1 : html.size();
    return p;
}

// What a person reads of a block, blanks left out: the same text whichever
// editor wrote it and however it split it into paragraphs.
std::u32string readText(const std::string& html) {
    std::u32string out;
    std::function<void(const std::vector<html::Block>&)> walk = [&](const std::vector<html::Block>& blocks) {
        for (const html::Block& b : blocks) {
            // Dropping spaces, breaks, the ideographic space (0x3000) and the zero-width space
            // (0x200B) lets "<p>a b</p>" equal the paragraphs "a" and "b" joined: both read "ab".
            for (const html::Run& r : b.runs)
                for (char32_t c : r.text)
                    if (c > U' ' && c != html::kNoBreakSpace && c != html::kLineBreak && c != 0x3000 && c != 0x200B)
                        out += c;
            // A table reads as the text of its cells in order, so it can still be traced when a
            // widget shows each cell as a paragraph.
            for (const html::TableRow& row : b.rows)
                for (const html::TableCell& cell : row.cells)
                    walk(cell.blocks);
        }
    };
    walk(html::parseHtml(html).blocks);
    return out;
}

// The style properties a reach keeps; the others are dropped or ignored.
bool keepsStyle(std::string_view property, EditorReach reach, std::string_view element) {
    // Kept or ignored whatever the reach, so never reported. The empty name comes from blanks
    // after the last semicolon of a style.
    if (property.empty() || property.substr(0, 4) == "-qt-" || property.substr(0, 6) == "margin" ||
        isOneOf(property, {"text-indent", "white-space"}))
        return true;
    // Colour survives in this reach only on a span; on a <p> it is reported as lost.
    if (reach == EditorReach::Paragraphs)
        return isOneOf(property, {"font-weight", "font-style", "text-decoration"}) ||
               (property == "color" && element == "span");
    // Prefixes take in the longhand forms as well: "border" also covers "border-left-color", and
    // "font" covers "font-family".
    return property.substr(0, 10) == "list-style" || property.substr(0, 6) == "border" ||
           property.substr(0, 7) == "padding" || property.substr(0, 10) == "background" ||
           property.substr(0, 4) == "font" || property.substr(0, 10) == "page-break" ||
           isOneOf(property, {"color", "text-decoration", "text-align", "vertical-align", "line-height", "width",
                              "height", "float", "text-transform"});
}

std::vector<std::string> styleProperties(std::string_view style) {
    std::vector<std::string> out;
    size_t from = 0;
    while (from < style.size()) {
        size_t semi = style.find(';', from);
        if (semi == std::string_view::npos)
            semi = style.size();
        const std::string_view declaration = style.substr(from, semi - from);
        // Only the name is kept, trimmed and in lower case: "Color: red; font-weight:bold" gives
        // "color" and "font-weight". A declaration without a colon counts as a name in full.
        out.push_back(base::asciiLower(base::trim(declaration.substr(0, declaration.find(':')))));
        from = semi + 1;
    }
    return out;
}

// The longest common subsequence of two lists of blocks: for each block of
// `b`, the block of `a` it is, or -1.
std::vector<int> matchBlocks(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    std::vector<int> match(b.size(), -1);
    size_t front = 0;
    // Equal blocks at both ends are matched first, since an edit usually touches a small stretch.
    // That keeps the table below small.
    while (front < a.size() && front < b.size() && a[front] == b[front]) {
        match[front] = static_cast<int>(front);
        ++front;
    }
    size_t back = 0;
    // The bounds leave out what the front has taken, so no block is matched from both ends. With
    // one block typed into a row of equal ones, the front run takes its share first.
    while (back < a.size() - front && back < b.size() - front && a[a.size() - 1 - back] == b[b.size() - 1 - back]) {
        match[b.size() - 1 - back] = static_cast<int>(a.size() - 1 - back);
        ++back;
    }
    const size_t n = a.size() - front - back, m = b.size() - front - back;
    // Edits far apart in a long document: the middle counts as edited.
    if (n * m > 4'000'000)
        return match;
    // length[i][j] is the longest match of the two remainders from i and j on. It is filled from
    // the end, because each cell needs its neighbours below and to the right; the extra row and
    // column of zeros stand for an empty remainder.
    std::vector<std::vector<int>> length(n + 1, std::vector<int>(m + 1, 0));
    for (size_t i = n; i-- > 0;)
        for (size_t j = m; j-- > 0;)
            length[i][j] =
                a[front + i] == b[front + j] ? length[i + 1][j + 1] + 1 : std::max(length[i + 1][j], length[i][j + 1]);
    // Walks the table from the front and takes equal blocks as they meet. For A B C against A X C
    // the result is 0, -1, 2: the typed X has no counterpart. Matches never cross, so the order of
    // the blocks is kept.
    for (size_t i = 0, j = 0; i < n && j < m;) {
        if (a[front + i] == b[front + j]) {
            match[front + j] = static_cast<int>(front + i);
            ++i;
            ++j;
        } else if (length[i + 1][j] >= length[i][j + 1]) {
            ++i;
        } else {
            ++j;
        }
    }
    return match;
}

// Which of the editor's blocks show which stored block: for each stored
// block the first of its editor blocks and their number (0 for a block that
// shows nothing, such as a comment). Editor blocks of no stored block must
// show nothing (the editor's own empty last paragraph). Empty when the
// blocks cannot be traced.
struct Trace {
    std::vector<size_t> first, count;
    bool ok = false;
};
// The same in one pass, for documents too long to search every way: each
// stored block takes the fewest editor blocks that read as it does.
Trace traceGreedily(const std::vector<std::u32string>& stored, const std::vector<std::u32string>& shown) {
    const size_t n = stored.size(), m = shown.size();
    Trace t;
    t.first.resize(n);
    t.count.resize(n);
    size_t j = 0;
    for (size_t i = 0; i < n; ++i) {
        // A stored block without text takes at most one empty editor block, and only one that
        // stands right here; otherwise its count is 0.
        if (stored[i].empty()) {
            t.first[i] = j;
            t.count[i] = j < m && shown[j].empty() ? 1 : 0;
            j += t.count[i];
            continue;
        }
        while (j < m && shown[j].empty())
            ++j; // the editor's own
        std::u32string joined;
        t.first[i] = j;
        // Editor blocks are joined until the length is reached: stored "abcd" against "ab" and
        // "cd" takes two. Joined text that is too long, too short or different fails the whole
        // trace, for nothing is tried again.
        while (j < m && joined.size() < stored[i].size())
            joined += shown[j++];
        if (joined != stored[i])
            return {};
        t.count[i] = j - t.first[i];
    }
    // Editor blocks left over may only be empty ones. Text that belongs to no stored block means
    // the trace is wrong.
    for (; j < m; ++j)
        if (!shown[j].empty())
            return {};
    t.ok = true;
    return t;
}

Trace traceBlocks(const std::vector<std::u32string>& stored, const std::vector<std::u32string>& shown) {
    const size_t n = stored.size(), m = shown.size();
    // The search keeps a table of n by m and recurses as deep as n + m.
    if (n + m > 2000)
        return traceGreedily(stored, shown);
    // reach[i][j]: stored[i..] can be traced onto shown[j..]; step[i][j]: how.
    std::vector<std::vector<signed char>> reach(n + 1, std::vector<signed char>(m + 1, -1));
    std::vector<std::vector<int>> step(n + 1, std::vector<int>(m + 1, 0));
    std::function<bool(size_t, size_t)> can = [&](size_t i, size_t j) -> bool {
        // The reference stays valid through the nested calls because the tables are never resized
        // after this point.
        signed char& r = reach[i][j];
        if (r >= 0)
            return r != 0;
        r = 0;
        if (i == n) {
            r = std::all_of(shown.begin() + static_cast<long>(j), shown.end(),
                            [](const std::u32string& t) { return t.empty(); });
            return r != 0;
        }
        std::u32string joined;
        // Takes one more editor block at a time while the joined text is still a beginning of the
        // stored text. The first block that departs from it ends the attempt.
        for (size_t k = 1; j + k <= m; ++k) {
            joined += shown[j + k - 1];
            if (joined.size() > stored[i].size() || stored[i].compare(0, joined.size(), joined) != 0)
                break;
            // An empty block is not taken at the end of a longer group: once the text is complete,
            // it is left for the next stored block or for the editor itself.
            if (joined == stored[i] && (k == 1 || !shown[j + k - 1].empty() || stored[i].empty()) &&
                can(i + 1, j + k)) {
                step[i][j] = static_cast<int>(k);
                return (r = 1) != 0;
            }
            if (stored[i].empty())
                break;
        }
        // The block shows nothing, and no empty editor block could be given to it, so it is passed
        // over with a count of 0.
        if (stored[i].empty() && can(i + 1, j)) {
            step[i][j] = 0;
            return (r = 1) != 0;
        }
        // The last choice is to leave an empty block to the editor, marked by a step of -1.
        if (j < m && shown[j].empty() && can(i, j + 1)) {
            step[i][j] = -1;
            return (r = 1) != 0;
        }
        return false;
    };
    Trace t;
    if (!can(0, 0))
        return t;
    t.first.resize(n);
    t.count.resize(n);
    // Replays the recorded steps. A step of -1 moves only through the editor's blocks; every other
    // step settles one stored block, with the number of editor blocks it takes.
    for (size_t i = 0, j = 0; i < n;) {
        const int k = step[i][j];
        if (k < 0) {
            ++j;
            continue;
        }
        t.first[i] = j;
        t.count[i] = static_cast<size_t>(k);
        j += static_cast<size_t>(k);
        ++i;
    }
    t.ok = true;
    return t;
}

// Keeps the order in which the findings first appear.
void addOnce(std::vector<std::string>& to, const std::vector<std::string>& what) {
    for (const std::string& w : what)
        if (std::find(to.begin(), to.end(), w) == to.end())
            to.push_back(w);
}

} // namespace

// Cuts the body into top-level blocks without losing a byte: the head, then each gap followed by
// its block, then the tail add up to the input again. mergeEdit() depends on this to give
// untouched parts back exactly.
BodyBlocks bodyBlocks(std::string_view html) {
    BodyBlocks out;
    const std::string lowered = base::asciiLower(html);
    size_t start = 0;
    size_t end = html.size();
    // The body starts behind its tag, or failing that behind the head, or behind <html>. A
    // fragment with none of them starts at its first byte, with an empty head.
    if (size_t body = lowered.find("<body"); body != std::string::npos) {
        start = nextPiece(html, body).to;
    } else if (size_t head = lowered.find("</head>"); head != std::string::npos) {
        start = head + 7;
    } else if (lowered.compare(0, 5, "<html") == 0) {
        start = nextPiece(html, 0).to;
    }
    // The last closing tag counts, and one that lies before the start is ignored. "</html>" is
    // looked for only when "</body>" does not serve.
    for (const char* close : {"</body>", "</html>"})
        if (size_t at = lowered.rfind(close); at != std::string::npos && at >= start) {
            end = at;
            break;
        }
    out.head = std::string(html.substr(0, start));
    out.tail = std::string(html.substr(end));

    std::string gap;
    size_t blockFrom = std::string::npos; // the open block's first byte
    size_t inlineEnd = 0;                 // an inline run: its last byte that is not blank
    std::string element;                  // the open block element
    int depth = 0;
    // Stores the open block up to `to` together with the gap before it, so that gaps[i] always
    // belongs to blocks[i]. Without an open block it does nothing.
    auto finish = [&](size_t to) {
        if (blockFrom == std::string::npos)
            return;
        out.gaps.push_back(gap);
        out.blocks.emplace_back(html.substr(blockFrom, to - blockFrom));
        gap.clear();
        blockFrom = std::string::npos;
        element.clear();
        depth = 0;
    };
    for (size_t at = start; at < end;) {
        Piece p = nextPiece(html, at);
        p.to = std::min(p.to, end);
        at = p.to;
        const bool opensBlock = p.kind == Piece::Kind::Start && isBlockLevel(p.name);
        if (blockFrom != std::string::npos && element.empty()) {
            // An inline run ends where a block starts.
            if (opensBlock || p.kind == Piece::Kind::Comment || (p.kind == Piece::Kind::End && isBlockLevel(p.name))) {
                // The blanks behind the run become the gap before the next block. There is no
                // `continue` here: the piece that ended the run still has to be handled below.
                const size_t runEnd = inlineEnd;
                std::string trailing(html.substr(runEnd, p.from - runEnd));
                finish(runEnd);
                gap = trailing;
            } else {
                // Blank text does not move the end of the run, so blanks between two inline pieces
                // stay inside it while those behind the last one stay outside.
                if (p.kind != Piece::Kind::Text ||
                    std::any_of(html.begin() + static_cast<long>(p.from), html.begin() + static_cast<long>(p.to),
                                [](char c) { return !isBlank(c); })) {
                    inlineEnd = p.to;
                    if (p.kind == Piece::Kind::Text)
                        while (inlineEnd > p.from && isBlank(html[inlineEnd - 1]))
                            --inlineEnd;
                }
                continue;
            }
        }
        if (blockFrom != std::string::npos && !element.empty()) {
            // A paragraph left open ends where another block starts.
            if (depth == 1 && element == "p" && opensBlock) {
                finish(p.from);
            } else {
                // Depth counts open elements whatever their names: "<div><p>x</p></div>" goes 1,
                // 2, 1, 0 and ends behind the last tag. Text and comments leave it as it is.
                if (p.kind == Piece::Kind::Start && !p.selfClosing && !isVoid(p.name))
                    ++depth;
                else if (p.kind == Piece::Kind::End && !isVoid(p.name))
                    --depth;
                if (depth <= 0)
                    finish(p.to);
                continue;
            }
        }
        // Between blocks.
        if (p.kind == Piece::Kind::Text &&
            std::all_of(html.begin() + static_cast<long>(p.from), html.begin() + static_cast<long>(p.to), isBlank)) {
            gap.append(html.substr(p.from, p.to - p.from));
            continue;
        }
        if (p.kind == Piece::Kind::End && isBlockLevel(p.name)) {
            gap.append(html.substr(p.from, p.to - p.from)); // a stray close
            continue;
        }
        blockFrom = p.from;
        // A comment is a block of its own. It reads as empty text, so the trace can give it a
        // count of 0 and the merge can carry it along.
        if (p.kind == Piece::Kind::Comment) {
            finish(p.to);
        } else if (opensBlock) {
            element = p.name;
            depth = 1;
            // An element such as <hr> has no content to wait for and is complete at once.
            if (p.selfClosing || isVoid(p.name))
                finish(p.to);
        } else {
            inlineEnd = p.to;
            if (p.kind == Piece::Kind::Text)
                while (inlineEnd > p.from && isBlank(html[inlineEnd - 1]))
                    --inlineEnd;
        }
    }
    if (blockFrom != std::string::npos) {
        // An element left open takes everything up to the end, while an inline run stops at its
        // last byte that is not blank. What is left goes in front of the tail.
        const size_t to = element.empty() ? inlineEnd : end;
        std::string trailing(html.substr(to, end - to));
        finish(to);
        out.tail = trailing + out.tail;
    } else {
        out.tail = gap + out.tail;
    }
    return out;
}

std::vector<std::string> unheldConstructs(std::string_view htmlText, EditorReach reach) {
    std::vector<std::string> found;
    auto add = [&](const std::string& what) {
        if (std::find(found.begin(), found.end(), what) == found.end())
            found.push_back(what);
    };
    int listItems = 0;
    for (const html::Token& t : html::tokenize(htmlText)) {
        // Never falls below zero, so a stray </li> cannot hide a nested list that comes later.
        if (t.kind == html::Token::Kind::EndTag && t.name == "li")
            listItems = std::max(0, listItems - 1);
        if (t.kind != html::Token::Kind::StartTag)
            continue;
        const std::string& n = t.name;
        if (reach == EditorReach::Paragraphs) {
            if (isOneOf(n, {"table", "tr", "td", "th", "tbody", "thead", "tfoot", "caption", "col", "colgroup"}))
                add("表格");
            else if (n == "img")
                add("图片");
            else if (n == "pre")
                add("预排版文本");
            else if (n == "font")
                add("字体");
            else if (n == "a")
                add("链接");
            else if (n == "hr")
                add("分隔线");
            else if ((n == "ul" || n == "ol") && listItems > 0)
                add("嵌套列表");
            else if (!isOneOf(n, {"html", "head", "body",   "meta", "title", "style", "p",    "div",
                                  "br",   "b",    "strong", "i",    "em",    "u",     "span", "h1",
                                  "h2",   "h3",   "h4",     "h5",   "h6",    "ul",    "ol",   "li"}))
                add("<" + n + ">");
        } else if (!isOneOf(n,
                            {"html", "head",  "body",       "meta",   "title",   "style",  "qt",    "a",      "address",
                             "b",    "big",   "blockquote", "br",     "caption", "center", "cite",  "code",   "dd",
                             "dfn",  "div",   "dl",         "dt",     "em",      "font",   "h1",    "h2",     "h3",
                             "h4",   "h5",    "h6",         "hr",     "i",       "img",    "kbd",   "li",     "nobr",
                             "ol",   "p",     "pre",        "s",      "samp",    "small",  "span",  "strong", "sub",
                             "sup",  "table", "tbody",      "td",     "tfoot",   "th",     "thead", "tr",     "tt",
                             "u",    "ul",    "var",        "strike", "del",     "ins",    "q"})) {
            add("<" + n + ">");
        }
        if (n == "li" && !t.selfClosing)
            ++listItems;
        for (const auto& [attribute, value] : t.attributes)
            if (attribute == "style") {
                for (const std::string& property : styleProperties(value))
                    if (!keepsStyle(property, reach, n)) {
                        add(property == "font-family" ? "字体" : "样式");
                        break;
                    }
            } else if (reach == EditorReach::Paragraphs && isOneOf(attribute, {"align", "class", "face", "size"})) {
                add(attribute == "face" || attribute == "size" ? "字体" : "样式");
            }
    }
    return found;
}

MergedEdit mergeEdit(const std::string& original, const std::string& baseline, const std::string& edited,
                     EditorReach reach) {
    const BodyBlocks stored = bodyBlocks(original);
    const BodyBlocks shown = bodyBlocks(baseline);
    const BodyBlocks now = bodyBlocks(edited);
    std::vector<std::u32string> storedText, shownText;
    for (const std::string& b : stored.blocks)
        storedText.push_back(readText(b));
    for (const std::string& b : shown.blocks)
        shownText.push_back(readText(b));
    const Trace trace = traceBlocks(storedText, shownText);
    MergedEdit out;
    // Without a trace no stored block can be told to be untouched. The edited document is then
    // taken whole, and everything in the original that the widget cannot hold is reported.
    if (!trace.ok) {
        out.html = edited;
        addOnce(out.changed, unheldConstructs(original, reach));
        return out;
    }
    // owner[j]: the stored block that the editor's block j shows, -1 for none.
    std::vector<int> owner(shown.blocks.size(), -1);
    for (size_t i = 0; i < stored.blocks.size(); ++i)
        for (size_t k = 0; k < trace.count[i]; ++k)
            owner[trace.first[i] + k] = static_cast<int>(i);
    const std::vector<int> match = matchBlocks(shown.blocks, now.blocks);
    // A stored block shown as two paragraphs, one of them edited, has kept 1 against a count of 2.
    // It counts as touched, and both paragraphs come from the editor.
    std::vector<size_t> kept(stored.blocks.size(), 0); // editor blocks of each stored one still as shown
    for (int j : match)
        if (j >= 0 && owner[static_cast<size_t>(j)] >= 0)
            ++kept[static_cast<size_t>(owner[static_cast<size_t>(j)])];
    auto untouched = [&](size_t i) { return trace.count[i] > 0 && kept[i] == trace.count[i]; };
    // A deleted block is reported too: none of its editor blocks is left, so kept is 0. Blocks
    // that show nothing are not reported.
    for (size_t i = 0; i < stored.blocks.size(); ++i)
        if (trace.count[i] > 0 && !untouched(i))
            addOnce(out.changed, unheldConstructs(stored.blocks[i], reach));

    std::string body;
    size_t next = 0; // the next stored block not yet written or passed
    // Blocks that show nothing go with the block before them.
    auto writeStored = [&](size_t i) {
        body += stored.gaps[i] + stored.blocks[i];
        for (next = i + 1; next < stored.blocks.size() && trace.count[next] == 0; ++next)
            body += stored.gaps[next] + stored.blocks[next];
    };
    // For a touched block: its own bytes have been replaced by the editor's, and only the unseen
    // blocks behind it are written.
    auto pass = [&](size_t i) {
        for (next = i + 1; next < stored.blocks.size() && trace.count[next] == 0; ++next)
            body += stored.gaps[next] + stored.blocks[next];
    };
    // Unseen blocks at the very start have no block before them, so they are written first.
    while (next < stored.blocks.size() && trace.count[next] == 0) {
        body += stored.gaps[next] + stored.blocks[next];
        ++next;
    }
    // The editor's order leads. Take stored A, a comment and B, where B was edited to X: A matches
    // and is written from the stored bytes with the comment behind it, then X comes from the
    // editor, and B's constructs are reported.
    for (size_t e = 0; e < now.blocks.size(); ++e) {
        const int j = match[e];
        const int i = j >= 0 ? owner[static_cast<size_t>(j)] : -1;
        if (j >= 0 && i < 0)
            continue; // the editor's own, untouched
        if (i >= 0 && untouched(static_cast<size_t>(i))) {
            // A stored block shown as several editor blocks is written once, at the first of them;
            // the others are skipped.
            if (static_cast<size_t>(j) == trace.first[static_cast<size_t>(i)])
                writeStored(static_cast<size_t>(i));
            continue;
        }
        // Edited or newly typed blocks land here, and so do the unchanged parts of a touched
        // block. They are written without a gap, since gaps belong to stored blocks.
        body += now.blocks[e];
        if (i >= 0 &&
            static_cast<size_t>(j) + 1 == trace.first[static_cast<size_t>(i)] + trace.count[static_cast<size_t>(i)])
            pass(static_cast<size_t>(i));
    }
    // A document that held no block is the editor's alone.
    out.html = stored.blocks.empty() ? edited : stored.head + body + stored.tail;
    return out;
}

} // namespace ui
