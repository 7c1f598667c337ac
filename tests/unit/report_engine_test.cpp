// The report engine on the grid model, compared with small golden dumps.
#include <gtest/gtest.h>

#include "print/evaluator.h"
#include "print/pagination.h"
#include "print/report_engine.h"
#include "print/template_path.h"
#include "support/text_golden.h"
#include "ui/report_list.h"
#include "ui/services.h"

namespace {

using print::ReportGrid;
using print::ReportSettings;

// The room of a printed page for body rows, from its setup and the fixed
// rows, and the height of rows on it.
struct PageSetupView {
    // Reads the page setup once, here, so build this only after setUpPage has settled margins,
    // orientation and scale. The printable height is divided by the table's scale to bring it into
    // the unscaled units of rowHeight: a table shrunk to half its size would find room for twice
    // the height. The fixed rows then come off, leaving what the body rows can use.
    explicit PageSetupView(const ReportGrid& grid) : grid(grid) {
        const print::PageSetup setup = grid.pageSetup();
        available = (print::paperSize(setup.paper, setup.orientation).height - setup.top - setup.bottom) /
                    print::tableScale(grid);
        for (int r = 1; r <= grid.fixedRows(); ++r)
            available -= grid.rowHeight(r);
    }
    // Both ends count, so height(4, 6) adds rows 4, 5 and 6, and an empty range where last is
    // below first gives 0.
    double height(int first, int last) const {
        double h = 0;
        for (int r = first; r <= last; ++r)
            h += grid.rowHeight(r);
        return h;
    }
    // A reference, not a copy: the grid must outlive the view.
    const ReportGrid& grid;
    double available = 0;
};

// Holds a list of four columns that the tests address by index, 0 to 3, in
// ReportSettings::printColumns. Grid rows and columns count from 1 instead, and with no serial
// column the first printed column is grid column 1. Row 3 of a filled grid carries the column
// titles and row 4 is the first after them.
class ReportEngineTest : public testing::Test {
protected:
    void SetUp() override {
        ui::setMessageBoxes(&boxes);
        list.addColumn("日期", 80);
        list.addColumn("标题", 120);
        list.addColumn("数量", 60, ui::Alignment::Right);
        list.addColumn("金额", 60, ui::Alignment::Right);
    }
    // The registered pointer refers to a member of this fixture, so it is withdrawn before the
    // member is destroyed.
    void TearDown() override { ui::setMessageBoxes(nullptr); }

    // Appends to whatever the list already holds, so a test that calls it repeatedly clears the
    // rows first. Row 1 is 2026-01-11, 日志1, 1, 1000.5. The day runs from 10 to 29 and so keeps two
    // digits for any count.
    void addRows(int count) {
        for (int i = 1; i <= count; ++i)
            list.addRow({"2026-01-" + std::to_string(10 + i % 20), "日志" + std::to_string(i), std::to_string(i),
                         std::to_string(i * 1000) + ".5"});
    }

    // Makes a new grid on each call, so one settings object can be altered and built again with
    // nothing left over. The check is an EXPECT because ASSERT returns without a value and would
    // not compile here; after a failed fill the test goes on with whatever the grid holds.
    ReportGrid build(const ReportSettings& s) {
        ReportGrid grid;
        auto evaluator = print::makeEvaluator();
        EXPECT_EQ(print::fillReport(grid, list, s, *evaluator, print::defaultTemplatePath()),
                  print::FillResult::Filled);
        return grid;
    }

    // The settings point at the fixture's list, so later changes to the list show in the next
    // build. Options not set here stay at their defaults.
    ReportSettings settings(std::vector<int> columns) {
        ReportSettings s;
        s.list = &list;
        s.title = "工作日志";
        s.printColumns = std::move(columns);
        return s;
    }

