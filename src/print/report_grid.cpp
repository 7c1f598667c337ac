/*
 * Stores a table of styled cells with merges, page ends and a page setup, and writes it out as
 * text. Rows sit in blocks of limited size; locate turns a row number into block and offset by
 * walking from the block found last, so visiting rows in order is cheap. Public methods check or
 * clip their ranges before they reach rowAt, and the styling ones do so through forRange. Each row
 * holds m_columnCount cells and m_widths has as many entries, which a change of columns must keep
 * true. loadTemplate starts a new table, and later calls grow and style it.
 */
#include "print/report_grid.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "base/file.h"
#include "base/text.h"

namespace print {
namespace {

// The size at which appending starts a new block, and the size a split leaves behind. Insertions
// may grow a block to twice this.
constexpr size_t kBlockRows = 256;

// Upright width and height in 0.1 mm. The position is the paper index and must match kPaperNames.
// The 9 in paperSize and paperName is the length of both tables, so a new paper means changing all
// four places.
constexpr PaperSize kPapers[] = {
    {2100, 2970}, // 默认纸: A4
    {2970, 4200}, {2100, 2970}, {1480, 2100}, {2500, 3540}, {1820, 2570}, {2150, 2750}, {1460, 2150}, {970, 1510},
};
const char* const kPaperNames[] = {"默认纸", "A3", "A4", "A5", "B4", "B5", "四开", "十六开", "三十二开"};

std::string colourText(ui::Color c) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02X%02X%02X", ui::red(c), ui::green(c), ui::blue(c));
    return buf;
}

// Each edge has a fixed place, with a dash where it is missing: left and bottom give L--B.
std::string borderText(int b) {
    std::string s;
    s += (b & kBorderLeft) ? 'L' : '-';
    s += (b & kBorderTop) ? 'T' : '-';
    s += (b & kBorderRight) ? 'R' : '-';
    s += (b & kBorderBottom) ? 'B' : '-';
    return s;
}

// The edges of a cell that a range mask names, given where the cell sits in the range.
int edgesFor(int mask, bool first_row, bool last_row, bool first_col, bool last_col) {
    int e = 0;
    // On the rim of the range the outer bit decides, inside it the inner bit. Two cells side by
    // side with kBorderInnerVertical get a right edge on the first and a left edge on the second,
    // so both record the shared line. In a range of one cell the inner bits have no effect.
    if (first_col ? (mask & kBorderLeft) : (mask & kBorderInnerVertical))
        e |= kBorderLeft;
    if (last_col ? (mask & kBorderRight) : (mask & kBorderInnerVertical))
        e |= kBorderRight;
    if (first_row ? (mask & kBorderTop) : (mask & kBorderInnerHorizontal))
        e |= kBorderTop;
    if (last_row ? (mask & kBorderBottom) : (mask & kBorderInnerHorizontal))
        e |= kBorderBottom;
    return e;
}

} // namespace

PaperSize paperSize(int paper, int orientation) {
    // An index outside the table falls back to the default paper. p is a copy, so turning it for
    // landscape leaves the table alone.
    PaperSize p = kPapers[(paper >= 0 && paper < 9) ? paper : 0];
    if (orientation == 1)
        std::swap(p.width, p.height);
    return p;
}

const char* paperName(int paper) {
    return kPaperNames[(paper >= 0 && paper < 9) ? paper : 0];
}

ReportGrid::ReportGrid() = default;

