#pragma once
// The report grid: a table of cells with attributes, merges, fixed rows that
// repeat on every page, and a page setup. Rows and columns count from 1; a
// range running past the last row or column stops at it. Lengths and font
// sizes are report units (0.1 mm).
//
// Rows live in blocks, so inserting a row moves at most one block's rows:
// inserting a footer every few rows keeps a large report linear. The grid
// counts every row it moves or copies, which shows that without a clock.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "print/report_chart.h"
#include "ui/control.h"

namespace print {

// Border mask bits.
enum : int {
    kBorderLeft = 1,
    kBorderTop = 2,
    kBorderRight = 4,
    kBorderBottom = 8,
    kBorderInnerHorizontal = 16,
    kBorderInnerVertical = 32,
    kBorderAll = 63,
};

struct CellStyle {
    std::string fontName = "宋体";
    int fontSize = 30;
    bool bold = false;
    ui::Color textColour = 0;
    std::optional<ui::Color> backColour;
    // Horizontal 0 left, 1 centred, 2 right (3: from the left edge), plus 4 for vertical centring.
    int alignment = 5;
    // Left, top, right and bottom edges of this cell (kBorderLeft...kBorderBottom).
    int borders = 0;
    bool operator==(const CellStyle&) const = default;
};

struct Cell {
    std::string text;
    CellStyle style;
};

// A merged block, kept on the row of its top-left cell.
struct Merge {
    int column = 1;
    int rows = 1;
    int columns = 1;
};

struct Row {
    std::vector<Cell> cells;
    int height = 59;
    std::vector<Merge> merges;
    // The printed page ends after this row (a footer row closes its page).
    bool pageEnd = false;
};

struct PageSetup {
    int paper = 0;       // index of the paper table
    int orientation = 0; // 0 portrait, 1 landscape
    int left = 100, top = 50, right = 100, bottom = 100;
    int pageNumberPosition = 0; // 0 none, 1..3 top left/centre/right, 4..6 bottom
    int rowsPerPage = 0;        // 0: by height
    int scale = 100;            // 100 full size, -1 shrink the table to the paper width
    bool operator==(const PageSetup&) const = default;
};

struct PaperSize {
    int width = 2100;
    int height = 2970;
};

// Paper index 0 "默认纸" is A4; 1..8 as the print settings list them.
PaperSize paperSize(int paper, int orientation);
const char* paperName(int paper);

class ReportGrid {
public:
    ReportGrid();

    // Loads a stored template: its size, row heights, column widths, cell
    // style and margins. False (and the grid unchanged) when the file cannot
    // be read or is not a template.
    bool loadTemplate(const std::string& path);
    // Binds the table to a data source by name; the empty name detaches it
    // while cells are filled.
    void attachSource(const std::string& name) { m_source = name; }
    const std::string& source() const { return m_source; }

    int rowCount() const { return m_rowCount; }
    int columnCount() const { return m_columnCount; }
    void appendRows(int n);
    // An empty row becomes row p; rows from p on move down. p may be the row
    // after the last; anything further inserts nothing.
    bool insertRow(int p);
    void insertColumns(int p, int n);
    void deleteColumns(int p, int n);

    void setText(int row, int column, std::string text);
    std::string getText(int row, int column) const;
    const Cell* cell(int row, int column) const;

    int rowHeight(int row) const;
    void setRowHeight(int row, int count, int height);
    int columnWidth(int column) const;
    void setColumnWidth(int column, int count, int width);
    int tableWidth() const;

    void merge(int row, int column, int rows, int columns);
    // The merge whose top-left cell is (row, column), if any.
    std::optional<Merge> mergeAt(int row, int column) const;
    const std::vector<Merge>& mergesOfRow(int row) const;

    void setTextColour(int row, int column, int rows, int columns, ui::Color colour);
    void setBackColour(int row, int column, int rows, int columns, ui::Color colour);
    void setFontName(int row, int column, int rows, int columns, const std::string& name);
    void setFontSize(int row, int column, int rows, int columns, int size);
    void setBold(int row, int column, int rows, int columns, bool bold);
    int fontSizeAt(int row, int column) const;
    void setAlignment(int row, int column, int rows, int columns, int code);
    void setBorders(int row, int column, int rows, int columns, int mask);
    void clearBorders(int row, int column, int rows, int columns, int mask);

    void setFixedRows(int n) { m_fixedRows = n; }
    int fixedRows() const { return m_fixedRows; }
    void setPageEnd(int row, bool end);
    bool pageEnd(int row) const;

    PageSetup pageSetup() const { return m_page; }
    void applyPageSetup(const PageSetup& setup) { m_page = setup; }
    // Width between the margins and the full paper height, under the current setup.
    int printableWidth() const;
    int pageHeight() const;

    // The chart the report ends with, if any (the grid keeps a copy).
    void setChart(const BarChart* chart) { m_chart = chart ? std::optional<BarChart>(*chart) : std::nullopt; }
    const BarChart* chart() const { return m_chart ? &*m_chart : nullptr; }

    // Rows moved or copied inside the grid's storage so far.
    uint64_t rowMoves() const { return m_rowMoves; }

    // Every cell text and attribute, merge, height and width as text, for
    // comparing a built report with a stored one.
    std::string dump() const;

private:
    Row& rowAt(int row);
    const Row& rowAt(int row) const;
    Row newRow() const;
    void forRange(int row, int column, int rows, int columns, const auto& action);
    void locate(int row, size_t& block, size_t& offset) const;

    std::optional<BarChart> m_chart;
    std::vector<std::vector<Row>> m_blocks;
    int m_rowCount = 0;
    int m_columnCount = 0;
    std::vector<int> m_widths;
    CellStyle m_defaultStyle;
    int m_defaultHeight = 59;
    int m_defaultWidth = 312;
    int m_fixedRows = 0;
    PageSetup m_page;
    std::string m_source;
    uint64_t m_rowMoves = 0;
    // The block found last and the row number of its first row: rows are
    // mostly visited in order.
    mutable size_t m_cursorBlock = 0;
    mutable int m_cursorFirst = 1;
};

} // namespace print
