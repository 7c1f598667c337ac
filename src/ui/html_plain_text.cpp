/*
 * Reads stored bytes into a Document and writes a Document back out as text. parseDocument picks
 * the reader: the HTML one, or parsePlainText, which makes at most one preformatted block with one
 * run. The two writers walk the block list, each calling itself for the blocks in table cells:
 * describe shows structure and style with marks, plainText keeps the words alone. In both, a block
 * that writes anything ends with a newline, and the cell and trimming code relies on that.
 */
#include "ui/html_document.h"

#include "base/text.h"
#include "ui/document_view.h"
#include "ui/html_style.h"

namespace ui::html {

Document parsePlainText(std::string_view bytes) {
    std::string utf8 = base::isValidUtf8(bytes) ? std::string(bytes) : base::gbkToUtf8(bytes);
    Document doc;
    Block b;
    b.preformatted = true;
    std::u32string text;
    // White space is converted before the control filter, because the filter would otherwise drop
    // tabs and newlines. By then a newline is U+2028 and a tab is spaces, and both pass the test.
    for (char32_t c : keptWhiteSpace(toCodePoints(utf8)))
        if (c >= 0x20) // control characters have no glyph
            text += c;
    // Trailing breaks go, so "a\n\n" becomes "a", and a text of newlines alone gives a Document
    // without blocks.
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
    // parseHtml is reached only with valid UTF-8; other bytes take the plain path, which converts
    // them from GBK.
    if (looksLikeHtml(copy) && base::isValidUtf8(bytes))
        return parseHtml(bytes);
    return parsePlainText(bytes);
}

namespace {

void describeRuns(const Block& b, std::string& out) {
    for (const Run& r : b.runs) {
        std::string t;
        for (char32_t c : r.text) {
            if (c == kLineBreak)
                t += "\u21B5";
            else
                appendUtf8(t, c);
        }
        // Italic is applied first, so bold italic text reads "**_x_**". A heading's bold is left
        // out, as its "h1: " label already implies it.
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
                    std::string inner;
                    describeBlocks(cell.blocks, inner, "");
                    // A cell must fit on its row's line: paragraphs "a" and "b" arrive as "a\nb\n"
                    // and leave as "a / b".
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
                for (size_t c = 0; c < row.cells.size(); ++c) {
                    std::string cell;
                    plainBlocks(row.cells[c].blocks, cell);
                    while (!cell.empty() && cell.back() == '\n')
                        cell.pop_back();
                    // Breaks inside a cell become spaces, so a newline marks the end of a row and
                    // a tab stands before each cell but the first.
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
    // Drops the one newline after the last block; the check matters because pop_back on an empty
    // string is undefined.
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
