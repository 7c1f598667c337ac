// Stored document bytes of any kind: they read into a document without a
// fault, every paragraph fits into lines that hold each of its characters
// once, in order, within the width unless a single character is wider, and
// the document lays out into lines within its height and pages in order.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "ui/document_layout.h"
#include "ui/html_document.h"
#include "ui/line_breaking.h"

namespace {

using namespace ui::html;

// Runs the text through fitLines with made-up widths and walks the returned spans, with `at`
// holding where the next span must begin. Each span shows begin to end and skips end to next, so
// together they must account for the whole text.
void checkLines(const std::u32string& text) {
    std::vector<int> advances(text.size());
    // Widths depend only on the character, from 3 to 13, so an input replays identically: "A" is
    // 65, 65 % 11 is 10, giving 13, and three such characters (39) fit into 40.
    for (size_t i = 0; i < text.size(); ++i)
        advances[i] = 3 + static_cast<int>(text[i] % 11);
    const int width = 40;
    std::vector<LineSpan> lines = fitLines(text, advances, width);
    size_t at = 0;
    for (const LineSpan& l : lines) {
        fuzz::require(l.begin == at, "a line starts where the last one left off");
        fuzz::require(l.begin <= l.end && l.end <= l.next && l.next <= text.size(), "a line's span is ordered");
        // A span may consume nothing only at the very end of the text, such as an empty last line.
        fuzz::require(l.next > l.begin || l.begin == text.size(), "every line moves on");
        int w = 0;
        for (size_t i = l.begin; i < l.end; ++i)
            w += advances[i];
        fuzz::require(w == l.width, "a line's width is its characters'");
        // An empty span has w == 0 and passes on the first test, so text[l.begin] is read only for
        // a span that has characters.
        fuzz::require(w <= width || l.end - l.begin == 1 || text[l.begin] == ' ',
                      "a line within the width unless one character is wider");
        for (size_t i = l.end; i < l.next; ++i)
            fuzz::require(text[i] == ' ' || text[i] == '\t' || text[i] == 0x3000 || text[i] == 0x200B ||
                              text[i] == kLineBreak,
                          "only spaces and a forced break are left out between lines");
        at = l.next;
    }
    // With no lines at all `at` stays 0, which only an empty text may give.
    fuzz::require(at == text.size(), "the lines cover the text");
}

void checkBlocks(const std::vector<Block>& blocks, int depth) {
    // Blocks of the document are at depth 0 and each table cell adds one, so this also caps the
    // recursion of the check itself.
    fuzz::require(depth < 1000, "nesting stays bounded");
    for (const Block& b : blocks) {
        checkLines(b.text());
        for (const TableRow& row : b.rows)
            for (const TableCell& cell : row.cells)
                checkBlocks(cell.blocks, depth + 1);
    }
}

// Every character as wide as its code's last digits, so widths vary.
class VaryingMeasurer : public TextMeasurer {
public:
    int dotsPerInch() const override { return 96; }
    FontMetrics metrics(const Font& font) override { return {font.pixels, font.pixels / 4}; }
    std::vector<int> advances(const Font& font, std::u32string_view text) override {
        std::vector<int> out;
        // One advance per character, in text order: at 16 pixels "a" (97) gets 4 + 6 = 10.
        for (char32_t c : text)
            out.push_back(font.pixels / 4 + static_cast<int>(c % 7));
        return out;
    }
};

void checkLayout(const Document& doc) {
    VaryingMeasurer measurer;
    DocumentLayout layout(doc, measurer, 120);
    for (const DocumentLayout::Text& t : layout.texts())
        fuzz::require(t.lineTop < t.lineBottom && t.lineBottom <= layout.height(), "a line within the document");
    std::vector<int> starts = layout.pageStarts(50);
    // Strictly rising starts mean that no page is empty or repeated; a single start has nothing to
    // compare.
    for (size_t i = 1; i < starts.size(); ++i)
        fuzz::require(starts[i - 1] < starts[i] && starts[i] < layout.height(), "pages in order within the document");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    Document doc = parseDocument(bytes);
    fuzz::require(fuzz::validUtf8(describe(doc)), "the document's text is well-formed UTF-8");
    checkBlocks(doc.blocks, 0);
    checkLayout(doc);
    // The same bytes also go straight to parseHtml, where lines and nesting are checked but no
    // layout is made.
    checkBlocks(parseHtml(bytes).blocks, 0);
    for (const Token& t : tokenize(bytes))
        fuzz::require(t.kind != Token::Kind::Text || !t.text.empty(), "no empty text pieces");
    return 0;
}
