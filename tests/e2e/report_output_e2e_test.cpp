// A real report from the demo data, saved as PDF and XLSX and read back with
// the tools a person would use on them.
#include <QDir>
#include <QTemporaryDir>
#include <array>
#include <cstdio>
#include <gtest/gtest.h>

#include "print/evaluator.h"
#include "print/qt/report_printing.h"
#include "print/report_engine.h"
#include "print/template_path.h"
#include "print/xlsx_export.h"
#include "standin/host/demo_data.h"
#include "support/demo_report.h"
#include "support/gui_support.h"
#include "support/test_db.h"
#include "ui/qt/qt_ui.h"
#include "ui/report_list.h"
#include "ui/services.h"

namespace {

// Returns what the command writes to its standard output. The string goes through a shell, so
// callers put paths in single quotes. The exit status is dropped and a failed popen gives an empty
// string, so a missing tool shows up only as empty output.
std::string run(const std::string& command) {
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        std::array<char, 4096> buf;
        size_t n = 0;
        while ((n = fread(buf.data(), 1, buf.size(), pipe)) > 0)
            out.append(buf.data(), n);
        pclose(pipe);
    }
    return out;
}

class ReportOutputTest : public testing::Test {
protected:
    void SetUp() override {
        testing_support::ensureGui();
        ui::setMessageBoxes(&boxes);
        ASSERT_TRUE(db.ok()) << db.error();
        std::string error;
        ASSERT_TRUE(demo::prepareDatabase(db.handle(), std::string(WORKLOG_SOURCE_DIR) + "/standin/schema", error))
            << error;
        list.addColumn("日志标题", 160);
        list.addColumn("发布者", 60);
        list.addColumn("发布时间", 130);
        list.addColumn("点击次数", 60, ui::Alignment::Right);
        for (const auto& row :
             db.rows("select `日志标题`, `发布者`, `发布时间`, `点击次数` from rz order by id limit 45"))
            list.addRow(row);
        ASSERT_GE(list.rowCount(), 30);

        settings = test_support::demoReportSettings(list);
        auto evaluator = print::makeEvaluator();
        ASSERT_EQ(print::fillReport(grid, list, settings, *evaluator, print::defaultTemplatePath()),
                  print::FillResult::Filled);
        ASSERT_TRUE(print::setUpPage(grid, settings, [] { return true; }));
        ASSERT_TRUE(dir.isValid());
    }
    // The real boxes again: the end-to-end tests after this one answer them.
    void TearDown() override { ui::setMessageBoxes(&ui::qt::qtMessageBoxes()); }

    testing_support::TestDatabase db;
    ui::ScriptedMessageBoxes boxes;
    ui::ReportList list{"超级列表框_日志", nullptr};
    print::ReportSettings settings;
    print::ReportGrid grid;
    QTemporaryDir dir;
};

TEST_F(ReportOutputTest, PdfKeepsItsTextAndPages) {
    // Kept beside the screenshots, to look at.
    const std::string pdf = testing_support::screenshotDir() + "/report.pdf";
    ASSERT_EQ(print::saveReportPdf(grid, pdf, settings.title), "");
    const std::string text = run("pdftotext -layout '" + pdf + "' -");
    ASSERT_FALSE(text.empty()) << "pdftotext gave nothing";
    // 45 rows at 20 a page: three pages, each with the title and headings.
    size_t pages = 0, titles = 0;
    for (size_t at = text.find('\f'); at != std::string::npos; at = text.find('\f', at + 1))
        ++pages;
    // The headings repeat on every page.
    for (size_t at = text.find("序号"); at != std::string::npos; at = text.find("序号", at + 1))
        ++titles;
    EXPECT_EQ(pages, 3u) << text;
    EXPECT_EQ(titles, 3u);
    // What the rows hold, whichever day the demo data was made on: the first
    // row's month, and the shortest title, which no cell wraps.
    std::string shortest = list.cellText(0, 0);
    for (int r = 0; r < list.rowCount(); ++r)
        if (list.cellText(r, 0).size() < shortest.size())
            shortest = list.cellText(r, 0);
    const std::string month = list.cellText(0, 2).substr(0, 7);
    for (const std::string& expected :
         {std::string("序号"), std::string("发布时间"), std::string("两倍点击"), std::string("研发部"),
          std::string("张三"), std::string("审核："), std::string("统计"), std::string("第1"), std::string("共3"),
          std::string("本报表由"), month, shortest,
          // characters whose glyph some CJK fonts share with a radical
          std::string("工作日志报表"), std::string("本报表由工作日志生成。")})
        EXPECT_NE(text.find(expected), std::string::npos) << expected;
    const std::string png = testing_support::screenshotDir() + "/report_page1";
    run("pdftoppm -png -r 60 -f 1 -l 1 -singlefile '" + pdf + "' '" + png + "'");
    EXPECT_TRUE(QFile::exists(QString::fromStdString(png + ".png")));
    const std::string fonts = run("pdffonts '" + pdf + "'");
    EXPECT_NE(fonts.find("WenQuanYi"), std::string::npos) << fonts;
}