    ui::ScriptedMessageBoxes boxes;
    ui::ReportList list{"超级列表框_日志", nullptr};
};

// Check boxes are on and none of the three rows is checked, so no data row is printed and the
// count line moves up to row 4, directly under the column titles.
TEST_F(ReportEngineTest, CheckedListWithNothingCheckedCountsZeroRecords) {
    list.setCheckBoxes(true);
    addRows(3);
    ReportSettings s = settings({0, 1});
    s.serialColumn = true;
    s.totalsChoice = {"一"};
    s.headerParts = {"部门", "日期"};
    s.footerParts = {"制表人"};
    const ReportGrid grid = build(s);
    EXPECT_EQ(grid.getText(4, 1), " 合计共 0 条记录");
    EXPECT_TRUE(test_support::matchesTextGolden(grid.dump(), "print/checked_none_totals.txt"));
}

// List index 1 lands in grid column 1, and the grid ends up with that single column.
TEST_F(ReportEngineTest, OnePrintedColumnWithoutSerialUsesTheTemplateColumn) {
    addRows(2);
    const ReportGrid grid = build(settings({1}));
    EXPECT_EQ(grid.columnCount(), 1);
    EXPECT_EQ(grid.getText(3, 1), "标题");
    EXPECT_TRUE(test_support::matchesTextGolden(grid.dump(), "print/one_column.txt"));
}

TEST_F(ReportEngineTest, FormulaOnTheSerialColumn) {
    addRows(3);
    ReportSettings s = settings({1, 2});
    s.serialColumn = true;
    // Pairs of title and formula. The printed columns are the serial number, 标题, 数量, 两倍 and 再算,
    // which makes five and puts the formulas in columns 4 and 5. Row 6 is the third data row, so
    // 两倍 there is 3 * 2 = 6.
    s.customColumns = {"两倍", "[序号]*2", "再算", "[两倍]+1"};
    s.customDecimals = 0;
    const ReportGrid grid = build(s);
    ASSERT_EQ(grid.columnCount(), 5);
    EXPECT_EQ(grid.getText(3, 4), "两倍");
    EXPECT_EQ(grid.getText(6, 4), "6");
    // A reference to another formula column is not replaced: no number, an empty cell.
    EXPECT_EQ(grid.getText(6, 5), "");
    EXPECT_TRUE(test_support::matchesTextGolden(grid.dump(), "print/serial_formula.txt"));

    // With no serial column the formula moves to column 3, and [序号] has no printed number to stand
    // for, which leaves the cell empty.
    s.serialColumn = false;
    s.customColumns = {"两倍", "[序号]*2"};
    const ReportGrid without = build(s);
    EXPECT_EQ(without.getText(6, 3), "");
}

// The single row holds 数量 = 1, so a formula's result is simply its constants. Very small values
// must come out as plain zeros and very large ones with their digits written out, never in
// exponent form, while a division by zero leaves the cell empty.
TEST_F(ReportEngineTest, FormulaValuesKeepTheirWholeMagnitude) {
    list.addRow({"", "", "1", ""});
    ReportSettings s = settings({2});
    struct Case {
        const char* formula;
        int decimals;
        const char* cell;
    } cases[] = {
        {"[数量]/100000", 2, "0.00"},
        {"[数量]/100000", 3, "0.000"},
        {"0.00001*3*[数量]", 2, "0.00"},
        {"10000000*100000000*[数量]", 2, "1000000000000000.00"},
        {"[数量]*1e20", 0, "100000000000000000000"},
        {"[数量]/1e20", 3, "0.000"},
        {"-[数量]*2.5e16", 0, "-25000000000000000"},
        {"[数量]/0", 2, ""},
    };
    // Only the formula and its decimals vary between cases. 数量 takes grid column 1, so the value
    // is read from column 2 of row 4.
    for (const Case& c : cases) {
        s.customColumns = {"值", c.formula};
        s.customDecimals = c.decimals;
        EXPECT_EQ(build(s).getText(4, 2), c.cell) << c.formula;
    }
}

TEST_F(ReportEngineTest, FormulaDecimalsRoundToTens) {
    list.addRow({"", "", "987.6", ""});
    ReportSettings s = settings({2});
    s.customColumns = {"十", "[数量]", "个", "[数量]"};
    // Minus one decimal rounds to tens, 987.6 to 990, and zero decimals round to units, 988.
    s.customDecimals = -1;
    EXPECT_EQ(build(s).getText(4, 2), "990");
    s.customDecimals = 0;
    EXPECT_EQ(build(s).getText(4, 2), "988");
}

TEST_F(ReportEngineTest, StatisticsOverThousandsSeparatedValuesAddTheLeadingDigits) {
    addRows(2); // 金额 1000.5 and 2000.5
    ReportSettings s = settings({2, 3});
    s.customColumns = {"千", "[金额]*1000"};
    s.customThousands = true;
    // The first entry selects the statistics row and the rest name the columns to sum by title.
    // Two data rows fill rows 4 and 5, so the sums stand in row 6: 1000.5 + 2000.5 = 3001 for 金额.
    s.totalsChoice = {"二", "金额", "千"};
    s.statisticsThousands = true;
    const ReportGrid grid = build(s);
    EXPECT_EQ(grid.getText(4, 3), "1,000,500.00");
    EXPECT_EQ(grid.getText(6, 1), "统计");
    EXPECT_EQ(grid.getText(6, 2), "3,001.00");
    EXPECT_EQ(grid.getText(6, 3), "3.00"); // "1,000,500.00" counts 1, "2,000,500.00" counts 2
}

TEST_F(ReportEngineTest, TwoColumnsWithTheSameTitleAreSummedTwice) {
    list.clearColumns();
    list.addColumn("数量");
    list.addColumn("数量");
    list.addRow({"1", "10"});
    list.addRow({"2", "20"});
    ReportSettings s = settings({0, 1});
    // One title matches both columns, since the choice is made by title and not by index: 1 + 2 =
    // 3 and 10 + 20 = 30.
    s.totalsChoice = {"二", "数量"};
    s.statisticsDecimals = 0;
    const ReportGrid grid = build(s);
    // Without the serial column the first sum overwrites "统计".
    EXPECT_EQ(grid.getText(6, 1), "3");
    EXPECT_EQ(grid.getText(6, 2), "30");
}

// No cell is read directly here, so the check rests wholly on the golden dump. The three colours
// are kept distinct for it.
TEST_F(ReportEngineTest, ColourCodeTwoAlternatesRows) {
    addRows(5);
    ReportSettings s = settings({0, 2});
    s.totalsChoice = {"一"};
    s.colourScheme = {2, ui::rgb(200, 0, 0), ui::rgb(0, 200, 0), ui::rgb(0, 0, 200)};
    const ReportGrid grid = build(s);
    EXPECT_TRUE(test_support::matchesTextGolden(grid.dump(), "print/colour_rows.txt"));
}

TEST_F(ReportEngineTest, TenRowsPerPageGiveFootersAfterTenAndTwentyAndAtTheEnd) {
    addRows(25);
    ReportSettings s = settings({1});
    s.rowsPerPage = 10;
    s.footerParts = {"第一部分", "尾"};
    const ReportGrid grid = build(s);
    // With a single printed column the footer parts share one cell, hence the search by prefix.
    // Rows 4 to 13 hold data 1 to 10 and row 14 the footer, rows 15 to 24 hold data 11 to 20 and
    // row 25 the footer, and the remaining five rows 26 to 30 are closed by row 31.
    std::vector<int> footers;
    for (int r = 1; r <= grid.rowCount(); ++r)
        if (grid.getText(r, 1).starts_with("第一部分"))
            footers.push_back(r);
    // Data row 10 is grid row 13; the second block starts after the footer.
    EXPECT_EQ(footers, (std::vector<int>{14, 25, 31}));
    EXPECT_EQ(grid.getText(13, 1), "日志10");
    EXPECT_EQ(grid.getText(24, 1), "日志20");
    EXPECT_EQ(grid.getText(30, 1), "日志25");
    EXPECT_TRUE(test_support::matchesTextGolden(grid.dump(), "print/footers_every_ten.txt"));
}

TEST_F(ReportEngineTest, AutomaticFootersLeaveBlocksOfEqualSize) {
    addRows(130);
    ReportSettings s = settings({1});
    s.footerParts = {"尾"};
    const ReportGrid grid = build(s);
    // Counts the data rows between one footer and the next, starting at row 4 to pass over the
    // title rows.
    std::vector<int> dataRowsBefore;
    int rows = 0;
    for (int r = 4; r <= grid.rowCount(); ++r) {
        if (grid.getText(r, 1) == "尾") {
            dataRowsBefore.push_back(rows);
            rows = 0;
        } else {
            ++rows;
        }
    }
    // The last block may be short, so three are needed before the first two can be taken as full
    // and compared.
    ASSERT_GE(dataRowsBefore.size(), 3u);
    EXPECT_EQ(dataRowsBefore[0], dataRowsBefore[1]);
    // This is the row of the first footer: three rows on top, the first block, then one more. A
    // block of 40 would fill rows 4 to 43 and put it on row 44.
    EXPECT_TRUE(grid.pageEnd(3 + dataRowsBefore[0] + 1));
}

// The footers stand where the printed pages end, on the page the report
// prints on: every page but the last closes with one, after its rows per
// page or, by height, when one more row would not fit beside it.
TEST_F(ReportEngineTest, FootersCloseEveryPrintedPage) {
    struct Case {
        const char* name;
        int rows;
        int rowsPerPage;
        int orientation;
        int titleWidth; // of the list's column, 120 as the others' scale
    } cases[] = {
        {"by height", 200, 0, 0, 120},
        {"by height, landscape", 200, 0, 1, 120},
        {"by height, shrunk to the paper", 200, 0, 0, 1200},
        {"ten a page", 45, 10, 0, 120},
        {"more a page than fit", 200, 100, 0, 120},
    };
    for (const Case& c : cases) {
        // The fixture's list is shared by the cases, so its columns and rows are replaced each
        // time.
        list.clearColumns();
        list.clearRows();
        list.addColumn("日期", 80);
        list.addColumn("标题", c.titleWidth);
        addRows(c.rows);
        ReportSettings s = settings({0, 1});
        s.totalsChoice = {"一"};
        s.rowsPerPage = c.rowsPerPage;
        s.orientation = c.orientation;
        s.footerParts = {"尾"};
        s.remark = "备注";
        ReportGrid grid = build(s);
        // Must come after the fill and before paginate, as the column widths decide whether the
        // table has to shrink and the page setup decides where pages end. The callback agrees to
        // the shrinking.
        ASSERT_TRUE(print::setUpPage(grid, s, [] { return true; })) << c.name;
        EXPECT_EQ(grid.pageSetup().scale, c.titleWidth > 120 ? -1 : 100) << c.name;
        const PageSetupView page(grid);
        const std::vector<print::PageRows> pages = print::paginate(grid);
        ASSERT_GE(pages.size(), 3u) << c.name;
        // Leaves out the last page, which has its own checks below. Writing i + 1 < size() also
        // avoids subtracting from an unsigned size.
        for (size_t i = 0; i + 1 < pages.size(); ++i) {
            const print::PageRows& p = pages[i];
            ASSERT_GT(p.last, p.first) << c.name << ": page " << i + 1 << " holds more than its footer";
            EXPECT_EQ(grid.getText(p.last, 1), "尾") << c.name << ": page " << i + 1;
            EXPECT_TRUE(grid.pageEnd(p.last)) << c.name << ": page " << i + 1;
            // Rows 4 to 14 are eleven rows, and 14 - 4 = 10 is the number without the footer.
            const int rows = p.last - p.first; // without the footer
            if (c.rowsPerPage > 0 && rows < c.rowsPerPage) {
                // The height already includes the footer. The page's first row stands in for the
                // next data row: adding its height must overflow the page, or the footer came too
                // early.
                EXPECT_GT(page.height(p.first, p.last) + grid.rowHeight(p.first), page.available)
                    << c.name << ": page " << i + 1 << " ends before its rows per page only when full";
            } else if (c.rowsPerPage > 0) {
                EXPECT_EQ(rows, c.rowsPerPage) << c.name << ": page " << i + 1;
            } else {
                // Two bounds together pin the footer's place: the page fits as it is, and one more
                // row would not.
                EXPECT_LE(page.height(p.first, p.last), page.available) << c.name << ": page " << i + 1;
                EXPECT_GT(page.height(p.first, p.last) + grid.rowHeight(p.first), page.available)
                    << c.name << ": page " << i + 1 << " is full";
            }
        }
        // The last page: the last rows, the count, the closing footer (and the remark).
        const print::PageRows& last = pages.back();
        EXPECT_EQ(last.last, grid.rowCount()) << c.name;
        // The remark takes the last three rows, so the closing footer is three above the end. It
        // must also lie on the last page, not be left behind on the one before.
        EXPECT_EQ(grid.getText(grid.rowCount() - 3, 1), "尾") << c.name;
        EXPECT_GE(grid.rowCount() - 3, last.first) << c.name;
    }
}

TEST_F(ReportEngineTest, RemarkAddsThreeRows) {
    addRows(2);
    ReportSettings s = settings({0, 1, 2});
    s.remark = "备注一行";
    const ReportGrid grid = build(s);
    // Three rows on top, two of data and three for the remark make 8. There are no totals or
    // footers to add more.
    EXPECT_EQ(grid.rowCount(), 8);
    EXPECT_EQ(grid.rowHeight(8), 150);
    EXPECT_TRUE(test_support::matchesTextGolden(grid.dump(), "print/remark.txt"));
}

TEST_F(ReportEngineTest, HeaderTooLongIsCutWithAMessage) {
    addRows(1);
    ReportSettings s = settings({0}); // 200 wide: 12 cells
    s.headerParts = {"一二三四五", "六七八"};
    const ReportGrid grid = build(s);
    // A Chinese character takes two cells, so 12 cells hold six characters. The two parts joined
    // have eight, and the cut falls inside the second part, after 六.
    EXPECT_EQ(grid.getText(2, 1), "一二三四五六");
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, print::kHeaderTooLong);
}

