/*
 * Turns a report grid into a one-sheet workbook through libxlsxwriter. saveReportXlsx walks the
 * grid row by row, asks reportNumber whether a text can be stored as a number, gets a shared
 * format from Formats for the style plus number format, and writes the cell; a row's merges follow
 * its cells. Sheet and formats belong to the workbook, so the order is fixed: create it, add the
 * sheet and formats, write, then close, after which no format pointer may be used.
 */
#include "print/xlsx_export.h"

#include <cstdlib>
#include <map>
#include <tuple>
#include <xlsxwriter.h>

#include "base/file.h"

namespace print {
namespace {

// The alignment value packs two settings: its low two bits choose the horizontal side (0 and 3
// both give left), and the bit worth 4, read in Formats::get, centres vertically.
uint8_t horizontal(int alignment) {
    switch (alignment & 3) {
    case 1:
        return LXW_ALIGN_CENTER;
    case 2:
        return LXW_ALIGN_RIGHT;
    default:
        return LXW_ALIGN_LEFT;
    }
}

// Packs the parts as 0xRRGGBB, the layout the library expects: red 255, green 128, blue 0 becomes
// 0xFF8000.
lxw_color_t colour(ui::Color c) {
    return static_cast<lxw_color_t>((ui::red(c) << 16) | (ui::green(c) << 8) | ui::blue(c));
}

// Keeps one library format per distinct style and number format, so cells that look alike share it
// instead of each adding another to the workbook. The workbook owns the formats and frees them
// when it closes; the cache only borrows the pointers.
class Formats {
public:
    explicit Formats(lxw_workbook* book) : book(book) {}
    lxw_format* get(const CellStyle& s, const std::string& numberFormat) {
        // Every property applied below has to be in the key, or two styles that differ only in it
        // would share whichever format was made first.
        const auto key = std::make_tuple(s.fontName, s.fontSize, s.bold, s.textColour,
                                         s.backColour.value_or(0xFFFFFFFF), s.alignment, s.borders, numberFormat);
        auto it = cache.find(key);
        if (it != cache.end())
            return it->second;
        lxw_format* f = workbook_add_format(book);
        format_set_font_name(f, s.fontName.c_str());
        // A stored size of 33 gives 10 points.
        format_set_font_size(f, s.fontSize / 3.3);
        if (s.bold)
            format_set_bold(f);
        if (s.textColour != 0)
            format_set_font_color(f, colour(s.textColour));
        if (s.backColour) {
            format_set_pattern(f, LXW_PATTERN_SOLID);
            format_set_bg_color(f, colour(*s.backColour));
        }
        // The second call does not undo the first: the library keeps horizontal and vertical
        // alignment apart.
        format_set_align(f, horizontal(s.alignment));
        format_set_align(f, (s.alignment & 4) ? LXW_ALIGN_VERTICAL_CENTER : LXW_ALIGN_VERTICAL_TOP);
        if (s.borders & kBorderLeft)
            format_set_left(f, LXW_BORDER_THIN);
        if (s.borders & kBorderTop)
            format_set_top(f, LXW_BORDER_THIN);
        if (s.borders & kBorderRight)
            format_set_right(f, LXW_BORDER_THIN);
        if (s.borders & kBorderBottom)
            format_set_bottom(f, LXW_BORDER_THIN);
        if (!numberFormat.empty())
            format_set_num_format(f, numberFormat.c_str());
        cache.emplace(key, f);
        return f;
    }

private:
    lxw_workbook* book;
    std::map<std::tuple<std::string, int, bool, ui::Color, ui::Color, int, int, std::string>, lxw_format*> cache;
};

} // namespace

// Splits the text at sign, point and commas and gives up at the first part that breaks the form;
// value and format are set only on success. "-1,234.50" gives -1234.5 and "#,##0.00".
bool reportNumber(const std::string& text, double& value, std::string& format) {
    auto digitsOnly = [](const std::string& s) {
        return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos;
    };
    std::string body = text;
    const bool negative = !body.empty() && body[0] == '-';
    if (negative)
        body.erase(0, 1);
    const size_t point = body.find('.');
    std::string whole = body.substr(0, point);
    const std::string fraction = point == std::string::npos ? std::string() : body.substr(point + 1);
    // A point needs digits after it, so "12." stays text; ".5" fails further down because its
    // whole part is empty.
    if (point != std::string::npos && !digitsOnly(fraction))
        return false;
    // Thousands groups: 1 to 3 digits, then groups of exactly 3.
    const bool grouped = whole.find(',') != std::string::npos;
    if (grouped) {
        std::string plain;
        size_t start = 0;
        for (size_t comma = whole.find(',');; comma = whole.find(',', start)) {
            const std::string group =
                whole.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
            // start is 0 only for the first group, which may be shorter: "12,345" passes,
            // "1234,567" and "1,23" do not.
            if (!digitsOnly(group) || (start == 0 ? group.size() > 3 : group.size() != 3))
                return false;
            plain += group;
            if (comma == std::string::npos)
                break;
            start = comma + 1;
        }
        whole = plain;
    }
    // A leading zero marks an identifier ("007"), not a number.
    if (!digitsOnly(whole) || (whole.size() > 1 && whole[0] == '0'))
        return false;
    value = std::strtod((whole + (fraction.empty() ? "" : "." + fraction)).c_str(), nullptr) * (negative ? -1 : 1);
    // One zero per decimal keeps the trailing zeros that the double cannot hold: "2.50" gets
    // "0.00".
    format = grouped ? "#,##0" : "0";
    if (!fraction.empty())
        format += "." + std::string(fraction.size(), '0');
    return true;
}

std::string saveReportXlsx(const ReportGrid& grid, const std::string& path) {
#ifdef _WIN32
    // The library opens its file with the ANSI calls, which garble a name in
    // Chinese: the workbook is made in memory and written by its UTF-8 name.
    const char* buffer = nullptr;
    size_t size = 0;
    lxw_workbook_options options{};
    // The library allocates the buffer and sets both variables when the workbook closes; freeing
    // it is then up to this function.
    options.output_buffer = &buffer;
    options.output_buffer_size = &size;
    lxw_workbook* book = workbook_new_opt(nullptr, &options);
#else
    lxw_workbook* book = workbook_new(path.c_str());
#endif
    if (!book)
        return "无法写入文件：" + path;
    lxw_worksheet* sheet = workbook_add_worksheet(book, "报表");
    Formats formats(book);
    // The grid counts rows and columns from 1, the library from 0. A stored width of 190 becomes
    // 10 character widths.
    for (int c = 1; c <= grid.columnCount(); ++c)
        worksheet_set_column(sheet, static_cast<lxw_col_t>(c - 1), static_cast<lxw_col_t>(c - 1),
                             grid.columnWidth(c) / 10.0 / 1.9, nullptr);
    // The next sheet row to write. It falls one further behind r at each skipped page-end row, so
    // the sheet has no gaps.
    lxw_row_t out = 0;
    for (int r = 1; r <= grid.rowCount(); ++r) {
        if (grid.pageEnd(r))
            continue;
        // Tenths of a millimetre to points: 254 is 25.4 mm, one inch, 72 points.
        worksheet_set_row(sheet, out, grid.rowHeight(r) / 10.0 * 72.0 / 25.4, nullptr);
        for (int c = 1; c <= grid.columnCount(); ++c) {
            const Cell* cell = grid.cell(r, c);
            double value = 0;
            std::string numberFormat;
            const bool number = reportNumber(cell->text, value, numberFormat);
            lxw_format* f = formats.get(cell->style, number ? numberFormat : std::string());
            const auto col = static_cast<lxw_col_t>(c - 1);
            // An empty cell is still written, as a blank, because its borders and background would
            // otherwise be missing.
            if (number)
                worksheet_write_number(sheet, out, col, value, f);
            else if (!cell->text.empty())
                worksheet_write_string(sheet, out, col, cell->text.c_str(), f);
            else
                worksheet_write_blank(sheet, out, col, f);
        }
        for (const Merge& m : grid.mergesOfRow(r)) {
            // Only rows that are written; a merge never reaches past them.
            int rows = 0;
            // A merge of 3 rows whose last one ends a page counts 2. Row r was not skipped, so it
            // counts itself.
            for (int k = r; k < r + m.rows && k <= grid.rowCount(); ++k)
                rows += grid.pageEnd(k) ? 0 : 1;
            const Cell* anchor = grid.cell(r, m.column);
            double value = 0;
            std::string numberFormat;
            const bool number = reportNumber(anchor->text, value, numberFormat);
            lxw_format* f = formats.get(anchor->style, number ? numberFormat : std::string());
            // This call puts the empty text into the first cell and blanks into the rest, so the
            // anchor's content must be written after it. Column 2 spanning 3 columns covers
            // zero-based columns 1 to 3.
            worksheet_merge_range(sheet, out, static_cast<lxw_col_t>(m.column - 1),
                                  out + static_cast<lxw_row_t>(rows - 1),
                                  static_cast<lxw_col_t>(m.column + m.columns - 2), "", f);
            if (number)
                worksheet_write_number(sheet, out, static_cast<lxw_col_t>(m.column - 1), value, f);
            else
                worksheet_write_string(sheet, out, static_cast<lxw_col_t>(m.column - 1), anchor->text.c_str(), f);
        }
        ++out;
    }
    // Limited to the rows the grid has; 2 fixed rows repeat sheet rows 0 and 1.
    if (grid.fixedRows() > 0)
        worksheet_repeat_rows(sheet, 0, static_cast<lxw_row_t>(std::min(grid.fixedRows(), grid.rowCount()) - 1));
    const PageSetup setup = grid.pageSetup();
    if (setup.orientation == 1)
        worksheet_set_landscape(sheet);
    // Assembles the file and frees the workbook with its sheet and formats, on failure too, so
    // book and everything made from it end here.
    const lxw_error status = workbook_close(book);
#ifdef _WIN32
    const bool written = status == LXW_NO_ERROR && buffer && base::writeFile(path, std::string_view(buffer, size));
    std::free(const_cast<char*>(buffer));
    // The library succeeded and only the write to disk failed, so there is no library error to
    // append.
    if (status == LXW_NO_ERROR && !written)
        return "无法写入文件：" + path;
#endif
    if (status != LXW_NO_ERROR)
        return std::string("无法写入文件：") + path + "（" + lxw_strerror(status) + "）";
    return {};
}

} // namespace print
