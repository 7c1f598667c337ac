#pragma once
// A document laid out with GDI fonts at a width in device units: texts at
// their baselines, rules and table borders as rectangles, each line's extent
// for page breaks. Drawn the same way onto any DC of the reference resolution.
#include "ui/html_document.h"
#include "ui/line_breaking.h"

#include <windows.h>

#include <string>
#include <vector>

namespace ui::win32 {

class DocumentLayout {
public:
    DocumentLayout(const html::Document& document, HDC reference, int width);
    ~DocumentLayout();
    DocumentLayout(const DocumentLayout&) = delete;
    DocumentLayout& operator=(const DocumentLayout&) = delete;

    int width() const { return m_width; }
    int height() const { return m_height; }
    // One line of body text, the step of a scroll by line.
    int lineStep() const { return m_lineStep; }

    // The tops of the pages when the document is cut into pages of
    // `pageHeight`, never through a line that fits on a page.
    std::vector<int> pageStarts(int pageHeight) const;

    enum class Lines {
        Overlapping, // every line that shows in [top, bottom): scrolling
        StartingIn,  // the lines whose top is in [top, bottom): pages, each line once
    };
    // The part [top, bottom) of the document drawn with its top at (x, y) of
    // `dc`, clipped to that band; text without a colour of its own in `text`.
    void draw(HDC dc, int top, int bottom, int x, int y, COLORREF text, Lines lines) const;

    // Marks every occurrence of the words (given in lower case; letters match
    // in either case) within one run of text; drawn behind the text.
    void highlight(HDC reference, const std::vector<std::wstring>& words);
    // The marks, in document coordinates, in the document's order.
    const std::vector<RECT>& marks() const { return m_marks; }

    // The face the fonts use: the first CJK-capable one of the machine.
    static const std::wstring& faceName(HDC reference);

private:
    struct Text {
        int x;
        int baseline;
        int lineTop;
        int lineBottom;
        int font;
        COLORREF colour; // CLR_INVALID: the text colour
        std::wstring text;
    };
    struct Box {
        RECT rect;
        COLORREF colour;
    };
    struct Font {
        LOGFONTW logical;
        HFONT handle;
        int ascent;
        int descent;
    };
    int m_width = 0;
    int m_height = 0;
    int m_lineStep = 1;
    int m_dpi = 96;
    std::vector<Font> m_fonts;
    std::vector<Text> m_texts;
    std::vector<Box> m_boxes;
    std::vector<std::pair<int, int>> m_lines; // top, bottom of every line
    std::vector<RECT> m_marks;

    int font(HDC dc, const html::Style& style);
    // Each lays out at (x, y) within `width` and returns the y below; `right`
    // takes the rightmost extent. Without `emit` only measures: at width 1 the
    // longest unbreakable piece, for table columns.
    int blocks(HDC dc, const std::vector<html::Block>& blocks, int x, int y, int width, bool emit, int* right);
    int paragraph(HDC dc, const html::Block& block, int x, int y, int width, bool emit, int* right);
    int table(HDC dc, const html::Block& block, int x, int y, int width, bool emit, int* right);
    int em() const;
};

} // namespace ui::win32
