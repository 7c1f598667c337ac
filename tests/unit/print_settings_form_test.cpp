// The print settings as a value, without a dialog: its checks, the record it
// hands to the engine, the store and the memory of the last print.
#include <gtest/gtest.h>

#include <map>

#include "print/print_settings_form.h"
#include "print/settings_store.h"

namespace {

using print::FormField;
using print::FormProblem;
using print::PrintSettingsForm;

// Stands in for the settings file with two maps, one for numbers and one for texts. A name never
// written reads as 0 or an empty text, so only has can tell a missing entry from a stored zero.
class MemoryStore : public print::SettingsStore {
public:
    // The count is checked first because operator[] would insert the name, and has would then
    // report it as present.
    int number(const std::string& name) override { return numbers.count(name) ? numbers[name] : 0; }
    std::string text(const std::string& name) override { return texts.count(name) ? texts[name] : ""; }
    bool has(const std::string& name) override { return numbers.count(name) || texts.count(name); }
    void setNumber(const std::string& name, int value) override { numbers[name] = value; }
    void setText(const std::string& name, const std::string& value) override { texts[name] = value; }
    std::map<std::string, int> numbers;
    std::map<std::string, std::string> texts;
};

PrintSettingsForm threeColumns() {
    PrintSettingsForm f;
    f.columns = {{"标题", true}, {"发布时间", true}, {"点击", true}};
    // Fills the statistics from the columns, all unticked. Tests index f.statistics afterwards,
    // which would be out of range without this step.
    f.refreshStatistics(false);
    return f;
}

// A problem names the tab's index, the field and the message; the two about missing choices have
// no field and set the last flag. Three header parts pass and four are refused. The decimals run
// from -3 to 3 with both ends included, and "3.5" is refused rather than cut to 3.
TEST(PrintSettingsForm, ValidateNamesTheTabTheFieldAndTheMessage) {
    struct Case {
        const char* what;
        void (*change)(PrintSettingsForm&);
        std::optional<FormProblem> problem;
    } cases[] = {
        {"as it opens", [](PrintSettingsForm&) {}, std::nullopt},
        {"three parts", [](PrintSettingsForm& f) { f.header = "左|中|右"; }, std::nullopt},
        {"edges of the range",
         [](PrintSettingsForm& f) {
             f.statisticsDecimals = "3";
             f.customDecimals = "-3";
         },
         std::nullopt},
        {"four header parts", [](PrintSettingsForm& f) { f.header = "一|二|三|四"; },
         FormProblem{0, FormField::Header, "页眉中设置的“|”不能多于3个！"}},
        {"four footer parts", [](PrintSettingsForm& f) { f.footer = "||||"; },
         FormProblem{0, FormField::Footer, "页脚中设置的“|”不能多于3个！"}},
        {"statistics decimals", [](PrintSettingsForm& f) { f.statisticsDecimals = "3.5"; },
         FormProblem{2, FormField::StatisticsDecimals, "统计行保留位数的设置范围为-3到3之间！"}},
        {"custom decimals", [](PrintSettingsForm& f) { f.customDecimals = "-4"; },
         FormProblem{1, FormField::CustomDecimals, "新增列保留位数的设置范围为-3到3之间！"}},
        {"entries before choices",
         [](PrintSettingsForm& f) {
             // Two faults at once: the footer on tab 0 must be reported, not the missing columns,
             // which fixes the order of the checks.
             f.footer = "a|b|c|d";
             f.columns[0].ticked = f.columns[1].ticked = f.columns[2].ticked = false;
         },
         FormProblem{0, FormField::Footer, "页脚中设置的“|”不能多于3个！"}},
        {"no column",
         [](PrintSettingsForm& f) { f.columns[0].ticked = f.columns[1].ticked = f.columns[2].ticked = false; },
         FormProblem{1, FormField::None, "没有选择要进行打印的列！", true}},
        {"statistics of nothing", [](PrintSettingsForm& f) { f.totals = print::Totals::Statistics; },
         FormProblem{2, FormField::None, "没有选择要进行统计的列！", true}},
        {"statistics of a column",
         [](PrintSettingsForm& f) {
             f.totals = print::Totals::Statistics;
             // One tick is enough to turn the refusal of the case above into a valid form.
             f.statistics[2].ticked = true;
         },
         std::nullopt},
    };
    for (const Case& c : cases) {
        // Each case starts from a new valid form, so its change is the only thing that can cause a
        // problem.
        PrintSettingsForm f = threeColumns();
        c.change(f);
        EXPECT_EQ(f.validate(), c.problem) << c.what;
    }
}

// The engine's record: the dialog's GUI test follows one form through; here
// each choice of the form on its own.
TEST(PrintSettingsForm, EachChoiceBecomesTheEnginesSetting) {
    PrintSettingsForm f = threeColumns();
    // Each palette entry carries its own index as its red part, so the schemes below show which
    // entries were used: 0 to 2 for the rows, 3 to 5 for the columns.
    for (size_t i = 0; i < f.palette.size(); ++i)
        f.palette[i] = ui::rgb(static_cast<int>(i), 0, 0);
    using Scheme = std::array<ui::Color, 4>;
    // The first value is the engine's mode, followed by up to three colours. None and Default both
    // give mode 0, and Own brings fixed colours that ignore the palette.
    const std::pair<print::ColourChoice, Scheme> colours[] = {
        {print::ColourChoice::None, {0, 0, 0, 0}},
        {print::ColourChoice::Default, {0, 0, 0, 0}},
        {print::ColourChoice::Own, {1, ui::rgb(222, 223, 206), ui::rgb(239, 239, 222), 0}},
        {print::ColourChoice::Rows, {2, ui::rgb(0, 0, 0), ui::rgb(1, 0, 0), ui::rgb(2, 0, 0)}},
        {print::ColourChoice::Columns, {3, ui::rgb(3, 0, 0), ui::rgb(4, 0, 0), ui::rgb(5, 0, 0)}},
    };
    for (const auto& [choice, scheme] : colours) {
        f.colours = choice;
        EXPECT_EQ(f.toReportSettings(nullptr).colourScheme, scheme) << static_cast<int>(choice);
    }

    // Ticked before the loop, yet 点击 may appear only under Statistics: the other two choices must
    // leave the ticked titles out.
    f.statistics[2].ticked = true;
    const std::pair<print::Totals, std::vector<std::string>> totals[] = {
        {print::Totals::None, {"零"}}, {print::Totals::Count, {"一"}}, {print::Totals::Statistics, {"二", "点击"}}};
    for (const auto& [choice, expected] : totals) {
        f.totals = choice;
        EXPECT_EQ(f.toReportSettings(nullptr).totalsChoice, expected) << static_cast<int>(choice);
    }

    // Empty texts take the engine's defaults; numbers are read as the host reads them.
    const struct {
        std::string rows, font;
        int rowsPerPage, fontSize;
    } numbers[] = {{"", "", 0, 29}, {"12.8", "40", 12, 40}, {"x", "9pt", 0, 9}};
    // "12.8" is cut to 12, "9pt" gives its leading 9 and "x" gives 0. An empty font size becomes
    // 29, while an empty row count stays 0.
    for (const auto& n : numbers) {
        f.rowsPerPage = n.rows;
        f.fontSize = n.font;
        const print::ReportSettings s = f.toReportSettings(nullptr);
        EXPECT_EQ(s.rowsPerPage, n.rowsPerPage) << n.rows;
        EXPECT_EQ(s.fontSize, n.fontSize) << n.font;
    }

    f.landscape = true;
    // A negative paper index must reach the engine as 0.
    f.paper = -1;
    f.customColumns = {"两倍", "[点击]*2"};
    const print::ReportSettings s = f.toReportSettings(nullptr);
    EXPECT_EQ(s.orientation, 1);
    EXPECT_EQ(s.paperIndex, 0);
    // The form never set this position, so 5 is what it hands over by default.
    EXPECT_EQ(s.pageNumberPosition, 5);
    EXPECT_EQ(s.customColumns, f.customColumns);
}

TEST(PrintSettingsForm, StatisticsFollowThePrintedColumnsAndKeepTheirTicks) {
    PrintSettingsForm f = threeColumns();
    f.statistics[2].ticked = true;
    // Custom columns are a flat list of title and formula in turn, so these two texts are one
    // column, named 两倍.
    f.customColumns = {"两倍", "[点击]*2"};
    f.refreshStatistics(false);
    // Three ticked columns plus one custom column make four. The custom one comes last and starts
    // unticked, while 点击 keeps its tick.
    ASSERT_EQ(f.statistics.size(), 4u);
    EXPECT_EQ(f.statistics[2], (PrintSettingsForm::Choice{"点击", true}));
    EXPECT_EQ(f.statistics[3], (PrintSettingsForm::Choice{"两倍", false}));
    // Dropping the first column moves 点击 from index 2 to 1; its tick must move with it, which
    // shows that ticks follow the title and not the position.
    f.columns[0].ticked = false;
    f.refreshStatistics(false);
    ASSERT_EQ(f.statistics.size(), 3u);
    EXPECT_EQ(f.statistics[0].title, "发布时间");
    EXPECT_TRUE(f.statistics[1].ticked);
    // With true the refresh ticks every entry, whatever was ticked before.
    f.refreshStatistics(true);
    for (const auto& c : f.statistics)
        EXPECT_TRUE(c.ticked) << c.title;
}

TEST(PrintSettingsForm, TheStoreKeepsWhatASaveWrote) {
    MemoryStore store;
    PrintSettingsForm empty = threeColumns();
    // An empty store makes loadFrom return false, so a caller can tell it from a saved form.
    EXPECT_FALSE(empty.loadFrom(store));
    PrintSettingsForm f = threeColumns();
    f.title = "周报";
    f.footer = "制表|审核";
    f.rowsPerPage = "10";
    f.serialColumn = true;
    f.paper = 2;
    f.landscape = true;
    f.colours = print::ColourChoice::Rows;
    f.palette[1] = ui::rgb(1, 2, 3);
    f.saveTo(store);
    EXPECT_EQ(store.number("ID"), 1);
    // Yes and no are stored as the texts 真 and 假. The colour choice is spread over such entries
    // too, so 默认色 is 假 when the rows' colours were chosen.
    EXPECT_EQ(store.text("增加序号"), "真");
    EXPECT_EQ(store.text("默认色"), "假");
    // Loading goes into a new form, so the values compared below can only come from the store.
    PrintSettingsForm back = threeColumns();
    ASSERT_TRUE(back.loadFrom(store));
    EXPECT_EQ(back.title, "周报");
    EXPECT_EQ(back.footer, "制表|审核");
    EXPECT_EQ(back.rowsPerPage, "10");
    EXPECT_TRUE(back.serialColumn);
    EXPECT_EQ(back.paper, 2);
    EXPECT_TRUE(back.landscape);
    EXPECT_EQ(back.colours, print::ColourChoice::Rows);
    EXPECT_EQ(back.palette, f.palette);
    // Not kept in the store: the line type and the totals.
    store.setText("默认色", "真"); // a store that ticks two: the rows' colours win
    ASSERT_TRUE(back.loadFrom(store));
    EXPECT_EQ(back.colours, print::ColourChoice::Rows);
    // After forgetting, the same store must look as if nothing had been saved.
    PrintSettingsForm::forgetSaved(store);
    EXPECT_FALSE(back.loadFrom(store));
}

TEST(PrintSettingsForm, TheLastPrintOfAListComesBackByColumnTitle) {
    // The remembered forms outlive a test, so they are cleared at the start and again at the end.
    print::forgetLastPrintEntries();
    PrintSettingsForm logs = threeColumns();
    logs.footer = "第一页";
    logs.lineType = 4;
    logs.columns[2].ticked = false;
    // 点击 was just unticked, so the statistics are now 标题 and 发布时间, and index 1 below is 发布时间.
    // Ticking before this refresh would address the older, longer list.
    logs.refreshStatistics(false);
    logs.totals = print::Totals::Statistics;
    logs.statistics[1].ticked = true;
    logs.customColumns = {"两倍", "[点击]*2"};
    // Forms are kept under the name of the list, and a name not used before gives null.
    print::rememberForm("超级列表框_日志", logs);
    EXPECT_EQ(print::rememberedForm("超级列表框_评论"), nullptr);
    ASSERT_NE(print::rememberedForm("超级列表框_日志"), nullptr);

    // Another list shares only some titles.
    PrintSettingsForm next;
    next.columns = {{"发布时间", true}, {"点击", true}, {"评论", true}};
    // Ticks are matched by title. 点击 was ticked here and takes over the remembered "unticked",
    // while 评论 is unknown to the memory and stays as it was.
    next.takeRemembered(*print::rememberedForm("超级列表框_日志"));
    EXPECT_EQ(next.footer, "第一页");
    EXPECT_EQ(next.lineType, 4);
    EXPECT_EQ(next.totals, print::Totals::Statistics);
    EXPECT_EQ(next.columns,
              (std::vector<PrintSettingsForm::Choice>{{"发布时间", true}, {"点击", false}, {"评论", true}}));
    // The statistics are rebuilt from the columns now ticked: 点击 is gone, 发布时间 keeps its
    // remembered tick and 评论 starts without one.
    EXPECT_EQ(next.statistics, (std::vector<PrintSettingsForm::Choice>{{"发布时间", true}, {"评论", false}}));
    // The custom column of the remembered form does not come along to this list.
    EXPECT_TRUE(next.customColumns.empty());
    print::forgetLastPrintEntries();
    EXPECT_EQ(print::rememberedForm("超级列表框_日志"), nullptr);
}

} // namespace
