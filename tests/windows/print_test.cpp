// Printing on Windows, run under Wine: the report's pages as metafiles read
// back record by record against the engine's golden dumps, printing through a
// PostScript printer of the test prefix, the system-PDF route, XLSX, the
// settings in the registry, and the preview window driven by its buttons.
//   worklog_print_test setup PPD_FILE    the test printer and font substitutes
//   worklog_print_test metafiles GOLDEN_DIR
//   worklog_print_test print OUT_DIR     OUT_DIR/report.ps
//   worklog_print_test pdf OUT_DIR       OUT_DIR/report_pdf_printer.ps
//   worklog_print_test xlsx OUT_DIR      OUT_DIR/report.xlsx
//   worklog_print_test settings
//   worklog_print_test preview OUT_DIR   (needs a display)
//   worklog_print_test content OUT_DIR   OUT_DIR/content.ps
//   worklog_print_test names OUT_DIR     each kind of file in OUT_DIR/打印输出_中文目录
#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "base/file.h"
#include "base/shared_library.h"
#include "print/evaluator.h"
#include "print/pagination.h"
#include "print/preview_service.h"
#include "print/print_job.h"
#include "print/print_settings_dialog.h"
#include "print/report_chart.h"
#include "print/report_engine.h"
#include "print/report_painter.h"
#include "print/settings_store.h"
#include "print/template_path.h"
#include "print/win32/gdi_painter.h"
#include "print/win32/report_printing.h"
#include "print/xlsx_export.h"
#include "session/module_state.h"
#include "support/demo_report.h"
#include "ui/report_list.h"
#include "ui/services.h"
#include "ui/win32/document_print.h"
#include "ui/win32/print_preview.h"
#include "ui/win32/win32_ui.h"
#include "wine_check.h"

namespace {

using wine_check::check;
using wine_check::failures;
using wine_check::readFile;

// setup() creates this printer and makes it the default. metafilesMatch(), remarkWraps(),
// content() and names() open it by this name, while printToFile() and chart() reach it as the
// default printer, so setup must have run in the same prefix before them.
constexpr wchar_t kTestPrinter[] = L"Worklog PostScript";
constexpr wchar_t kDriver[] = L"Wine PostScript Driver";

// A printer already there counts as success, so setup can be run again. The FILE: port means each
// job needs a file name to go to. The printer stays after the call: AddPrinterW gives back an open
// handle, and closing it does not remove the printer.
bool addPrinter(const wchar_t* name) {
    if (print::hasPrinter(name))
        return true;
    PRINTER_INFO_2W info{};
    info.pPrinterName = const_cast<wchar_t*>(name);
    info.pPortName = const_cast<wchar_t*>(L"FILE:");
    // This must be the name setup() registers with AddPrinterDriverW, as a printer cannot be added
    // for a driver the spooler does not know.
    info.pDriverName = const_cast<wchar_t*>(kDriver);
    info.pPrintProcessor = const_cast<wchar_t*>(L"WinPrint");
    info.pDatatype = const_cast<wchar_t*>(L"RAW");
    info.Attributes = PRINTER_ATTRIBUTE_LOCAL;
    HANDLE printer = AddPrinterW(nullptr, 2, reinterpret_cast<BYTE*>(&info));
    if (!printer)
        return false;
    ClosePrinter(printer);
    return true;
}

// Makes sure no printer of this name is left. If there is none, OpenPrinterW fails and nothing
// happens, so pdf() and preview() can call it without asking first. DeletePrinter needs a handle
// opened with full access, and that handle must still be closed afterwards.
void deletePrinter(const wchar_t* name) {
    HANDLE printer = nullptr;
    PRINTER_DEFAULTSW access{nullptr, nullptr, PRINTER_ALL_ACCESS};
    if (OpenPrinterW(const_cast<wchar_t*>(name), &printer, &access)) {
        DeletePrinter(printer);
        ClosePrinter(printer);
    }
}

// Creates the key if it is missing and writes one text value. If the key cannot be opened for
// writing it returns without a word, so a caller that depends on the value has to look for itself.
void setRegistryText(HKEY root, const wchar_t* key, const wchar_t* name, const wchar_t* value) {
    HKEY handle = nullptr;
    if (RegCreateKeyExW(root, key, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &handle, nullptr) != ERROR_SUCCESS)
        return;
    // The size is in bytes and takes in the closing null, as REG_SZ data should: "SimSun" is 6
    // characters, so (6 + 1) * 2 = 14 bytes.
    RegSetValueExW(handle, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value),
                   static_cast<DWORD>((wcslen(value) + 1) * sizeof(wchar_t)));
    RegCloseKey(handle);
}

// A PostScript printer on FILE: with our PPD where the driver looks for it,
// as the default printer, and the Chinese system fonts mapped to a TrueType
// CJK font that the PostScript driver can embed.
int setup(const std::string& ppd) {
    const std::wstring dir = L"C:\\windows\\system32\\spool\\drivers\\w32x86\\3";
    // CreateDirectoryW makes one level at a time, so the parents come first, outermost to
    // innermost. A folder that already exists makes the call fail, which is ignored here; the copy
    // of the PPD below shows whether the last folder is really there.
    CreateDirectoryW(L"C:\\windows\\system32\\spool", nullptr);
    CreateDirectoryW(L"C:\\windows\\system32\\spool\\drivers", nullptr);
    CreateDirectoryW(L"C:\\windows\\system32\\spool\\drivers\\w32x86", nullptr);
    CreateDirectoryW(dir.c_str(), nullptr);
    check(CopyFileW(ui::win32::wide(ppd).c_str(), (dir + L"\\generic.ppd").c_str(), FALSE) != 0, "the PPD in place");
    DRIVER_INFO_3W driver{};
    // Version 3 and the x86 environment belong with the folder w32x86\3 above, and the data file
    // has the name the PPD was just copied under. Change one of them and the others have to
    // follow.
    driver.cVersion = 3;
    driver.pName = const_cast<wchar_t*>(kDriver);
    driver.pEnvironment = const_cast<wchar_t*>(L"Windows NT x86");
    driver.pDriverPath = const_cast<wchar_t*>(L"wineps.drv");
    driver.pDataFile = const_cast<wchar_t*>(L"generic.ppd");
    driver.pConfigFile = const_cast<wchar_t*>(L"wineps.drv");
    // A driver left from an earlier setup is as good as a new one. The order of the next steps
    // matters: the driver first, then a printer that uses it, then that printer as the default.
    const bool driverAdded = AddPrinterDriverW(nullptr, 3, reinterpret_cast<BYTE*>(&driver)) ||
                             GetLastError() == ERROR_PRINTER_DRIVER_ALREADY_INSTALLED;
    check(driverAdded, "the PostScript driver added");
    check(addPrinter(kTestPrinter), "the test printer added");
    check(SetDefaultPrinterW(kTestPrinter) != 0, "the test printer is the default");
    const wchar_t* substitutes = L"Software\\Microsoft\\Windows NT\\CurrentVersion\\FontSubstitutes";
    for (const wchar_t* face : {L"SimSun", L"NSimSun", L"SimHei", L"Microsoft YaHei", L"宋体"})
        setRegistryText(HKEY_LOCAL_MACHINE, substitutes, face, L"WenQuanYi Micro Hei");
    return failures;
}

// The list of the demo report: 45 logs of several authors.
void fillDemoList(ui::ReportList& list) {
    // The order of the columns is the order of the values in each addRow below.
    list.addColumn("日志标题", 160);
    list.addColumn("发布者", 60);
    list.addColumn("发布时间", 130);
    list.addColumn("点击次数", 60, ui::Alignment::Right);
    const char* titles[] = {"技术要点整理", "周例会纪要", "客户回访记录", "需求评审意见", "版本发布总结"};
    const char* authors[] = {"张三", "李四", "王五"};
    for (int i = 1; i <= 45; ++i) {
        char time[32];
        // The day is 1 + i % 28, so it stays from 01 to 28: log 27 falls on the 28th, log 28 on
        // the 1st again, and log 45 on the 18th at 09:45.
        std::snprintf(time, sizeof time, "2026-01-%02d 09:%02d:00", 1 + i % 28, i % 60);
        // The clicks go up and down rather than with the row: log 7 has 49, log 8 has 56 % 50 = 6.
        // The titles and authors start at their second entry, since i begins at 1: the first row
        // is 周例会纪要1 by 李四.
        list.addRow({std::string(titles[i % 5]) + std::to_string(i), authors[i % 3], time, std::to_string(i * 7 % 50)});
    }
}

