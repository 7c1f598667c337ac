// The print settings dialog and the formula dialogs on the real widgets
// offscreen, with a settings file of the test's own.
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QWindow>
#include <gtest/gtest.h>

#include "print/column_dialog.h"
#include "print/preview_service.h"
#include "print/print_job.h"
#include "print/print_settings_dialog.h"
#include "print/settings_store.h"
#include "session/module_state.h"
#include "support/gui_support.h"
#include "ui/qt/print_preview.h"
#include "ui/qt/qt_ui.h"
#include "ui/report_list.h"
#include "ui/services.h"

namespace {

using print::PrintSettingsDialog;

// Collects the reports instead of displaying them. The shared pointers keep each grid alive, so a
// test can read it after the dialog that built it is gone.
class RecordingPreview : public print::PreviewService {
public:
    void open(std::shared_ptr<const print::ReportGrid> grid, const std::string& title) override {
        opened.push_back(grid);
        titles.push_back(title);
    }
    // 0 means that no such window exists. The print host's timer relies on this answer to conclude
    // that the preview has been closed.
    intptr_t findWindow(const std::string&) override { return 0; }
    std::string frontWindowCaption() override { return {}; }
    // An empty std::function. Calling it would throw std::bad_function_call, so a caller has to
    // test it first.
    std::function<bool(int, int)> progress(int) override { return {}; }
    std::vector<std::shared_ptr<const print::ReportGrid>> opened;
    std::vector<std::string> titles;
};

class PrintSettingsTest : public testing::Test {
protected:
    // The settings file and the remembered entries outlive a single dialog. Both are replaced or
    // dropped before any dialog opens, so neither the user's own settings nor an earlier test can
    // show through.
    void SetUp() override {
        testing_support::ensureGui();
        ui::setMessageBoxes(&boxes);
        print::setPreviewService(&preview);
        ASSERT_TRUE(dir.isValid());
        print::usePrintSettingsFile(dir.filePath("print.ini").toStdString());
        print::forgetLastPrintEntries();
        window.move(0, 0, 400, 300);
        // The blanks around this title are deliberate: the dialog lists the name trimmed, while
        // the report prints it as it stands.
        list.addColumn(" 标题 ", 160);
        list.addColumn("发布时间", 140);
        list.addColumn("点击", 50, ui::Alignment::Right);
        list.addRow({"周一例会", "2026-01-05 09:30:00", "3"});
        list.addRow({"接口联调", "2026-01-06 17:10:00", "12"});
    }
    // The print windows go first, while the window and the list they were opened on still exist.
    // After that the services are switched away from fixture members that are about to be
    // destroyed.
    void TearDown() override {
        print::releasePrintWindows(true);
        print::setPreviewService(nullptr);
        print::usePrintSettingsFile("");
        ui::setMessageBoxes(&ui::qt::qtMessageBoxes());
        // The custom columns belong to the session, not to the dialog, so they would otherwise
        // turn up in the next test.
        session::state().printCustomColumns.clear();
    }

    PrintSettingsDialog& open() { return print::OpenPrintSettings(session::state(), &window, &list, "", "", "", ""); }
    print::SettingsStore& store() { return print::printSettingsStore(); }
    std::vector<std::string> itemTexts(const ui::CheckedListBox& box) {
        std::vector<std::string> texts;
        for (const auto& item : box.items())
            texts.push_back(item.text);
        return texts;
    }
    std::string lastMessage() const { return boxes.shown.empty() ? std::string() : boxes.shown.back().text; }

