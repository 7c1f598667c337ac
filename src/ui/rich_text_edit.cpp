/*
 * Converts documents between HTML, plain text and lists of formatted paragraphs, and keeps the
 * state of one editor from load to save. load() sets the stored bytes, their HTML form and the
 * working HTML; noteLoaded() has to come after it, because load() clears the baseline. type() and
 * noteEdited() then change the working HTML and the modified flag. document() and
 * changedBeyondEdit() both go through merged(), which picks the loaded bytes, the tidied working
 * HTML or a block-by-block merge from that flag and from whether a baseline was noted.
 */
#include "ui/rich_text_edit.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "base/text.h"
#include "ui/document_view.h"
#include "ui/html_document.h"
#include "ui/html_text.h"
#include "ui/services.h"

namespace ui {
namespace {

void appendEscaped(std::string& out, const std::string& text) {
    out += html::escape(text);
}

std::string hexColour(Color c) {
    static const char digits[] = "0123456789abcdef";
    std::string out = "#";
    // Each channel gives two digits, high half first, so a channel of 10 is written "0a" and the
    // result is seven characters long.
    for (int part : {red(c), green(c), blue(c)}) {
        out += digits[(part >> 4) & 0xF];
        out += digits[part & 0xF];
    }
    return out;
}

// A run's text in its character format (the order the typed lines use).
std::string formattedRun(const std::string& escaped, const TextFormat& f) {
    // Expects text that is already escaped, since the tags are put around it as they are. The
    // colour goes innermost and bold outermost: bold red text becomes <b><span
    // ...>text</span></b>.
    std::string text = escaped;
    if (f.colour)
        text = "<span style=\"color:" + hexColour(*f.colour) + "\">" + text + "</span>";
    if (f.underline)
        text = "<u>" + text + "</u>";
    if (f.italic)
        text = "<i>" + text + "</i>";
    if (f.bold)
        text = "<b>" + text + "</b>";
    return text;
}

// One typed line in the format at the cursor.
std::string formattedLine(const std::string& line, const TextFormat& f) {
    std::string text;
    appendEscaped(text, line);
    text = formattedRun(text, f);
    // A list wins over a heading. The <li> comes without its <ul> or <ol>, which type() puts
    // around all the lines at once.
    if (f.list != ListStyle::None)
        return "<li>" + text + "</li>";
    return f.heading ? "<h2>" + text + "</h2>" : "<p>" + text + "</p>";
}

// Removes every `from`...`to` span that starts with `from`, `to` included.
void eraseSpans(std::string& html, const std::string& from, const std::string& to) {
    // The search runs on a lower-case copy while the text is taken from html. Lowering only ASCII
    // letters keeps the length, so an offset found in one holds in the other.
    const std::string lowered = base::asciiLower(html);
    std::string out;
    size_t at = 0;
    for (size_t found = lowered.find(from); found != std::string::npos; found = lowered.find(from, at)) {
        // A span that is never closed ends the search, and everything from it on is kept by the
        // append after the loop.
        const size_t end = lowered.find(to, found + from.size());
        if (end == std::string::npos)
            break;
        out.append(html, at, found - at);
        at = end + to.size();
    }
    out.append(html, at, std::string::npos);
    html = std::move(out);
}

void eraseAll(std::string& html, const std::string& what) {
    // The search resumes at the place of the removal, so that occurrences standing directly one
    // after the other all go.
    for (size_t at = html.find(what); at != std::string::npos; at = html.find(what, at))
        html.erase(at, what.size());
}

constexpr double kEditorHeadingScales[] = {2.0, 1.6, 1.35, 1.2, 1.1, 1.05};

void addParagraphs(const std::vector<html::Block>& blocks, std::vector<EditorParagraph>& out) {
    for (const html::Block& block : blocks) {
        // A table has no paragraph of its own: the blocks of its cells are added in reading order,
        // row by row, and a table inside a cell is flattened by the same recursion.
        if (block.kind == html::Block::Kind::Table) {
            for (const html::TableRow& row : block.rows)
                for (const html::TableCell& cell : row.cells)
                    addParagraphs(cell.blocks, out);
            continue;
        }
        if (block.kind != html::Block::Kind::Paragraph)
            continue;
        EditorParagraph p;
        p.heading = block.heading;
        // The marker's first character tells the list style: "1." starts with a digit and is
        // numbered, and every other non-empty marker counts as a bullet.
        if (!block.marker.empty())
            p.list = block.marker[0] >= U'0' && block.marker[0] <= U'9' ? ListStyle::Numbered : ListStyle::Bullet;
        for (const html::Run& run : block.runs) {
            EditorRun r;
            r.format.bold = run.style.bold;
            r.format.italic = run.style.italic;
            r.format.underline = run.style.underline;
            if (run.style.colour)
                r.format.colour =
                    rgb((*run.style.colour >> 16) & 0xFF, (*run.style.colour >> 8) & 0xFF, *run.style.colour & 0xFF);
            for (char32_t c : run.text)
                if (c == html::kLineBreak)
                    r.text += '\n';
                else
                    html::appendUtf8(r.text, c == html::kNoBreakSpace ? U' ' : c);
            // Neighbouring runs of equal format are joined, so that a difference between two runs
            // is a difference in format. The preformatted case below relies on this: one run left
            // means one format throughout.
            if (!p.runs.empty() && p.runs.back().format == r.format)
                p.runs.back().text += r.text;
            else if (!r.text.empty())
                p.runs.push_back(std::move(r));
        }
        // A break that ends a paragraph shows nothing (an empty one is written so).
        if (!p.runs.empty() && !p.runs.back().text.empty() && p.runs.back().text.back() == '\n') {
            // Only one break is taken, so a paragraph ending in two keeps a visible empty line. A
            // run left without text is dropped, which turns the "<br />" that editorHtml() writes
            // for an empty paragraph back into no runs.
            p.runs.back().text.pop_back();
            if (p.runs.back().text.empty())
                p.runs.pop_back();
        }
        // Preformatted text in several formats is not split; it stays one paragraph with '\n'
        // inside its runs.
        if (block.preformatted && p.runs.size() <= 1) {
            // Plain text: a paragraph a line, as it was typed.
            const std::string text = p.runs.empty() ? std::string() : p.runs.front().text;
            const TextFormat format = p.runs.empty() ? TextFormat{} : p.runs.front().format;
            for (const std::string& line : base::splitLines(text)) {
                // Each line's paragraph copies the list and heading of the block and gets at most
                // one run. An empty line has none.
                EditorParagraph lineParagraph = p;
                lineParagraph.runs.clear();
                if (!line.empty())
                    lineParagraph.runs.push_back({line, format});
                out.push_back(std::move(lineParagraph));
            }
            continue;
        }
        out.push_back(std::move(p));
    }
}

} // namespace

double editorHeadingScale(int level) {
    // Levels outside 1..6 get the body size, so 0 can be passed for ordinary text.
    return level >= 1 && level <= 6 ? kEditorHeadingScales[level - 1] : 1.0;
}

int editorHeadingLevel(double scale) {
    int best = 0;
    // The search starts from the distance to body size, and a level has to be strictly nearer to
    // win. A scale of 1.3 is 0.3 from the body but 0.05 from level 3, so it gives 3; exactly 1.0
    // stays 0.
    double distance = std::fabs(scale - 1.0);
    for (int level = 1; level <= 6; ++level)
        if (std::fabs(scale - kEditorHeadingScales[level - 1]) < distance) {
            distance = std::fabs(scale - kEditorHeadingScales[level - 1]);
            best = level;
        }
    return best;
}

std::vector<EditorParagraph> editorParagraphs(const std::string& document) {
    std::vector<EditorParagraph> out;
    addParagraphs(html::parseDocument(document).blocks, out);
    return out;
}

std::string editorHtml(const std::vector<EditorParagraph>& paragraphs) {
    std::string out = "<html><body>";
    ListStyle open = ListStyle::None;
    // Closes the open list, if there is one. It runs on every change of style and once more after
    // the last paragraph, so that a list at the end of the document is closed too.
    auto closeList = [&] {
        if (open != ListStyle::None)
            out += open == ListStyle::Bullet ? "</ul>" : "</ol>";
        open = ListStyle::None;
    };
    for (const EditorParagraph& p : paragraphs) {
        // Neighbouring paragraphs of one list style share a list. Going from bullets to numbers
        // closes the <ul> before it opens the <ol>.
        if (p.list != open) {
            closeList();
            if (p.list != ListStyle::None)
                out += p.list == ListStyle::Bullet ? "<ul>" : "<ol>";
            open = p.list;
        }
        std::string content;
        for (const EditorRun& run : p.runs) {
            std::string escaped;
            const std::vector<std::string> lines = base::splitLines(run.text);
            for (size_t i = 0; i < lines.size(); ++i) {
                if (i > 0)
                    escaped += "<br />";
                appendEscaped(escaped, lines[i]);
            }
            TextFormat f = run.format;
            // The heading tag already implies bold. A <b> inside it would only repeat that.
            if (p.heading)
                f.bold = false;
            content += formattedRun(escaped, f);
        }
        // A paragraph without text still needs something to give it height; addParagraphs() drops
        // this break again on reading.
        if (content.empty())
            content = "<br />";
        // The list decides the tag before the heading does, so a list item with a heading level is
        // written as <li>. A level beyond the range is clamped: 9 gives h6.
        const std::string tag = p.list != ListStyle::None ? "li"
                                : p.heading               ? "h" + std::to_string(std::clamp(p.heading, 1, 6))
                                                          : "p";
        out += "<" + tag + ">" + content + "</" + tag + ">";
    }
    closeList();
    return out + "</body></html>";
}

std::string plainTextToHtml(const std::string& text) {
    std::string out = "<html><body>";
    for (const std::string& line : base::splitLines(text)) {
        out += "<p>";
        appendEscaped(out, line);
        out += "</p>";
    }
    return out + "</body></html>";
}

std::string htmlToPlainText(const std::string& html) {
    // Tag names are compared in lower case, while text and entities come from the original. Both
    // strings have the same offsets.
    const std::string lowered = base::asciiLower(html);
    std::string out;
    size_t i = 0;
    while (i < html.size()) {
        char c = html[i];
        if (c == '<') {
            size_t end = html.find('>', i);
            // A '<' without a later '>' ends the conversion, and the rest is left out.
            if (end == std::string::npos)
                break;
            std::string tag = lowered.substr(i + 1, end - i - 1);
            std::string name;
            for (char t : tag) {
                // A slash ends the name unless it comes first, so "br/" gives "br" while a closing
                // "/p" keeps its slash and can be told from an opening one.
                if (t == ' ' || (t == '/' && !name.empty()) || t == '\t' || t == '\n')
                    break;
                name += t;
            }
            i = end + 1;
            // Nothing of the head, styles or scripts is text.
            for (const char* skip : {"head", "style", "script", "title"}) {
                if (name == skip) {
                    size_t close = lowered.find(std::string("</") + skip, i);
                    i = close == std::string::npos ? html.size() : html.find('>', close) + 1;
                }
            }
            // Only closing block tags and <br> make line breaks, so "<p>a</p><p>b</p>" reads as a,
            // a break, b, and one more break that the end of the method trims.
            if (name == "br" || name == "br/" || name == "/p" || name == "/div" || name == "/li" || name == "/tr" ||
                (name.size() == 3 && name[0] == '/' && name[1] == 'h' && name[2] >= '1' && name[2] <= '6'))
                out += '\n';
            continue;
        }
        if (c == '&') {
            size_t semi = html.find(';', i);
            // The semicolon must come within ten bytes of the '&'. A bare ampersand in running
            // text therefore stays as it is and is not paired with a distant semicolon.
            if (semi != std::string::npos && semi - i <= 10) {
                std::string e = html.substr(i + 1, semi - i - 1);
                std::string rep;
                if (e == "amp")
                    rep = "&";
                else if (e == "lt")
                    rep = "<";
                else if (e == "gt")
                    rep = ">";
                else if (e == "quot")
                    rep = "\"";
                else if (e == "apos")
                    rep = "'";
                else if (e == "nbsp")
                    rep = " ";
                else if (!e.empty() && e[0] == '#') {
                    // "&#x41;" is read as hexadecimal and "&#65;" as decimal, and both give "A".
                    unsigned long cp = (e.size() > 1 && (e[1] == 'x' || e[1] == 'X'))
                                           ? std::strtoul(e.c_str() + 2, nullptr, 16)
                                           : std::strtoul(e.c_str() + 1, nullptr, 10);
                    if (cp < 0x110000)
                        html::appendUtf8(rep, static_cast<char32_t>(cp));
                }
                // An unknown entity or a number beyond the Unicode range leaves rep empty. The '&'
                // then goes out as an ordinary character and the rest of the entity follows as
                // text.
                if (!rep.empty()) {
                    out += rep;
                    i = semi + 1;
                    continue;
                }
            }
        }
        // Line ends in the source are layout of the markup and are left out; the breaks in the
        // result come from tags or character references.
        if (c != '\r' && c != '\n')
            out += c;
        ++i;
    }
    while (!out.empty() && out.back() == '\n')
        out.pop_back();
    return out;
}

std::string tidyEditedHtml(const std::string& html) {
    std::string out = html;
    eraseSpans(out, "<!doctype", ">");
    // Only the rule that keeps typed blanks and line breaks is worth keeping
    // of the editor's head.
    const std::string lowered = base::asciiLower(out);
    const size_t head = lowered.find("<head");
    const size_t headEnd = lowered.find("</head>");
    if (head != std::string::npos && headEnd != std::string::npos && headEnd > head)
        out.replace(head, headEnd + 7 - head,
                    "<head><meta charset=\"utf-8\" /><style type=\"text/css\">p, li { white-space: pre-wrap; "
                    "}</style></head>");
    // The blank after the name matches only a body tag with attributes. The text is lowered again
    // because replacing the head may have moved every later offset.
    const size_t body = base::asciiLower(out).find("<body ");
    if (body != std::string::npos) {
        const size_t close = out.find('>', body);
        if (close != std::string::npos)
            out.replace(body, close - body, "<body");
    }
    eraseAll(out, " -qt-block-indent:0; text-indent:0px;");
    while (!out.empty() && (out.back() == '\n' || out.back() == ' '))
        out.pop_back();
    // Whatever stands before the first tag goes, such as the line end left behind by the removed
    // doctype. Text without a tag is returned whole.
    const size_t first = out.find('<');
    return first == std::string::npos ? out : out.substr(first);
}

TextFormat afterCommand(const TextFormat& at, TextCommand command, Color colour) {
    TextFormat f = at;
    switch (command) {
    case TextCommand::Bold:
        f.bold = !f.bold;
        break;
    case TextCommand::Italic:
        f.italic = !f.italic;
        break;
    case TextCommand::Underline:
        f.underline = !f.underline;
        break;
    case TextCommand::BulletList:
        f.list = f.list == ListStyle::Bullet ? ListStyle::None : ListStyle::Bullet;
        break;
    case TextCommand::NumberedList:
        f.list = f.list == ListStyle::Numbered ? ListStyle::None : ListStyle::Numbered;
        break;
    case TextCommand::Heading:
        f.heading = !f.heading;
        break;
    case TextCommand::Colour:
        f.colour = colour;
        break;
    }
    return f;
}

std::string RichTextEdit::admitInserted(const std::string& text) const {
    std::string out;
    out.reserve(text.size());
    size_t lineCharacters = 0;
    bool cut = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\n' || c == '\r') {
            lineCharacters = 0;
            out += c;
            continue;
        }
        // UTF-8 continuation bytes have the form 10xxxxxx and are not counted, so the limit is in
        // characters. A letter stored as C3 A9 counts once, on its first byte.
        const bool starts = (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        if (starts && ++lineCharacters > kLongestLine) {
            cut = true;
            // The rest of the line goes, its continuation bytes with it.
            while (i + 1 < text.size() && text[i + 1] != '\n' && text[i + 1] != '\r')
                ++i;
            continue;
        }
        out += c;
    }
    // However many lines were cut, the person gets one message.
    if (cut)
        messageBoxes().show("插入的内容中有一行超过 " + std::to_string(kLongestLine) + " 个字符，超出的部分没有插入。",
                            "提示", Icon::Information, Buttons::Ok,
                            "这样长的一行会使编辑框长时间无法响应。请在长行中加入换行后再粘贴。");
    return out;
}

