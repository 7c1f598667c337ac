#pragma once
// The rich-text editor: a document held as HTML, edited by the person and
// formatted from a small toolbar. What a command does (which formats toggle,
// what the cursor's format becomes, what is stored) is decided here; the
// binding only carries it out on its widget's selection and reports back.
#include "ui/control.h"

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

class RichTextEdit : public Control {
public:
    RichTextEdit(std::string name, Control* parent) : Control(Kind::RichTextEdit, std::move(name), parent) {}

    // The stored document to edit: HTML, or other bytes shown as plain text.
    // Until the person changes it, document() gives back exactly these bytes.
    void load(std::string document);
    // The document to store: the loaded bytes while unchanged, else the
    // edited HTML, tidied.
    std::string document() const;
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
    std::string m_loaded;
    std::string m_html;     // the document as HTML, as edited
    std::string m_baseline; // the binding's HTML of the loaded document
    bool m_modified = false;
    TextFormat m_cursor;
};

} // namespace ui
