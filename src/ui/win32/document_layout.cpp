/*
 * Measures a parsed document with GDI fonts and paints any horizontal band of the result onto a
 * DC. Layout and drawing share m_fonts, so text is drawn in the fonts it was measured in. A
 * measurer is built for a single call and then dropped, which is why highlight needs a reference
 * DC again.
 */
#include "ui/win32/document_layout.h"

namespace ui::win32 {
namespace {

// The layout holds 0xRRGGBB while GDI wants red in the low byte: 0xFF8000 becomes 0x000080FF.
COLORREF gdiColour(uint32_t rgb) {
    return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

html::DocumentLayout measured(const html::Document& document, HDC reference, GdiFonts& fonts, int width) {
    GdiMeasurer measurer(reference, fonts);
    return html::DocumentLayout(document, measurer, width);
}

} // namespace

GdiDocument::GdiDocument(const html::Document& document, HDC reference, int width, int dpi)
    : m_fonts(reference, dpi), m_layout(measured(document, reference, m_fonts, width)) {}

void GdiDocument::highlight(HDC reference, const std::vector<std::u32string>& words) {
    GdiMeasurer measurer(reference, m_fonts);
    m_layout.highlight(measurer, words, lowerCaseText);
}

void GdiDocument::draw(HDC dc, int top, int bottom, int x, int y, COLORREF text,
                       html::DocumentLayout::Lines lines) const {
    // Clip, text modes, colour and font change below; RestoreDC brings the caller's back, so no
    // font of m_fonts stays selected in dc.
    const int saved = SaveDC(dc);
    IntersectClipRect(dc, x, y, x + m_layout.width() + m_layout.em(), y + (bottom - top));
    SetBkMode(dc, TRANSPARENT);
    SetTextAlign(dc, TA_BASELINE | TA_LEFT | TA_NOUPDATECP);
    // Shift from document to DC rows: with top 1000 and y 254, a box at 1200 lands at 454.
    const int dy = y - top;
    for (const html::DocumentLayout::Box& b : m_layout.boxes()) {
        // The band is half open. A box that crosses its edge is drawn in both neighbouring bands,
        // cut by the clip.
        if (b.rect.bottom <= top || b.rect.top >= bottom)
            continue;
        HBRUSH brush = CreateSolidBrush(gdiColour(b.colour));
        RECT r{b.rect.left + x, b.rect.top + dy, b.rect.right + x, b.rect.bottom + dy};
        FillRect(dc, &r, brush);
        DeleteObject(brush);
    }
    // Marks go after the boxes, whose solid fill would otherwise cover them.
    if (!m_layout.marks().empty()) {
        HBRUSH marker = CreateSolidBrush(RGB(255, 230, 80));
        for (const html::Rect& m : m_layout.marks()) {
            if (m.bottom <= top || m.top >= bottom)
                continue;
            RECT r{m.left + x, m.top + dy, m.right + x, m.bottom + dy};
            FillRect(dc, &r, marker);
        }
        DeleteObject(marker);
    }
    int selected = -1;
    for (const html::DocumentLayout::Text& t : m_layout.texts()) {
        if (!html::DocumentLayout::shows(t, top, bottom, lines) || t.text.empty())
            continue;
        if (t.font != selected) {
            SelectObject(dc, m_fonts.handle(m_layout.fonts()[static_cast<size_t>(t.font)]));
            selected = t.font;
        }
        SetTextColor(dc, t.colour ? gdiColour(*t.colour) : text);
        std::wstring wide = drawnText(t.text);
        ExtTextOutW(dc, t.x + x, t.baseline + dy, 0, nullptr, wide.c_str(), static_cast<UINT>(wide.size()), nullptr);
    }
    RestoreDC(dc, saved);
}

} // namespace ui::win32