// Fills the list and then the grid from it. The rows are added to whatever the list holds, so the
// callers pass a list without rows. The page is set up only after the report was filled; false
// means that one of the two steps failed.
bool buildDemo(print::ReportGrid& grid, ui::ReportList& list) {
    fillDemoList(list);
    const print::ReportSettings settings = test_support::demoReportSettings(list);
    auto evaluator = print::makeEvaluator();
    return print::fillReport(grid, list, settings, *evaluator, print::defaultTemplatePath()) ==
               print::FillResult::Filled &&
           print::setUpPage(grid, settings, [] { return true; });
}

// ---- metafiles read back ----

struct TextRecord {
    std::string text;
    // The reference point and the width as the record holds them, in the units pageMatches()
    // compares with 0.01 mm of paper. A width of 0 means that the record had no character spacing,
    // and the alignment is then not tested.
    long x = 0, y = 0, width = 0;
};

// Called by EnumEnhMetaFile for each record of a page. It keeps the wide text records and passes
// over lines, fills and the rest, so the vector ends up in drawing order, which pageMatches()
// relies on. data is the vector that textsOf() passes in.
int CALLBACK collectTexts(HDC, HANDLETABLE*, const ENHMETARECORD* record, int, LPARAM data) {
    if (record->iType == EMR_EXTTEXTOUTW) {
        const auto* r = reinterpret_cast<const EMREXTTEXTOUTW*>(record);
        const auto* base = reinterpret_cast<const BYTE*>(r);
        // offString and offDx count bytes from the start of the record, so they are added to a
        // BYTE pointer before the cast. The text need not end in a null, which is why nChars goes
        // with it.
        const auto* chars = reinterpret_cast<const wchar_t*>(base + r->emrtext.offString);
        TextRecord t;
        t.text = ui::win32::utf8(chars, static_cast<int>(r->emrtext.nChars));
        t.x = r->emrtext.ptlReference.x;
        t.y = r->emrtext.ptlReference.y;
        if (r->emrtext.offDx) {
            const auto* dx = reinterpret_cast<const INT*>(base + r->emrtext.offDx);
            // The spacing array holds the advance of each character, so its sum is the width the
            // text takes on the page.
            for (DWORD i = 0; i < r->emrtext.nChars; ++i)
                t.width += dx[i];
        }
        reinterpret_cast<std::vector<TextRecord>*>(data)->push_back(t);
    }
    // A return of 0 would stop the enumeration at this record.
    return 1;
}

std::vector<TextRecord> textsOf(HENHMETAFILE page) {
    std::vector<TextRecord> texts;
    // Without a device context nothing is played, so no rectangle is needed either: the records
    // are just handed to the callback.
    EnumEnhMetaFile(nullptr, page, collectTexts, &texts, nullptr);
    return texts;
}

struct Expected {
    std::string text;
    double left, top, right, bottom; // 0.01 mm on the paper
    // The low two bits tell the horizontal place: 0 left, 1 centred, 2 right, and 3 the cell's
    // left edge without padding. pageMatches() masks the rest away.
    int alignment;
};

// What a page should hold, from the grid alone: every text in drawing order
// (a row's merged blocks, then its other cells) with its cell on the paper.
std::vector<Expected> expectedTexts(const print::ReportGrid& grid, const print::PageRows& rows, int page, int pages) {
    std::vector<Expected> out;
    const print::PageSetup setup = grid.pageSetup();
    const double scale = print::tableScale(grid);
    // Edges of the columns, unscaled: column c, counted from 1, runs from x[c - 1] to x[c]. The
    // leading 0 is the left edge of the table.
    std::vector<double> x{0};
    for (int c = 1; c <= grid.columnCount(); ++c)
        x.push_back(x.back() + grid.columnWidth(c));
    // From a distance within the table to a place on the paper. The scale shrinks the table but
    // not the margin: with a margin of 700, a scale of 0.8 and v = 500 the place is 700 + 400 =
    // 1100 before the factor for logical units.
    auto at = [&](double v, bool horizontal) {
        return ((horizontal ? setup.left : setup.top) + v * scale) * print::kLogicalPerUnit;
    };
    double y = 0;
    // Adds the texts of the rows first to last. y lives outside the lambda and carries on from one
    // call to the next, so the page's own rows land under the fixed ones. An empty range adds
    // nothing.
    auto walk = [&](int first, int last) {
        for (int r = first; r <= last; ++r) {
            // Columns count from 1, so slot 0 stays unused and the size is one more than the
            // number of columns.
            std::vector<bool> covered(static_cast<size_t>(grid.columnCount() + 1), false);
            // A missing or empty cell gives no entry, because no text record is expected for it.
            // The count that pageMatches() compares first depends on this.
            auto add = [&](int column, int lastColumn, double height) {
                const print::Cell* cell = grid.cell(r, column);
                if (cell && !cell->text.empty())
                    out.push_back({cell->text, at(x[static_cast<size_t>(column - 1)], true), at(y, false),
                                   at(x[static_cast<size_t>(lastColumn)], true), at(y + height, false),
                                   cell->style.alignment});
            };
            for (const print::Merge& m : grid.mergesOfRow(r)) {
                double height = 0;
                // A block that runs past the last row of this walk is cut there: three rows from
                // row 9, with 10 as the last, have the height of rows 9 and 10 alone.
                for (int k = r; k <= std::min(last, r + m.rows - 1); ++k)
                    height += grid.rowHeight(k);
                add(m.column, m.column + m.columns - 1, height);
                // The columns under the block are marked so that the loop below does not add its
                // text a second time as a single cell.
                for (int c = m.column; c < m.column + m.columns; ++c)
                    covered[static_cast<size_t>(c)] = true;
            }
            for (int c = 1; c <= grid.columnCount(); ++c)
                if (!covered[static_cast<size_t>(c)])
                    add(c, c, grid.rowHeight(r));
            y += grid.rowHeight(r);
        }
    };
    // The page number comes first, in its band.
    if (setup.pageNumberPosition >= 1 && setup.pageNumberPosition <= 6) {
        const print::PaperSize paper = print::paperSize(setup.paper, setup.orientation);
        const bool top = setup.pageNumberPosition <= 3;
        // The band lies between the side margins, in the top margin for positions 1 to 3 and in
        // the bottom margin for 4 to 6, and the table's scale does not touch it. Position 2 gives
        // (2 - 1) % 3 + 4 = 5, whose low bits are 1, centred; position 6 gives 6, whose low bits
        // are 2, right.
        out.push_back({print::pageNumberText(page, pages), setup.left * 10.0,
                       (top ? 0 : paper.height - setup.bottom) * 10.0, (paper.width - setup.right) * 10.0,
                       (top ? setup.top : paper.height) * 10.0, (setup.pageNumberPosition - 1) % 3 + 4});
    }
    // The fixed rows are expected at the top of each page, before the page's own rows. The minimum
    // guards a grid with fewer rows than it calls fixed.
    walk(1, std::min(grid.fixedRows(), grid.rowCount()));
    walk(rows.first, rows.last);
    return out;
}

