#pragma once
// The portable document layout measured with GDI fonts, drawn the same way
// onto any DC of the reference resolution: a window, a metafile, a printer.
#include "ui/document_layout.h"
#include "ui/win32/document_fonts.h"

#include <windows.h>

#include <string>
#include <vector>

namespace ui::win32 {

class GdiDocument {
public:
    // `reference` gives the resolution and the font metrics; it is used only
    // during the constructor.
    // `dpi` as GdiFonts takes it: 0 for the reference's own.
    GdiDocument(const html::Document& document, HDC reference, int width, int dpi = 0);

    const html::DocumentLayout& layout() const { return m_layout; }

    // Marks every occurrence of the words (given through lowerCase; letters
    // match in either case) within one run of text; drawn behind the text.
    void highlight(HDC reference, const std::vector<std::u32string>& words);

    // The part [top, bottom) of the document drawn with its top at (x, y) of
    // `dc`, clipped to that band; text without a colour of its own in `text`.
    void draw(HDC dc, int top, int bottom, int x, int y, COLORREF text, html::DocumentLayout::Lines lines) const;

private:
    // Before the layout: it is measured in them. Made while measuring, so
    // drawing finds every one made.
    mutable GdiFonts m_fonts;
    html::DocumentLayout m_layout;
};

} // namespace ui::win32
