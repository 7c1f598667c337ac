// The document view's binding: showing, highlighting and printing a document.
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <memory>

#include "ui/document_view.h"
#include "ui/qt/print_preview.h"
#include "ui/qt/view_bindings.h"
#include "ui/services.h"

namespace ui::qt {
namespace {

// The document with a small header showing the first part's caption.
class DocumentBinding : public Binding {
public:
    // The bound widget is a plain container that takes the model's geometry; the caption and the
    // browser are its children, and place() divides the space between them.
    DocumentBinding(DocumentView& m, QWidget* parent) : Binding(m, new QWidget(parent)), doc(m) {
        header = new QLabel(m_widget);
        header->setObjectName(QStringLiteral("caption"));
        QFont small = header->font();
        // One point smaller, but not below 6: 9 becomes 8 and 6.5 becomes 6. A font sized in
        // pixels reports -1 and also ends at 6.
        small.setPointSizeF(std::max(6.0, small.pointSizeF() - 1));
        header->setFont(small);
        browser = new QTextBrowser(m_widget);
        browser->setObjectName(QStringLiteral("document"));
        browser->setOpenLinks(false);
        // A printer function already set on the model is kept.
        if (!m.printer)
            m.printer = [this](DocumentView&, int flag) { print(flag); };
    }
    DocumentView& doc;
    QLabel* header;
    QTextBrowser* browser;

    // printStep picks the route from whether a printer is installed and from the flag. Refuse ends
    // with a warning, and cancelling the file or printer dialog ends without printing. A step not
    // named here goes straight to the printer as constructed.
    void print(int flag) {
        const PrintStep step = printStep(!QPrinterInfo::availablePrinterNames().isEmpty(), flag, true);
        if (step == PrintStep::Refuse) {
            messageBoxes().show(kNoPrinter, "", Icon::Warning, Buttons::Ok);
            return;
        }
        QPrinter printer;
        if (step == PrintStep::SaveAsPdf) {
            const std::string path =
                chooseSaveFile(m_widget, "打印到PDF文件", doc.printName(), "pdf", "PDF 文件 (*.pdf)");
            if (path.empty())
                return;
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(qstr(path));
        } else if (step == PrintStep::ChoosePrinter) {
            QPrintDialog dialog(&printer, m_widget);
            if (dialog.exec() != QDialog::Accepted)
                return;
        }
        printable()->print(&printer);
    }
    // The document in the faces the report prints with, so that its PDF is
    // searched and copied as written.
    std::unique_ptr<QTextDocument> printable() const {
        // Works on a clone, so the fonts on the screen stay as they are.
        std::unique_ptr<QTextDocument> copy(browser->document()->clone());
        QFont base = copy->defaultFont();
        base.setFamily(qstr(printableFamily(ustr(base.family()))));
        copy->setDefaultFont(base);
        for (QTextBlock block = copy->begin(); block.isValid(); block = block.next())
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextFragment fragment = it.fragment();
                QTextCharFormat format = fragment.charFormat();
                const QStringList families = format.fontFamilies().toStringList();
                // A fragment that names no family follows the default font, which was replaced
                // above.
                if (families.isEmpty())
                    continue;
                QStringList printed;
                for (const QString& family : families)
                    printed << qstr(printableFamily(ustr(family)));
                if (printed == families)
                    continue;
                // The format is a copy of the fragment's own, so size, weight and colour survive
                // when it is set back whole with the new families.
                format.setFontFamilies(printed);
                QTextCursor cursor(copy.get());
                // A fragment at position 10 with length 5 is selected from 10 to 15.
                cursor.setPosition(fragment.position());
                cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
                cursor.setCharFormat(format);
            }
        return copy;
    }
    // Stacks the caption over the browser and must run after the outer widget has its size. In a
    // widget 300 high with a caption hint of 18, the browser starts at 18 and is 282 high; without
    // a caption it gets all 300. A widget lower than its caption leaves the browser a height of 0,
    // not a negative one.
    void place() {
        int h = doc.firstPartCaption().empty() ? 0 : header->sizeHint().height();
        header->setVisible(h > 0);
        header->setGeometry(0, 0, m_widget->width(), h);
        browser->setGeometry(0, h, m_widget->width(), std::max(0, m_widget->height() - h));
        // The caption and one line of text.
        const int line = browser->fontMetrics().height() + 2 * int(browser->document()->documentMargin());
        // The caption's height counts even while it is hidden. With a hint of 18, a font height of
        // 17, a document margin of 4 and a frame of 1, the minimum is 18 + 25 + 2 = 45.
        doc.setMinimumHeight(header->sizeHint().height() + line + 2 * browser->frameWidth());
    }
    void applyGeometry() override {
        Binding::applyGeometry();
        place();
    }
    void applyContent() override {
        // The caption is set first because place() measures it, and highlight() comes last because
        // its cursors point into the text just loaded.
        header->setText(qstr(doc.firstPartCaption()));
        const ShownDocument shown = shownDocument(doc.document());
        if (shown.html)
            browser->setHtml(qstr(shown.text));
        else
            browser->setPlainText(qstr(shown.text));
        place();
        highlight();
    }
    // Every occurrence of the search's words marked; the first one shown.
    void highlight() {
        QList<QTextEdit::ExtraSelection> marks;
        QTextCharFormat marked;
        marked.setBackground(QColor(255, 230, 80));
        for (const std::string& word : doc.highlights()) {
            if (word.empty())
                continue;
            // Each search goes on from the end of the last match, ignoring case, until a null
            // cursor ends it. Searching "ab" in "abab" marks positions 0 and 2.
            for (QTextCursor at = browser->document()->find(qstr(word)); !at.isNull();
                 at = browser->document()->find(qstr(word), at))
                marks.push_back({at, marked});
        }
        // Marks were collected word by word. If the first word is found at 40 and the second at 5,
        // sorting brings 5 to the front, where the view will scroll.
        std::sort(marks.begin(), marks.end(),
                  [](const QTextEdit::ExtraSelection& a, const QTextEdit::ExtraSelection& b) {
                      return a.cursor.selectionStart() < b.cursor.selectionStart();
                  });
        // Set even when the list is empty, which removes the marks of the previous search.
        browser->setExtraSelections(marks);
        if (!marks.isEmpty()) {
            QTextCursor first = marks.front().cursor;
            // Without this the selection colour would cover the first mark.
            first.clearSelection();
            browser->setTextCursor(first);
            browser->ensureCursorVisible();
        }
    }
    void applyColors() override {
        Binding::applyColors();
        // The browser paints its text area with the Base role, while the base class colours Window
        // and Button on the outer widget.
        if (doc.background()) {
            QPalette pal = browser->palette();
            pal.setColor(QPalette::Base, qcolor(*doc.background()));
            browser->setPalette(pal);
        }
    }
};

} // namespace

Binding* createDocumentBinding(DocumentView& model, QWidget* parent) {
    return new DocumentBinding(model, parent);
}

} // namespace ui::qt