// Values are read into locals, and the members change after the last check, which is what keeps
// the grid intact on failure. Source name, chart and move count are kept on success as well.
bool ReportGrid::loadTemplate(const std::string& path) {
    std::ifstream in(base::filePath(path));
    if (!in)
        return false;
    std::string line;
    if (!std::getline(in, line) || base::trim(line) != "worklog-report-template 1")
        return false;
    int rows = 3, columns = 2, height = 59, width = 312;
    CellStyle style;
    PageSetup page;
    while (std::getline(in, line)) {
        line = base::trim(line);
        if (line.empty() || line[0] == '#')
            continue;
        const size_t eq = line.find('=');
        // A line without = rejects the file, while an unknown key is passed over. When a key comes
        // twice, the later value wins.
        if (eq == std::string::npos)
            return false;
        const std::string key = base::trim(line.substr(0, eq));
        const std::string value = base::trim(line.substr(eq + 1));
        if (key == "rows")
            rows = base::leadingInteger(value);
        else if (key == "columns")
            columns = base::leadingInteger(value);
        else if (key == "rowHeight")
            height = base::leadingInteger(value);
        else if (key == "columnWidth")
            width = base::leadingInteger(value);
        else if (key == "font")
            style.fontName = value;
        else if (key == "fontSize")
            style.fontSize = base::leadingInteger(value);
        else if (key == "alignment")
            style.alignment = base::leadingInteger(value);
        else if (key == "margins") {
            int m[4] = {};
            // The order is left, top, right, bottom. Fewer than four numbers reject the file.
            if (std::sscanf(value.c_str(), "%d,%d,%d,%d", &m[0], &m[1], &m[2], &m[3]) != 4)
                return false;
            page.left = m[0];
            page.top = m[1];
            page.right = m[2];
            page.bottom = m[3];
        }
    }
    // Limits the template's own size; rows and columns added later are not held to it.
    if (rows < 1 || columns < 1 || rows > 1000 || columns > 1000)
        return false;
    m_defaultStyle = style;
    m_defaultHeight = height;
    m_defaultWidth = width;
    m_page = page;
    m_fixedRows = 0;
    m_blocks.clear();
    // appendRows counts the rows up again from 0. It builds them through newRow, which reads the
    // column count, style and height, so those must be set before that call.
    m_rowCount = 0;
    m_columnCount = columns;
    m_widths.assign(columns, width);
    // The cursor has to match the new blocks: row 1 opens block 0.
    m_cursorBlock = 0;
    m_cursorFirst = 1;
    appendRows(rows);
    return true;
}

// Takes the template's style and height, not a neighbour's, so a row inserted into a styled table
// starts plain.
Row ReportGrid::newRow() const {
    Row r;
    r.cells.assign(m_columnCount, Cell{{}, m_defaultStyle});
    r.height = m_defaultHeight;
    return r;
}

// Expects a row from 1 to m_rowCount and does not check it. m_cursorFirst must be the number of
// the first row in m_cursorBlock. With blocks of 256 rows, row 300 moves the cursor to block 1,
// whose first row is 257, and gives offset 43. Const reads move the cursor too, so two threads
// reading one grid need a lock.
void ReportGrid::locate(int row, size_t& block, size_t& offset) const {
    if (m_cursorBlock >= m_blocks.size()) {
        m_cursorBlock = 0;
        m_cursorFirst = 1;
    }
    // Going back, the block number drops first, as the size to subtract is that of the block being
    // entered. Going forward, the size added is that of the block being left.
    while (row < m_cursorFirst && m_cursorBlock > 0) {
        --m_cursorBlock;
        m_cursorFirst -= static_cast<int>(m_blocks[m_cursorBlock].size());
    }
    while (m_cursorBlock + 1 < m_blocks.size() &&
           row >= m_cursorFirst + static_cast<int>(m_blocks[m_cursorBlock].size())) {
        m_cursorFirst += static_cast<int>(m_blocks[m_cursorBlock].size());
        ++m_cursorBlock;
    }
    block = m_cursorBlock;
    offset = static_cast<size_t>(row - m_cursorFirst);
}

// The reference must not be kept across insertRow, which can shift the row or move it to another
// block.
Row& ReportGrid::rowAt(int row) {
    size_t b = 0, o = 0;
    locate(row, b, o);
    return m_blocks[b][o];
}

const Row& ReportGrid::rowAt(int row) const {
    size_t b = 0, o = 0;
    locate(row, b, o);
    return m_blocks[b][o];
}

void ReportGrid::appendRows(int n) {
    for (int i = 0; i < n; ++i) {
        if (m_blocks.empty() || m_blocks.back().size() >= kBlockRows) {
            m_blocks.emplace_back();
            // Room for 513 rows, the size at which insertRow splits, so a block can grow to that
            // point without being reallocated.
            m_blocks.back().reserve(kBlockRows * 2 + 1);
        }
        m_blocks.back().push_back(newRow());
        ++m_rowCount;
    }
}

