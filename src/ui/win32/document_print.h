#pragma once
// The document printed with the view's own drawing: laid out in pages, each
// drawn onto any DC of the printer's resolution (a printer, a metafile).
#include <windows.h>

#include <memory>
#include <string>

namespace ui::win32 {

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
