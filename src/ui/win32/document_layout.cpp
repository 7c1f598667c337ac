#include "ui/win32/document_layout.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cwchar>

namespace ui::win32 {
namespace {

constexpr double kBasePoints = 10.5;
constexpr COLORREF kRuleColour = RGB(0xA0, 0xA0, 0xA0);
constexpr COLORREF kBorderColour = RGB(0x80, 0x80, 0x80);
constexpr int kUnbounded = INT_MAX / 4;

std::wstring utf16(std::u32string_view text) {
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

COLORREF colourOf(const html::Style& style) {
    if (!style.colour)
        return CLR_INVALID;
    uint32_t rgb = *style.colour;
    return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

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

const std::wstring& DocumentLayout::faceName(HDC reference) {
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

DocumentLayout::DocumentLayout(const html::Document& document, HDC reference, int width)
    : m_width(std::max(1, width)), m_dpi(std::max(1, GetDeviceCaps(reference, LOGPIXELSY))) {
    int base = font(reference, html::Style{});
    m_lineStep = m_fonts[static_cast<size_t>(base)].ascent + m_fonts[static_cast<size_t>(base)].descent;
    m_lineStep += m_lineStep * 3 / 10;
    int right = 0;
    m_height = blocks(reference, document.blocks, 0, 0, m_width, true, &right);
}

DocumentLayout::~DocumentLayout() {
    for (const Font& f : m_fonts)
        DeleteObject(f.handle);
}

int DocumentLayout::em() const {
    return std::max(1, static_cast<int>(std::lround(kBasePoints * m_dpi / 72.0)));
}

int DocumentLayout::font(HDC dc, const html::Style& style) {
    LOGFONTW lf{};
    lf.lfHeight = -std::max(1, static_cast<int>(std::lround(style.points * m_dpi / 72.0)));
    lf.lfWeight = style.bold ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = style.italic;
    lf.lfUnderline = style.underline;
    lf.lfStrikeOut = style.strike;
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfQuality = DEFAULT_QUALITY;
    wcsncpy(lf.lfFaceName, faceName(dc).c_str(), LF_FACESIZE - 1);
    for (size_t i = 0; i < m_fonts.size(); ++i) {
        const LOGFONTW& f = m_fonts[i].logical;
        if (f.lfHeight == lf.lfHeight && f.lfWeight == lf.lfWeight && f.lfItalic == lf.lfItalic &&
            f.lfUnderline == lf.lfUnderline && f.lfStrikeOut == lf.lfStrikeOut)
            return static_cast<int>(i);
    }
    Font f{lf, CreateFontIndirectW(&lf), 0, 0};
    HGDIOBJ old = SelectObject(dc, f.handle);
    TEXTMETRICW tm{};
    GetTextMetricsW(dc, &tm);
    SelectObject(dc, old);
    f.ascent = tm.tmAscent;
    f.descent = tm.tmDescent + tm.tmExternalLeading;
    if (f.ascent + f.descent <= 0)
        f.ascent = -lf.lfHeight;
    m_fonts.push_back(f);
    return static_cast<int>(m_fonts.size() - 1);
}

int DocumentLayout::blocks(HDC dc, const std::vector<html::Block>& list, int x, int y, int width, bool emit,
                           int* right) {
    int pending = 0;
    bool first = true;
    for (const html::Block& b : list) {
        // Neighbours' margins collapse; none at the container's edges.
        int top = static_cast<int>(std::lround(b.marginTop * em()));
        if (!first)
            y += std::max(pending, top);
        first = false;
        switch (b.kind) {
        case html::Block::Kind::Paragraph:
            y = paragraph(dc, b, x, y, width, emit, right);
            break;
        case html::Block::Kind::Table:
            y = table(dc, b, x, y, width, emit, right);
            break;
        case html::Block::Kind::Rule: {
            int indent = b.indent * 2 * em();
            int thick = std::max(1, m_dpi / 96);
            int gap = em() / 3;
            if (emit)
                m_boxes.push_back(Box{{x + indent, y + gap, x + width, y + gap + thick}, kRuleColour});
            y += 2 * gap + thick;
            break;
        }
        }
        pending = static_cast<int>(std::lround(b.marginBottom * em()));
    }
    return y;
}

int DocumentLayout::paragraph(HDC dc, const html::Block& b, int x, int y, int width, bool emit, int* right) {
    const int indent = b.indent * 2 * em();
    const int left = x + indent;
    const int available = std::max(1, width - indent);

    // The paragraph as one text, each character with its font and colour.
    std::u32string text;
    std::vector<int> fontOf;
    std::vector<COLORREF> colourOf_;
    for (const html::Run& r : b.runs) {
        int f = font(dc, r.style);
        text += r.text;
        fontOf.insert(fontOf.end(), r.text.size(), f);
        colourOf_.insert(colourOf_.end(), r.text.size(), colourOf(r.style));
    }
    html::Style firstStyle = b.runs.empty() ? html::Style{} : b.runs.front().style;
    if (b.runs.empty() && b.heading)
        firstStyle.points = kBasePoints * 1.5;
    const int blockFont = font(dc, firstStyle);

    // Advances per character, measured run by run with the run's font.
    std::vector<int> advances(text.size(), 0);
    for (size_t start = 0; start < text.size();) {
        size_t end = start;
        while (end < text.size() && fontOf[end] == fontOf[start])
            ++end;
        std::wstring wide;
        std::vector<size_t> ownerOf; // UTF-16 unit -> character
        for (size_t i = start; i < end; ++i) {
            char32_t c = text[i] == html::kLineBreak ? U'\u200B' : text[i];
            std::wstring w = utf16(std::u32string(1, c));
            wide += w;
            ownerOf.insert(ownerOf.end(), w.size(), i);
        }
        std::vector<int> extents(wide.size(), 0);
        HGDIOBJ old = SelectObject(dc, m_fonts[static_cast<size_t>(fontOf[start])].handle);
        SIZE size{};
        int fit = 0;
        GetTextExtentExPointW(dc, wide.c_str(), static_cast<int>(wide.size()), kUnbounded, &fit, extents.data(), &size);
        SelectObject(dc, old);
        int previous = 0;
        for (size_t k = 0; k < wide.size(); ++k) {
            advances[ownerOf[k]] += extents[k] - previous;
            previous = extents[k];
        }
        for (size_t i = start; i < end; ++i)
            if (text[i] == html::kLineBreak)
                advances[i] = 0;
        start = end;
    }

    if (!emit && width <= 1) {
        const std::vector<bool> breaks = html::breakOpportunities(text);
        int piece = 0;
        for (size_t i = 0; i < text.size(); ++i) {
            if (breaks[i] || text[i] == html::kLineBreak)
                piece = 0;
            if (text[i] != ' ')
                piece += advances[i];
            *right = std::max(*right, left + piece);
        }
        return y;
    }

    std::vector<html::LineSpan> lines = html::fitLines(text, advances, available);
    if (lines.empty())
        lines.push_back(html::LineSpan{});
    bool firstLine = true;
    for (const html::LineSpan& line : lines) {
        int ascent = 0;
        int descent = 0;
        for (size_t i = line.begin; i < line.end; ++i) {
            const Font& f = m_fonts[static_cast<size_t>(fontOf[i])];
            ascent = std::max(ascent, f.ascent);
            descent = std::max(descent, f.descent);
        }
        if (ascent + descent == 0) { // an empty line has the height of its paragraph's text
            const Font& f = m_fonts[static_cast<size_t>(line.begin < text.size() ? fontOf[line.begin] : blockFont)];
            ascent = f.ascent;
            descent = f.descent;
        }
        const int gap = (ascent + descent) * 3 / 10; // Chinese reads better with some air between lines
        const int top = y;
        const int baseline = y + gap / 2 + ascent;
        const int bottom = top + ascent + descent + gap;
        int offset = 0;
        if (!emit) // measuring: the text's own extent
            offset = 0;
        else if (b.align == html::Align::Center)
            offset = std::max(0, (available - line.width) / 2);
        else if (b.align == html::Align::Right)
            offset = std::max(0, available - line.width);
        *right = std::max(*right, left + offset + line.width);
        if (emit) {
            m_lines.emplace_back(top, bottom);
            if (firstLine && !b.marker.empty()) {
                // The marker in the indent, right-aligned before the text.
                html::Style markerStyle = firstStyle;
                markerStyle.underline = markerStyle.strike = false;
                int mf = font(dc, markerStyle);
                std::wstring marker = utf16(b.marker);
                HGDIOBJ old = SelectObject(dc, m_fonts[static_cast<size_t>(mf)].handle);
                SIZE size{};
                GetTextExtentPoint32W(dc, marker.c_str(), static_cast<int>(marker.size()), &size);
                SelectObject(dc, old);
                int mx = std::max(x, left - em() / 2 - static_cast<int>(size.cx));
                m_texts.push_back(Text{mx, baseline, top, bottom, mf, colourOf(markerStyle), marker});
            }
            int pen = left + offset;
            for (size_t start = line.begin; start < line.end;) {
                size_t end = start;
                int w = 0;
                while (end < line.end && fontOf[end] == fontOf[start] && colourOf_[end] == colourOf_[start]) {
                    w += advances[end];
                    ++end;
                }
                m_texts.push_back(Text{pen, baseline, top, bottom, fontOf[start], colourOf_[start],
                                       utf16(std::u32string_view(text).substr(start, end - start))});
                pen += w;
                start = end;
            }
        }
        firstLine = false;
        y = bottom;
    }
    return y;
}

int DocumentLayout::table(HDC dc, const html::Block& b, int x, int y, int width, bool emit, int* right) {
    const int indent = b.indent * 2 * em();
    const int border = b.borders ? std::max(1, m_dpi / 96) : 0;
    const int pad = std::max(2, em() * 2 / 5);
    size_t columns = 0;
    for (const html::TableRow& row : b.rows) {
        size_t n = 0;
        for (const html::TableCell& c : row.cells)
            n += static_cast<size_t>(c.columnSpan);
        columns = std::max(columns, n);
    }
    if (columns == 0)
        return y;

    // Each column between its longest word and its whole text, as far as the width allows.
    std::vector<int> least(columns, 1);
    std::vector<int> wanted(columns, 1);
    for (const html::TableRow& row : b.rows) {
        size_t col = 0;
        for (const html::TableCell& c : row.cells) {
            if (c.columnSpan == 1 && col < columns) {
                int narrow = 0;
                int wide = 0;
                blocks(dc, c.blocks, 0, 0, 1, false, &narrow);
                blocks(dc, c.blocks, 0, 0, kUnbounded, false, &wide);
                least[col] = std::max(least[col], narrow + 2 * pad);
                wanted[col] = std::max(wanted[col], wide + 2 * pad);
            }
            col += static_cast<size_t>(c.columnSpan);
        }
    }
    const int available =
        std::max(static_cast<int>(columns), width - indent - (static_cast<int>(columns) + 1) * border);
    long long sumLeast = 0;
    long long sumWanted = 0;
    for (size_t c = 0; c < columns; ++c) {
        sumLeast += least[c];
        sumWanted += wanted[c];
    }
    std::vector<int> widths(columns);
    for (size_t c = 0; c < columns; ++c) {
        if (sumWanted <= available)
            widths[c] = wanted[c];
        else if (sumLeast >= available)
            widths[c] = static_cast<int>(least[c] * static_cast<long long>(available) / std::max(1LL, sumLeast));
        else
            widths[c] = least[c] + static_cast<int>((wanted[c] - least[c]) * (available - sumLeast) /
                                                    std::max(1LL, sumWanted - sumLeast));
        widths[c] = std::max(1, widths[c]);
    }
    std::vector<int> lefts(columns + 1);
    int tableWidth = border;
    for (size_t c = 0; c < columns; ++c) {
        lefts[c] = tableWidth;
        tableWidth += widths[c] + border;
    }
    lefts[columns] = tableWidth;
    int x0 = x + indent;
    if (b.align == html::Align::Center)
        x0 += std::max(0, (width - indent - tableWidth) / 2);
    else if (b.align == html::Align::Right)
        x0 += std::max(0, width - indent - tableWidth);
    *right = std::max(*right, x0 + tableWidth);

    for (const html::TableRow& row : b.rows) {
        const int rowTop = y;
        int rowBottom = rowTop + border + 2 * pad;
        size_t col = 0;
        struct Placed {
            int left;
            int right;
        };
        std::vector<Placed> placed;
        for (const html::TableCell& c : row.cells) {
            if (col >= columns)
                break;
            size_t last = std::min(columns, col + static_cast<size_t>(c.columnSpan));
            int cellLeft = x0 + lefts[col];
            int cellRight = x0 + lefts[last] - border;
            int inner = 0;
            int bottom = blocks(dc, c.blocks, cellLeft + pad, rowTop + border + pad,
                                std::max(1, cellRight - cellLeft - 2 * pad), emit, &inner);
            rowBottom = std::max(rowBottom, bottom + pad);
            placed.push_back(Placed{cellLeft, cellRight});
            col = last;
        }
        if (emit && border > 0) {
            for (const Placed& p : placed) {
                m_boxes.push_back(Box{{p.left - border, rowTop, p.right + border, rowTop + border}, kBorderColour});
                m_boxes.push_back(
                    Box{{p.left - border, rowBottom, p.right + border, rowBottom + border}, kBorderColour});
                m_boxes.push_back(Box{{p.left - border, rowTop, p.left, rowBottom + border}, kBorderColour});
                m_boxes.push_back(Box{{p.right, rowTop, p.right + border, rowBottom + border}, kBorderColour});
            }
        }
        y = rowBottom;
    }
    return y + border;
}

std::vector<int> DocumentLayout::pageStarts(int pageHeight) const {
    std::vector<int> starts{0};
    pageHeight = std::max(1, pageHeight);
    std::vector<int> candidates;
    for (const auto& [top, bottom] : m_lines) {
        candidates.push_back(top);
        candidates.push_back(bottom);
    }
    std::sort(candidates.begin(), candidates.end());
    candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
    auto cutsALine = [this](int y) {
        return std::any_of(m_lines.begin(), m_lines.end(), [y](const auto& l) { return l.first < y && y < l.second; });
    };
    int start = 0;
    while (m_height - start > pageHeight) {
        const int limit = start + pageHeight;
        int cut = limit;
        auto it = std::upper_bound(candidates.begin(), candidates.end(), limit);
        while (it != candidates.begin()) {
            --it;
            if (*it <= start)
                break;
            if (!cutsALine(*it)) {
                cut = *it;
                break;
            }
        }
        starts.push_back(cut);
        start = cut;
    }
    return starts;
}

void DocumentLayout::highlight(HDC reference, const std::vector<std::wstring>& words) {
    m_marks.clear();
    const int saved = SaveDC(reference);
    for (const Text& t : m_texts) {
        std::wstring lower = t.text;
        if (!lower.empty())
            CharLowerBuffW(lower.data(), static_cast<DWORD>(lower.size()));
        bool selected = false;
        for (const std::wstring& word : words) {
            if (word.empty())
                continue;
            for (size_t at = lower.find(word); at != std::wstring::npos; at = lower.find(word, at + word.size())) {
                if (!selected) {
                    SelectObject(reference, m_fonts[static_cast<size_t>(t.font)].handle);
                    selected = true;
                }
                SIZE before{}, span{};
                GetTextExtentPoint32W(reference, t.text.c_str(), static_cast<int>(at), &before);
                GetTextExtentPoint32W(reference, t.text.c_str() + at, static_cast<int>(word.size()), &span);
                m_marks.push_back(RECT{t.x + before.cx, t.lineTop, t.x + before.cx + span.cx, t.lineBottom});
            }
        }
    }
    RestoreDC(reference, saved);
    std::stable_sort(m_marks.begin(), m_marks.end(),
                     [](const RECT& a, const RECT& b) { return a.top != b.top ? a.top < b.top : a.left < b.left; });
}

void DocumentLayout::draw(HDC dc, int top, int bottom, int x, int y, COLORREF text, Lines lines) const {
    const int saved = SaveDC(dc);
    IntersectClipRect(dc, x, y, x + m_width + em(), y + (bottom - top));
    SetBkMode(dc, TRANSPARENT);
    SetTextAlign(dc, TA_BASELINE | TA_LEFT | TA_NOUPDATECP);
    const int dy = y - top;
    for (const Box& b : m_boxes) {
        if (b.rect.bottom <= top || b.rect.top >= bottom)
            continue;
        HBRUSH brush = CreateSolidBrush(b.colour);
        RECT r{b.rect.left + x, b.rect.top + dy, b.rect.right + x, b.rect.bottom + dy};
        FillRect(dc, &r, brush);
        DeleteObject(brush);
    }
    if (!m_marks.empty()) {
        HBRUSH marker = CreateSolidBrush(RGB(255, 230, 80));
        for (const RECT& m : m_marks) {
            if (m.bottom <= top || m.top >= bottom)
                continue;
            RECT r{m.left + x, m.top + dy, m.right + x, m.bottom + dy};
            FillRect(dc, &r, marker);
        }
        DeleteObject(marker);
    }
    int selected = -1;
    for (const Text& t : m_texts) {
        bool shows = lines == Lines::StartingIn ? t.lineTop >= top && t.lineTop < bottom
                                                : t.lineBottom > top && t.lineTop < bottom;
        if (!shows || t.text.empty())
            continue;
        if (t.font != selected) {
            SelectObject(dc, m_fonts[static_cast<size_t>(t.font)].handle);
            selected = t.font;
        }
        SetTextColor(dc, t.colour == CLR_INVALID ? text : t.colour);
        ExtTextOutW(dc, t.x + x, t.baseline + dy, 0, nullptr, t.text.c_str(), static_cast<UINT>(t.text.size()),
                    nullptr);
    }
    RestoreDC(dc, saved);
}

} // namespace ui::win32