TEST_F(ReportOutputTest, XlsxHoldsNumbersAsNumbersAndTheMerges) {
    const std::string xlsx = testing_support::screenshotDir() + "/report.xlsx";
    ASSERT_EQ(print::saveReportXlsx(grid, xlsx), "");
    // An xlsx file is a zip of XML parts. Cells and merges are in the sheet, cell texts in the
    // shared strings, and the repeated rows in a defined name of the workbook, so each check reads
    // its own part.
    const std::string sheet = run("unzip -p '" + xlsx + "' xl/worksheets/sheet1.xml");
    const std::string strings = run("unzip -p '" + xlsx + "' xl/sharedStrings.xml");
    const std::string book = run("unzip -p '" + xlsx + "' xl/workbook.xml");
    ASSERT_FALSE(sheet.empty());
    EXPECT_NE(strings.find("工作日志报表"), std::string::npos);
    // Title and header merged across the six columns; rows 1 to 3 repeat.
    EXPECT_NE(sheet.find("<mergeCell ref=\"A1:F1\"/>"), std::string::npos) << sheet.substr(0, 400);
    EXPECT_NE(sheet.find("<mergeCell ref=\"A2:F2\"/>"), std::string::npos);
    EXPECT_NE(book.find("$1:$3"), std::string::npos) << book;
    // The serial number of the first data row is a number, not a string.
    EXPECT_NE(sheet.find("<c r=\"A4\" s=\""), std::string::npos);
    const size_t a4 = sheet.find("<c r=\"A4\"");
    ASSERT_NE(a4, std::string::npos);
    // Cut down to this one cell; otherwise the t="s" of a text cell further along the row would be
    // taken for A4's own.
    const std::string cell = sheet.substr(a4, sheet.find("</c>", a4) - a4);
    EXPECT_EQ(cell.find("t=\"s\""), std::string::npos) << cell;
    EXPECT_NE(cell.find("<v>1</v>"), std::string::npos) << cell;
    // Footers that end pages stay out of the sheet: 45 rows follow the headings directly.
    EXPECT_NE(sheet.find("<c r=\"A48\""), std::string::npos);
}

// Text counts as a number only in a form that a number format can give back: 007 would lose its
// zeros and 1,23 is not grouped by threes. The format keeps the decimals and the grouping, so
// -1,234.50 yields #,##0.00.
TEST(ReportNumbers, WhatCountsAsANumber) {
    struct Case {
        const char* text;
        bool number;
        double value;
        const char* format;
    } cases[] = {
        {"12", true, 12, "0"},        {"-1,234.50", true, -1234.5, "#,##0.00"},
        {"1,23", false, 0, ""},       {"007", false, 0, ""},
        {"2026-01-05", false, 0, ""}, {"12,345,678", true, 12345678, "#,##0"},
        {"", false, 0, ""},           {"0.5", true, 0.5, "0.0"},
        {"1.", false, 0, ""},         {" 合计共 3 条记录", false, 0, ""},
    };
    for (const auto& c : cases) {
        double value = 0;
        std::string format;
        EXPECT_EQ(print::reportNumber(c.text, value, format), c.number) << c.text;
        if (c.number) {
            EXPECT_DOUBLE_EQ(value, c.value) << c.text;
            EXPECT_EQ(format, c.format) << c.text;
        }
    }
}

} // namespace
