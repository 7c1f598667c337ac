// The rich-text editor on a QTextEdit: the model decides what a command
// does; this applies it to the selection (or the typing format) and reports
// the document and the cursor's format back.
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextList>

#include "ui/document_view.h"
#include "ui/qt/basic_bindings.h"
#include "ui/rich_text_edit.h"

namespace ui::qt {
namespace {

// The size step Qt's own reader gives a second-level heading.
constexpr int kHeadingSizeAdjustment = 2;
// Written on a block as its heading level; formatHere() treats a level above 0 as a heading, so
// the exact number matters for the HTML but not for the state reported back.
constexpr int kHeadingLevel = 2;

// A paste or drop goes through the model first, which cuts a line too long
// to lay out before the widget ever sees it.
class AdmittingTextEdit : public QTextEdit {
public:
    AdmittingTextEdit(RichTextEdit& model, QWidget* parent) : QTextEdit(parent), m_model(model) {}

protected:
    void insertFromMimeData(const QMimeData* source) override {
        if (source && source->hasText()) {
            const std::string text = ustr(source->text());
            const std::string admitted = m_model.admitInserted(text);
            if (admitted != text) {
                textCursor().insertText(qstr(admitted));
                return;
            }
        }
        QTextEdit::insertFromMimeData(source);
    }

private:
    RichTextEdit& m_model;
};

class RichTextBinding : public Binding {
public:
    RichTextBinding(RichTextEdit& m, QWidget* parent) : Binding(m, new AdmittingTextEdit(m, parent)), edit(m) {
        w()->setAcceptRichText(true);
        QObject::connect(w(), &QTextEdit::textChanged, this, [this] {
            if (!m_updating)
                edit.noteEdited(readHtml());
        });
        QObject::connect(w(), &QTextEdit::cursorPositionChanged, this, [this] { noteFormat(); });
        QObject::connect(w(), &QTextEdit::currentCharFormatChanged, this, [this] { noteFormat(); });
        m.formatter = [this](RichTextEdit&, TextCommand command, const TextFormat& f) { apply(command, f); };
        // What the editor stores is the model's writing of its paragraphs, on
        // every binding, so an edit stores the same document wherever it was
        // made; Qt's own markup is only read.
        m.setReach(EditorReach::Paragraphs);
    }
    std::string readHtml() const { return editorHtml(editorParagraphs(ustr(w()->toHtml()))); }
    RichTextEdit& edit;
    uint64_t shownRevision = ~uint64_t(0);
    QTextEdit* w() const { return static_cast<QTextEdit*>(m_widget.data()); }

    void applyContent() override {
        if (shownRevision == edit.contentRevision())
            return;
        shownRevision = edit.contentRevision();
        const ShownDocument shown = shownDocument(edit.loaded());
        if (shown.html)
            w()->setHtml(qstr(shown.text));
        else
            w()->setPlainText(qstr(shown.text));
        edit.noteLoaded(readHtml());
    }

    TextFormat formatHere() const {
        TextFormat f;
        const QTextCharFormat c = w()->currentCharFormat();
        f.bold = c.fontWeight() > QFont::Normal;
        f.italic = c.fontItalic();
        f.underline = c.fontUnderline();
        // The colour is filled in only where the text carries one of its own; otherwise the field
        // keeps its default.
        if (c.hasProperty(QTextFormat::ForegroundBrush))
            f.colour = modelColor(c.foreground().color());
        const QTextCursor cursor = w()->textCursor();
        if (const QTextList* list = cursor.currentList())
            f.list = list->format().style() == QTextListFormat::ListDecimal ? ListStyle::Numbered : ListStyle::Bullet;
        f.heading = cursor.blockFormat().headingLevel() > 0;
        return f;
    }
    void noteFormat() {
        if (!m_updating)
            edit.noteFormatAtCursor(formatHere());
    }

    // Every block the selection touches.
    template <class F> void forEachBlock(QTextCursor& cursor, F f) {
        // The last block is the one holding the selection's end position, so a selection that ends
        // at the very start of a line includes that line. Without a selection both ends agree and
        // f runs once, on the cursor's block.
        QTextBlock block = w()->document()->findBlock(cursor.selectionStart());
        const QTextBlock last = w()->document()->findBlock(cursor.selectionEnd());
        for (;; block = block.next()) {
            f(block);
            if (block == last || !block.isValid())
                break;
        }
    }

    void apply(TextCommand command, const TextFormat& f) {
        QTextCursor cursor = w()->textCursor();
        // Groups what follows into one undo step, even when a command touches many blocks. It has
        // to be matched by endEditBlock() below, so no case may return early.
        cursor.beginEditBlock();
        QTextCharFormat c;
        switch (command) {
        case TextCommand::Bold:
            c.setFontWeight(f.bold ? QFont::Bold : QFont::Normal);
            w()->mergeCurrentCharFormat(c);
            break;
        case TextCommand::Italic:
            c.setFontItalic(f.italic);
            w()->mergeCurrentCharFormat(c);
            break;
        case TextCommand::Underline:
            c.setFontUnderline(f.underline);
            w()->mergeCurrentCharFormat(c);
            break;
        case TextCommand::Colour:
            if (f.colour)
                c.setForeground(qcolor(*f.colour));
            w()->mergeCurrentCharFormat(c);
            break;
        case TextCommand::BulletList:
        case TextCommand::NumberedList:
            if (f.list == ListStyle::None) {
                forEachBlock(cursor, [](QTextBlock block) {
                    if (QTextList* list = block.textList()) {
                        list->remove(block);
                        QTextCursor at(block);
                        QTextBlockFormat b = at.blockFormat();
                        // QTextList::remove() leaves the list's indentation on the block; without
                        // this reset the paragraph would stay shifted to the right.
                        b.setIndent(0);
                        at.setBlockFormat(b);
                    }
                });
            } else {
                QTextListFormat list;
                list.setStyle(f.list == ListStyle::Numbered ? QTextListFormat::ListDecimal : QTextListFormat::ListDisc);
                // Inside a list the whole list changes its style, not just the selected items;
                // outside one the selected blocks become a new list.
                if (QTextList* current = cursor.currentList())
                    current->setFormat(list);
                else
                    cursor.createList(list);
            }
            break;
        case TextCommand::Heading: {
            QTextCharFormat size;
            // The 0 is written out rather than left off: a merge only overwrites properties that
            // are present, so a missing one would keep the large size after the heading is
            // switched off.
            size.setProperty(QTextFormat::FontSizeAdjustment, f.heading ? kHeadingSizeAdjustment : 0);
            size.setFontWeight(f.heading ? QFont::Bold : QFont::Normal);
            forEachBlock(cursor, [&f, &size](QTextBlock block) {
                QTextCursor at(block);
                // Only the heading level is set in this format, so the merge keeps the block's
                // alignment, indent and list.
                QTextBlockFormat b;
                b.setHeadingLevel(f.heading ? kHeadingLevel : 0);
                at.mergeBlockFormat(b);
                at.select(QTextCursor::BlockUnderCursor);
                at.mergeCharFormat(size);
            });
            // What is typed next on the line looks as the heading it becomes,
            // an empty line's first of all.
            if (!cursor.hasSelection())
                w()->mergeCurrentCharFormat(size);
            break;
        }
        }
        cursor.endEditBlock();
        // A command usually comes from a button elsewhere; with the focus back here the user can
        // go on typing.
        w()->setFocus();
    }
};

} // namespace

Binding* createRichTextBinding(RichTextEdit& model, QWidget* parent) {
    return new RichTextBinding(model, parent);
}

} // namespace ui::qt