// Merges move with their row, but one spanning several rows is not stretched by a row inserted
// inside it. fillReport makes its two-row remark merge after the footers are in.
bool ReportGrid::insertRow(int p) {
    if (p < 1 || p > m_rowCount + 1)
        return false;
    if (p == m_rowCount + 1) {
        appendRows(1);
        return true;
    }
    size_t b = 0, o = 0;
    locate(p, b, o);
    auto& block = m_blocks[b];
    // Counts the rows from the insertion point to the end of the block, which shift by one. The
    // cursor stays right, because locate has just put it on this block and the block's first row
    // number does not change.
    m_rowMoves += block.size() - o;
    block.insert(block.begin() + static_cast<std::ptrdiff_t>(o), newRow());
    ++m_rowCount;
    // At 513 rows the block keeps 256 and the other 257 go to a new block behind it. One insertion
    // therefore shifts at most 512 rows and moves 257 more when it splits.
    if (block.size() > kBlockRows * 2) {
        std::vector<Row> tail;
        tail.reserve(kBlockRows * 2 + 1);
        std::move(block.begin() + kBlockRows, block.end(), std::back_inserter(tail));
        m_rowMoves += tail.size();
        block.resize(kBlockRows);
        // Done last, since growing m_blocks can move its vectors and leave the reference block
        // invalid.
        m_blocks.insert(m_blocks.begin() + static_cast<std::ptrdiff_t>(b) + 1, std::move(tail));
    }
    return true;
}

void ReportGrid::insertColumns(int p, int n) {
    // p may be one past the last column, which appends. A count of 0 does nothing, as when
    // fillReport has one printed column and no serial column.
    if (n <= 0 || p < 1 || p > m_columnCount + 1)
        return;
    m_widths.insert(m_widths.begin() + (p - 1), n, m_defaultWidth);
    for (auto& block : m_blocks)
        for (Row& r : block) {
            r.cells.insert(r.cells.begin() + (p - 1), n, Cell{{}, m_defaultStyle});
            // A merge starting at p or later moves right, and one with p inside it widens.
            // Inserting 2 at column 2 turns a merge of columns 1 to 3 into 1 to 5; inserting at
            // column 4 leaves it as it is.
            for (Merge& m : r.merges) {
                if (m.column >= p)
                    m.column += n;
                else if (m.column + m.columns > p)
                    m.columns += n;
            }
        }
    m_columnCount += n;
}

void ReportGrid::deleteColumns(int p, int n) {
    if (p < 1 || p > m_columnCount)
        return;
    // A count running past the right end is cut to the columns that exist.
    n = std::min(n, m_columnCount - p + 1);
    if (n <= 0)
        return;
    m_widths.erase(m_widths.begin() + (p - 1), m_widths.begin() + (p - 1 + n));
    const int last = p + n - 1;
    for (auto& block : m_blocks)
        for (Row& r : block) {
            r.cells.erase(r.cells.begin() + (p - 1), r.cells.begin() + (p - 1 + n));
            std::vector<Merge> kept;
            for (Merge m : r.merges) {
                const int mEnd = m.column + m.columns - 1;
                // The number of deleted columns inside the merge. Deleting columns 3 to 5 from a
                // merge of 4 to 7 gives min(7, 5) - max(4, 3) + 1 = 2, so two columns remain and
                // the merge now starts at 3.
                const int cut = std::max(0, std::min(mEnd, last) - std::max(m.column, p) + 1);
                m.columns -= cut;
                if (m.column > last)
                    m.column -= n;
                else if (m.column >= p)
                    m.column = p;
                if (m.columns > 0 && m.column <= m_columnCount - n)
                    kept.push_back(m);
            }
            r.merges = std::move(kept);
        }
    // Lowered after the loop, which still works with the old count.
    m_columnCount -= n;
}

// The pointer leads into the row's own storage, so it must not be kept across a change of rows or
// columns.
const Cell* ReportGrid::cell(int row, int column) const {
    if (row < 1 || row > m_rowCount || column < 1 || column > m_columnCount)
        return nullptr;
    return &rowAt(row).cells[column - 1];
}

