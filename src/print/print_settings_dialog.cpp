/*
 * Runs the print settings dialog from first layout to hand-over. The constructor places the
 * controls and wire() ties them to handlers; once the window is created, loadPrintSettings fills
 * the lists from the source list, then applies the saved settings and, over those, the entries
 * remembered for a list of that name. Small rule methods keep ticks, radio buttons and enabled
 * states in agreement. previewClicked checks the input, saves, gathers a ReportSettings, remembers
 * the entries and calls onBuild. Formula columns live in session::state().printCustomColumns,
 * which has to stay in step with the rows of 自定义列表框.
 */
#include "print/print_settings_dialog.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>

#include "base/text.h"
#include "print/column_dialog.h"
#include "print/preview_service.h"
#include "print/settings_store.h"
#include "session/module_state.h"
#include "ui/services.h"

namespace print {
namespace {

constexpr ui::Color kWhite = ui::rgb(255, 255, 255);
// The two colours of 自配色: collectSettings passes them as heading and body colour of scheme 1,
// whatever the pickers show.
constexpr ui::Color kOwnHeading = ui::rgb(222, 223, 206);
constexpr ui::Color kOwnBody = ui::rgb(239, 239, 222);
// The list's own font, 9 points, in report units.
constexpr int kListFontSize = 29;

// The position in this table is what gets saved, remembered and passed on as paperIndex, so
// reordering the entries would change the meaning of settings already stored.
const char* const kPapers[] = {"默认纸",
                               "A3纸(297x420毫米)",
                               "A4纸(210x297毫米)",
                               "A5纸(148x210毫米)",
                               "B4纸(250x354毫米)",
                               "B5纸(182x257毫米)",
                               "四开(215x275毫米)",
                               "十六开(146x215毫米)",
                               "三十二开(97x151毫米)"};
// The index is handed on as pageNumberPosition: 0 prints no number, 1 to 3 go to the top margin
// and 4 to 6 to the bottom one. The order therefore has to match the drawing code.
const char* const kPageNumbers[] = {"无页号", "上左", "上中", "上右", "下左", "下中", "下右"};

// Accepts -3 to 3 inclusive, with a tiny margin so that rounding cannot turn away the limits
// themselves: 3 and -3 pass, 3.5 does not. Only the leading number of the text is judged.
bool outOfRange(const std::string& text) {
    const double v = base::leadingNumber(text);
    return v > 3 + 0.0000001 || v < -3 - 0.0000001;
}

// Flags are stored as text. loadPrintSettings compares with kTrueText, so any other stored value
// reads as unticked.
std::string flagText(bool v) {
    return v ? kTrueText : kFalseText;
}

void info(const std::string& text) {
    ui::messageBoxes().show(text, "提示", ui::Icon::Information, ui::Buttons::Ok);
}

void error(const std::string& text) {
    ui::messageBoxes().show(text, "错误", ui::Icon::Stop, ui::Buttons::Ok);
}

// What the user last entered, offered again on the next print of this session.
struct Entries {
    // In the order of the boxes arrays in rememberEntries and restoreEntries; the two arrays must
    // list the same controls in the same order.
    std::string texts[8];
    // lineType counts from 1 to 4 like ReportSettings::lineType; totals is 0 for none, 1 for the
    // sum and 2 for statistics.
    int paper = 0, pageNumber = 0, lineType = 1, totals = 0;
    // Slots 0 to 7 are the check boxes that come back, 8 is 保存配置, which is recorded but not
    // restored, and 9 is set for landscape.
    bool flags[12] = {};
    ui::Color colours[6] = {};
    ui::Font font;
    // Holds the titles left out rather than those chosen, so a column that was not in the list
    // last time comes up ticked.
    std::vector<std::string> unticked;
    std::vector<std::string> statistics; // the columns ticked for the statistics line
};

// Per list: what suits the logs (their statistics, say) does not suit the comments.
std::map<std::string, Entries>& lastEntries() {
    // Built on first use and kept until the process ends, keyed by the name of the source list;
    // lists that share a name share their entries.
    static std::map<std::string, Entries> entries;
    return entries;
}

} // namespace

void forgetLastPrintEntries() {
    lastEntries().clear();
}

// Each bar ends a part and the rest after the last bar is a part too, so n bars give n + 1 parts:
// "a|" yields "a" and an empty part, which keeps the positions of left, middle and right texts
// when one is blank.
std::vector<std::string> splitParts(const std::string& text) {
    std::vector<std::string> parts;
    if (text.empty())
        return parts;
    size_t start = 0;
    for (size_t bar = text.find('|'); bar != std::string::npos; bar = text.find('|', start)) {
        parts.push_back(text.substr(start, bar - start));
        start = bar + 1;
    }
    parts.push_back(text.substr(start));
    return parts;
}

// Members are constructed in the order the class declares them, and many take the address of an
// earlier one as parent: the tab control before its pages, the pages before their group boxes,
// those before their buttons. Keep that order when adding a control. The source list is held as a
// bare pointer and read again after construction, so it must outlive its use here.
PrintSettingsDialog::PrintSettingsDialog(ui::ReportList* source, ui::Window* owner)
    : ui::Window("PrintSettingsDialog", "Tallyvane 报表打印设置:", owner), 打印预览("打印预览", this, "打印预览(&V)"),
      取消("取消", this, "取消(&Q)"), 保存配置("保存配置", this, "保存配置"), 右键菜单("右键菜单", this),
      选择夹1("选择夹1", this), 基本设置页("基本设置页", &选择夹1), 行列设置页("行列设置页", &选择夹1),
      统计颜色页("统计颜色页", &选择夹1),
      // Tab 0
      标签标题("标签标题", &基本设置页, "打印标题:"), 标签页眉("标签页眉", &基本设置页, "页眉:"),
      标签19("标签19", &基本设置页, "文本用\"|\"分隔"), 标签页脚("标签页脚", &基本设置页, "页脚:"),
      标签备注("标签备注", &基本设置页, "备注:"), 标签纸张("标签纸张", &基本设置页, "纸张:"),
      标签页号("标签页号", &基本设置页, "页号位置:"), 标签行数("标签行数", &基本设置页, "每页行数:"),
      标签分页("标签分页", &基本设置页, "(空为自动分页)"), 标签字号("标签字号", &基本设置页, "字体大小:"),
      标签可空("标签可空", &基本设置页, "(可为空)"), 标题("标题", &基本设置页), 页眉("页眉", &基本设置页),
      页脚("页脚", &基本设置页), 备注("备注", &基本设置页, true), 纸张("纸张", &基本设置页),
      纸张方向0("纸张方向0", &基本设置页, "纵向"), 纸张方向1("纸张方向1", &基本设置页, "横向"),
      线条类别("线条类别", &基本设置页, "线条类别:"), 线型1("线型1", &线条类别, "全部格线"),
      类别2("类别2", &线条类别, "外框标题线"), 线型3("线型3", &线条类别, "外框行线"),
      线型4("线型4", &线条类别, "外框列线"), 页号位置("页号位置", &基本设置页), 行数("行数", &基本设置页),
      字体大小("字体大小", &基本设置页), 字体("字体", &基本设置页), 居中打印("居中打印", &基本设置页, "居中打印"),
      // Tab 1
      分组框_打印列("分组框_打印列", &行列设置页, "打印列:"), 显示列表框("显示列表框", &分组框_打印列),
      打印列全选("打印列全选", &分组框_打印列, "全选"), 序号("序号", &分组框_打印列, "增加序号列"),
      分组框_自定义列("分组框_自定义列", &行列设置页, "自定义列:"), 自定义列表框("自定义列表框", &分组框_自定义列),
      添加("添加", &分组框_自定义列, "添加(&A)"), 标签列位数("标签列位数", &分组框_自定义列, "保留位数:"),
      标签列位数范围("标签列位数范围", &分组框_自定义列, "( -3至3 )"),
      新增列保留位数("新增列保留位数", &分组框_自定义列),
      列千分符选择框("列千分符选择框", &分组框_自定义列, "千分位分隔"),
      标签18("标签18", &行列设置页, "提示:右键选择进行修改、删除操作。"),
      // Tab 2
      合计统计行("合计统计行", &统计颜色页, "合计/统计行:"), 不打合计("不打合计", &合计统计行, "不打印"),
      打合计("打合计", &合计统计行, "打印合计"), 打统计("打统计", &合计统计行, "打印统计"),
      统计列表框("统计列表框", &合计统计行), 统计列全选("统计列全选", &合计统计行, "全选"),
      标签统计位数("标签统计位数", &合计统计行, "保留位数:"),
      标签统计位数范围("标签统计位数范围", &合计统计行, "( -3至3 )"), 统计行保留位数("统计行保留位数", &合计统计行),
      统计千分符选择框("统计千分符选择框", &合计统计行, "千分位分隔"),
      背景颜色设置("背景颜色设置", &统计颜色页, "背景颜色设置:"), 默认色("默认色", &背景颜色设置, "默认色"),
      自配色("自配色", &背景颜色设置, "自带配色"), 自定义行("自定义行", &背景颜色设置, "自定义行"),
      自定义列("自定义列", &背景颜色设置, "自定义列"), 标签行色("标签行色", &背景颜色设置, "----- 自定义行 -----"),
      标签行标("标签行标", &背景颜色设置, "标题行颜色:"), 标签奇行("标签奇行", &背景颜色设置, "奇数行颜色:"),
      标签偶行("标签偶行", &背景颜色设置, "偶数行颜色:"), 标签列色("标签列色", &背景颜色设置, "------ 自定义列 ------"),
      标签列标("标签列标", &背景颜色设置, "标题行颜色:"), 标签奇列("标签奇列", &背景颜色设置, "奇数列颜色:"),
      标签偶列("标签偶列", &背景颜色设置, "偶数列颜色:"), 标题颜色("标题颜色", &背景颜色设置),
      奇行色("奇行色", &背景颜色设置), 偶行色("偶行色", &背景颜色设置), 标题颜色1("标题颜色1", &背景颜色设置),
      奇列色("奇列色", &背景颜色设置), 偶列色("偶列色", &背景颜色设置), m_source(source) {
    move(0, 0, 390, 369);
    选择夹1.move(4, 4, 382, 318);
    // The tab order fixes the indexes that showTab, the tab handler and the refusals in
    // previewClicked use: 0 basic, 1 columns, 2 statistics and colours.
    for (const char* tab : {"基本设置", "行列设置", "统计/颜色"})
        选择夹1.addTab(tab);
    for (ui::ShapeFrame* page : {&基本设置页, &行列设置页, &统计颜色页})
        page->move(2, 26, 378, 290);
    保存配置.move(10, 334, 90, 24);
    打印预览.move(200, 332, 88, 28);
    取消.move(294, 332, 88, 28);
    // The item order matters: the menu handler takes index 0 as edit and anything else as delete.
    右键菜单.addItem("修改");
    右键菜单.addItem("删除");

    // Tab 0
    标签标题.move(8, 10, 60, 20);
    标题.move(70, 8, 300, 22);
    标签页眉.move(8, 36, 60, 20);
    页眉.move(70, 34, 190, 22);
    标签19.move(265, 36, 110, 20);
    标签页脚.move(8, 62, 60, 20);
    页脚.move(70, 60, 300, 22);
    标签备注.move(8, 88, 60, 20);
    备注.move(70, 86, 300, 46);
    标签纸张.move(8, 142, 60, 20);
    纸张.move(70, 140, 170, 22);
    for (const char* p : kPapers)
        纸张.addString(p);
    纸张.select(0);
    纸张方向0.move(250, 140, 55, 22);
    纸张方向1.move(310, 140, 55, 22);
    纸张方向0.setChecked(true);
    线条类别.move(8, 168, 362, 50);
    线型1.move(8, 20, 84, 22);
    类别2.move(94, 20, 92, 22);
    线型3.move(188, 20, 84, 22);
    线型4.move(274, 20, 84, 22);
    线型1.setChecked(true);
    标签页号.move(8, 228, 60, 20);
    页号位置.move(70, 226, 90, 22);
    for (const char* p : kPageNumbers)
        页号位置.addString(p);
    // Index 5 is 下中, the bottom centre.
    页号位置.select(5);
    标签行数.move(170, 228, 62, 20);
    行数.move(234, 226, 44, 22);
    标签分页.move(282, 228, 92, 20);
    标签字号.move(8, 258, 60, 20);
    字体大小.move(70, 256, 44, 22);
    字体大小.setText("30");
    标签可空.move(118, 258, 60, 20);
    字体.move(180, 254, 104, 26);
    字体.setText("标题字体设置");
    字体.setFont({"宋体", 18, true});
    居中打印.move(292, 256, 80, 22);

    // Tab 1
    分组框_打印列.move(6, 6, 168, 248);
    显示列表框.move(8, 20, 152, 196);
    打印列全选.move(8, 220, 56, 22);
    打印列全选.setChecked(true);
    序号.move(66, 220, 96, 22);
    分组框_自定义列.move(180, 6, 192, 248);
    自定义列表框.move(8, 20, 176, 150);
    自定义列表框.addColumn("列名", 70);
    自定义列表框.addColumn("公式", 150);
    添加.move(8, 176, 80, 26);
    标签列位数.move(8, 210, 60, 20);
    新增列保留位数.move(70, 208, 40, 22);
    新增列保留位数.setText("2");
    标签列位数范围.move(114, 210, 70, 20);
    列千分符选择框.move(8, 230, 100, 16);
    标签18.move(8, 262, 360, 20);

    // Tab 2
    合计统计行.move(6, 6, 180, 276);
    不打合计.move(8, 20, 66, 22);
    打合计.move(76, 20, 96, 22);
    打统计.move(8, 44, 96, 22);
    不打合计.setChecked(true);
    统计列表框.move(8, 70, 164, 138);
    统计列全选.move(8, 212, 56, 22);
    统计千分符选择框.move(70, 212, 100, 22);
    标签统计位数.move(8, 242, 60, 20);
    统计行保留位数.move(70, 240, 40, 22);
    统计行保留位数.setText("2");
    标签统计位数范围.move(114, 242, 62, 20);
    // These three start disabled to match 不打合计; totalsRule takes over once a radio button is
    // clicked.
    统计列表框.setEnabled(false);
    统计列全选.setEnabled(false);
    统计行保留位数.setEnabled(false);
    背景颜色设置.move(192, 6, 180, 276);
    默认色.move(8, 20, 80, 22);
    自配色.move(90, 20, 84, 22);
    自定义行.move(8, 44, 80, 22);
    自定义列.move(90, 44, 84, 22);
    标签行色.move(8, 72, 164, 18);
    标签列色.move(8, 170, 164, 18);
    // Lays out the six label and picker pairs in two groups. The tops run 92, 118, 144, then 190,
    // 216, 242: the wider step after 偶行色 leaves room for the heading 标签列色 at 170. The pickers stay
    // disabled until a custom scheme is ticked.
    int y = 92;
    for (auto [label, picker] : {std::pair{&标签行标, &标题颜色},
                                 {&标签奇行, &奇行色},
                                 {&标签偶行, &偶行色},
                                 {&标签列标, &标题颜色1},
                                 {&标签奇列, &奇列色},
                                 {&标签偶列, &偶列色}}) {
        label->move(8, y + 2, 80, 20);
        picker->move(92, y, 76, 22);
        picker->setColor(kWhite);
        picker->setEnabled(false);
        y += (picker == &偶行色) ? 46 : 26;
    }
    showTab(0);
    wire();
}

// The handlers capture this, so the dialog has to stay at one address for as long as its controls
// can raise events.
void PrintSettingsDialog::wire() {
    // Loading waits for the window to be created because it ends by setting the focus to the title
    // box.
    onCreated = [this] { loadPrintSettings(); };
    // Ticks on the columns tab and formula columns may have changed since the statistics list was
    // last filled, so it is rebuilt when its tab is entered.
    选择夹1.onChanged = [this] {
        showTab(选择夹1.currentIndex());
        if (选择夹1.currentIndex() == 2)
            refreshStatisticsList();
    };
    默认色.onClicked = [this] { defaultColourRule(); };
    自配色.onClicked = [this] { ownColourRule(); };
    自定义行.onClicked = [this] { rowColourRule(); };
    自定义列.onClicked = [this] { columnColourRule(); };
    for (ui::RadioButton* r : {&不打合计, &打合计, &打统计})
        r->onClicked = [this] { totalsRule(); };
    // Ticks or unticks the whole column list, then refills the statistics list to match: with
    // every column when ticked, with nothing when not. Formula columns join it in
    // refreshStatisticsList.
    打印列全选.onClicked = [this] {
        const bool all = 打印列全选.checked();
        for (int i = 0; i < 显示列表框.count(); ++i)
            显示列表框.setChecked(i, all);
        统计列表框.clear();
        if (all)
            for (const auto& item : 显示列表框.items())
                统计列表框.addItem(item.text);
    };
    统计列全选.onClicked = [this] {
        for (int i = 0; i < 统计列表框.count(); ++i)
            统计列表框.setChecked(i, 统计列全选.checked());
    };
    // The dialog lives on the stack for the length of the modal run. It gets a reference to this
    // window, and its second argument is false for adding and true for editing.
    添加.onClicked = [this] {
        ColumnDialog dialog(*this, false);
        ui::modalRunner().runModal(dialog);
    };
    打印预览.onClicked = [this] { previewClicked(); };
    取消.onClicked = [this] { close(); };
    setShortcut({ui::Key::Escape}, [this] { close(); });
    自定义列表框.onRightClicked = [this](int x, int yy) { 右键菜单.popup(x, yy); };
    右键菜单.onItemChosen = [this](int item) {
        if (item == 0) {
            ColumnDialog dialog(*this, true);
            ui::modalRunner().runModal(dialog);
        } else {
            deleteCustomColumn();
        }
    };
}

// Shows one page frame and hides the other two. It does not move the tab control itself, so a
// caller that changes tab in code has to set the index as well.
void PrintSettingsDialog::showTab(int index) {
    基本设置页.setVisible(index == 0);
    行列设置页.setVisible(index == 1);
    统计颜色页.setVisible(index == 2);
}

// The four colour boxes act as one choice although they are check boxes. Ticking this one clears
// the others and locks all six pickers; unticking it changes nothing else, so it is possible to
// end with no scheme ticked.
void PrintSettingsDialog::defaultColourRule() {
    if (!默认色.checked())
        return;
    自配色.setChecked(false);
    自定义行.setChecked(false);
    自定义列.setChecked(false);
    for (ui::ColorPicker* p : {&标题颜色, &奇行色, &偶行色, &标题颜色1, &奇列色, &偶列色})
        p->setEnabled(false);
}

void PrintSettingsDialog::ownColourRule() {
    if (!自配色.checked())
        return;
    for (ui::ColorPicker* p : {&标题颜色, &奇行色, &偶行色, &标题颜色1, &奇列色, &偶列色})
        p->setEnabled(false);
    自定义行.setChecked(false);
    自定义列.setChecked(false);
    默认色.setChecked(false);
}

// Runs for both ticking and unticking. Ticking clears the other schemes and locks the column
// pickers; the three row pickers then follow the tick, so unticking locks them again.
void PrintSettingsDialog::rowColourRule() {
    const bool on = 自定义行.checked();
    if (on) {
        自定义列.setChecked(false);
        默认色.setChecked(false);
        自配色.setChecked(false);
        for (ui::ColorPicker* p : {&标题颜色1, &奇列色, &偶列色})
            p->setEnabled(false);
    }
    for (ui::ColorPicker* p : {&标题颜色, &奇行色, &偶行色})
        p->setEnabled(on);
}

// The mirror image of rowColourRule, for the three column pickers.
void PrintSettingsDialog::columnColourRule() {
    const bool on = 自定义列.checked();
    if (on) {
        自定义行.setChecked(false);
        默认色.setChecked(false);
        自配色.setChecked(false);
        for (ui::ColorPicker* p : {&标题颜色, &奇行色, &偶行色})
            p->setEnabled(false);
    }
    for (ui::ColorPicker* p : {&标题颜色1, &奇列色, &偶列色})
        p->setEnabled(on);
}

// The decimals, the select-all box and the list matter only for statistics, so they are enabled
// for 打统计 alone. Their contents are kept when another choice is made.
void PrintSettingsDialog::totalsRule() {
    const bool statistics = 打统计.checked();
    统计行保留位数.setEnabled(statistics);
    统计列全选.setEnabled(statistics);
    统计列表框.setEnabled(statistics);
}

// Fills the dialog in layers, later ones overriding earlier ones: the source list's columns, the
// saved settings, then the entries of this session. It starts by emptying the lists, so running it
// again discards the ticks made so far.
void PrintSettingsDialog::loadPrintSettings() {
    // With the preview in front the controls are left exactly as they are.
    if (previewService().frontWindowCaption() == kPreviewCaption)
        return;
    // One item per source column in the same order, because collectSettings passes the item index
    // on as the column number. Titles are trimmed here, and the remembered ticks are matched
    // against the trimmed form.
    显示列表框.clear();
    if (m_source)
        for (const auto& column : m_source->columns())
            显示列表框.addItem(base::trim(column.title), true);
    统计列表框.clear();
    for (const auto& item : 显示列表框.items())
        if (item.checked)
            统计列表框.addItem(item.text);
    // Formula columns belong to one opening of the dialog. The session list is shared, so those of
    // an earlier dialog would otherwise reach this report without appearing in 自定义列表框.
    session::state().printCustomColumns.clear();

    SettingsStore& store = printSettingsStore();
    // ID is 1 only after a print with 保存配置 ticked; with any other value the stored settings are
    // ignored and the constructor's defaults stand.
    if (store.number("ID") == 1) {
        标题.setText(store.text("标题"));
        页眉.setText(store.text("页眉"));
        页脚.setText(store.text("页脚"));
        备注.setText(store.text("备注"));
        页号位置.select(store.number("页号位置"));
        纸张.select(store.number("纸张"));
        字体大小.setText(store.text("字体大小"));
        行数.setText(store.text("每页行数"));
        序号.setChecked(store.text("增加序号") == kTrueText);
        if (store.number("纸张方向") == 0)
            纸张方向0.setChecked(true);
        else
            纸张方向1.setChecked(true);
        居中打印.setChecked(store.text("居中打印") == kTrueText);
        // The tick is set before the rule is called because each rule reads its own box; called
        // first, defaultColourRule would return without doing anything.
        if (store.text("默认色") == kTrueText) {
            默认色.setChecked(true);
            defaultColourRule();
        } else if (store.text("自配色") == kTrueText) {
            自配色.setChecked(true);
            ownColourRule();
        }
        if (store.text("自定义行") == kTrueText) {
            自定义行.setChecked(true);
            rowColourRule();
        } else if (store.text("自定义列") == kTrueText) {
            自定义列.setChecked(true);
            columnColourRule();
        }
        // All six colours are restored whichever scheme is active, so switching scheme later shows
        // the saved colours.
        标题颜色.setColor(static_cast<ui::Color>(store.number("行标")));
        奇行色.setColor(static_cast<ui::Color>(store.number("奇行")));
        偶行色.setColor(static_cast<ui::Color>(store.number("偶行")));
        标题颜色1.setColor(static_cast<ui::Color>(store.number("列标")));
        奇列色.setColor(static_cast<ui::Color>(store.number("奇列")));
        偶列色.setColor(static_cast<ui::Color>(store.number("偶列")));
    }
    // Comes last so that what was printed in this session takes precedence over the stored
    // settings.
    restoreEntries();
    标题.setFocus();
}

// Rebuilds the list as the ticked source columns followed by the formula columns. Ticks in the old
// list are not carried over; the new items are ticked only when 统计列全选 is.
void PrintSettingsDialog::refreshStatisticsList() {
    统计列表框.clear();
    for (const auto& item : 显示列表框.items())
        if (item.checked)
            统计列表框.addItem(item.text);
    // A formula column is listed by its first cell, its title. A row without cells still gets an
    // item, with empty text.
    for (const auto& row : 自定义列表框.rows())
        统计列表框.addItem(row.texts.empty() ? std::string() : row.texts[0]);
    if (统计列全选.checked())
        for (int i = 0; i < 统计列表框.count(); ++i)
            统计列表框.setChecked(i, true);
}

// Stores the basic settings and the colours. Line type, totals, decimals and title font are not
// written; they come back only through the remembered entries of the session.
void PrintSettingsDialog::savePrintSettings() {
    SettingsStore& store = printSettingsStore();
    // Without the tick only ID is changed. The other stored values remain, but the next load
    // passes over them.
    if (!保存配置.checked()) {
        store.setNumber("ID", 0);
        return;
    }
    store.setNumber("ID", 1);
    store.setText("标题", 标题.text());
    store.setText("页眉", 页眉.text());
    store.setText("页脚", 页脚.text());
    store.setText("备注", 备注.text());
    store.setNumber("页号位置", 页号位置.currentIndex());
    store.setNumber("纸张", 纸张.currentIndex());
    store.setText("字体大小", 字体大小.text());
    store.setText("每页行数", 行数.text());
    store.setText("增加序号", flagText(序号.checked()));
    store.setText("居中打印", flagText(居中打印.checked()));
    store.setNumber("纸张方向", 纸张方向0.checked() ? 0 : 1);
    store.setText("默认色", flagText(默认色.checked()));
    store.setText("自配色", flagText(自配色.checked()));
    store.setText("自定义行", flagText(自定义行.checked()));
    store.setText("自定义列", flagText(自定义列.checked()));
    store.setNumber("行标", static_cast<int>(标题颜色.color()));
    store.setNumber("奇行", static_cast<int>(奇行色.color()));
    store.setNumber("偶行", static_cast<int>(偶行色.color()));
    store.setNumber("列标", static_cast<int>(标题颜色1.color()));
    store.setNumber("奇列", static_cast<int>(奇列色.color()));
    store.setNumber("偶列", static_cast<int>(偶列色.color()));
}

// The checks run in a fixed order and the first failure ends the click, taking the user to the tab
// concerned. The dialog is not closed here; what happens to it after success is up to onBuild.
void PrintSettingsDialog::previewClicked() {
    const auto headerParts = splitParts(页眉.text());
    const auto footerParts = splitParts(页脚.text());
    // Sets both the tab index and the page frame, so the right page shows without relying on the
    // tab control to raise its change handler. The focus is optional because the column checks
    // have no single box to point to.
    auto refuse = [this](int tab, ui::Control* focus) {
        选择夹1.setCurrentIndex(tab);
        showTab(tab);
        if (focus)
            focus->setFocus();
    };
    // Both decimals boxes are checked even when no statistics or formula columns are in use, so a
    // bad value in either one blocks the print.
    if (outOfRange(统计行保留位数.text())) {
        info("统计行保留位数的设置范围为-3到3之间！");
        return refuse(2, &统计行保留位数);
    }
    if (outOfRange(新增列保留位数.text())) {
        info("新增列保留位数的设置范围为-3到3之间！");
        return refuse(1, &新增列保留位数);
    }
    // Up to three parts pass: "a|b|c" is accepted, "a|b|c|d" is refused. The footer follows the
    // same rule.
    if (headerParts.size() > 3) {
        info("页眉中设置的“|”不能多于3个！");
        return refuse(0, &页眉);
    }
    if (footerParts.size() > 3) {
        info("页脚中设置的“|”不能多于3个！");
        return refuse(0, &页脚);
    }
    // Saving comes after the checks on typed text but before those on columns, so a print refused
    // for want of a column has already stored its settings.
    savePrintSettings();
    bool anyColumn = false;
    for (const auto& item : 显示列表框.items())
        anyColumn = anyColumn || item.checked;
    if (!anyColumn) {
        error("没有选择要进行打印的列！");
        return refuse(1, nullptr);
    }
    // Collected once, and the same record is both checked and handed over, so the report is built
    // from exactly what was validated.
    const ReportSettings settings = collectSettings();
    // collectSettings puts the kind of totals first and the chosen titles after it. A single
    // element therefore means statistics were asked for without any column.
    if (settings.totalsChoice.front() == kTotalsStatistics && settings.totalsChoice.size() == 1) {
        error("没有选择要进行统计的列！");
        return refuse(2, nullptr);
    }
    // Only entries that passed every check are remembered, and this happens before onBuild so they
    // are kept whatever the build does.
    rememberEntries();
    if (onBuild)
        onBuild(*this, settings);
}

// Removes the selected formula column from three places: the statistics list, the session list and
// the visible list. The title is read first, since it is gone once the row is removed.
void PrintSettingsDialog::deleteCustomColumn() {
    const int selected = 自定义列表框.currentRow();
    if (selected < 0) {
        info("没有选择任何要删除的列名！");
        return;
    }
    const std::string title = 自定义列表框.cellText(selected, 0);
    // Runs backwards so that removing an item does not shift those still to be looked at.
    for (int i = 统计列表框.count() - 1; i >= 0; --i)
        if (统计列表框.items()[static_cast<size_t>(i)].text == title)
            统计列表框.removeItem(i);
    auto& custom = session::state().printCustomColumns;
    // The session list is flat, with two strings per formula column: row 2 occupies elements 4 and
    // 5. Both go together, or every later pair would be out of step.
    const size_t at = static_cast<size_t>(selected) * 2;
    if (at + 1 < custom.size())
        custom.erase(custom.begin() + static_cast<std::ptrdiff_t>(at),
                     custom.begin() + static_cast<std::ptrdiff_t>(at + 2));
    自定义列表框.removeRow(selected);
}

// Turns the controls into the record for the report and changes nothing itself. It does not check
// ranges; previewClicked does so before calling it.
ReportSettings PrintSettingsDialog::collectSettings() const {
    ReportSettings s;
    s.list = m_source;
    s.title = 标题.text();
    const ui::Font& font = 字体.font();
    char size[32];
    // Converts points to the report's font units. The default 18 points gives 59.4, passed as text
    // like the other parts of titleFont.
    std::snprintf(size, sizeof size, "%g", font.pointSize * 3.3);
    s.titleFont = {font.family, "0", font.bold ? "1" : "0", size};
    s.headerParts = splitParts(页眉.text());
    s.footerParts = splitParts(页脚.text());
    // Column numbers here count from 0 and follow the order of the source list's columns.
    for (int i = 0; i < 显示列表框.count(); ++i)
        if (显示列表框.isChecked(i))
            s.printColumns.push_back(i);
    s.serialColumn = 序号.checked();
    // 0 stands for automatic paging, which is what the hint beside the empty box promises.
    s.rowsPerPage = 行数.text().empty() ? 0 : base::leadingInteger(行数.text());
    // Stays 0 if no line button is ticked; otherwise it is the button's position counted from 1,
    // so 线型3 gives 3.
    s.lineType = 0;
    const ui::RadioButton* lines[] = {&线型1, &类别2, &线型3, &线型4};
    for (int i = 0; i < 4; ++i)
        if (lines[i]->checked())
            s.lineType = i + 1;
    // A negative index, as from a box without a selection, counts as the first entry.
    s.paperIndex = std::max(0, 纸张.currentIndex());
    s.orientation = 纸张方向0.checked() ? 0 : 1;
    s.fontSize = 字体大小.text().empty() ? kListFontSize : base::leadingInteger(字体大小.text());
    // Each branch sets a first element, which previewClicked relies on when it calls front().
    if (打合计.checked()) {
        s.totalsChoice = {kTotalsCount};
    } else if (打统计.checked()) {
        s.totalsChoice = {kTotalsStatistics};
        for (const auto& item : 统计列表框.items())
            if (item.checked)
                s.totalsChoice.push_back(item.text);
    } else {
        s.totalsChoice = {kTotalsNone};
    }
    s.statisticsDecimals = base::leadingInteger(统计行保留位数.text());
    s.statisticsThousands = 统计千分符选择框.checked();
    s.customDecimals = base::leadingInteger(新增列保留位数.text());
    s.customThousands = 列千分符选择框.checked();
    s.pageNumberPosition = std::max(0, 页号位置.currentIndex());
    // The first element names the scheme and the rest are its colours: heading and body for 1,
    // heading, odd and even for 2 and 3. With no box ticked, colourScheme keeps the default of
    // ReportSettings.
    if (默认色.checked())
        s.colourScheme = {0, 0, 0, 0};
    else if (自配色.checked())
        s.colourScheme = {1, kOwnHeading, kOwnBody, 0};
    else if (自定义行.checked())
        s.colourScheme = {2, 标题颜色.color(), 奇行色.color(), 偶行色.color()};
    else if (自定义列.checked())
        s.colourScheme = {3, 标题颜色1.color(), 奇列色.color(), 偶列色.color()};
    s.remark = 备注.text();
    // Taken from the session list rather than from 自定义列表框, which is why the two must agree.
    s.customColumns = session::state().printCustomColumns;
    s.centred = 居中打印.checked();
    return s;
}

// The counterpart of restoreEntries. Controls are matched by array position, so a control added to
// one method needs the same place in the other.
void PrintSettingsDialog::rememberEntries() const {
    Entries e;
    const ui::EditBox* boxes[] = {&标题, &页眉, &页脚, &备注, &行数, &字体大小, &新增列保留位数, &统计行保留位数};
    for (int i = 0; i < 8; ++i)
        e.texts[i] = boxes[i]->text();
    e.paper = 纸张.currentIndex();
    e.pageNumber = 页号位置.currentIndex();
    const ui::RadioButton* lines[] = {&线型1, &类别2, &线型3, &线型4};
    for (int i = 0; i < 4; ++i)
        if (lines[i]->checked())
            e.lineType = i + 1;
    e.totals = 打合计.checked() ? 1 : 打统计.checked() ? 2 : 0;
    const ui::CheckBox* flags[] = {&序号,   &居中打印, &列千分符选择框, &统计千分符选择框, &默认色,
                                   &自配色, &自定义行, &自定义列,       &保存配置};
    for (int i = 0; i < 9; ++i)
        e.flags[i] = flags[i]->checked();
    e.flags[9] = 纸张方向1.checked();
    const ui::ColorPicker* pickers[] = {&标题颜色, &奇行色, &偶行色, &标题颜色1, &奇列色, &偶列色};
    for (int i = 0; i < 6; ++i)
        e.colours[i] = pickers[i]->color();
    e.font = 字体.font();
    // Columns are remembered by title instead of index, so the ticks survive a change in the order
    // of the columns.
    for (const auto& item : 显示列表框.items())
        if (!item.checked)
            e.unticked.push_back(item.text);
    for (const auto& item : 统计列表框.items())
        if (item.checked)
            e.statistics.push_back(item.text);
    // Replaces whatever was remembered under this list's name.
    lastEntries()[entriesKey()] = e;
}

std::string PrintSettingsDialog::entriesKey() const {
    return m_source ? m_source->name() : std::string();
}

// Does nothing for a list not yet printed in this session. Otherwise it overrides the saved
// settings, including values the user had left blank.
void PrintSettingsDialog::restoreEntries() {
    const auto found = lastEntries().find(entriesKey());
    if (found == lastEntries().end())
        return;
    const Entries& e = found->second;
    ui::EditBox* boxes[] = {&标题, &页眉, &页脚, &备注, &行数, &字体大小, &新增列保留位数, &统计行保留位数};
    for (int i = 0; i < 8; ++i)
        boxes[i]->setText(e.texts[i]);
    纸张.select(e.paper);
    页号位置.select(e.pageNumber);
    ui::RadioButton* lines[] = {&线型1, &类别2, &线型3, &线型4};
    if (e.lineType >= 1 && e.lineType <= 4)
        lines[e.lineType - 1]->setChecked(true);
    (e.totals == 1 ? 打合计 : e.totals == 2 ? 打统计 : 不打合计).setChecked(true);
    // Setting the radio button in code is followed by the rule itself, so the statistics controls
    // are enabled to match.
    totalsRule();
    // 保存配置 starts unticked every time.
    ui::CheckBox* flags[] = {&序号,   &居中打印, &列千分符选择框, &统计千分符选择框,
                             &默认色, &自配色,   &自定义行,       &自定义列};
    // Has to come before the pickers, whose enabled state is taken from the restored 自定义行 and
    // 自定义列.
    for (int i = 0; i < 8; ++i)
        flags[i]->setChecked(e.flags[i]);
    (e.flags[9] ? 纸张方向1 : 纸张方向0).setChecked(true);
    ui::ColorPicker* pickers[] = {&标题颜色, &奇行色, &偶行色, &标题颜色1, &奇列色, &偶列色};
    // The first three pickers belong to the row scheme and the last three to the column scheme.
    for (int i = 0; i < 6; ++i) {
        pickers[i]->setColor(e.colours[i]);
        pickers[i]->setEnabled(i < 3 ? 自定义行.checked() : 自定义列.checked());
    }
    字体.setFont(e.font);
    // Columns by title: another list keeps only what it shares.
    bool all = true;
    // A title missing from the unticked ones counts as ticked. 打印列全选 is then ticked only if no
    // column was left out, which also holds for an empty list.
    for (int i = 0; i < 显示列表框.count(); ++i) {
        const auto& text = 显示列表框.items()[static_cast<size_t>(i)].text;
        const bool ticked = std::find(e.unticked.begin(), e.unticked.end(), text) == e.unticked.end();
        显示列表框.setChecked(i, ticked);
        all = all && ticked;
    }
    打印列全选.setChecked(all);
    // Rebuilt after the column ticks are restored, because only printed columns may appear here; a
    // remembered statistics title that is no longer printed is dropped.
    统计列表框.clear();
    for (const auto& item : 显示列表框.items())
        if (item.checked)
            统计列表框.addItem(item.text,
                               std::find(e.statistics.begin(), e.statistics.end(), item.text) != e.statistics.end());
}

} // namespace print