TEST_F(ReportEngineTest, MissingTemplateSaysSo) {
    ReportGrid grid;
    auto evaluator = print::makeEvaluator();
    EXPECT_EQ(print::fillReport(grid, list, settings({0}), *evaluator, "/nonexistent/print_template.txt"),
              print::FillResult::NoTemplate);
    // Stops here unless exactly one message was shown, as the next lines read the first entry.
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "找不到打印表格模板！");
    EXPECT_EQ(boxes.shown[0].title, "错误");
}

TEST_F(ReportEngineTest, CentringATableAsWideAsThePaper) {
    ReportGrid grid;
    ASSERT_TRUE(grid.loadTemplate(print::defaultTemplatePath()));
    ReportSettings s = settings({0});
    s.paperIndex = 2;
    s.centred = true;
    grid.setColumnWidth(1, 2, 950); // 1900 = A4 minus the template's margins
    bool asked = false;
    // The callback records that it was called and agrees. A table exactly as wide as the room
    // counts as fitting, so it must not be called. Centred, the left margin is (2100 - 1900) / 2 =
    // 100.
    ASSERT_TRUE(print::setUpPage(grid, s, [&] { return asked = true; }));
    EXPECT_FALSE(asked);
    EXPECT_EQ(grid.pageSetup().left, 100);
    grid.setColumnWidth(1, 2, 900);
    // Now 1800 wide, giving (2100 - 1800) / 2 = 150. A table that fits raises no question, so no
    // callback is supplied.
    ASSERT_TRUE(print::setUpPage(grid, s, {}));
    EXPECT_EQ(grid.pageSetup().left, 150);
    s.centred = false;
    ASSERT_TRUE(print::setUpPage(grid, s, {}));
    // The margin is set afresh on each call: 150 from the centred call does not linger.
    EXPECT_EQ(grid.pageSetup().left, 180);
}