// Each record's text in order, its start inside its cell and, by its width,
// placed as the cell's alignment says (to within 0.2 mm).
bool pageMatches(const std::vector<TextRecord>& texts, const std::vector<Expected>& expected, std::string& why) {
    // With different counts the pairs would no longer belong together, so no positions are
    // compared. The first text that differs is named instead, as it usually points to the cell
    // that is missing or extra.
    if (texts.size() != expected.size()) {
        why = std::to_string(texts.size()) + " texts, expected " + std::to_string(expected.size());
        for (size_t i = 0; i < texts.size() && i < expected.size(); ++i)
            if (texts[i].text != expected[i].text) {
                why += "; first difference at " + std::to_string(i) + ": \"" + texts[i].text + "\" for \"" +
                       expected[i].text + "\"";
                break;
            }
        return false;
    }
    // In 0.01 mm: the text is expected 1 mm inside the cell's edge, and a place may be off by 0.2
    // mm, which leaves room for rounding to the printer's dots.
    constexpr double kPad = 100, kSlack = 20;
    for (size_t i = 0; i < texts.size(); ++i) {
        const TextRecord& t = texts[i];
        const Expected& e = expected[i];
        // The start of the text may lie a little before the left or top edge by the slack, but not
        // past the right or bottom one.
        bool ok =
            t.text == e.text && t.x >= e.left - kSlack && t.x <= e.right && t.y >= e.top - kSlack && t.y <= e.bottom;
        const double pad = (e.alignment & 3) == 3 ? 0 : kPad;
        // The place can be told from the alignment only if the width is known and the text fits
        // between the paddings. In a cell from 0 to 2000 a text 600 wide should start near 100 at
        // the left, 700 centred and 1300 at the right; one of 1900 is wider than the 1800
        // available and is not tested further.
        if (ok && t.width > 0 && t.width < e.right - e.left - 2 * pad) {
            switch (e.alignment & 3) {
            case 0:
                ok = std::abs(t.x - (e.left + pad)) <= kSlack;
                break;
            case 1:
                ok = std::abs(t.x + t.width / 2.0 - (e.left + e.right) / 2) <= kSlack;
                break;
            case 2:
                ok = std::abs(t.x + t.width - (e.right - pad)) <= kSlack;
                break;
            default:
                ok = std::abs(t.x - e.left) <= kSlack;
                break;
            }
        }
        if (!ok) {
            why = "\"" + t.text + "\" at " + std::to_string(t.x) + "," + std::to_string(t.y) + " width " +
                  std::to_string(t.width) + ", expected \"" + e.text + "\" in " + std::to_string(e.left) + "," +
                  std::to_string(e.top) + "-" + std::to_string(e.right) + "," + std::to_string(e.bottom) +
                  " alignment " + std::to_string(e.alignment);
            return false;
        }
    }
    return true;
}

// Records the grid with the test printer as reference and compares each page with what
// expectedTexts() works out from the same grid and the same pagination. It leaves the grid as it
// is, so metafiles() can change the page setup and call it again.
bool metafilesMatch(const print::ReportGrid& grid, const std::string& name) {
    HDC printer = print::createReportPrinterContext(grid, kTestPrinter);
    check(printer != nullptr, name + ": a context of the test printer");
    std::vector<HENHMETAFILE> pages = print::recordReportPages(grid, printer);
    const std::vector<print::PageRows> rows = print::paginate(grid);
    bool ok = check(pages.size() == rows.size(), name + ": one metafile per page (" + std::to_string(pages.size()) +
                                                     " of " + std::to_string(rows.size()) + ")");
    // ok ends the loop at the first page that differs, and also keeps it from running when the
    // counts differ, where rows[i] might not exist.
    for (size_t i = 0; ok && i < pages.size(); ++i) {
        std::string why;
        const int count = static_cast<int>(pages.size());
        ok = check(pageMatches(textsOf(pages[i]), expectedTexts(grid, rows[i], static_cast<int>(i) + 1, count), why),
                   name + ": page " + std::to_string(i + 1) + " texts in their cells " + why);
    }
    // The metafile handles belong to the caller of recordReportPages(), so they are deleted on
    // success and on failure alike.
    for (HENHMETAFILE page : pages)
        DeleteEnhMetaFile(page);
    if (printer)
        DeleteDC(printer);
    return ok;
}

class EngineCases {
public:
    // The cases name columns by their place here, counted from 0: settings({1}) prints the titles
    // alone, and {0, 2} the dates and the numbers. Another order would change each grid that is
    // compared with a golden dump.
    EngineCases() {
        list.addColumn("日期", 80);
        list.addColumn("标题", 120);
        list.addColumn("数量", 60, ui::Alignment::Right);
        list.addColumn("金额", 60, ui::Alignment::Right);
    }
    // Row 1 is 2026-01-11, 日志1, 1, 1000.5. The day is 10 + i % 20, so it runs from 10 to 29 and
    // needs no leading zero; row 20 is back at the 10th.
    void addRows(int count) {
        for (int i = 1; i <= count; ++i)
            list.addRow({"2026-01-" + std::to_string(10 + i % 20), "日志" + std::to_string(i), std::to_string(i),
                         std::to_string(i * 1000) + ".5"});
    }
    // The settings hold a pointer to this object's own list, so the object has to outlive them.
    // metafiles() keeps one engine per case for that reason.
    print::ReportSettings settings(std::vector<int> columns) {
        print::ReportSettings s;
        s.list = &list;
        s.title = "工作日志";
        s.printColumns = std::move(columns);
        return s;
    }
    // The result of fillReport() is not passed on: a report that was not filled shows up as a grid
    // that differs from its golden dump.
    print::ReportGrid build(const print::ReportSettings& s) {
        print::ReportGrid grid;
        auto evaluator = print::makeEvaluator();
        print::fillReport(grid, list, s, *evaluator, print::defaultTemplatePath());
        return grid;
    }
    ui::ReportList list{"超级列表框_日志", nullptr};
};

// A remark longer than its cell prints as lines, in order, each inside the
// cell, one under the other: the drawing's line rule measured by GDI.
void remarkWraps() {
    EngineCases engine;
    engine.addRows(2);
    print::ReportSettings s = engine.settings({0, 1});
    s.remark = "本报表由工作日志生成，请各部门负责人核对无误后签字确认。";
    const print::ReportGrid grid = engine.build(s);
    HDC printer = print::createReportPrinterContext(grid, kTestPrinter);
    std::vector<HENHMETAFILE> pages = print::recordReportPages(grid, printer);
    if (!check(pages.size() == 1, "the remark's report on one page"))
        return;
    const print::PageSetup setup = grid.pageSetup();
    // The remark's cell is taken to be column 1 at full size, from the left margin to the margin
    // plus the width of that column. No scale is applied, so the test holds for a report that is
    // not shrunk.
    const double left = setup.left * print::kLogicalPerUnit;
    const double right = (setup.left + grid.columnWidth(1)) * print::kLogicalPerUnit;
    std::string joined;
    int lines = 0;
    // Below any real position, so that the first line passes the test for lying under the one
    // before.
    long lastY = -1;
    bool inside = true, below = true;
    // Collecting starts at the text that opens the remark and then takes each text after it. The
    // remark therefore has to be the last thing drawn on the page; anything printed later would be
    // joined to it and fail the comparison.
    for (const TextRecord& t : textsOf(pages[0]))
        if (lines > 0 || t.text.starts_with("本报表")) {
            joined += t.text;
            ++lines;
            inside = inside && t.x >= left && t.x + t.width <= right;
            below = below && t.y > lastY;
            lastY = t.y;
        }
    // The joined lines must equal the remark, so a character lost or doubled at a line break is
    // noticed too.
    check(lines >= 2 && joined == s.remark, "the remark in " + std::to_string(lines) + " lines: " + joined);
    check(inside, "each line of the remark inside its cell");
    check(below, "each line under the one before");
    for (HENHMETAFILE page : pages)
        DeleteEnhMetaFile(page);
    if (printer)
        DeleteDC(printer);
}

