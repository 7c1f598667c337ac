/*
 * Draws report pages through GDI on device contexts borrowed from two callbacks. beginPage fetches
 * a context and maps it to the paper, setOrigin sets the offset and scale that later coordinates
 * pass through, and endPage gives the context back. Fonts and brushes are cached across pages and
 * deleted with the painter. When a page cannot be begun the context stays null, and the drawing
 * calls then do nothing.
 */
#include "print/win32/gdi_painter.h"

#include <cmath>

#include "ui/win32/win32_ui.h"

namespace print {
namespace {

// The low two bits choose the side: alignment 5 has 5 & 3 = 1, so a text 40 wide between 0 and 100
// is centred and starts at 30. A text wider than its room starts left of it when centred or
// right-aligned.
int alignLeft(int alignment, int left, int right, int width) {
    switch (alignment & 3) {
    case 1:
        return left + (right - left - width) / 2;
    case 2:
        return right - width;
    default:
        return left;
    }
}

int lineWidth(HDC dc, const std::wstring& text) {
    SIZE size{};
    GetTextExtentPoint32W(dc, text.data(), static_cast<int>(text.size()), &size);
    return size.cx;
}

} // namespace

std::wstring gdiFamily(const std::string& family) {
    static const std::map<std::string, const wchar_t*> names = {
        {"宋体", L"SimSun"},   {"新宋体", L"NSimSun"},
        {"黑体", L"SimHei"},   {"微软雅黑", L"Microsoft YaHei"},
        {"楷体", L"KaiTi"},    {"楷体_GB2312", L"KaiTi_GB2312"},
        {"仿宋", L"FangSong"}, {"仿宋_GB2312", L"FangSong_GB2312"}};
    const auto it = names.find(family);
    return it != names.end() ? std::wstring(it->second) : ui::win32::wide(family);
}

void mapToPaper(HDC dc) {
    SetMapMode(dc, MM_ANISOTROPIC);
    // 2540 logical units span one inch, which the viewport extent gives in pixels: at 600 dpi,
    // 2540 units cover 600 pixels.
    SetWindowExtEx(dc, 254 * kLogicalPerUnit, 254 * kLogicalPerUnit, nullptr);
    SetViewportExtEx(dc, GetDeviceCaps(dc, LOGPIXELSX), GetDeviceCaps(dc, LOGPIXELSY), nullptr);
    // A printer's origin is the corner of its printable area, not of the
    // paper; a metafile's frame is the paper.
    if (GetObjectType(dc) == OBJ_DC)
        SetViewportOrgEx(dc, -GetDeviceCaps(dc, PHYSICALOFFSETX), -GetDeviceCaps(dc, PHYSICALOFFSETY), nullptr);
    // Transparent text keeps the filled cell background visible around the letters, and drawText
    // computes the top left corner that the alignment expects.
    SetBkMode(dc, TRANSPARENT);
    SetTextAlign(dc, TA_LEFT | TA_TOP | TA_NOUPDATECP);
}

GdiReportPainter::GdiReportPainter(std::function<HDC(int)> beginPage, std::function<void(HDC)> endPage)
    : m_begin(std::move(beginPage)), m_end(std::move(endPage)) {}

GdiReportPainter::~GdiReportPainter() {
    // A page still open is ended first, because that selects the context's own font back; a font
    // must not be deleted while it is selected.
    if (m_dc)
        endPage();
    for (auto& [key, f] : m_fonts)
        DeleteObject(f.handle);
    for (auto& [colour, brush] : m_brushes)
        DeleteObject(brush);
}

void GdiReportPainter::beginPage(int index, int) {
    if (!m_ok)
        return;
    m_dc = m_begin ? m_begin(index) : nullptr;
    if (!m_dc) {
        m_ok = false;
        return;
    }
    mapToPaper(m_dc);
    m_originalFont = nullptr;
}

void GdiReportPainter::endPage() {
    if (!m_dc)
        return;
    if (m_originalFont)
        SelectObject(m_dc, m_originalFont);
    m_originalFont = nullptr;
    // The member is cleared before the callback runs, so a second endPage finds no page and does
    // not hand the same context back twice.
    HDC dc = m_dc;
    m_dc = nullptr;
    if (m_end)
        m_end(dc);
}

void GdiReportPainter::setOrigin(double x, double y, double scale) {
    m_x = x;
    m_y = y;
    m_scale = scale;
}

int GdiReportPainter::lx(double x) const {
    // The scale applies to the coordinate but not to the origin: origin 100, x 50 and scale 0.5
    // give (100 + 25) * 10 = 1250.
    return static_cast<int>(std::lround((m_x + x * m_scale) * kLogicalPerUnit));
}

int GdiReportPainter::ly(double y) const {
    return static_cast<int>(std::lround((m_y + y * m_scale) * kLogicalPerUnit));
}

// Rounds the edges, not the width and height, so rectangles with a common edge meet without a gap
// or an overlap.
RECT GdiReportPainter::logical(const RectF& r) const {
    return RECT{lx(r.left), ly(r.top), lx(r.right()), ly(r.bottom())};
}

// Makes each font once per typeface, weight and final height. Size 30 gives 32 report units, so
// 320 logical units at scale 1 and 160 at scale 0.5, which are two entries. The reference stays
// valid as the cache grows, since map nodes do not move.
const GdiReportPainter::Font& GdiReportPainter::font(const TextFont& textFont) {
    // Keyed by the size on the page: the page number is never scaled, the table may be.
    const int height = static_cast<int>(std::lround(fontPixelSize(textFont) * m_scale * kLogicalPerUnit));
    const auto key = std::make_pair(textFont, height);
    auto it = m_fonts.find(key);
    if (it != m_fonts.end())
        return it->second;
    LOGFONTW lf{};
    // A negative height asks GDI for the character height without internal leading; a positive one
    // would mean the whole cell and give smaller letters.
    lf.lfHeight = -std::max(1, height);
    lf.lfWeight = textFont.bold ? FW_BOLD : FW_NORMAL;
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfOutPrecision = OUT_TT_PRECIS;
    lf.lfQuality = ANTIALIASED_QUALITY;
    const std::wstring face = gdiFamily(textFont.family);
    // Copies at most 31 characters; the structure was zeroed, so the name stays terminated.
    face.copy(lf.lfFaceName, LF_FACESIZE - 1);
    Font f;
    f.handle = CreateFontIndirectW(&lf);
    // The requested height stands in when no page is open or the font cannot be measured.
    f.height = std::max(1, height);
    if (m_dc && f.handle) {
        HGDIOBJ old = SelectObject(m_dc, f.handle);
        TEXTMETRICW tm{};
        if (GetTextMetricsW(m_dc, &tm))
            f.height = tm.tmHeight;
        SelectObject(m_dc, old);
    }
    return m_fonts.emplace(key, f).first->second;
}

double GdiReportPainter::lineHeight(const TextFont& textFont) {
    // Divides the scale out again, so callers can add the result to their own coordinates: 160
    // logical units at scale 0.5 give 32.
    return font(textFont).height / (kLogicalPerUnit * m_scale);
}

void GdiReportPainter::fillRect(const RectF& rect, ui::Color colour) {
    if (!m_dc)
        return;
    auto it = m_brushes.find(colour);
    if (it == m_brushes.end())
        it = m_brushes.emplace(colour, CreateSolidBrush(static_cast<COLORREF>(colour))).first;
    const RECT r = logical(rect);
    FillRect(m_dc, &r, it->second);
}

double GdiReportPainter::textWidth(const std::string& utf8, const TextFont& textFont) {
    if (!m_dc)
        return 0;
    HGDIOBJ old = SelectObject(m_dc, font(textFont).handle);
    const int width = lineWidth(m_dc, ui::win32::wide(utf8));
    SelectObject(m_dc, old);
    return width / (kLogicalPerUnit * m_scale);
}

void GdiReportPainter::drawText(const std::string& utf8, const TextBox& box) {
    if (!m_dc)
        return;
    const Font& f = font(box.font);
    HGDIOBJ old = SelectObject(m_dc, f.handle);
    // Only the first font replaced on a page is the context's own; later ones come from the cache.
    // The cached font stays selected until the next text or endPage.
    if (!m_originalFont)
        m_originalFont = old;
    SetTextColor(m_dc, static_cast<COLORREF>(box.colour));
    const std::wstring text = ui::win32::wide(utf8);
    const RECT inner = logical(box.inner);
    const RECT clip = logical(box.clipRect);
    const int width = lineWidth(m_dc, text);
    const int x = alignLeft(box.alignment, inner.left, inner.right, width);
    const int y = (box.alignment & 4) ? inner.top + (inner.bottom - inner.top - f.height) / 2 : inner.top;
    // Clipped only where it would leave its room, as on the other painter.
    const bool fits = x >= clip.left && y >= clip.top && x + width <= clip.right && y + f.height <= clip.bottom;
    const bool clipped = box.clip && !fits;
    ExtTextOutW(m_dc, x, y, clipped ? ETO_CLIPPED : 0, clipped ? &clip : nullptr, text.data(),
                static_cast<UINT>(text.size()), nullptr);
}

void GdiReportPainter::drawLines(const std::vector<LineF>& lines, double width) {
    if (!m_dc || lines.empty())
        return;
    LOGBRUSH brush{BS_SOLID, RGB(0, 0, 0), 0};
    const DWORD penWidth = static_cast<DWORD>(std::max(1L, std::lround(width * m_scale * kLogicalPerUnit)));
    // A geometric pen takes its width in logical units, so it follows the paper mapping. Square
    // caps reach half a width past each end, which fills the corners where borders meet.
    HPEN pen = ExtCreatePen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_SQUARE | PS_JOIN_MITER, penWidth, &brush, 0, nullptr);
    HGDIOBJ old = SelectObject(m_dc, pen);
    std::vector<POINT> points;
    points.reserve(lines.size() * 2);
    for (const LineF& l : lines) {
        points.push_back(POINT{lx(l.x1), ly(l.y1)});
        points.push_back(POINT{lx(l.x2), ly(l.y2)});
    }
    // Each line is a polyline of two points, so one call draws them all.
    std::vector<DWORD> counts(lines.size(), 2);
    PolyPolyline(m_dc, points.data(), counts.data(), static_cast<DWORD>(counts.size()));
    SelectObject(m_dc, old);
    DeleteObject(pen);
}

} // namespace print