TEST_F(ReportEngineTest, TooWideTableAsksAndShrinksOrStops) {
    ReportGrid grid;
    ASSERT_TRUE(grid.loadTemplate(print::defaultTemplatePath()));
    ReportSettings s = settings({0});
    s.pageNumberPosition = 5;
    grid.setColumnWidth(1, 2, 1000);
    // Two columns of 1000 are too wide for the page. Refusing makes setUpPage return false with
    // the scale still at 100. The same grid can then be set up again, and agreeing stores -1, the
    // value for a table shrunk to the paper.
    EXPECT_FALSE(print::setUpPage(grid, s, [] { return false; }));
    EXPECT_EQ(grid.pageSetup().scale, 100);
    EXPECT_TRUE(print::setUpPage(grid, s, [] { return true; }));
    EXPECT_EQ(grid.pageSetup().scale, -1);
    EXPECT_EQ(grid.pageSetup().pageNumberPosition, 5);
}

// Footers every 10 rows: the rows the grid moves grow with the rows, not
// with their square.
TEST_F(ReportEngineTest, FootersKeepTheBuildLinear) {
    // Returns the grid's own count of moved rows, which repeats exactly from run to run where a
    // timing would not. The list is cleared first so that the second call does not add to the
    // first one's rows.
    auto movesFor = [&](int rows) {
        list.clearRows();
        addRows(rows);
        ReportSettings s = settings({0, 1, 2});
        s.serialColumn = true;
        s.rowsPerPage = 10;
        s.footerParts = {"尾"};
        s.remark = "备注";
        s.totalsChoice = {"一"};
        return build(s).rowMoves();
    };
    const double small = static_cast<double>(movesFor(10000));
    const double large = static_cast<double>(movesFor(40000));
    // Guards the division, and also fails if nothing was counted at all.
    ASSERT_GT(small, 0);
    // Four times the rows should cost about 4 times the moves. Growth with the square would give
    // about 16, so 4.5 separates the two with a little slack.
    EXPECT_LE(large / small, 4.5) << small << " then " << large;
}

} // namespace