// The same cases as the engine's unit tests on Linux, built here with the
// Windows build of muparser, against the same golden dumps.
int metafiles(const std::string& golden) {
    // The scripted boxes take the place of real ones, so no message can stop the run and wait for
    // a person. They live on this stack frame, which is why the pointer is set back to null before
    // the function returns.
    ui::ScriptedMessageBoxes boxes;
    ui::setMessageBoxes(&boxes);
    struct Case {
        const char* file;
        std::function<print::ReportGrid(EngineCases&)> build;
    };
    const std::vector<Case> cases = {
        {"checked_none_totals.txt",
         [](EngineCases& e) {
             e.list.setCheckBoxes(true);
             e.addRows(3);
             print::ReportSettings s = e.settings({0, 1});
             s.serialColumn = true;
             s.totalsChoice = {"一"};
             s.headerParts = {"部门", "日期"};
             s.footerParts = {"制表人"};
             return e.build(s);
         }},
        {"one_column.txt",
         [](EngineCases& e) {
             e.addRows(2);
             return e.build(e.settings({1}));
         }},
        {"colour_rows.txt",
         [](EngineCases& e) {
             e.addRows(5);
             print::ReportSettings s = e.settings({0, 2});
             s.totalsChoice = {"一"};
             s.colourScheme = {2, ui::rgb(200, 0, 0), ui::rgb(0, 200, 0), ui::rgb(0, 0, 200)};
             return e.build(s);
         }},
        {"serial_formula.txt",
         [](EngineCases& e) {
             e.addRows(3);
             print::ReportSettings s = e.settings({1, 2});
             s.serialColumn = true;
             // Names and formulas in turns, and the second formula uses the column the first one
             // makes. For serial number 3 the first gives 3 * 2 = 6 and the second 6 + 1 = 7, so
             // they have to be worked out in this order.
             s.customColumns = {"两倍", "[序号]*2", "再算", "[两倍]+1"};
             s.customDecimals = 0;
             return e.build(s);
         }},
        {"footers_every_ten.txt",
         [](EngineCases& e) {
             e.addRows(25);
             print::ReportSettings s = e.settings({1});
             // 25 rows at ten to a page make two full pages and one of five, so the footer is
             // tried on a short last page as well.
             s.rowsPerPage = 10;
             s.footerParts = {"第一部分", "尾"};
             return e.build(s);
         }},
        {"remark.txt",
         [](EngineCases& e) {
             e.addRows(2);
             print::ReportSettings s = e.settings({0, 1, 2});
             s.remark = "备注一行";
             return e.build(s);
         }},
    };
    for (const Case& c : cases) {
        // A new engine for each case, so that the rows and check boxes of one do not reach the
        // next.
        EngineCases engine;
        print::ReportGrid grid = c.build(engine);
        const std::string expected = readFile(golden + "/print/" + c.file);
        // A golden file that is missing or empty must fail; without the first test an empty grid
        // could pass for it.
        check(!expected.empty() && grid.dump() == expected, std::string(c.file) + ": the grid is the golden dump");
        metafilesMatch(grid, c.file);
        // Shrunk to the paper and with page numbers, the same texts in the same cells.
        print::PageSetup setup = grid.pageSetup();
        // Position 2 is the middle of the top margin. pageSetup() is copied into setup, so the
        // changes count only once applyPageSetup() puts them back into the grid.
        setup.pageNumberPosition = 2;
        setup.left = 700;
        setup.scale = 80;
        grid.applyPageSetup(setup);
        metafilesMatch(grid, std::string(c.file) + " at 80% with page numbers");
    }
    remarkWraps();
    print::ReportGrid demo;
    ui::ReportList list{"超级列表框_日志", nullptr};
    check(buildDemo(demo, list), "the demo report builds");
    metafilesMatch(demo, "the demo report");
    ui::setMessageBoxes(nullptr);
    return failures;
}

int printToFile(const std::string& out) {
    ui::ScriptedMessageBoxes boxes;
    ui::setMessageBoxes(&boxes);
    print::ReportGrid grid;
    ui::ReportList list{"超级列表框_日志", nullptr};
    check(buildDemo(grid, list), "the demo report builds");
    // Without a name the default printer is used, here the one that setup() chose.
    HDC printer = print::createReportPrinterContext(grid);
    check(printer != nullptr, "the default printer's context, set to the report's paper");
    if (printer) {
        check(GetDeviceCaps(printer, PHYSICALWIDTH) < GetDeviceCaps(printer, PHYSICALHEIGHT), "portrait A4");
        // printReport() tells of a failure by its text, so an empty string is success. The fourth
        // argument names the file the FILE: port would otherwise have to ask for.
        const std::string error = print::printReport(grid, printer, "工作日志报表", out + "\\report.ps");
        check(error.empty(), "printed to a file " + error);
        DeleteDC(printer);
    }
    // Landscape, as the page setup says.
    print::PageSetup setup = grid.pageSetup();
    setup.orientation = 1;
    grid.applyPageSetup(setup);
    // The context takes its paper and direction from the grid when it is made, so a new one is
    // needed after the change of orientation.
    printer = print::createReportPrinterContext(grid);
    check(printer && GetDeviceCaps(printer, PHYSICALWIDTH) > GetDeviceCaps(printer, PHYSICALHEIGHT),
          "a landscape report gets a landscape page");
    if (printer)
        DeleteDC(printer);
    check(print::printReport(grid, nullptr, "x") == print::kNoPrinter, "no printer says so");
    ui::setMessageBoxes(nullptr);
    return failures;
}

int pdf(const std::string& out) {
    ui::ScriptedMessageBoxes boxes;
    ui::setMessageBoxes(&boxes);
    print::ReportGrid grid;
    ui::ReportList list{"超级列表框_日志", nullptr};
    check(buildDemo(grid, list), "the demo report builds");
    // A printer of this name left in the prefix would hide the case tested next, so it is removed
    // first. The one added below is deleted again at the end, as preview() counts on there being
    // none.
    deletePrinter(print::kPdfPrinterName.c_str());
    check(print::saveReportPdf(grid, out + "\\none.pdf", "工作日志报表") == print::kNoPdfPrinter,
          "without a PDF printer saving as PDF says so");
    // A printer of that name stands for the system's; ours writes PostScript.
    check(addPrinter(print::kPdfPrinterName.c_str()), "a printer named as the system's PDF printer");
    const std::string error = print::saveReportPdf(grid, out + "\\report_pdf_printer.ps", "工作日志报表");
    check(error.empty(), "saved through it into the chosen file " + error);
    deletePrinter(print::kPdfPrinterName.c_str());
    ui::setMessageBoxes(nullptr);
    return failures;
}

// Checks only that saving reports no error; names() also looks at the start of a file saved this
// way.
int xlsx(const std::string& out) {
    ui::ScriptedMessageBoxes boxes;
    ui::setMessageBoxes(&boxes);
    print::ReportGrid grid;
    ui::ReportList list{"超级列表框_日志", nullptr};
    check(buildDemo(grid, list), "the demo report builds");
    check(print::saveReportXlsx(grid, out + "\\report.xlsx").empty(), "saved as XLSX");
    ui::setMessageBoxes(nullptr);
    return failures;
}

// Asks for the type of a value and not its data. A key or value that does not exist leaves the
// answer at 0, which is neither REG_DWORD nor REG_SZ.
DWORD registryType(const wchar_t* name) {
    HKEY key = nullptr;
    DWORD type = 0;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, L"software\\打印设置", 0, KEY_QUERY_VALUE, &key) == ERROR_SUCCESS) {
        RegQueryValueExW(key, name, nullptr, &type, nullptr, nullptr);
        RegCloseKey(key);
    }
    return type;
}

int settings() {
    // The defaults checked next hold only with the key gone. This deletes the settings of the user
    // who runs the test, so it belongs in the test prefix; the last call cleans up in the same
    // way.
    RegDeleteTreeW(HKEY_CURRENT_USER, L"software\\打印设置");
    print::SettingsStore& store = print::printSettingsStore();
    check(store.number("ID") == 0 && store.text("标题").empty() && !store.has("ID"), "missing values: 0 and empty");
    store.setNumber("ID", 1);
    store.setNumber("纸张", 3);
    store.setText("标题", "工作日志报表");
    store.setText("增加序号", print::kTrueText);
    store.setText("居中打印", print::kFalseText);
    check(store.number("ID") == 1 && store.number("纸张") == 3, "numbers read back");
    check(store.text("标题") == "工作日志报表" && store.text("增加序号") == "真", "texts read back");
    check(registryType(L"ID") == REG_DWORD && registryType(L"标题") == REG_SZ,
          "under HKEY_CURRENT_USER\\software\\打印设置: numbers as DWORD, texts as strings");
    // 标题 holds a text and ID a number, so each is asked for here as the kind it is not.
    check(store.number("标题") == 0 && store.text("ID").empty(), "a value of the other type counts as missing");
    // Another store on the same key sees what was written.
    print::usePrintSettingsFile("");
    check(print::printSettingsStore().text("增加序号") == "真", "read back by a fresh store");
    RegDeleteTreeW(HKEY_CURRENT_USER, L"software\\打印设置");
    return failures;
}

