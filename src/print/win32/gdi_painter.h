#pragma once
// The report's drawing through GDI, onto a printer's device context or an
// enhanced metafile recorded against one.
#include <windows.h>

#include <functional>
#include <map>
#include <string>

#include "print/report_painter.h"

namespace print {

// Logical units on the painter's device contexts: 0.01 mm, a tenth of a
// report unit, so text placement keeps its precision at any resolution.
inline constexpr int kLogicalPerUnit = 10;

class GdiReportPainter : public ReportPainter {
public:
    // `beginPage` gives the device context of page `index`, `endPage` is
    // told when that page is drawn. The painter maps 0.01 mm onto the
    // device's resolution, from the paper's edge.
    GdiReportPainter(std::function<HDC(int index)> beginPage, std::function<void(HDC)> endPage);
    ~GdiReportPainter() override;
    GdiReportPainter(const GdiReportPainter&) = delete;
    GdiReportPainter& operator=(const GdiReportPainter&) = delete;

    // False once a page could not be begun (the pages after it are skipped).
    bool ok() const { return m_ok; }

    void beginPage(int index, int count) override;
    void endPage() override;
    void setOrigin(double x, double y, double scale) override;
    double lineHeight(const TextFont& font) override;
    double textWidth(const std::string& text, const TextFont& font) override;
    void fillRect(const RectF& rect, ui::Color colour) override;
    void drawText(const std::string& text, const TextBox& box) override;
    void drawLines(const std::vector<LineF>& lines, double width) override;

private:
    struct Font {
        HFONT handle = nullptr;
        int height = 0; // logical units, one line
    };
    const Font& font(const TextFont& font);
    int lx(double x) const;
    int ly(double y) const;
    RECT logical(const RectF& rect) const;

    std::function<HDC(int)> m_begin;
    std::function<void(HDC)> m_end;
    HDC m_dc = nullptr;
    bool m_ok = true;
    double m_x = 0, m_y = 0, m_scale = 1;
    std::map<std::pair<TextFont, int>, Font> m_fonts;
    std::map<ui::Color, HBRUSH> m_brushes;
    HGDIOBJ m_originalFont = nullptr;
};

// Sets up `dc` for drawing in 0.01 mm from the paper's edge: its resolution
// and, on a printer, the offset of its printable area.
void mapToPaper(HDC dc);

// The typeface GDI is asked for: the English names of the Chinese system
// fonts, which every Windows (and a substitution table) knows.
std::wstring gdiFamily(const std::string& family);

} // namespace print
