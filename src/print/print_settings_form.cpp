/*
 * Converts the print settings between the form the dialog edits, the ReportSettings the engine
 * takes and the entries of the settings store. Validation has two stages so that a caller can save
 * between them; toReportSettings checks nothing itself. loadFrom and takeRemembered write over a
 * form that already holds the list's columns, and each leaves some fields untouched. Ticks are
 * matched by title, while toReportSettings turns a column's position into its number. Remembered
 * forms sit in one map for the whole process, with no locking.
 */
#include "print/print_settings_form.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "base/text.h"
#include "print/settings_store.h"

namespace print {
namespace {

constexpr ui::Color kOwnHeading = ui::rgb(222, 223, 206);
constexpr ui::Color kOwnBody = ui::rgb(239, 239, 222);
// The list's own font, 9 points, in report units.
constexpr int kListFontSize = 29;

// The stored names of the palette, in its order.
const char* const kPaletteNames[] = {"行标", "奇行", "偶行", "列标", "奇列", "偶列"};

// The small margin keeps 3 and -3 themselves in range despite rounding: 3 passes, 3.01 and -4 do
// not.
bool outOfRange(const std::string& text) {
    const double v = base::leadingNumber(text);
    return v > 3 + 0.0000001 || v < -3 - 0.0000001;
}

std::string flagText(bool v) {
    return v ? kTrueText : kFalseText;
}

// False for a title that is not listed, so a newly offered column starts unticked. Where titles
// repeat, one ticked entry is enough.
bool ticked(const std::vector<PrintSettingsForm::Choice>& choices, const std::string& title) {
    return std::any_of(choices.begin(), choices.end(),
                       [&](const PrintSettingsForm::Choice& c) { return c.ticked && c.title == title; });
}

// Per list: what suits the logs (their statistics, say) does not suit the comments.
std::map<std::string, PrintSettingsForm>& remembered() {
    static std::map<std::string, PrintSettingsForm> forms;
    return forms;
}

} // namespace

std::vector<std::string> splitParts(const std::string& text) {
    std::vector<std::string> parts;
    // Without this return the last push would give one empty part instead of none.
    if (text.empty())
        return parts;
    size_t start = 0;
    for (size_t bar = text.find('|'); bar != std::string::npos; bar = text.find('|', start)) {
        parts.push_back(text.substr(start, bar - start));
        start = bar + 1;
    }
    // The rest after the last bar, which may be empty: "a|" gives "a" and "".
    parts.push_back(text.substr(start));
    return parts;
}

// Stops at the first problem, so several bad entries are reported one at a time. The first number
// in each problem is the dialog page to show.
std::optional<FormProblem> PrintSettingsForm::validateEntries() const {
    if (outOfRange(statisticsDecimals))
        return FormProblem{2, FormField::StatisticsDecimals, "统计行保留位数的设置范围为-3到3之间！"};
    if (outOfRange(customDecimals))
        return FormProblem{1, FormField::CustomDecimals, "新增列保留位数的设置范围为-3到3之间！"};
    if (splitParts(header).size() > 3)
        return FormProblem{0, FormField::Header, "页眉中设置的“|”不能多于3个！"};
    if (splitParts(footer).size() > 3)
        return FormProblem{0, FormField::Footer, "页脚中设置的“|”不能多于3个！"};
    return std::nullopt;
}

// none_of is true for an empty range, so a form without columns is refused too. Statistics ticks
// matter just when that line is chosen; otherwise they may all be off.
std::optional<FormProblem> PrintSettingsForm::validateChoices() const {
    if (std::none_of(columns.begin(), columns.end(), [](const Choice& c) { return c.ticked; }))
        return FormProblem{1, FormField::None, "没有选择要进行打印的列！", true};
    if (totals == Totals::Statistics &&
        std::none_of(statistics.begin(), statistics.end(), [](const Choice& c) { return c.ticked; }))
        return FormProblem{2, FormField::None, "没有选择要进行统计的列！", true};
    return std::nullopt;
}

std::optional<FormProblem> PrintSettingsForm::validate() const {
    if (auto problem = validateEntries())
        return problem;
    return validateChoices();
}

ReportSettings PrintSettingsForm::toReportSettings(ui::ReportList* list) const {
    ReportSettings s;
    s.list = list;
    s.title = title;
    char size[32];
    // The title size goes to the engine as text, at 3.3 units a point: 18 points give "59.4".
    std::snprintf(size, sizeof size, "%g", titleFont.pointSize * 3.3);
    s.titleFont = {titleFont.family, "0", titleFont.bold ? "1" : "0", size};
    s.headerParts = splitParts(header);
    s.footerParts = splitParts(footer);
    // Positions count from 0 and include unticked columns: ticked, unticked, ticked gives 0 and 2.
    for (size_t i = 0; i < columns.size(); ++i)
        if (columns[i].ticked)
            s.printColumns.push_back(static_cast<int>(i));
    s.serialColumn = serialColumn;
    // An empty entry becomes 0 here, while an empty font size below falls back to the list's own
    // size.
    s.rowsPerPage = rowsPerPage.empty() ? 0 : base::leadingInteger(rowsPerPage);
    s.lineType = lineType;
    // A negative index, as from a box with nothing selected, becomes the first entry; the page
    // number position is treated likewise.
    s.paperIndex = std::max(0, paper);
    s.orientation = landscape ? 1 : 0;
    s.fontSize = fontSize.empty() ? kListFontSize : base::leadingInteger(fontSize);
    switch (totals) {
    case Totals::Count:
        s.totalsChoice = {kTotalsCount};
        break;
    case Totals::Statistics:
        // The first element names the kind of totals and the titles to sum follow it, so a reader
        // must skip one element to reach the columns.
        s.totalsChoice = {kTotalsStatistics};
        for (const Choice& c : statistics)
            if (c.ticked)
                s.totalsChoice.push_back(c.title);
        break;
    case Totals::None:
        s.totalsChoice = {kTotalsNone};
        break;
    }
    s.statisticsDecimals = base::leadingInteger(statisticsDecimals);
    s.statisticsThousands = statisticsThousands;
    s.customDecimals = base::leadingInteger(customDecimals);
    s.customThousands = customThousands;
    s.pageNumberPosition = std::max(0, pageNumber);
    // The first number is the scheme, followed by its colours: rows take palette entries 0 to 2,
    // columns 3 to 5. None leaves colourScheme as ReportSettings initialises it.
    switch (colours) {
    case ColourChoice::Default:
        s.colourScheme = {0, 0, 0, 0};
        break;
    case ColourChoice::Own:
        s.colourScheme = {1, kOwnHeading, kOwnBody, 0};
        break;
    case ColourChoice::Rows:
        s.colourScheme = {2, palette[0], palette[1], palette[2]};
        break;
    case ColourChoice::Columns:
        s.colourScheme = {3, palette[3], palette[4], palette[5]};
        break;
    case ColourChoice::None:
        break;
    }
    s.remark = remark;
    s.customColumns = customColumns;
    s.centred = centred;
    return s;
}

// Builds a separate list because ticked() still reads the old one; it is replaced at the end. With
// A printed, B not, a formula column F, and A and B ticked before, the result is A ticked and F
// unticked. B's tick is lost, so printing B again offers it unticked unless tickAll is set.
void PrintSettingsForm::refreshStatistics(bool tickAll) {
    std::vector<Choice> offered;
    for (const Choice& c : columns)
        if (c.ticked)
            offered.push_back({c.title, tickAll || ticked(statistics, c.title)});
    for (size_t k = 0; k + 1 < customColumns.size(); k += 2)
        offered.push_back({customColumns[k], tickAll || ticked(statistics, customColumns[k])});
    statistics = std::move(offered);
}

bool PrintSettingsForm::loadFrom(SettingsStore& store) {
    if (store.number("ID") != 1)
        return false;
    // Fields the store does not hold, such as the line type, title font, totals and decimals, keep
    // the values the form came with.
    title = store.text("标题");
    header = store.text("页眉");
    footer = store.text("页脚");
    remark = store.text("备注");
    pageNumber = store.number("页号位置");
    paper = store.number("纸张");
    fontSize = store.text("字体大小");
    rowsPerPage = store.text("每页行数");
    serialColumn = store.text("增加序号") == kTrueText;
    landscape = store.number("纸张方向") != 0;
    centred = store.text("居中打印") == kTrueText;
    // A store written elsewhere may tick more than one: the rows' or the
    // columns' own colours win over the two schemes.
    if (store.text("默认色") == kTrueText)
        colours = ColourChoice::Default;
    else if (store.text("自配色") == kTrueText)
        colours = ColourChoice::Own;
    // A separate if rather than an else, so it overrides the result above: 默认色 and 自定义行 both true
    // end as Rows. With none of the four true, colours keeps its earlier value.
    if (store.text("自定义行") == kTrueText)
        colours = ColourChoice::Rows;
    else if (store.text("自定义列") == kTrueText)
        colours = ColourChoice::Columns;
    for (size_t i = 0; i < palette.size(); ++i)
        palette[i] = static_cast<ui::Color>(store.number(kPaletteNames[i]));
    return true;
}

// The counterpart of loadFrom: names and kinds of value must match there, so a new entry needs a
// line in both. Column ticks and formula columns are not written.
void PrintSettingsForm::saveTo(SettingsStore& store) const {
    store.setNumber("ID", 1);
    store.setText("标题", title);
    store.setText("页眉", header);
    store.setText("页脚", footer);
    store.setText("备注", remark);
    store.setNumber("页号位置", pageNumber);
    store.setNumber("纸张", paper);
    store.setText("字体大小", fontSize);
    store.setText("每页行数", rowsPerPage);
    store.setText("增加序号", flagText(serialColumn));
    store.setText("居中打印", flagText(centred));
    store.setNumber("纸张方向", landscape ? 1 : 0);
    store.setText("默认色", flagText(colours == ColourChoice::Default));
    store.setText("自配色", flagText(colours == ColourChoice::Own));
    store.setText("自定义行", flagText(colours == ColourChoice::Rows));
    store.setText("自定义列", flagText(colours == ColourChoice::Columns));
    for (size_t i = 0; i < palette.size(); ++i)
        store.setNumber(kPaletteNames[i], static_cast<int>(palette[i]));
}

// The other entries stay in the store; loadFrom stops at this mark and does not read them.
void PrintSettingsForm::forgetSaved(SettingsStore& store) {
    store.setNumber("ID", 0);
}

// Column ticks are settled before the statistics are rebuilt, because those take printed columns
// only. If the remembered form had B unticked, a list of A, B and C prints A and C, even when C is
// new to it.
void PrintSettingsForm::takeRemembered(const PrintSettingsForm& r) {
    title = r.title;
    header = r.header;
    footer = r.footer;
    remark = r.remark;
    rowsPerPage = r.rowsPerPage;
    fontSize = r.fontSize;
    customDecimals = r.customDecimals;
    statisticsDecimals = r.statisticsDecimals;
    paper = r.paper;
    pageNumber = r.pageNumber;
    // 0 means no line style was ticked, so this form keeps its own.
    if (r.lineType >= 1 && r.lineType <= 4)
        lineType = r.lineType;
    totals = r.totals;
    serialColumn = r.serialColumn;
    centred = r.centred;
    customThousands = r.customThousands;
    statisticsThousands = r.statisticsThousands;
    colours = r.colours;
    landscape = r.landscape;
    palette = r.palette;
    titleFont = r.titleFont;
    // A column the other print did not untick is printed.
    for (Choice& c : columns)
        c.ticked = std::none_of(r.columns.begin(), r.columns.end(),
                                [&](const Choice& o) { return !o.ticked && o.title == c.title; });
    // Formula columns are left out, as they are not brought back: if A and a formula column F were
    // summed, only A returns ticked, provided it is still printed.
    statistics.clear();
    for (const Choice& c : columns)
        if (c.ticked)
            statistics.push_back({c.title, ticked(r.statistics, c.title)});
}

// The pointer leads into the map. Adding other lists leaves it valid, rememberForm for the same
// list overwrites the form behind it, and forgetLastPrintEntries leaves it dangling, so copy what
// you need at once.
const PrintSettingsForm* rememberedForm(const std::string& list) {
    const auto found = remembered().find(list);
    return found == remembered().end() ? nullptr : &found->second;
}

// Adds the list or replaces its whole earlier form; nothing is merged.
void rememberForm(const std::string& list, const PrintSettingsForm& form) {
    remembered()[list] = form;
}

void forgetLastPrintEntries() {
    remembered().clear();
}

} // namespace print