// Handles this thread's messages for about the given time. The tests have no message loop of their
// own, so timers, painting and posted messages wait until this runs. It makes at least one round,
// even for 0 milliseconds.
void pump(int milliseconds) {
    const DWORD end = GetTickCount() + static_cast<DWORD>(milliseconds);
    do {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        Sleep(10);
    } while (GetTickCount() < end);
}

// Finds a button by its caption among the direct children of the window; null if there is none.
// The label is UTF-8, like the other texts here, and is made wide for the call.
HWND childButton(HWND window, const std::string& label) {
    return FindWindowExW(window, nullptr, L"BUTTON", ui::win32::wide(label).c_str());
}

// The statistics on native controls: 打印统计 chosen and 点击次数 ticked on
// the 统计/颜色 tab, a look at 基本设置 and back, and the tick is still there,
// so 打印预览 builds the report instead of asking for a statistics column.
int statistics() {
    ui::ReportList list{"超级列表框_日志", nullptr};
    fillDemoList(list);
    ui::win32::ensureInstalled();
    ui::ScriptedMessageBoxes boxes;
    ui::setMessageBoxes(&boxes);
    // The dialog goes on referring to the list, so the list is declared first and stays until the
    // windows are released.
    print::PrintSettingsDialog& dialog =
        print::OpenPrintSettings(session::state(), nullptr, &list, "工作日志报表", "", "", "");
    pump(200);
    HWND tabs = ui::win32::hwndFor(dialog.选择夹1);
    // Clicks in the middle of the tab with mouse messages, so the native control changes the
    // selection and tells its parent as it does for a person. tabs() takes the other way, with a
    // notification of its own.
    auto clickTab = [tabs](int index) {
        RECT r{};
        TabCtrl_GetItemRect(tabs, index, &r);
        const LPARAM at = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        SendMessageW(tabs, WM_LBUTTONDOWN, MK_LBUTTON, at);
        SendMessageW(tabs, WM_LBUTTONUP, 0, at);
        pump(50);
    };
    clickTab(2);
    check(dialog.统计颜色页.visible() && !dialog.基本设置页.visible(), "a click on 统计/颜色 shows its page alone");
    SendMessageW(ui::win32::hwndFor(dialog.打统计), BM_CLICK, 0, 0);
    HWND statisticsList = ui::win32::hwndFor(dialog.统计列表框);
    int clicks = -1;
    // The column is looked up by its text, so the test does not depend on its place in the list;
    // -1 stays if it is not offered.
    for (int i = 0; i < dialog.统计列表框.count(); ++i)
        if (dialog.统计列表框.items()[static_cast<size_t>(i)].text == "点击次数")
            clicks = i;
    if (!check(clicks >= 0 && IsWindowEnabled(statisticsList), "打印统计 offers 点击次数"))
        return failures;
    // Sets the tick in the native control, not in the dialog's own object. The next check then
    // shows that the change travels from the control to the dialog.
    ListView_SetCheckState(statisticsList, clicks, TRUE);
    pump(50);
    check(dialog.统计列表框.isChecked(clicks), "the tick in the native list reaches the dialog");
    clickTab(0);
    clickTab(2);
    check(ListView_GetCheckState(statisticsList, clicks) != 0 && dialog.统计列表框.isChecked(clicks),
          "back on 统计/颜色, 点击次数 is still ticked");
    SendMessageW(ui::win32::hwndFor(dialog.打印预览), BM_CLICK, 0, 0);
    check(boxes.shown.empty(), "打印预览 asks for no statistics column");
    check(session::state().previewWindow != 0, "... and builds the report");
    // The windows go while the list and the scripted boxes they may use still exist.
    print::releasePrintWindows(true);
    ui::setMessageBoxes(nullptr);
    return failures;
}

