#pragma once
// The document's fonts on GDI: the face, the fonts a layout asks for, and
// their measures on a reference DC.
#include "ui/document_layout.h"

#include <windows.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ui::win32 {

// The face the fonts use: the first CJK-capable one of the machine.
const std::wstring& documentFace(HDC reference);

// Text as GDI draws and measures it: UTF-16, no-break spaces as spaces.
std::wstring drawnText(std::u32string_view text);

// A character in lower case as the system's CharLower gives it; `text` also
// reads a no-break space as a space, as drawnText does.
char32_t lowerCase(char32_t c);
std::u32string lowerCaseText(std::u32string_view text);

// The GDI fonts of the layout's fonts, made on first use and kept until the
// end (a font's handle stays valid while the layout is drawn).
class GdiFonts {
public:
    // `reference` gives the face, and the resolution unless `dpi` is given
    // (a window's own, which the screen's DC does not know when it changes).
    explicit GdiFonts(HDC reference, int dpi = 0);
    ~GdiFonts();
    GdiFonts(const GdiFonts&) = delete;
    GdiFonts& operator=(const GdiFonts&) = delete;

    int dotsPerInch() const { return m_dpi; }
    HFONT handle(const html::Font& font);

private:
    int m_dpi;
    std::wstring m_face;
    std::vector<std::pair<html::Font, HFONT>> m_fonts;
};

// The layout's measurer over a reference DC and those fonts.
class GdiMeasurer : public html::TextMeasurer {
public:
    GdiMeasurer(HDC reference, GdiFonts& fonts) : m_dc(reference), m_fonts(fonts) {}

    int dotsPerInch() const override { return m_fonts.dotsPerInch(); }
    html::FontMetrics metrics(const html::Font& font) override;
    std::vector<int> advances(const html::Font& font, std::u32string_view text) override;
    int width(const html::Font& font, std::u32string_view text) override;

private:
    HDC m_dc;
    GdiFonts& m_fonts;
};

} // namespace ui::win32