    QTemporaryDir dir;
    ui::ScriptedMessageBoxes boxes;
    RecordingPreview preview;
    ui::Window window{"WorkLogWindow", "工作日志"};
    // Declared after the window that is its parent, so it is destroyed before it.
    ui::ReportList list{"超级列表框_日志", &window};
};

TEST_F(PrintSettingsTest, WithoutSavedSettingsTheFormShowsItsDefaults) {
    // Writes a title but not the "ID" of 1 that saving with 保存配置 ticked leaves, so the form is
    // expected to come up with its defaults.
    store().setText("标题", "旧标题");
    PrintSettingsDialog& d = open();
    testing_support::ScreenshotOnFailure shot(d, "print_settings_defaults");
    EXPECT_EQ(d.text(), "Tallyvane 报表打印设置:");
    EXPECT_EQ(d.标题.text(), "");
    EXPECT_EQ(d.字体大小.text(), "30");
    EXPECT_EQ(d.新增列保留位数.text(), "2");
    EXPECT_EQ(d.统计行保留位数.text(), "2");
    EXPECT_TRUE(d.纸张方向0.checked());
    EXPECT_TRUE(d.线型1.checked());
    EXPECT_TRUE(d.不打合计.checked());
    EXPECT_FALSE(d.默认色.checked() || d.自配色.checked() || d.自定义行.checked() || d.自定义列.checked());
    EXPECT_FALSE(d.统计列表框.enabled());
    EXPECT_FALSE(d.标题颜色.enabled());
    EXPECT_EQ(d.标签19.text(), "文本用\"|\"分隔");
    // A title with blanks around it is listed without them; all ticked.
    EXPECT_EQ(itemTexts(d.显示列表框), (std::vector<std::string>{"标题", "发布时间", "点击"}));
    EXPECT_TRUE(d.显示列表框.isChecked(0) && d.显示列表框.isChecked(2));
    testing_support::saveScreenshot(d, "print_settings_tab0");
}

TEST_F(PrintSettingsTest, SavedSettingsComeBackAndTheWindowsTextsReplaceTheFour) {
    {
        PrintSettingsDialog& d = open();
        d.标题.setText("周报");
        d.页脚.setText("制表|审核");
        d.行数.setText("10");
        d.序号.setChecked(true);
        d.纸张.select(2);
        d.纸张方向1.click();
        d.自定义行.click();
        d.奇行色.setColor(ui::rgb(1, 2, 3));
        d.保存配置.setChecked(true);
        d.打印预览.click();
    }
    EXPECT_EQ(store().number("ID"), 1);
    EXPECT_EQ(store().text("增加序号"), "真");
    EXPECT_EQ(store().number("奇行"), static_cast<int>(ui::rgb(1, 2, 3)));
    print::forgetLastPrintEntries();
    PrintSettingsDialog& again = print::OpenPrintSettings(session::state(), &window, &list, "", "", "", "");
    EXPECT_EQ(again.标题.text(), ""); // the window hands over empty texts
    EXPECT_EQ(again.行数.text(), "10");
    EXPECT_TRUE(again.序号.checked());
    EXPECT_EQ(again.纸张.currentIndex(), 2);
    EXPECT_TRUE(again.纸张方向1.checked());
    EXPECT_TRUE(again.自定义行.checked());
    EXPECT_TRUE(again.奇行色.enabled());
    EXPECT_FALSE(again.奇列色.enabled());
    EXPECT_EQ(again.奇行色.color(), ui::rgb(1, 2, 3));
    EXPECT_FALSE(again.保存配置.checked());
}

TEST_F(PrintSettingsTest, HeaderPartsAndDecimalPlacesAreChecked) {
    // The rows mark the limits. Two bars in the header, making three parts, pass; three bars are
    // refused, even with nothing between them. Decimal places may be -3, 3 or left empty. 2.9
    // passes but 3.5 does not, although its whole part is 3, so the range is checked before the
    // fraction is cut off.
    struct Case {
        std::string header, statistics, custom;
        std::string message; // "" passes
        // The page that must come to the front on a refusal: 0 holds the header, 1 the custom
        // columns, 2 the statistics. With -1 the case passes and the page is not compared.
        int tab;
    } cases[] = {
        {"左|中|右", "2", "2", "", -1},
        {"一|二|三|四", "2", "2", "页眉中设置的“|”不能多于3个！", 0},
        {"||||", "2", "2", "页眉中设置的“|”不能多于3个！", 0},
        {"", "3", "-3", "", -1},
        {"", "2.9", "", "", -1},
        {"", "3.5", "2", "统计行保留位数的设置范围为-3到3之间！", 2},
        {"", "2", "-4", "新增列保留位数的设置范围为-3到3之间！", 1},
    };
    for (const auto& c : cases) {
        PrintSettingsDialog& d = open();
        // Cleared for each case, because a passing case is recognised by no message having been
        // shown.
        boxes.shown.clear();
        preview.opened.clear();
        d.页眉.setText(c.header);
        d.统计行保留位数.setText(c.statistics);
        d.新增列保留位数.setText(c.custom);
        d.打印预览.click();
        EXPECT_EQ(lastMessage(), c.message) << c.header << " " << c.statistics << " " << c.custom;
        if (c.message.empty()) {
            EXPECT_EQ(preview.opened.size(), 1u) << c.header;
        } else {
            EXPECT_TRUE(preview.opened.empty());
            EXPECT_EQ(d.选择夹1.currentIndex(), c.tab);
            // A refusal leaves the dialog open with its entries, so the user can correct them.
            EXPECT_TRUE(d.visible());
        }
        // Removes what the case left behind, either the refused dialog or the print host of a
        // passing one, so the next open() starts afresh.
        print::releasePrintWindows(true);
    }
}

TEST_F(PrintSettingsTest, SavingHappensBeforeTheColumnCheck) {
    PrintSettingsDialog& d = open();
    d.标题.setText("未打印也保存");
    d.打印列全选.click(); // unticks every column
    // The statistics list offers only columns that are ticked for printing, so it empties along
    // with them.
    EXPECT_EQ(d.统计列表框.count(), 0);
    d.保存配置.setChecked(true);
    d.打印预览.click();
    EXPECT_EQ(lastMessage(), "没有选择要进行打印的列！");
    EXPECT_EQ(boxes.shown.back().title, "错误");
    EXPECT_EQ(d.选择夹1.currentIndex(), 1);
    // The file has been written although the column check refused the print. Moving the save
    // behind the check would lose the user's entries here.
    EXPECT_EQ(store().number("ID"), 1);
    EXPECT_EQ(store().text("标题"), "未打印也保存");
    EXPECT_TRUE(preview.opened.empty());

    // Unticked 保存配置 writes only "ID" = 0.
    d.打印列全选.click();
    d.保存配置.setChecked(false);
    d.标题.setText("别的");
    d.打印预览.click();
    EXPECT_EQ(store().number("ID"), 0);
    // The earlier title stays in the file: the new one, "别的", was not saved, and only "ID" has
    // changed.
    EXPECT_EQ(store().text("标题"), "未打印也保存");
}

// Showing the tab again keeps the ticked statistics columns: 打印统计 stays
// ticked, so the columns it sums stay too and 打印预览 goes ahead.
TEST_F(PrintSettingsTest, StatisticsTicksStayOnReturningToTheirTab) {
    PrintSettingsDialog& d = open();
    d.选择夹1.choose(2);
    d.打统计.click();
    EXPECT_TRUE(d.统计列表框.enabled());
    d.统计列表框.toggle(2);
    EXPECT_TRUE(d.统计列表框.isChecked(2));
    d.选择夹1.choose(0);
    d.选择夹1.choose(2);
    ASSERT_EQ(d.统计列表框.count(), 3);
    EXPECT_TRUE(d.统计列表框.isChecked(2));
    EXPECT_FALSE(d.统计列表框.isChecked(0));
    // A column no longer printed is no longer offered, nor ticked when it
    // is printed again.
    d.选择夹1.choose(1);
    d.显示列表框.toggle(2);
    d.选择夹1.choose(2);
    EXPECT_EQ(itemTexts(d.统计列表框), (std::vector<std::string>{"标题", "发布时间"}));
    d.选择夹1.choose(1);
    d.显示列表框.toggle(2);
    d.选择夹1.choose(2);
    ASSERT_EQ(d.统计列表框.count(), 3);
    EXPECT_FALSE(d.统计列表框.isChecked(2));
    d.统计列表框.toggle(1);
    boxes.shown.clear();
    d.打印预览.click();
    EXPECT_EQ(lastMessage(), "");
    ASSERT_EQ(preview.opened.size(), 1u);
    // On the real widget the tab switch shows the page.
    testing_support::showWindow(d);
    EXPECT_TRUE(d.统计颜色页.visible());
    EXPECT_FALSE(d.基本设置页.visible());
    testing_support::saveScreenshot(d, "print_settings_tab2");
}

TEST_F(PrintSettingsTest, StatisticsWithoutAColumnAreRefusedOnTheirTab) {
    PrintSettingsDialog& d = open();
    d.选择夹1.choose(2);
    d.打统计.click();
    d.选择夹1.choose(0);
    d.打印预览.click();
    EXPECT_EQ(lastMessage(), "没有选择要进行统计的列！");
    EXPECT_EQ(d.选择夹1.currentIndex(), 2);
    EXPECT_TRUE(preview.opened.empty());
}

TEST_F(PrintSettingsTest, ColourOptionsExcludeEachOther) {
    PrintSettingsDialog& d = open();
    d.自定义列.click();
    EXPECT_TRUE(d.标题颜色1.enabled());
    d.默认色.click();
    EXPECT_FALSE(d.自定义列.checked());
    EXPECT_FALSE(d.标题颜色1.enabled());
    d.自配色.click();
    EXPECT_FALSE(d.默认色.checked());
    // The second click takes the tick away without falling back to another option, so having no
    // colour option at all is a valid state.
    d.自配色.click(); // unticking leaves every picker disabled
    EXPECT_FALSE(d.标题颜色.enabled() || d.标题颜色1.enabled());
    d.自配色.click();
    EXPECT_EQ(d.collectSettings().colourScheme,
              (std::array<ui::Color, 4>{1, ui::rgb(222, 223, 206), ui::rgb(239, 239, 222), 0}));
}

TEST_F(PrintSettingsTest, TheRecordCarriesEveryField) {
    PrintSettingsDialog& d = open();
    d.标题.setText("标题");
    d.页眉.setText("a||b");
    // Fractions are cut off, not rounded: "12.8" gives 12 rows per page. The "-2.9" entered below
    // gives -2, so the cut is towards zero rather than down to -3.
    d.行数.setText("12.8");
    // Leaving the size empty is not an error. The record then carries 29, not the 30 the form
    // starts with.
    d.字体大小.setText("");
    // Unticks the middle column. printColumns then holds 0 and 2, which are positions in the
    // source list and not positions among the ticked columns.
    d.显示列表框.toggle(1);
    d.线型3.click();
    d.打统计.click();
    d.统计列表框.toggle(0);
    d.统计行保留位数.setText("-2.9");
    d.居中打印.click();
    // Reads the record straight from the form, without the checks and the saving that the preview
    // button brings.
    const print::ReportSettings s = d.collectSettings();
    EXPECT_EQ(s.list, &list);
    // An empty part between two bars is kept, because the position of a part matters: "a||b"
    // yields three. A footer left empty yields no parts at all, rather than one empty part.
    EXPECT_EQ(s.headerParts, (std::vector<std::string>{"a", "", "b"}));
    EXPECT_TRUE(s.footerParts.empty());
    EXPECT_EQ(s.printColumns, (std::vector<int>{0, 2}));
    EXPECT_EQ(s.rowsPerPage, 12);
    EXPECT_EQ(s.lineType, 3);
    EXPECT_EQ(s.fontSize, 29);
    // Totals name their columns by title, unlike printColumns, which uses indexes.
    EXPECT_EQ(s.totalsChoice, (std::vector<std::string>{"二", "标题"}));
    EXPECT_EQ(s.statisticsDecimals, -2);
    EXPECT_TRUE(s.centred);
    EXPECT_EQ(s.titleFont, (std::vector<std::string>{"宋体", "0", "1", "59.4"}));
}

// The formula dialogs, as their controls are used.
TEST_F(PrintSettingsTest, FormulaColumnsAreTriedAndNamedUniquely) {
    PrintSettingsDialog& d = open();
    d.显示列表框.toggle(1); // 发布时间 unticked, but still a name in use
    // Runs one complete "new column" dialog against `d` and returns its message, or an empty
    // string when the column was accepted. Clearing the boxes first keeps the message of the
    // previous row out of the result.
    auto add = [&](const std::string& title, const std::string& formula) {
        boxes.shown.clear();
        print::ColumnDialog dialog(d, false);
        dialog.create();
        dialog.新列名编辑框.setText(title);
        dialog.公式编辑框.setText(formula);
        dialog.确定.click();
        return lastMessage();
    };
    // The rows run in order and build on each other: the second "常数" is refused only because the
    // first was added. In the division row the column is subtracted from itself, so the divisor is
    // zero whatever value the trial puts in.
    struct Case {
        std::string title, formula, message;
    } cases[] = {
        {"常数", "12", ""},
        {"除零", "1/([点击]-[点击])", "公式设置有误！"},
        {"大小写", "[Abc]/([abc]-[ABC])", "公式设置有误！"},
        {"缺括号", "[点击*2", "公式设置有误！"},
        {"发布时间", "1", "存在同名列！"},
        {"常数", "2", "存在同名列！"},
        {"", "1", "自定义列标题或者公式填写错误！"},
        {"两倍", "[点击]*2", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(add(c.title, c.formula), c.message) << c.title << " " << c.formula;
    // One flat list of title and formula in turn: column n has its title at 2n and its formula at
    // 2n+1. Refused rows must leave nothing behind, or all later pairs would shift.
    EXPECT_EQ(session::state().printCustomColumns, (std::vector<std::string>{"常数", "12", "两倍", "[点击]*2"}));
    EXPECT_EQ(d.自定义列表框.rowCount(), 2);

    // Choosing a column appends its reference.
    print::ColumnDialog chooser(d, false);
    chooser.create();
    ASSERT_EQ(chooser.列内容.count(), 2); // the ticked columns
    // The index counts the ticked columns only. With 发布时间 unticked these are 标题 and 点击, so 1 means
    // 点击.
    chooser.列内容.choose(1);
    EXPECT_EQ(chooser.公式编辑框.text(), "[点击]");

    // Editing without renaming passes; renaming onto another name does not.
    d.自定义列表框.selectRow(1);
    print::ColumnDialog edit(d, true);
    edit.create();
    EXPECT_EQ(edit.新列名编辑框.text(), "两倍");
    edit.公式编辑框.setText("[点击]*3");
    boxes.shown.clear();
    edit.确定.click();
    EXPECT_EQ(lastMessage(), "");
    // Index 3 is the formula of the second pair, 2*1+1. The title at index 2 was not touched.
    EXPECT_EQ(session::state().printCustomColumns[3], "[点击]*3");
    print::ColumnDialog rename(d, true);
    rename.create();
    rename.新列名编辑框.setText("常数");
    rename.确定.click();
    EXPECT_EQ(lastMessage(), "存在同名列！");

    // Deleting removes the pair, the row and its statistics item.
    d.选择夹1.choose(2);
    // Two ticked list columns plus two custom ones. Deleting a custom column below brings this
    // down to 3.
    EXPECT_EQ(d.统计列表框.count(), 4);
    d.自定义列表框.selectRow(0);
    d.deleteCustomColumn();
    EXPECT_EQ(session::state().printCustomColumns, (std::vector<std::string>{"两倍", "[点击]*3"}));
    EXPECT_EQ(d.统计列表框.count(), 3);
    // Empties only the displayed rows, which leaves nothing selected; the deletion must then
    // refuse instead of using a missing row as an index.
    d.自定义列表框.clearRows();
    d.deleteCustomColumn();
    EXPECT_EQ(lastMessage(), "没有选择任何要删除的列名！");

    // Opening the edit dialog with nothing selected closes it at once.
    print::ColumnDialog none(d, true);
    none.create();
    EXPECT_TRUE(none.isClosed());
}

TEST_F(PrintSettingsTest, PreviewBuildsTheReportAndTheHostGoesOnceThePreviewCloses) {
    PrintSettingsDialog& d = open();
    d.标题.setText("工作日志");
    // The number column comes first and pushes the others one to the right. That is why " 标题 " is
    // expected in column 2 and 点击 in column 4.
    d.序号.click();
    QWidget* widget = testing_support::showWindow(d);
    // A real click on the real button.
    auto* button = widget->findChild<QPushButton*>(QStringLiteral("打印预览"));
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_EQ(preview.opened.size(), 1u);
    // Rows and columns count from 1. Row 1 is the title and row 3 the headings, so the list's
    // second record is in row 5, and its 点击 value "12" at (5, 4).
    const print::ReportGrid& grid = *preview.opened[0];
    EXPECT_EQ(grid.getText(1, 1), "工作日志");
    EXPECT_EQ(grid.getText(3, 1), "序号");
    EXPECT_EQ(grid.getText(3, 2), " 标题 ");
    EXPECT_EQ(grid.getText(5, 4), "12");
    // The dialog has gone with the successful preview, so `d` and `widget` must not be used from
    // here on. What remains is the hidden host window, which waits for the preview to close.
    EXPECT_EQ(print::printSettingsDialog(), nullptr);
    print::PrintHostWindow* host = print::printHostWindow();
    ASSERT_NE(host, nullptr);
    EXPECT_FALSE(host->visible());
    EXPECT_EQ(host->时钟1.interval(), 200);
    // Fires the timer by hand instead of waiting for the interval. RecordingPreview::findWindow()
    // answers 0, and the host then removes itself, leaving the `host` pointer dangling.
    host->时钟1.fire(); // no preview window found: the host goes
    EXPECT_EQ(print::printHostWindow(), nullptr);
}

TEST_F(PrintSettingsTest, DecliningToShrinkReturnsToTheFirstTab) {
    list.clearColumns();
    // Eight columns of 200 make 1600 in width, enough for the dialog to ask whether the report may
    // be shrunk.
    for (int i = 0; i < 8; ++i)
        list.addColumn("列" + std::to_string(i), 200);
    PrintSettingsDialog& d = open();
    d.选择夹1.choose(1);
    // Answers are scripted before the click, because the question is asked and answered within it.
    // Cancelling gives no preview and leads from page 1 back to page 0.
    boxes.answers = {ui::Answer::Cancel};
    d.打印预览.click();
    ASSERT_FALSE(boxes.shown.empty());
    EXPECT_EQ(boxes.shown.back().title, "询问");
    EXPECT_TRUE(preview.opened.empty());
    EXPECT_TRUE(d.visible());
    EXPECT_EQ(d.选择夹1.currentIndex(), 0);
    boxes.answers = {ui::Answer::Ok};
    d.打印预览.click();
    ASSERT_EQ(preview.opened.size(), 1u);
    // Accepting the question is passed on to the report as a scale of -1.
    EXPECT_EQ(preview.opened[0]->pageSetup().scale, -1);
}

TEST_F(PrintSettingsTest, TheLastEntriesAreOfferedAgain) {
    PrintSettingsDialog& d = open();
    d.页脚.setText("第一页");
    d.线型4.click();
    d.显示列表框.toggle(2);
    d.打印预览.click();
    // 保存配置 was never ticked, so what comes back here is remembered by the process and not read
    // from the file.
    PrintSettingsDialog& again = open();
    EXPECT_EQ(again.页脚.text(), ""); // the window's empty texts win
    EXPECT_TRUE(again.线型4.checked());
    EXPECT_FALSE(again.显示列表框.isChecked(2));
    // With one column unticked the "all" box must not claim that every column is chosen.
    EXPECT_FALSE(again.打印列全选.checked());
}

} // namespace

TEST_F(PrintSettingsTest, TheDialogTakesClicksWhileItsWindowRunsModal) {
    // The work-log window runs modal; the dialog it opens must not be blocked by it.
    bool ticked = false;
    auto tick = [&] {
        PrintSettingsDialog& d = open();
        auto* box = qobject_cast<QCheckBox*>(ui::qt::widgetFor(d.保存配置));
        ASSERT_NE(box, nullptr);
        // Through the window system, where a blocking modal window would swallow it.
        QWindow* handle = box->window()->windowHandle();
        ASSERT_NE(handle, nullptr);
        // Eight pixels from the left edge lands on the tick mark itself; the area to the right of
        // a check box's label does not react. The point is mapped to the top-level window, whose
        // coordinates the click below uses.
        const QPoint at = box->mapTo(box->window(), QPoint(8, box->height() / 2));
        QTest::mouseClick(handle, Qt::LeftButton, Qt::NoModifier, at);
        ticked = d.保存配置.checked();
    };
    // A failed ASSERT returns only from the `tick` lambda, so window.close() still runs and ends
    // the modal loop. With the checks written directly in here, a failure would leave the loop
    // running.
    window.onCreated = [&] {
        tick();
        window.close();
    };
    ui::qt::qtModalRunner().runModal(window);
    EXPECT_TRUE(ticked);
}

TEST_F(PrintSettingsTest, ThePreviewTakesClicksWhileTheWindowRunsModal) {
    QObject timers; // ends the timer below with the test, whatever happens
    bool fileDialogOpened = false;
    auto save = [&] {
        ui::qt::openPrintPreview(
            "打印预览", {}, {},
            {{"保存为PDF", "PDF 文件 (*.pdf)", "pdf", "报表", [](const std::string&) { return std::string(); }}});
        // This local hides the fixture's member of the same name, which is the recording service
        // and has no part in this test.
        QPrintPreviewDialog* preview = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* p = qobject_cast<QPrintPreviewDialog*>(w); p && p->isVisible())
                preview = p;
        ASSERT_NE(preview, nullptr);
        QToolBar* bar = nullptr;
        QAction* saveAction = nullptr;
        for (auto* b : preview->findChildren<QToolBar*>())
            for (QAction* a : b->actions())
                if (a->text() == QStringLiteral("保存为PDF")) {
                    bar = b;
                    saveAction = a;
                }
        ASSERT_NE(saveAction, nullptr);
        QWidget* save = bar->widgetForAction(saveAction);
        ASSERT_NE(save, nullptr);
        // Has to be started before the click: once the file dialog runs its own modal loop, the
        // click does not return until that dialog is closed. The timer fires inside that loop,
        // notes the dialog and rejects it, so no file is chosen.
        QTimer::singleShot(300, &timers, [&] {
            if (auto* files = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
                fileDialogOpened = true;
                files->reject();
            }
        });
        // Sent to the native window under the button, so it passes through the modal blocking that
        // this test is about. A click sent to the widget itself would bypass it.
        QTest::mouseClick(save->window()->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                          save->mapTo(save->window(), save->rect().center()));
        preview->close();
    };
    window.onCreated = [&] {
        save();
        window.close();
    };
    ui::qt::qtModalRunner().runModal(window);
    EXPECT_TRUE(fileDialogOpened);
}