// The preview as a person opens it: the settings dialog on native controls,
// its 打印预览 clicked; the preview found by its caption, paged and zoomed by
// its buttons, closed; the clean-up timer then finds nothing and lets the
// host window go.
int preview(const std::string& out) {
    ui::ReportList list{"超级列表框_日志", nullptr};
    fillDemoList(list);
    ui::win32::ensureInstalled();
    ui::ScriptedMessageBoxes boxes;
    ui::setMessageBoxes(&boxes);
    print::PrintSettingsDialog& dialog =
        print::OpenPrintSettings(session::state(), nullptr, &list, "工作日志报表", "研发部", "制表人：张三", "");
    // Twenty rows to a page turn the 45 logs into pages of 20, 20 and 5, the three pages checked
    // below. It has to be set before the click that builds the report.
    dialog.行数.setText("20");
    pump(200);
    HWND build = ui::win32::hwndFor(dialog.打印预览);
    check(build && IsWindowVisible(ui::win32::hwndFor(dialog)), "the settings dialog shows on native controls");
    // SendMessage returns once the click is handled, so the report is built and the window known
    // by the next line. The dialog is gone by then, and the reference to it must not be used any
    // more.
    SendMessageW(build, BM_CLICK, 0, 0);
    HWND window = reinterpret_cast<HWND>(session::state().previewWindow);
    if (!check(window != nullptr, "打印预览 builds the report and a window captioned 打印预览 is found"))
        return failures;
    check(boxes.shown.empty(), "no message on the way");
    check(print::printSettingsDialog() == nullptr && print::printHostWindow() != nullptr,
          "the dialog is gone, the host window waits for the preview");
    pump(300);
    check(IsWindowVisible(window) != 0, "... and shown");
    check(ui::win32::previewPageCount(window) == 3, "three pages");
    for (const char* label : {"上一页", "下一页", "放大", "缩小", "打印", "保存为PDF", "保存为Excel", "关闭"})
        check(childButton(window, label) != nullptr, std::string("a button ") + label);
    SendMessageW(childButton(window, "下一页"), BM_CLICK, 0, 0);
    SendMessageW(childButton(window, "下一页"), BM_CLICK, 0, 0);
    // previewPage() counts from 0: two clicks from the first page give 2, which is page 3 of 3.
    check(ui::win32::previewPage(window) == 2, "下一页 twice shows page 3");
    check(!IsWindowEnabled(childButton(window, "下一页")), "... the last, so 下一页 is off");
    SendMessageW(childButton(window, "上一页"), BM_CLICK, 0, 0);
    check(ui::win32::previewPage(window) == 1, "上一页 goes back");
    SendMessageW(childButton(window, "放大"), BM_CLICK, 0, 0);
    SendMessageW(childButton(window, "放大"), BM_CLICK, 0, 0);
    check(ui::win32::previewZoom(window) == 75, "放大 twice: 75% of the paper");
    SendMessageW(childButton(window, "缩小"), BM_CLICK, 0, 0);
    check(ui::win32::previewZoom(window) == 50, "缩小 back to 50%");
    pump(200);
    // A picture of the page as a person sees it.
    RECT rect{};
    GetWindowRect(window, &rect);
    // From the screen: the preview's page area is drawn by its own class.
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    const int w = rect.right - rect.left, h = rect.bottom - rect.top;
    HBITMAP bitmap = CreateCompatibleBitmap(screen, w, h);
    HGDIOBJ old = SelectObject(memory, bitmap);
    check(BitBlt(memory, 0, 0, w, h, screen, rect.left, rect.top, SRCCOPY) != 0, "the preview drawn");
    // GetDIBits needs the bitmap out of any device context, so the old one goes back in before the
    // pixels are read.
    SelectObject(memory, old);
    // The negative height asks for the rows from the top down, the order in which they are then
    // written to the file.
    BITMAPINFOHEADER header{sizeof header, w, -h, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    // Each row of three-byte pixels is filled up to a multiple of 4 bytes: 101 pixels take 303
    // bytes, and (303 + 3) / 4 * 4 = 304.
    std::vector<BYTE> pixels(static_cast<size_t>((w * 3 + 3) / 4 * 4 * h));
    GetDIBits(memory, bitmap, 0, static_cast<UINT>(h), pixels.data(), reinterpret_cast<BITMAPINFO*>(&header),
              DIB_RGB_COLORS);
    // The pixels start right after the two headers, at 14 + 40 = 54 bytes, and the size of the
    // file is that plus the pixel data.
    BITMAPFILEHEADER file{0x4D42, static_cast<DWORD>(sizeof(BITMAPFILEHEADER) + sizeof header + pixels.size()), 0, 0,
                          sizeof(BITMAPFILEHEADER) + sizeof header};
    std::ofstream bmp(out + "\\preview.bmp", std::ios::binary);
    bmp.write(reinterpret_cast<const char*>(&file), sizeof file);
    bmp.write(reinterpret_cast<const char*>(&header), sizeof header);
    bmp.write(reinterpret_cast<const char*>(pixels.data()), static_cast<std::streamsize>(pixels.size()));
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);

    // 保存为PDF without a PDF printer says so; 保存为Excel asks for the file and writes it.
    deletePrinter(print::kPdfPrinterName.c_str());
    SendMessageW(childButton(window, "保存为PDF"), BM_CLICK, 0, 0);
    check(!boxes.shown.empty() && boxes.shown.back().text == print::kNoPdfPrinter,
          "保存为PDF without a PDF printer says so");
    const std::wstring xlsxPath = ui::win32::wide(out + "\\preview.xlsx");
    // A workbook from an earlier run would pass the check below, and might also bring up a
    // question about overwriting.
    DeleteFileW(xlsxPath.c_str());
    // The click below does not return while the file dialog is open, so a second thread has to
    // answer it and must be started first. It looks every 100 ms, up to 100 times, and gives up
    // after about ten seconds if the dialog does not come.
    std::thread person([&xlsxPath] {
        for (int i = 0; i < 100; ++i) {
            if (HWND dialog = FindWindowW(L"#32770", L"保存为Excel")) {
                HWND name = GetDlgItem(dialog, 0x480); // edt1, the file name
                if (!name)
                    name = GetDlgItem(dialog, 0x47c); // cmb13
                SetWindowTextW(name, xlsxPath.c_str());
                // Posted, not sent, so this thread does not wait for the dialog to close and save.
                // The name is set before it with a call that does wait, so it is in place when OK
                // arrives.
                PostMessageW(dialog, WM_COMMAND, IDOK, 0);
                return;
            }
            Sleep(100);
        }
    });
    SendMessageW(childButton(window, "保存为Excel"), BM_CLICK, 0, 0);
    // The thread holds a reference to xlsxPath and a joinable thread must not be destroyed, so it
    // is waited for before going on.
    person.join();
    check(readFile(out + "\\preview.xlsx").starts_with("PK"), "保存为Excel writes the file the person chose");

    SendMessageW(childButton(window, "关闭"), BM_CLICK, 0, 0);
    pump(100);
    check(!IsWindow(window), "关闭 closes the preview");
    print::FindPreviewWindow(session::state());
    check(session::state().previewWindow == 0, "the clean-up timer's search then finds none");
    // The host window's timer, native now, runs its next tick within 200 ms.
    for (int i = 0; i < 20 && print::printHostWindow(); ++i)
        pump(50);
    print::releasePrintWindows();
    check(print::printHostWindow() == nullptr, "... and its next tick lets the host window go");
    // A long report's progress box: shown after a moment, 取消 stops the build.
    auto progress = print::previewService().progress(5000);
    check(progress && progress(1, 5000), "a long report reports its progress");
    // The build goes on, a step every few milliseconds, until it has run long.
    HWND box = nullptr;
    // Steps about 5 ms apart until the box is visible. The bound of 5000 steps keeps the loop from
    // running on if it does not appear; the check after it then fails.
    for (int done = 2; done < 5000 && !(box && IsWindowVisible(box)); ++done) {
        Sleep(5);
        progress(done, 5000);
        box = FindWindowW(L"WorklogProgressBox", nullptr);
    }
    check(box && IsWindowVisible(box), "the progress box shows once the build runs long");
    SendMessageW(childButton(box, "取消"), BM_CLICK, 0, 0);
    // The callback's answer says whether to go on: true before the click, false after it, whatever
    // the step number.
    check(!progress(3, 5000), "取消 stops the build");
    // The callback keeps the box alive, so letting go of it is what closes the window, as the end
    // of a build would.
    progress = nullptr;
    check(!IsWindow(box), "the box goes with the build");
    ui::setMessageBoxes(nullptr);
    return failures;
}

// A log's content as the record form stores it, printed through the
// document view's own drawing onto the test printer.
int content(const std::string& out) {
    // A heading, bold and italic text, a list and a table, so that one short document takes the
    // drawing through several kinds of content.
    const std::string html = "<html><body><h1>周例会纪要</h1><p>本周完成了<b>报表打印</b>的移植，"
                             "<i>下周</i>继续测试。</p><ul><li>打印预览</li><li>保存为Excel</li></ul>"
                             "<table border=1><tr><td>项目</td><td>进度</td></tr><tr><td>打印</td><td>90%</td></tr>"
                             "</table></body></html>";
    HDC printer = CreateDCW(L"WINSPOOL", kTestPrinter, nullptr, nullptr);
    if (!check(printer != nullptr, "a context of the test printer"))
        return failures;
    std::string reason;
    const std::wstring file = ui::win32::wide(out + "\\content.ps");
    check(ui::win32::printDocumentOn(printer, html, "日志内容", file.c_str(), &reason),
          "the content printed " + reason);
    DeleteDC(printer);
    return failures;
}

// Every kind of file the module writes or reads, under a name in Chinese in
// a folder named in Chinese: read back and listed with the wide calls.
int names(const std::string& out) {
    ui::win32::ensureInstalled();
    ui::ScriptedMessageBoxes boxes;
    ui::setMessageBoxes(&boxes);
    const std::string dir = out + "\\打印输出_中文目录";
    const std::wstring wdir = ui::win32::wide(dir);
    // RemoveDirectoryW takes away an empty folder only, and CreateDirectoryW fails on one that
    // exists. Neither result is checked; if the folder is not there, the first save below fails.
    RemoveDirectoryW(wdir.c_str());
    CreateDirectoryW(wdir.c_str(), nullptr);
    print::ReportGrid grid;
    ui::ReportList list{"超级列表框_日志", nullptr};
    check(buildDemo(grid, list), "the demo report builds");

    const std::string xlsxError = print::saveReportXlsx(grid, dir + "\\Win日志打印.xlsx");
    check(xlsxError.empty(), "XLSX saved under its Chinese name " + xlsxError);
    check(addPrinter(print::kPdfPrinterName.c_str()), "a printer named as the system's PDF printer");
    // The printer added above writes PostScript, so the file holds that in spite of its ending.
    // What counts here is that the Chinese path reaches the spooler whole.
    const std::string pdfError = print::saveReportPdf(grid, dir + "\\工作日志报表.pdf", "工作日志报表");
    check(pdfError.empty(), "PDF saved under its Chinese name " + pdfError);
    deletePrinter(print::kPdfPrinterName.c_str());
    HDC printer = CreateDCW(L"WINSPOOL", kTestPrinter, nullptr, nullptr);
    std::string reason;
    check(printer && ui::win32::printDocumentOn(printer, "<p>周例会纪要</p>", "日志内容",
                                                ui::win32::wide(dir + "\\周例会纪要.ps").c_str(), &reason),
          "the content printed into a file of a Chinese name " + reason);
    if (printer)
        DeleteDC(printer);

    ui::Window window("w", "截图");
    window.move(10, 10, 200, 120);
    // Shown without a modal loop, so the test goes on at once and can take the picture while the
    // window is open.
    ui::modalRunner().showModeless(window);
    check(ui::win32::screenshot(window, dir + "\\窗口截图.png"), "a picture saved under its Chinese name");
    window.close();

    std::string templateText;
    // Going through the program's own readFile and writeFile tries both with a Chinese path, and
    // loadTemplate() then opens the copy by itself.
    check(base::readFile(print::defaultTemplatePath(), templateText) && !templateText.empty(),
          "the print template read");
    check(base::writeFile(dir + "\\打印模板.txt", templateText), "... copied under a Chinese name");
    print::ReportGrid fromCopy;
    check(fromCopy.loadTemplate(dir + "\\打印模板.txt"), "the template read from the Chinese folder");
    std::string picture;
    check(base::readFile(dir + "\\窗口截图.png", picture) && picture.starts_with("\x89PNG"),
          "the picture read back from the Chinese folder");

    // The help library is loaded by its path beside the host program.
    wchar_t self[MAX_PATH] = {};
    // The running program serves as the library: it is a file sure to be there and of the right
    // kind to load, so no extra DLL has to be supplied.
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    const std::wstring helpCopy = wdir + L"\\帮助库.dll";
    check(CopyFileW(self, helpCopy.c_str(), FALSE) != 0, "a library copied into the Chinese folder");
    check(static_cast<bool>(base::SharedLibrary::load(dir + "\\帮助库.dll")), "... loads by its Chinese name");

    std::vector<std::string> listed;
    WIN32_FIND_DATAW found{};
    HANDLE find = FindFirstFileW((wdir + L"\\*").c_str(), &found);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            // Skipping entries of size 0 drops "." and "..", and also an output file that was
            // created but left empty, which then fails the check below.
            if (found.nFileSizeLow > 0 || found.nFileSizeHigh > 0)
                listed.push_back(ui::win32::utf8(found.cFileName));
        } while (FindNextFileW(find, &found));
        FindClose(find);
    }
    std::string shown;
    for (const std::string& name : listed)
        shown += name + " ";
    for (const char* name :
         {"Win日志打印.xlsx", "工作日志报表.pdf", "周例会纪要.ps", "窗口截图.png", "打印模板.txt", "帮助库.dll"})
        check(std::find(listed.begin(), listed.end(), name) != listed.end(),
              std::string("FindFirstFileW lists ") + name + " (" + shown + ")");
    std::string workbook;
    check(base::readFile(dir + "\\Win日志打印.xlsx", workbook) && workbook.starts_with("PK"), "the XLSX is a workbook");
    ui::setMessageBoxes(nullptr);
    return failures;
}

