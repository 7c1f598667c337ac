#pragma once
// The stored document HTML read into paragraphs and tables of styled runs,
// and the line-breaking rules for laying them out. Portable: the Windows
// document view draws from it, the tests run it everywhere.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ui::html {

// A forced line break (<br>, a newline of plain text) inside a paragraph.
constexpr char32_t kLineBreak = 0x2028;
constexpr char32_t kNoBreakSpace = 0xA0;

// UTF-8 to code points; each byte of an invalid sequence becomes U+FFFD.
std::u32string toCodePoints(std::string_view utf8);
std::string toUtf8(std::u32string_view text);

// Character references decoded: the named ones of everyday text and numeric
// ones (&#20013; &#x4E2D;). An unknown or unterminated reference stays as it is.
std::string decodeEntities(std::string_view text);

// A colour as 0xRRGGBB from "#rgb", "#rrggbb", "rgb(r, g, b)" or a basic
// colour name; nothing for anything else.
std::optional<uint32_t> parseColour(std::string_view text);

// One piece of markup. Names are lower case; attribute values are decoded.
struct Token {
    enum class Kind { Text, StartTag, EndTag, Comment };
    Kind kind = Kind::Text;
    std::string name;
    std::vector<std::pair<std::string, std::string>> attributes;
    bool selfClosing = false;
    std::string text; // Text: decoded text, whitespace as written
};

// Tolerant: a '<' that starts no tag is text, an unterminated tag or comment
// runs to the end, attributes may be quoted either way or not at all.
std::vector<Token> tokenize(std::string_view html);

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

// Where a line may end: result[i] tells whether a line may break before text[i]
// (never before the first character). Between any two CJK characters, never
// before closing punctuation (，。！？、；：）」』 …) nor after opening
// punctuation (（「『 …); Latin words break after spaces and hyphens; a
// no-break space joins.
std::vector<bool> breakOpportunities(std::u32string_view text);

// One laid-out line: characters [begin, end) are drawn; the next line starts
// at `next` (spaces after a wrap, and a forced break, are skipped).
struct LineSpan {
    size_t begin = 0;
    size_t end = 0;
    size_t next = 0;
    int width = 0; // of the drawn characters
    bool operator==(const LineSpan&) const = default;
};

// Lines of at most `width` from the characters' advances, breaking at the
// last opportunity that fits; spaces at a line's end hang past it; a word
// longer than a line breaks anywhere; every line holds at least one
// character. kLineBreak forces a line. An empty text gives no line.
std::vector<LineSpan> fitLines(std::u32string_view text, const std::vector<int>& advances, int width);

} // namespace ui::html
