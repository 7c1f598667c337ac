#pragma once
// The document view on Windows: a small HTML renderer of our own over GDI, so
// the same drawing goes to a window, an enhanced metafile and a printer.
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

namespace ui::win32 {

// A child window of our own class (registered once per module handle) with a
// vertical scroll bar, showing a document. Scrolls by wheel and scroll bar,
// lays out again on resize. nullptr when the window cannot be made.
HWND createDocumentWindow(HWND parent, int x, int y, int w, int h);

// Shows document bytes: HTML (ui::looksLikeHtml and valid UTF-8) formatted,
// anything else as plain text. Scrolls back to the top.
void setDocumentBytes(HWND window, const std::string& bytes);

// Marks every occurrence of the words (letters in either case) and scrolls
// the first into view; kept for the documents shown after.
void setDocumentHighlights(HWND window, const std::vector<std::string>& words);
// How many occurrences are marked, and how far the view is scrolled (pixels).
int documentHighlightCount(HWND window);
int documentScrollPosition(HWND window);

// The text the window shows, as plain UTF-8 (see ui::html::plainText); the
// window's WM_GETTEXT gives the same.
std::string documentText(HWND window);

// A small caption line above the document (the document's first part); empty
// hides it.
void setDocumentCaption(HWND window, const std::string& caption);

// The paper colour behind the text; CLR_INVALID gives the system window colour.
void setDocumentBackground(HWND window, COLORREF colour);

// The height a window needs for its caption and one line of text, in pixels.
int documentMinimumHeight(HWND window);

// The document laid out in pages of a given size (device units of the
// reference DC, e.g. a printer's printable area), drawn page by page onto any
// DC of the same resolution: a window, an enhanced metafile, a printer.
class DocumentPages {
public:
    // `reference` gives the resolution and the font metrics; it is used only
    // during the constructor.
    DocumentPages(const std::string& bytes, HDC reference, int pageWidth, int pageHeight);
    ~DocumentPages();
    DocumentPages(const DocumentPages&) = delete;
    DocumentPages& operator=(const DocumentPages&) = delete;

    // At least 1: an empty document has one empty page.
    int pageCount() const;
    // The whole document's height, in device units, laid out at pageWidth.
    int contentHeight() const;
    // Draws page `index` (0-based) with its top left corner at (x, y) of `dc`.
    void drawPage(HDC dc, int index, int x = 0, int y = 0) const;

    struct Layout;

private:
    std::unique_ptr<Layout> m_layout;
};

// Prints document bytes: with the print dialog when `withDialog` (or when
// there is no default printer), then one page per StartPage/EndPage through
// the drawing above, within the printer's printable area less a margin.
// False when nothing was printed: `reason` then says why in a text for the
// person ("没有可用的打印机。" when there is no printer, empty when the person
// cancelled the dialog).
bool printDocument(HWND owner, const std::string& bytes, const std::string& title, bool withDialog,
                   std::string* reason = nullptr);

// The printing after the dialog, on a printer's DC the caller owns: one
// document named `title`, into `outputFile` when given (a print to file).
bool printDocumentOn(HDC printer, const std::string& bytes, const std::string& title,
                     const wchar_t* outputFile = nullptr, std::string* reason = nullptr);

} // namespace ui::win32