// A position outside the table is ignored without a sign to the caller; getText answers with empty
// text there.
void ReportGrid::setText(int row, int column, std::string text) {
    if (row < 1 || row > m_rowCount || column < 1 || column > m_columnCount)
        return;
    rowAt(row).cells[column - 1].text = std::move(text);
}

std::string ReportGrid::getText(int row, int column) const {
    const Cell* c = cell(row, column);
    return c ? c->text : std::string();
}

int ReportGrid::rowHeight(int row) const {
    return (row >= 1 && row <= m_rowCount) ? rowAt(row).height : 0;
}

// The end follows from the row as given, not as clipped: row 0 with a count of 2 sets row 1 alone.
void ReportGrid::setRowHeight(int row, int count, int height) {
    for (int r = std::max(row, 1); r < row + count && r <= m_rowCount; ++r)
        rowAt(r).height = height;
}

int ReportGrid::columnWidth(int column) const {
    return (column >= 1 && column <= m_columnCount) ? m_widths[column - 1] : 0;
}

void ReportGrid::setColumnWidth(int column, int count, int width) {
    for (int c = std::max(column, 1); c < column + count && c <= m_columnCount; ++c)
        m_widths[c - 1] = width;
}

int ReportGrid::tableWidth() const {
    int w = 0;
    for (int x : m_widths)
        w += x;
    return w;
}

// Replaces merges on the same top row that share a column with the new one; those starting on
// other rows are not looked at. Merging 1 by 1 stores nothing, so it just undoes a merge of that
// row covering the cell.
void ReportGrid::merge(int row, int column, int rows, int columns) {
    if (row < 1 || row > m_rowCount || column < 1 || column > m_columnCount)
        return;
    rows = std::min(rows, m_rowCount - row + 1);
    columns = std::min(columns, m_columnCount - column + 1);
    if (rows < 1 || columns < 1)
        return;
    auto& merges = rowAt(row).merges;
    // Neighbours do not count as overlapping. For an old merge of columns 1 to 2 and a new one of
    // 3 to 4, 1 < 5 holds but 3 < 3 does not, so the old one stays.
    std::erase_if(merges, [&](const Merge& m) { return m.column < column + columns && column < m.column + m.columns; });
    if (rows > 1 || columns > 1)
        merges.push_back({column, rows, columns});
}

std::optional<Merge> ReportGrid::mergeAt(int row, int column) const {
    if (row < 1 || row > m_rowCount)
        return std::nullopt;
    for (const Merge& m : rowAt(row).merges)
        if (m.column == column)
            return m;
    return std::nullopt;
}

const std::vector<Merge>& ReportGrid::mergesOfRow(int row) const {
    // Gives the returned reference something lasting to point to when the row is outside the
    // table.
    static const std::vector<Merge> none;
    return (row >= 1 && row <= m_rowCount) ? rowAt(row).merges : none;
}

// Runs action on the cells of the range that lie in the table. The four flags tell whether a cell
// is on the first row, last row, first column or last column of the clipped range.
void ReportGrid::forRange(int row, int column, int rows, int columns, const auto& action) {
    // The ends are taken before the start is clipped, so 3 rows from row -1 end at row 1. A range
    // running past the last column stops there, and that column then counts as the outer edge for
    // borders.
    const int lastRow = std::min(row + rows - 1, m_rowCount);
    const int lastCol = std::min(column + columns - 1, m_columnCount);
    row = std::max(row, 1);
    column = std::max(column, 1);
    for (int r = row; r <= lastRow; ++r) {
        Row& data = rowAt(r);
        for (int c = column; c <= lastCol; ++c)
            action(data.cells[c - 1], r == row, r == lastRow, c == column, c == lastCol);
    }
}

void ReportGrid::setTextColour(int row, int column, int rows, int columns, ui::Color colour) {
    forRange(row, column, rows, columns, [&](Cell& c, bool, bool, bool, bool) { c.style.textColour = colour; });
}

void ReportGrid::setBackColour(int row, int column, int rows, int columns, ui::Color colour) {
    forRange(row, column, rows, columns, [&](Cell& c, bool, bool, bool, bool) { c.style.backColour = colour; });
}