void RichTextEdit::load(std::string document) {
    m_loaded = std::move(document);
    // The working copy is always HTML, or empty for an empty document. m_loaded keeps the bytes as
    // they came, for the case that nothing is changed.
    m_html = m_loaded.empty() || looksLikeHtml(m_loaded) ? m_loaded : plainTextToHtml(m_loaded);
    m_original = m_html;
    m_baseline.clear();
    m_modified = false;
    m_cursor = {};
    contentReplaced();
}

MergedEdit RichTextEdit::merged() const {
    if (!m_modified)
        return {m_loaded, {}};
    // Without a widget's reading of the loaded document nothing was read
    // into an editor: the typed lines stand beside the stored bytes.
    if (m_baseline.empty())
        return {tidyEditedHtml(m_html), {}};
    // Both of the widget's documents are tidied in the same way, since mergeEdit() finds untouched
    // blocks by comparing them byte for byte.
    MergedEdit merged = mergeEdit(m_original, tidyEditedHtml(m_baseline), tidyEditedHtml(m_html), m_reach);
    return merged;
}

std::string RichTextEdit::document() const {
    return merged().html;
}

std::vector<std::string> RichTextEdit::changedBeyondEdit() const {
    return merged().changed;
}

void RichTextEdit::run(TextCommand command, Color colour) {
    // The cursor's format changes before anyone is told, so the formatter receives the format
    // after the command and not the one before it.
    m_cursor = afterCommand(m_cursor, command, colour);
    changed(Change::Selection);
    if (formatter)
        formatter(*this, command, m_cursor);
}