// The settings dialog's pages: the tab chosen shows its page alone, also a
// page chosen before the one in the middle was ever shown.
int tabs() {
    ui::ReportList list{"超级列表框_日志", nullptr};
    fillDemoList(list);
    ui::win32::ensureInstalled();
    ui::ScriptedMessageBoxes boxes;
    ui::setMessageBoxes(&boxes);
    print::PrintSettingsDialog& dialog =
        print::OpenPrintSettings(session::state(), nullptr, &list, "工作日志报表", "研发部", "制表人：张三", "");
    pump(200);
    HWND tab = ui::win32::hwndFor(dialog.选择夹1);
    // One digit for each page in the order of the tabs, 1 if its native window is visible: "100"
    // is the first page alone. Two pages shown at once would give something like "101".
    auto shown = [&] {
        std::string pages;
        for (ui::ShapeFrame* page : {&dialog.基本设置页, &dialog.行列设置页, &dialog.统计颜色页})
            pages += IsWindowVisible(ui::win32::hwndFor(*page)) ? "1" : "0";
        return pages;
    };
    check(shown() == "100", "the first page alone at first: " + shown());
    // Tab 2 comes first so that the last page is shown before the middle one has ever been, then
    // the others, and 2 once more after the middle page.
    for (int i : {2, 0, 1, 2}) {
        // TabCtrl_SetCurSel moves the selection without telling the parent, so the notification a
        // click would cause is built and sent by hand.
        TabCtrl_SetCurSel(tab, i);
        NMHDR header{tab, static_cast<UINT_PTR>(GetDlgCtrlID(tab)), static_cast<UINT>(TCN_SELCHANGE)};
        SendMessageW(GetParent(tab), WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header));
        pump(50);
        std::string want = "000";
        want[static_cast<size_t>(i)] = '1';
        check(shown() == want, "tab " + std::to_string(i) + " shows its page alone: " + shown());
    }
    dialog.requestClose();
    pump(100);
    return failures;
}

