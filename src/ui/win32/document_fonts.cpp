#include "ui/win32/document_fonts.h"

#include <algorithm>
#include <climits>
#include <cwchar>

namespace ui::win32 {
namespace {

constexpr int kUnbounded = INT_MAX / 4;

// Whether the DC gets a face of that name (not the font mapper's stand-in for
// a missing one), and whether it draws a common Chinese character.
bool drawsChinese(HDC dc, const wchar_t* face, bool exactFace) {
    LOGFONTW lf{};
    lf.lfHeight = -16;
    lf.lfCharSet = DEFAULT_CHARSET;
    wcsncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
    HFONT font = CreateFontIndirectW(&lf);
    if (!font)
        return false;
    HGDIOBJ old = SelectObject(dc, font);
    WORD glyphs[2] = {0xFFFF, 0xFFFF};
    DWORD got = GetGlyphIndicesW(dc, L"\x4E2D\x6587", 2, glyphs, GGI_MARK_NONEXISTING_GLYPHS);
    wchar_t actual[LF_FACESIZE] = {};
    GetTextFaceW(dc, LF_FACESIZE, actual);
    SelectObject(dc, old);
    DeleteObject(font);
    return got == 2 && glyphs[0] != 0xFFFF && glyphs[1] != 0xFFFF && (!exactFace || _wcsicmp(actual, face) == 0);
}

} // namespace

const std::wstring& documentFace(HDC reference) {
    static const std::wstring face = [reference] {
        // Common faces of a Chinese Windows first; under Wine a substitute
        // entry may map them, or the free faces are there.
        // A face that is there by its own name first: under Wine a missing
        // one maps to whatever CJK font the mapper likes, which need not print.
        for (bool exact : {true, false})
            for (const wchar_t* f : {L"Microsoft YaHei", L"SimSun", L"WenQuanYi Micro Hei", L"Noto Sans CJK SC"})
                if (drawsChinese(reference, f, exact))
                    return std::wstring(f);
        return std::wstring(L"SimSun");
    }();
    return face;
}

std::wstring drawnText(std::u32string_view text) {
    std::wstring out;
    out.reserve(text.size());
    for (char32_t c : text) {
        if (c == html::kNoBreakSpace)
            c = ' ';
        if (c >= 0x10000) {
            c -= 0x10000;
            out += static_cast<wchar_t>(0xD800 + (c >> 10));
            out += static_cast<wchar_t>(0xDC00 + (c & 0x3FF));
        } else {
            out += static_cast<wchar_t>(c);
        }
    }
    return out;
}

char32_t lowerCase(char32_t c) {
    // CharLower maps UTF-16 units one to one; the halves of a pair stay.
    if (c >= 0x10000 || (c >= 0xD800 && c < 0xE000))
        return c;
    wchar_t unit = static_cast<wchar_t>(c);
    CharLowerBuffW(&unit, 1);
    return unit;
}

std::u32string lowerCaseText(std::u32string_view text) {
    std::u32string out;
    out.reserve(text.size());
    for (char32_t c : text)
        out += lowerCase(c == html::kNoBreakSpace ? U' ' : c);
    return out;
}

GdiFonts::GdiFonts(HDC reference, int dpi)
    : m_dpi(dpi > 0 ? dpi : std::max(1, GetDeviceCaps(reference, LOGPIXELSY))), m_face(documentFace(reference)) {}

GdiFonts::~GdiFonts() {
    for (const auto& [font, handle] : m_fonts)
        DeleteObject(handle);
}

HFONT GdiFonts::handle(const html::Font& font) {
    for (const auto& [known, handle] : m_fonts)
        if (known == font)
            return handle;
    LOGFONTW lf{};
    lf.lfHeight = -font.pixels;
    lf.lfWeight = font.bold ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = font.italic;
    lf.lfUnderline = font.underline;
    lf.lfStrikeOut = font.strike;
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfQuality = DEFAULT_QUALITY;
    wcsncpy(lf.lfFaceName, m_face.c_str(), LF_FACESIZE - 1);
    m_fonts.emplace_back(font, CreateFontIndirectW(&lf));
    return m_fonts.back().second;
}

html::FontMetrics GdiMeasurer::metrics(const html::Font& font) {
    HGDIOBJ old = SelectObject(m_dc, m_fonts.handle(font));
    TEXTMETRICW tm{};
    GetTextMetricsW(m_dc, &tm);
    SelectObject(m_dc, old);
    return html::FontMetrics{static_cast<int>(tm.tmAscent), static_cast<int>(tm.tmDescent + tm.tmExternalLeading)};
}

std::vector<int> GdiMeasurer::advances(const html::Font& font, std::u32string_view text) {
    std::wstring wide;
    std::vector<size_t> ownerOf; // UTF-16 unit -> character
    for (size_t i = 0; i < text.size(); ++i) {
        std::wstring w = drawnText(text.substr(i, 1));
        wide += w;
        ownerOf.insert(ownerOf.end(), w.size(), i);
    }
    // The extents of the run's prefixes, so that pairs and rounding come out as GDI draws the run.
    std::vector<int> extents(wide.size(), 0);
    HGDIOBJ old = SelectObject(m_dc, m_fonts.handle(font));
    SIZE size{};
    int fit = 0;
    GetTextExtentExPointW(m_dc, wide.c_str(), static_cast<int>(wide.size()), kUnbounded, &fit, extents.data(), &size);
    SelectObject(m_dc, old);
    std::vector<int> out(text.size(), 0);
    int previous = 0;
    for (size_t k = 0; k < wide.size(); ++k) {
        out[ownerOf[k]] += extents[k] - previous;
        previous = extents[k];
    }
    return out;
}

int GdiMeasurer::width(const html::Font& font, std::u32string_view text) {
    std::wstring wide = drawnText(text);
    HGDIOBJ old = SelectObject(m_dc, m_fonts.handle(font));
    SIZE size{};
    GetTextExtentPoint32W(m_dc, wide.c_str(), static_cast<int>(wide.size()), &size);
    SelectObject(m_dc, old);
    return static_cast<int>(size.cx);
}

} // namespace ui::win32