void RichTextEdit::type(const std::string& text) {
    std::string blocks;
    for (const std::string& line : base::splitLines(text))
        blocks += formattedLine(line, m_cursor);
    if (m_cursor.list != ListStyle::None)
        blocks = (m_cursor.list == ListStyle::Bullet ? "<ul>" : "<ol>") + blocks +
                 (m_cursor.list == ListStyle::Bullet ? "</ul>" : "</ol>");
    // The last "</body>" is the insertion point, which puts typed lines behind all existing
    // content. HTML without one is wrapped as a whole, so the next call finds it.
    const size_t end = base::asciiLower(m_html).rfind("</body>");
    if (end == std::string::npos)
        m_html = "<html><body>" + m_html + blocks + "</body></html>";
    else
        m_html.insert(end, blocks);
    m_modified = true;
    changed(Change::Content);
    if (onChanged)
        onChanged();
}

void RichTextEdit::noteEdited(std::string html) {
    m_html = std::move(html);
    // Compared with the baseline and not simply set: an edit that is undone completely makes the
    // document unmodified again, and document() returns the loaded bytes. Without noteLoaded() the
    // baseline is empty and any HTML counts as a change.
    m_modified = m_html != m_baseline;
    if (onChanged)
        onChanged();
}

} // namespace ui