// A box of the settings dialog, with the system's own boxes: it belongs to
// the dialog and has the keys; once answered the dialog is in front again
// with the keys in the field the box spoke of.
struct BoxSeen {
    // The owner also serves as the sign that a box was met: answerBox() keeps its timer running
    // until it is set.
    HWND owner = nullptr;
    bool active = false;
    std::string text;
};
BoxSeen boxSeen;
// Looks at one top-level window of the thread. TRUE passes on to the next; FALSE ends the search
// once a visible dialog has been noted and answered.
BOOL CALLBACK answerIfBox(HWND h, LPARAM) {
    wchar_t cls[32] = {};
    GetClassNameW(h, cls, 32);
    if (std::wstring(cls) != L"#32770" || !IsWindowVisible(h))
        return TRUE;
    // Message boxes can have more than one static control, such as the icon's, which has no text.
    // Empty ones are passed over, and the last text found is kept.
    for (HWND s = FindWindowExW(h, nullptr, L"STATIC", nullptr); s; s = FindWindowExW(h, s, L"STATIC", nullptr)) {
        wchar_t text[256] = {};
        GetWindowTextW(s, text, 256);
        if (wcslen(text) > 0)
            boxSeen.text = ui::win32::utf8(text);
    }
    boxSeen.owner = GetWindow(h, GW_OWNER);
    // Owner and active state are read while the box is still open. GetActiveWindow() speaks for
    // the calling thread, which is the box's own, as the timer runs in the box's message loop. The
    // OK is posted, so it is handled after this callback has returned.
    boxSeen.active = GetActiveWindow() == h;
    PostMessageW(h, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    return FALSE;
}
// Runs every 100 ms from inside the message box's own loop, while the click that opened the box is
// still waiting. Once a box was seen the timer ends, so later dialogs are left alone.
void CALLBACK answerBox(HWND, UINT, UINT_PTR timer, DWORD) {
    EnumThreadWindows(GetCurrentThreadId(), answerIfBox, 0);
    if (boxSeen.owner)
        KillTimer(nullptr, timer);
}

// The system's colour dialog: where it opened, and cancelled.
RECT colourSeen{};
HWND colourOwner = nullptr;
// Like answerIfBox(), but it passes over the settings dialog itself, given in self, and cancels
// what it finds, so no colour changes. The place and the owner are taken down before the cancel.
BOOL CALLBACK cancelIfColour(HWND h, LPARAM self) {
    wchar_t cls[32] = {};
    GetClassNameW(h, cls, 32);
    if (std::wstring(cls) != L"#32770" || !IsWindowVisible(h) || h == reinterpret_cast<HWND>(self))
        return TRUE;
    GetWindowRect(h, &colourSeen);
    colourOwner = GetWindow(h, GW_OWNER);
    PostMessageW(h, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    return FALSE;
}
// Set by boxesSteps() before the timer starts, because a timer procedure gets no argument of its
// own for it.
HWND colourSelf = nullptr;
void CALLBACK cancelColour(HWND, UINT, UINT_PTR timer, DWORD) {
    EnumThreadWindows(GetCurrentThreadId(), cancelIfColour, reinterpret_cast<LPARAM>(colourSelf));
    if (colourOwner)
        KillTimer(nullptr, timer);
}

// The dialog runs beside a modal window, as beside the work-log window.
ui::Window* boxesHost = nullptr;
// Runs inside the modal loop of the host window, started by the timer in boxes(). It goes through
// all the steps in one call and closes the host at the end, which lets runModal() return.
void CALLBACK boxesSteps(HWND, UINT, UINT_PTR timer, DWORD) {
    // The timer has to go first: pump() below handles timer messages, and a second tick would
    // start these steps again within themselves.
    KillTimer(nullptr, timer);
    ui::ReportList list{"超级列表框_日志", nullptr};
    fillDemoList(list);
    print::PrintSettingsDialog& dialog =
        print::OpenPrintSettings(session::state(), boxesHost, &list, "工作日志报表", "研发部", "制表人：张三", "");
    pump(200);
    HWND self = ui::win32::hwndFor(dialog);
    SetForegroundWindow(self);
    // Five parts with four separators, one more than the header takes, so 打印预览 has to answer with
    // the error.
    dialog.页眉.setText("甲|乙|丙|丁|戊");
    pump(50);
    // Started before the click, since the click does not return until the box it brings up has
    // been answered.
    SetTimer(nullptr, 0, 100, answerBox);
    SendMessageW(ui::win32::hwndFor(dialog.打印预览), BM_CLICK, 0, 0);
    pump(200);
    check(boxSeen.text == "页眉中设置的“|”不能多于3个！", "the header's error: " + boxSeen.text);
    check(boxSeen.owner == self, "the box belongs to the settings dialog, not the window under it");
    check(boxSeen.active, "the box has the keys");
    check(GetActiveWindow() == self, "the settings dialog in front again after 确定");
    check(GetFocus() == ui::win32::hwndFor(dialog.页眉), "the keys in the field the box spoke of");
    {
        // The progress box of a long report: over the window that asked, and
        // the keys back where they were once it goes.
        ui::win32::ProgressBox progress("正在生成预览", 10);
        // The box shows only once the work has gone on for a while, so the wait comes before the
        // update that makes it look at the time.
        Sleep(350);
        progress.update(5);
        RECT d{}, o{};
        GetWindowRect(progress.window(), &d);
        GetWindowRect(self, &o);
        check(GetWindow(progress.window(), GW_OWNER) == self, "the progress box belongs to the settings dialog");
        // Left plus right is twice the centre, so a difference of 2 is one pixel; this avoids
        // halves when a width is odd.
        check(std::abs((d.left + d.right) - (o.left + o.right)) <= 2 &&
                  std::abs((d.top + d.bottom) - (o.top + o.bottom)) <= 2,
              "... and is centred on it");
    }
    check(GetFocus() == ui::win32::hwndFor(dialog.页眉), "the keys back in the field after the progress box");
    // A colour of the report: the system's colour dialog over the settings dialog.
    colourSelf = self;
    SetTimer(nullptr, 0, 100, cancelColour);
    SendMessageW(ui::win32::hwndFor(dialog.标题颜色), BM_CLICK, 0, 0);
    {
        RECT o{};
        GetWindowRect(self, &o);
        RECT area{};
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
        const int w = colourSeen.right - colourSeen.left, h = colourSeen.bottom - colourSeen.top;
        // Centred on the dialog, then held within the work area: for a dialog from 100 to 800 and
        // a box 300 wide, 100 + (700 - 300) / 2 = 300. The area must be at least as large as the
        // box, as std::clamp needs its lower bound not above the upper one.
        const int left = std::clamp<int>(o.left + (o.right - o.left - w) / 2, area.left, area.right - w);
        const int top = std::clamp<int>(o.top + (o.bottom - o.top - h) / 2, area.top, area.bottom - h);
        check(colourOwner == self && colourSeen.left == left && colourSeen.top == top,
              "the colour dialog opens centred on the settings dialog: " + std::to_string(colourSeen.left) + "," +
                  std::to_string(colourSeen.top) + " for " + std::to_string(left) + "," + std::to_string(top));
    }
    dialog.requestClose();
    pump(100);
    boxesHost->close();
}

int boxes() {
    ui::win32::ensureInstalled();
    // The system's own boxes here, not scripted ones, since owner, focus and activation exist only
    // with real windows.
    ui::setMessageBoxes(&ui::win32::win32MessageBoxes());
    ui::Window host("host", "工作日志");
    host.move(100, 100, 700, 500);
    boxesHost = &host;
    // Set before runModal(), which does not return until the host closes; the first tick then
    // comes from within its loop.
    SetTimer(nullptr, 0, 100, boxesSteps);
    ui::modalRunner().runModal(host);
    return failures;
}

} // namespace

// A report that ends with a bar chart: the chart's page follows the table's
// in the recorded pages (its texts there) and in the printed file.
int chart(const std::string& out) {
    ui::ScriptedMessageBoxes boxes;
    ui::setMessageBoxes(&boxes);
    print::ReportGrid plain;
    ui::ReportList plainList{"超级列表框_日志", nullptr};
    check(buildDemo(plain, plainList), "the demo report builds");
    // Recorded without a printer context, both here and for the report with the chart, so the two
    // page counts can be compared.
    std::vector<HENHMETAFILE> plainPages = print::recordReportPages(plain, nullptr);
    const size_t tablePages = plainPages.size();
    for (HENHMETAFILE page : plainPages)
        DeleteEnhMetaFile(page);
    ui::ReportList list{"超级列表框_统计", nullptr};
    print::BarChart bars;
    bars.title = "研发部提交率（2026-12-28 至 2027-01-03）";
    // Each bar has a name, a share from 0 to 1 and the label to print. The three cover a part, a
    // full bar and an empty one.
    bars.bars = {{"王芳", 0.375, "37.5%"}, {"李娜", 1.0, "100.0%"}, {"刘洋", 0.0, "0.0%"}};
    // The chart goes with the list, not with the grid, so it has to be set before buildDemo()
    // fills the grid from that list.
    print::setChartOfList(&list, bars);
    print::ReportGrid grid;
    check(buildDemo(grid, list), "the report with its chart builds");
    const std::vector<HENHMETAFILE> pages = print::recordReportPages(grid, nullptr);
    check(pages.size() == tablePages + 1, "one page more for the chart: " + std::to_string(pages.size()));
    if (!pages.empty()) {
        std::string said;
        // The separator keeps neighbouring texts from running into one that was never printed. The
        // label 0.0% is not looked for, because "100.0%" contains it and the search would prove
        // nothing.
        for (const TextRecord& t : textsOf(pages.back()))
            said += t.text + "|";
        for (const char* t : {"研发部提交率（2026-12-28 至 2027-01-03）", "王芳", "李娜", "刘洋", "37.5%", "100.0%"})
            check(said.find(t) != std::string::npos, std::string("the chart's page says ") + t);
    }
    for (HENHMETAFILE page : pages)
        DeleteEnhMetaFile(page);
    HDC printer = print::createReportPrinterContext(grid);
    check(printer != nullptr, "the default printer's context");
    if (printer) {
        check(print::printReport(grid, printer, "提交统计", out + "\\chart.ps").empty(), "printed with its chart");
        DeleteDC(printer);
    }
    // An empty chart takes the old one away. The second list below has the same name as the first,
    // so the check also shows that a chart is tied to the list object and not to its title.
    print::setChartOfList(&list, {});
    print::ReportGrid again;
    ui::ReportList againList{"超级列表框_统计", nullptr};
    check(buildDemo(again, againList) && again.chart() == nullptr, "a list without a chart draws none");
    print::ReportGrid without;
    // buildDemo() adds the 45 logs again, so the old rows go first.
    list.clearRows();
    check(buildDemo(without, list) && without.chart() == nullptr, "a chart taken away is not drawn");
    ui::setMessageBoxes(nullptr);
    return failures;
}

// The wide entry point gets the arguments as UTF-16, so a folder with a Chinese name arrives
// whole, and they become UTF-8 for the rest of the program. The exit code is the number of failed
// checks, so 0 is success; 2 is also the answer to a missing or unknown command.
int wmain(int argc, wchar_t** argv) {
    if (argc < 2)
        return 2;
    const std::string what = ui::win32::utf8(argv[1]);
    const std::string arg = argc > 2 ? ui::win32::utf8(argv[2]) : std::string();
    if (what == "setup")
        return setup(arg);
    if (what == "metafiles")
        return metafiles(arg);
    if (what == "print")
        return printToFile(arg);
    if (what == "pdf")
        return pdf(arg);
    if (what == "xlsx")
        return xlsx(arg);
    if (what == "settings")
        return settings();
    if (what == "preview")
        return preview(arg);
    if (what == "statistics")
        return statistics();
    if (what == "content")
        return content(arg);
    if (what == "chart")
        return chart(arg);
    if (what == "names")
        return names(arg);
    if (what == "tabs")
        return tabs();
    if (what == "boxes")
        return boxes();
    return 2;
}
