/*
 * Turns document bytes into a print job. printDocument gets a printer DC from the print dialog or
 * the default printer; printDocumentOn works out the text area inside the margins, lays the bytes
 * out for it and sends the pages one by one. DocumentPages holds one finished layout and the
 * offset where each page starts, so drawing a page only paints a band of it. Failures come back as
 * false with a text in `reason`, which may be null.
 */
#include "ui/win32/document_print.h"

#include "ui/html_document.h"
#include "ui/win32/document_layout.h"
#include "ui/win32/win32_ui.h"

#include <commdlg.h>

#include <algorithm>
#include <cwchar>
#include <vector>

namespace ui::win32 {
namespace {

constexpr double kPrintMarginMm = 15.0; // from the paper's edges
const char kNoPrinter[] = "没有可用的打印机。";
const char kPrintFailed[] = "打印失败。";

bool anyPrinter() {
    DWORD needed = 0;
    DWORD count = 0;
    // Without a buffer the call only reports the bytes it would need, which stay 0 when the list
    // is empty.
    EnumPrintersW(PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS, nullptr, 4, nullptr, 0, &needed, &count);
    return needed > 0;
}

void setReason(std::string* reason, const char* text) {
    if (reason)
        *reason = text;
}

} // namespace

struct DocumentPages::Layout {
    Layout(const std::string& bytes, HDC reference, int pageWidth, int pageHeight)
        : document(html::parseDocument(bytes), reference, pageWidth), starts(document.layout().pageStarts(pageHeight)) {
    }
    // Declared before starts, whose initialiser reads this layout. The parsed document it is built
    // from is a temporary, gone once it is constructed.
    GdiDocument document;
    std::vector<int> starts;
};

DocumentPages::DocumentPages(const std::string& bytes, HDC reference, int pageWidth, int pageHeight)
    : m_layout(std::make_unique<Layout>(bytes, reference, pageWidth, pageHeight)) {}

// Defined here because unique_ptr can delete a Layout only where the type is complete.
DocumentPages::~DocumentPages() = default;

int DocumentPages::pageCount() const {
    return static_cast<int>(m_layout->starts.size());
}

int DocumentPages::contentHeight() const {
    return m_layout->document.layout().height();
}

void DocumentPages::drawPage(HDC dc, int index, int x, int y) const {
    if (index < 0 || index >= pageCount())
        return;
    const html::DocumentLayout::Band page =
        m_layout->document.layout().page(m_layout->starts, static_cast<size_t>(index));
    m_layout->document.draw(dc, page.top, page.bottom, x, y, RGB(0, 0, 0), html::DocumentLayout::Lines::StartingIn);
}

namespace {

// The page's number centred in the bottom margin, as the Linux print does.
void drawPageNumber(HDC printer, int number, int left, int right, int baseline) {
    LOGFONTW lf{};
    // Nine points, negative because GDI then takes it as character height, not cell height: -75 at
    // 600 dpi.
    lf.lfHeight = -MulDiv(9, GetDeviceCaps(printer, LOGPIXELSY), 72);
    lf.lfCharSet = DEFAULT_CHARSET;
    // lf is zeroed, so copying at most LF_FACESIZE - 1 characters leaves the name terminated.
    wcsncpy(lf.lfFaceName, documentFace(printer).c_str(), LF_FACESIZE - 1);
    HFONT font = CreateFontIndirectW(&lf);
    const int saved = SaveDC(printer);
    SelectObject(printer, font);
    SetBkMode(printer, TRANSPARENT);
    SetTextColor(printer, RGB(0, 0, 0));
    SetTextAlign(printer, TA_BASELINE | TA_CENTER | TA_NOUPDATECP);
    std::wstring text = std::to_wstring(number);
    ExtTextOutW(printer, (left + right) / 2, baseline, 0, nullptr, text.c_str(), static_cast<UINT>(text.size()),
                nullptr);
    // Takes the font out of the DC, which has to happen before it is deleted.
    RestoreDC(printer, saved);
    DeleteObject(font);
}

} // namespace

bool printDocumentOn(HDC printer, const std::string& bytes, const std::string& title, const wchar_t* outputFile,
                     std::string* reason) {
    const int dpiX = GetDeviceCaps(printer, LOGPIXELSX);
    const int dpiY = GetDeviceCaps(printer, LOGPIXELSY);
    const int marginX = static_cast<int>(kPrintMarginMm * dpiX / 25.4);
    const int marginY = static_cast<int>(kPrintMarginMm * dpiY / 25.4);
    // The printable area starts at the physical offset; the margins count from the paper's edge.
    const int paperWidth = GetDeviceCaps(printer, PHYSICALWIDTH);
    const int paperHeight = GetDeviceCaps(printer, PHYSICALHEIGHT);
    const int offsetX = GetDeviceCaps(printer, PHYSICALOFFSETX);
    const int offsetY = GetDeviceCaps(printer, PHYSICALOFFSETY);
    const int areaWidth = GetDeviceCaps(printer, HORZRES);
    const int areaHeight = GetDeviceCaps(printer, VERTRES);
    // Drawing at 0 is already offsetX in from the paper's edge, so the offset comes off the
    // margin. At 600 dpi the margin is 354 dots; with an offset of 100, paper 4960 and area 4760
    // wide, left is 254 and right 4506, each 354 from its paper edge.
    int left = std::max(0, marginX - offsetX);
    int top = std::max(0, marginY - offsetY);
    // A device that reports no paper size is taken as its printable area plus the offset on both
    // sides.
    int right = std::min(areaWidth, (paperWidth > 0 ? paperWidth : areaWidth + 2 * offsetX) - marginX - offsetX);
    int bottom = std::min(areaHeight, (paperHeight > 0 ? paperHeight : areaHeight + 2 * offsetY) - marginY - offsetY);
    if (right - left < dpiX || bottom - top < dpiY) { // a tiny page: the whole printable area
        left = top = 0;
        right = areaWidth;
        bottom = areaHeight;
    }
    DocumentPages pages(bytes, printer, right - left, bottom - top);

    std::wstring name = wide(title.empty() ? std::string("日志内容") : title);
    DOCINFOW info{};
    info.cbSize = sizeof info;
    info.lpszDocName = name.c_str();
    info.lpszOutput = outputFile;
    if (StartDocW(printer, &info) <= 0) {
        setReason(reason, kPrintFailed);
        return false;
    }
    for (int i = 0; i < pages.pageCount(); ++i) {
        if (StartPage(printer) <= 0) {
            // AbortDoc ends the job and discards it, so EndDoc is not called on this path.
            AbortDoc(printer);
            setReason(reason, kPrintFailed);
            return false;
        }
        pages.drawPage(printer, i, left, top);
        // A single page goes unnumbered; otherwise the number's baseline sits half a margin below
        // the text area.
        if (pages.pageCount() > 1)
            drawPageNumber(printer, i + 1, left, right, bottom + marginY / 2);
        if (EndPage(printer) <= 0) {
            AbortDoc(printer);
            setReason(reason, kPrintFailed);
            return false;
        }
    }
    EndDoc(printer);
    // Clears any text the caller's string held from before.
    setReason(reason, "");
    return true;
}

bool printDocument(HWND owner, const std::string& bytes, const std::string& title, bool withDialog,
                   std::string* reason) {
    if (!anyPrinter()) {
        setReason(reason, kNoPrinter);
        return false;
    }
    PRINTDLGW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = owner;
    // Copies are left to the driver through its DEVMODE, so the page loop sends each page once.
    // Page ranges and selections are disabled because the loop prints the whole document.
    dialog.Flags = PD_RETURNDC | PD_NOPAGENUMS | PD_NOSELECTION | PD_USEDEVMODECOPIESANDCOLLATE;
    if (!withDialog)
        dialog.Flags |= PD_RETURNDEFAULT;
    BOOL chosen = PrintDlgW(&dialog);
    if (!chosen && !withDialog && CommDlgExtendedError() == PDERR_NODEFAULTPRN) {
        // No default printer: let the person choose one.
        dialog.Flags &= ~static_cast<DWORD>(PD_RETURNDEFAULT);
        chosen = PrintDlgW(&dialog);
    }
    // PrintDlgW leaves these handles to the caller. The DC is already made, so they can go before
    // the printing, on success and failure alike.
    if (dialog.hDevMode)
        GlobalFree(dialog.hDevMode);
    if (dialog.hDevNames)
        GlobalFree(dialog.hDevNames);
    if (!chosen || !dialog.hDC) {
        // Error 0 after a FALSE result means the person cancelled, hence the empty reason.
        DWORD error = CommDlgExtendedError();
        setReason(reason, error == 0                                                      ? ""
                          : error == PDERR_NODEFAULTPRN || error == PDERR_PRINTERNOTFOUND ? kNoPrinter
                                                                                          : kPrintFailed);
        if (dialog.hDC)
            DeleteDC(dialog.hDC);
        return false;
    }
    bool ok = printDocumentOn(dialog.hDC, bytes, title, nullptr, reason);
    DeleteDC(dialog.hDC);
    return ok;
}

} // namespace ui::win32
