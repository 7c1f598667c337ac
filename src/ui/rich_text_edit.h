#pragma once
// The rich-text editor: a document held as HTML, edited by the person and
// formatted from a small toolbar. What a command does (which formats toggle,
// what the cursor's format becomes, what is stored) is decided here; the
// binding only carries it out on its widget's selection and reports back.
#include "ui/control.h"
#include "ui/rich_text_merge.h"

namespace ui {

// HTML documents (UTF-8) as plain text: tags dropped, block ends as line
// breaks, entities decoded.
std::string htmlToPlainText(const std::string& html);
// Plain text as an HTML document, one paragraph a line.
std::string plainTextToHtml(const std::string& text);
// An edited document as the editor stores it: the toolkit's own head (its
// meta tags, its style sheet) and the editor's default font on the body
// go, so the document does not carry the editor's look wherever it is shown.
std::string tidyEditedHtml(const std::string& html);

enum class TextCommand { Bold, Italic, Underline, BulletList, NumberedList, Heading, Colour };
enum class ListStyle { None, Bullet, Numbered };

// The format at the cursor: what the next typed text gets, and what the
// toolbar's buttons show as pressed.
struct TextFormat {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    ListStyle list = ListStyle::None;
    bool heading = false;
    std::optional<Color> colour;
    bool operator==(const TextFormat&) const = default;
};

// The format after a command: bold, italic, underline and the heading
// toggle; a list style toggles, and replaces the other one; a colour is set.
TextFormat afterCommand(const TextFormat& at, TextCommand command, Color colour = 0);

// The document as an editor widget without an HTML reader of its own holds
// it: paragraphs of runs in one format each. A run's text is UTF-8 with '\n'
// for a line break inside its paragraph; its format's list and heading are
// unused (they belong to the paragraph).
struct EditorRun {
    std::string text;
    TextFormat format;
    bool operator==(const EditorRun&) const = default;
};
struct EditorParagraph {
    std::vector<EditorRun> runs;
    ListStyle list = ListStyle::None;
    int heading = 0; // 1..6
    bool operator==(const EditorParagraph&) const = default;
};

// The heading level the Heading command gives a paragraph.
constexpr int kEditorHeadingLevel = 2;
// How much larger than the body text the editor shows a heading of a level
// (1..6): each level its own size, so that the size tells the level again.
double editorHeadingScale(int level);
// The heading level of text shown `scale` times the body's size, 0 for none.
int editorHeadingLevel(double scale);

// The stored document (HTML, or other bytes as plain text) as the editor's
// paragraphs: tables read cell by cell, nested lists as one level.
std::vector<EditorParagraph> editorParagraphs(const std::string& document);
// The paragraphs as the HTML the editor stores: lists as <ul>/<ol>, headings
// as <h1>..<h6> (their boldness implied), runs in <b>, <i>, <u> and coloured
// spans.
std::string editorHtml(const std::vector<EditorParagraph>& paragraphs);

class RichTextEdit : public Control {
public:
    RichTextEdit(std::string name, Control* parent) : Control(Kind::RichTextEdit, std::move(name), parent) {}

    // The stored document to edit: HTML, or other bytes shown as plain text.
    // Until the person changes it, document() gives back exactly these bytes.
    void load(std::string document);
    // The document to store: the loaded bytes while unchanged, else the
    // edited HTML, tidied, where the blocks the person did not touch keep
    // their loaded bytes.
    std::string document() const;
    // What saving the edit would change beyond what the person edited: the
    // constructs of touched blocks that the widget cannot hold ("表格", ...).
    std::vector<std::string> changedBeyondEdit() const;
    // What the binding's widget holds of a document; a binding says so.
    void setReach(EditorReach reach) { m_reach = reach; }
    bool modified() const { return m_modified; }
    // The loaded bytes, for the binding to show.
    const std::string& loaded() const { return m_loaded; }
    std::string plainText() const { return htmlToPlainText(m_html); }

    const TextFormat& formatAtCursor() const { return m_cursor; }

    // A toolbar command: the cursor's format changes as afterCommand says,
    // and the formatter (the binding) applies that change to the selection.
    // Without a formatter, the change holds for the text typed next.
    void run(TextCommand command, Color colour = 0);
    std::function<void(RichTextEdit&, TextCommand, const TextFormat&)> formatter;

    // The longest line a paste or drop may bring in: an editor lays a line
    // out in time that grows with the square of its length, and one of a
    // million characters takes minutes, with the form frozen.
    static constexpr size_t kLongestLine = 65536;
    // What a paste or drop inserts of `text` (UTF-8): each line cut at
    // kLongestLine characters, and the person told when one was.
    std::string admitInserted(const std::string& text) const;

    // The person typed `text` at the end of the document (headless: no
    // binding takes the keys): one paragraph a line, in the cursor's format.
    void type(const std::string& text);

    // For the binding: the widget's document as HTML right after loading
    // (what counts as unchanged), after each edit, and the format wherever
    // the cursor goes.
    void noteLoaded(std::string html) { m_baseline = std::move(html); }
    void noteEdited(std::string html);
    void noteFormatAtCursor(const TextFormat& format) {
        if (format == m_cursor)
            return;
        m_cursor = format;
        changed(Change::Selection);
    }
    std::function<void()> onChanged;

private:
    MergedEdit merged() const;
    std::string m_loaded;
    std::string m_original; // the loaded document as HTML
    EditorReach m_reach = EditorReach::Rich;
    std::string m_html;     // the document as HTML, as edited
    std::string m_baseline; // the binding's HTML of the loaded document
    bool m_modified = false;
    TextFormat m_cursor;
};

} // namespace ui