void ReportGrid::setFontName(int row, int column, int rows, int columns, const std::string& name) {
    forRange(row, column, rows, columns, [&](Cell& c, bool, bool, bool, bool) { c.style.fontName = name; });
}

void ReportGrid::setFontSize(int row, int column, int rows, int columns, int size) {
    forRange(row, column, rows, columns, [&](Cell& c, bool, bool, bool, bool) { c.style.fontSize = size; });
}

void ReportGrid::setBold(int row, int column, int rows, int columns, bool bold) {
    forRange(row, column, rows, columns, [&](Cell& c, bool, bool, bool, bool) { c.style.bold = bold; });
}

int ReportGrid::fontSizeAt(int row, int column) const {
    const Cell* c = cell(row, column);
    return c ? c->style.fontSize : 0;
}

void ReportGrid::setAlignment(int row, int column, int rows, int columns, int code) {
    forRange(row, column, rows, columns, [&](Cell& c, bool, bool, bool, bool) { c.style.alignment = code; });
}

// Adds to the edges a cell already has, so changing to a lighter line style needs clearBorders
// too. Cells beyond the range keep their own side of a shared line in both methods.
void ReportGrid::setBorders(int row, int column, int rows, int columns, int mask) {
    forRange(row, column, rows, columns,
             [&](Cell& c, bool fr, bool lr, bool fc, bool lc) { c.style.borders |= edgesFor(mask, fr, lr, fc, lc); });
}

void ReportGrid::clearBorders(int row, int column, int rows, int columns, int mask) {
    forRange(row, column, rows, columns,
             [&](Cell& c, bool fr, bool lr, bool fc, bool lc) { c.style.borders &= ~edgesFor(mask, fr, lr, fc, lc); });
}

void ReportGrid::setPageEnd(int row, bool end) {
    if (row >= 1 && row <= m_rowCount)
        rowAt(row).pageEnd = end;
}

bool ReportGrid::pageEnd(int row) const {
    return row >= 1 && row <= m_rowCount && rowAt(row).pageEnd;
}

// Goes by the setup applied to the grid, while printedPageSetup does the same sum for the paper
// chosen in the settings.
int ReportGrid::printableWidth() const {
    return paperSize(m_page.paper, m_page.orientation).width - m_page.left - m_page.right;
}

int ReportGrid::pageHeight() const {
    return paperSize(m_page.paper, m_page.orientation).height;
}

// Source name, chart and move count are not written, so grids that differ just there give the same
// text. A change of format makes dumps stored earlier stop matching.
std::string ReportGrid::dump() const {
    std::ostringstream out;
    out << "grid " << m_rowCount << "x" << m_columnCount << " fixed " << m_fixedRows << "\n";
    out << "page paper " << m_page.paper << " orientation " << m_page.orientation << " margins " << m_page.left << ","
        << m_page.top << "," << m_page.right << "," << m_page.bottom << " pageno " << m_page.pageNumberPosition
        << " rows " << m_page.rowsPerPage << " scale " << m_page.scale << "\n";
    out << "widths";
    for (int w : m_widths)
        out << " " << w;
    out << "\n";
    for (int r = 1; r <= m_rowCount; ++r) {
        const Row& row = rowAt(r);
        out << "row " << r << " h " << row.height << (row.pageEnd ? " page-end" : "");
        for (const Merge& m : row.merges)
            out << " merge " << m.column << " " << m.rows << "x" << m.columns;
        out << "\n";
        for (int c = 1; c <= m_columnCount; ++c) {
            const Cell& cell = row.cells[c - 1];
            out << "  " << c << " \"" << cell.text << "\" " << cell.style.fontName << " " << cell.style.fontSize
                << (cell.style.bold ? " bold" : "") << " a" << cell.style.alignment << " "
                << borderText(cell.style.borders);
            // Text colour 0 is the default and is left out. A background is written whenever one
            // is set, so a background of 0 still shows.
            if (cell.style.textColour != 0)
                out << " fg " << colourText(cell.style.textColour);
            if (cell.style.backColour)
                out << " bg " << colourText(*cell.style.backColour);
            out << "\n";
        }
    }
    return out.str();
}

} // namespace print
