#pragma once
// The stored document HTML read into paragraphs and tables of styled runs, as
// the document views draw them; other bytes as plain text. The reading goes
// tree (html_tree), styles (html_style), blocks (html_blocks.cpp); plain text
// both ways in html_plain_text.cpp.
#include "ui/html_text.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ui::html {

struct Style {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    std::optional<uint32_t> colour; // 0xRRGGBB; the default text colour when empty
    double points = 10.5;           // font size
    bool operator==(const Style&) const = default;
};

struct Run {
    std::u32string text; // whitespace already collapsed; kLineBreak for <br>
    Style style;
};

enum class Align { Left, Center, Right };

struct Block;
struct TableCell {
    std::vector<Block> blocks;
    int columnSpan = 1;
};
struct TableRow {
    std::vector<TableCell> cells;
};

struct Block {
    enum class Kind { Paragraph, Table, Rule };
    Kind kind = Kind::Paragraph;
    std::vector<Run> runs;      // Paragraph
    int heading = 0;            // 1..6 for <h1>..<h6>
    int indent = 0;             // list and quotation levels
    std::u32string marker;      // a list item's bullet or number, drawn in its indent
    bool preformatted = false;  // spaces kept (plain text, <pre>)
    Align align = Align::Left;  //
    double marginTop = 0;       // in ems of the base size; neighbours' margins collapse
    double marginBottom = 0;    //
    std::vector<TableRow> rows; // Table
    bool borders = true;        // Table
    // The paragraph's text as one string, runs concatenated.
    std::u32string text() const;
};

struct Document {
    std::vector<Block> blocks;
};

// The HTML document (UTF-8) as blocks: the head, styles and scripts left out,
// unknown tags ignored for their content, unclosed ones closed where a
// browser would close them.
Document parseHtml(std::string_view html);
// Plain text: one preformatted paragraph, its lines split by forced breaks.
// Bytes that are not UTF-8 are read as GBK, the host's code page.
Document parsePlainText(std::string_view bytes);
// What the document view shows for stored bytes: HTML when they look like
// HTML and are UTF-8, plain text otherwise.
Document parseDocument(std::string_view bytes);

// The document's text as a person reads it: a line per paragraph and per
// forced break, list markers before their items, table cells split by tabs.
std::string plainText(const Document& document);

// The paragraph's text with the basic styling, for tests and traces: blocks
// on lines of their own, "**" around bold, "_" around italic.
std::string describe(const Document& document);

} // namespace ui::html
