#pragma once
#include "ui/control.h"
#include <string>
#include <vector>

namespace ui {

// Whether document bytes are HTML: they start with '<' after blanks, or hold
// an <html, <body or <p tag (any case).
bool looksLikeHtml(const std::string& bytes);

// What a document view or an editor shows of stored bytes, for every
// binding: HTML when they look like HTML and are UTF-8; else plain text,
// read as GBK where they are not UTF-8 (the suite stores its texts in GBK,
// and its bytes shown as UTF-8 would be replacement marks).
struct ShownDocument {
    bool html = false;
    std::string text; // UTF-8
};
ShownDocument shownDocument(const std::string& bytes);

// Printing a document where no printer is installed puts it into a PDF file
// the person names, so that what they asked to print is not lost; only a
// binding that can write no PDF without a printer (Windows, whose PDF is a
// printer) says instead that there is none (kNoPrinter).
inline constexpr char kNoPrinter[] = "没有可用的打印机。";
enum class PrintStep { SaveAsPdf, Refuse, ChoosePrinter, DefaultPrinter };
// `flag` 1 asks for the printer dialog.
PrintStep printStep(bool anyPrinter, int flag, bool pdfWithoutPrinter);

// The office document view: shows a document from bytes. HTML documents
// (UTF-8) show formatted, other bytes as plain text.
class DocumentView : public Control {
public:
    DocumentView(std::string name, Control* parent) : Control(Kind::DocumentView, std::move(name), parent) {}

    const std::string& document() const { return m_bytes; }
    // Empty bytes give an empty document.
    void load(std::string bytes) {
        m_bytes = std::move(bytes);
        changed(Change::Content);
    }
    // The caption of the document's first part.
    const std::string& firstPartCaption() const { return m_caption; }
    void setFirstPartCaption(std::string caption) {
        m_caption = std::move(caption);
        changed(Change::Content);
    }
    // What the printed document is called (its file's name when printed to
    // one): what it shows, a log's title; empty for the caption.
    const std::string& printName() const { return m_printName.empty() ? m_caption : m_printName; }
    void setPrintName(std::string name) { m_printName = std::move(name); }
    // The words found by the last search, marked wherever the shown
    // document holds them (letters in either case), the first scrolled into
    // view; empty marks nothing.
    const std::vector<std::string>& highlights() const { return m_highlights; }
    void setHighlights(std::vector<std::string> words) {
        if (words == m_highlights)
            return;
        m_highlights = std::move(words);
        changed(Change::Content);
    }
    int displayMode() const { return m_displayMode; }
    void setDisplayMode(int mode) {
        m_displayMode = mode;
        changed(Change::Content);
    }
    // Prints the document; the binding does the printing. `flag` is handed on
    // as given (1: with the printer dialog).
    void print(int flag) {
        if (printer)
            printer(*this, flag);
    }
    std::function<void(DocumentView&, int)> printer;

private:
    std::string m_bytes;
    std::string m_caption;
    std::string m_printName;
    int m_displayMode = 0;
    std::vector<std::string> m_highlights;
};

} // namespace ui
