/*
 * Moves a PrintSettingsForm into and out of the dialog's controls and keeps those controls
 * consistent with each other. wire() ties the events to the handlers; on creation
 * loadPrintSettings builds a form from the list's columns, the store and the form remembered for
 * the list, and show() puts it on screen. From then on the controls hold the settings, except the
 * formula columns, which live in the module's state as pairs of title and formula. 打印预览 reads the
 * form back, checks it, saves it or drops the saved mark, remembers it and passes the report
 * settings to onBuild.
 */
#include "print/print_settings_dialog.h"

#include <algorithm>

#include "base/text.h"
#include "print/column_dialog.h"
#include "print/preview_service.h"
#include "print/settings_store.h"
#include "session/module_state.h"
#include "ui/services.h"

namespace print {
namespace {

void info(const std::string& text) {
    ui::messageBoxes().show(text, "提示", ui::Icon::Information, ui::Buttons::Ok);
}

void error(const std::string& text) {
    ui::messageBoxes().show(text, "错误", ui::Icon::Stop, ui::Buttons::Ok);
}

std::vector<PrintSettingsForm::Choice> choices(const ui::CheckedListBox& box) {
    std::vector<PrintSettingsForm::Choice> out;
    for (const auto& item : box.items())
        out.push_back({item.text, item.checked});
    return out;
}

void showChoices(ui::CheckedListBox& box, const std::vector<PrintSettingsForm::Choice>& choices) {
    box.clear();
    for (const auto& c : choices)
        box.addItem(c.title, c.ticked);
}

} // namespace

void PrintSettingsDialog::wire() {
    onCreated = [this] { loadPrintSettings(); };
    // Column ticks may have changed on the second page, so the statistics list is rebuilt on
    // arrival at the third.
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
    打印列全选.onClicked = [this] {
        const bool all = 打印列全选.checked();
        for (int i = 0; i < 显示列表框.count(); ++i)
            显示列表框.setChecked(i, all);
        // Read after the ticks are set, so the form sees the new state. With false, a column keeps
        // its statistics tick and a newly offered one starts unticked; when all columns are
        // unticked, just the formula columns stay on offer.
        PrintSettingsForm f = form();
        f.refreshStatistics(false);
        showChoices(统计列表框, f.statistics);
    };
    统计列全选.onClicked = [this] {
        for (int i = 0; i < 统计列表框.count(); ++i)
            统计列表框.setChecked(i, 统计列全选.checked());
    };
    添加.onClicked = [this] {
        ColumnDialog dialog(*this, false);
        ui::modalRunner().runModal(dialog);
    };
    打印预览.onClicked = [this] { previewClicked(); };
    取消.onClicked = [this] { close(); };
    setShortcut({ui::Key::Escape}, [this] { close(); });
    自定义列表框.onRightClicked = [this](int x, int yy) { 右键菜单.popup(x, yy); };
    // Item 0 opens the column dialog with true, where 添加 passes false; any other item deletes the
    // selected formula column.
    右键菜单.onItemChosen = [this](int item) {
        if (item == 0) {
            ColumnDialog dialog(*this, true);
            ui::modalRunner().runModal(dialog);
        } else {
            deleteCustomColumn();
        }
    };
}

void PrintSettingsDialog::showTab(int index) {
    基本设置页.setVisible(index == 0);
    行列设置页.setVisible(index == 1);
    统计颜色页.setVisible(index == 2);
}

// The four colour choices are check boxes, so these rules keep them exclusive by hand. Unticking
// returns early and leaves no box ticked, which form() reads as ColourChoice::None.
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

// Handles ticking and unticking: ticking clears the other three boxes and disables the column
// pickers, then the last loop follows the box either way, so unticking disables the row pickers.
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

void PrintSettingsDialog::totalsRule() {
    const bool statistics = 打统计.checked();
    统计行保留位数.setEnabled(statistics);
    统计列全选.setEnabled(statistics);
    统计列表框.setEnabled(statistics);
}

// Ties each trio of pickers to its own box without changing a box, so show() can call it once all
// four are set.
void PrintSettingsDialog::colourPickersRule() {
    for (ui::ColorPicker* p : {&标题颜色, &奇行色, &偶行色})
        p->setEnabled(自定义行.checked());
    for (ui::ColorPicker* p : {&标题颜色1, &奇列色, &偶列色})
        p->setEnabled(自定义列.checked());
}

// Layers the sources, later ones winning: the texts now in the controls with all the list's
// columns ticked, then the stored form, then the one remembered for this list. Does nothing while
// the preview is the front window.
void PrintSettingsDialog::loadPrintSettings() {
    if (previewService().frontWindowCaption() == kPreviewCaption)
        return;
    PrintSettingsForm f = form();
    // One entry per list column, in the list's order, because toReportSettings uses the position
    // as the column number.
    f.columns.clear();
    if (m_source)
        for (const auto& column : m_source->columns())
            f.columns.push_back({base::trim(column.title), true});
    // Neither the store nor a remembered form brings formula columns back, so show() also empties
    // the module's copy.
    f.customColumns.clear();
    f.statistics.clear();
    f.refreshStatistics(false);
    f.loadFrom(printSettingsStore());
    if (const PrintSettingsForm* last = rememberedForm(listKey()))
        f.takeRemembered(*last);
    show(f);
    标题.setFocus();
}

// The statistics columns follow the printed and formula columns; the ticks of
// those still offered stay, so 打印统计 never loses the columns it sums.
void PrintSettingsDialog::refreshStatisticsList() {
    PrintSettingsForm f = form();
    f.refreshStatistics(统计列全选.checked());
    showChoices(统计列表框, f.statistics);
}

// An unticked 保存配置 does more than skip the save: it cancels an earlier one, so later loads ignore
// it.
void PrintSettingsDialog::savePrintSettings() {
    if (保存配置.checked())
        form().saveTo(printSettingsStore());
    else
        PrintSettingsForm::forgetSaved(printSettingsStore());
}

void PrintSettingsDialog::refuse(const FormProblem& problem) {
    (problem.error ? error : info)(problem.message);
    // The page comes up before the focus is set, since the field may sit on a hidden page.
    选择夹1.setCurrentIndex(problem.tab);
    showTab(problem.tab);
    // Indexed by FormField, so the order must match that enum; None maps to nullptr and leaves the
    // focus alone.
    ui::Control* fields[] = {nullptr, &页眉, &页脚, &新增列保留位数, &统计行保留位数};
    if (ui::Control* focus = fields[static_cast<int>(problem.field)])
        focus->setFocus();
}

void PrintSettingsDialog::previewClicked() {
    const PrintSettingsForm f = form();
    if (auto problem = f.validateEntries())
        return refuse(*problem);
    // Saved even when the choices are refused next: the entries are sound.
    savePrintSettings();
    if (auto problem = f.validateChoices())
        return refuse(*problem);
    // Reached once both checks pass, so a refused form does not replace the one last remembered.
    rememberForm(listKey(), f);
    if (onBuild)
        onBuild(*this, f.toReportSettings(m_source));
}

// Removes the column from three places that must agree: the statistics list, the module's pairs
// and the visible list. The row goes last because its title and index serve the other two.
void PrintSettingsDialog::deleteCustomColumn() {
    const int selected = 自定义列表框.currentRow();
    if (selected < 0) {
        info("没有选择任何要删除的列名！");
        return;
    }
    const std::string title = 自定义列表框.cellText(selected, 0);
    // Runs backwards so that a removal does not shift the items still to be visited.
    for (int i = 统计列表框.count() - 1; i >= 0; --i)
        if (统计列表框.items()[static_cast<size_t>(i)].text == title)
            统计列表框.removeItem(i);
    auto& custom = m_state.printCustomColumns;
    // Each row stands for two strings, title then formula: row 1 starts at 2, so entries 2 and 3
    // go. The check below keeps the erase inside the vector.
    const size_t at = static_cast<size_t>(selected) * 2;
    if (at + 1 < custom.size())
        custom.erase(custom.begin() + static_cast<std::ptrdiff_t>(at),
                     custom.begin() + static_cast<std::ptrdiff_t>(at + 2));
    自定义列表框.removeRow(selected);
}

PrintSettingsForm PrintSettingsDialog::form() const {
    PrintSettingsForm f;
    f.title = 标题.text();
    f.header = 页眉.text();
    f.footer = 页脚.text();
    f.remark = 备注.text();
    f.rowsPerPage = 行数.text();
    f.fontSize = 字体大小.text();
    f.paper = 纸张.currentIndex();
    f.pageNumber = 页号位置.currentIndex();
    f.landscape = 纸张方向1.checked();
    // 0 means no line style is ticked; otherwise it is the button's position plus one, so 线型3
    // gives 3.
    f.lineType = 0;
    const ui::RadioButton* lines[] = {&线型1, &类别2, &线型3, &线型4};
    for (int i = 0; i < 4; ++i)
        if (lines[i]->checked())
            f.lineType = i + 1;
    f.titleFont = 字体.font();
    f.centred = 居中打印.checked();
    f.columns = choices(显示列表框);
    f.serialColumn = 序号.checked();
    // Taken from the module's state, not from 自定义列表框, which shows the same pairs.
    f.customColumns = m_state.printCustomColumns;
    f.customDecimals = 新增列保留位数.text();
    f.customThousands = 列千分符选择框.checked();
    f.totals = 打合计.checked() ? Totals::Count : 打统计.checked() ? Totals::Statistics : Totals::None;
    f.statistics = choices(统计列表框);
    f.statisticsDecimals = 统计行保留位数.text();
    f.statisticsThousands = 统计千分符选择框.checked();
    f.colours = 默认色.checked()     ? ColourChoice::Default
                : 自配色.checked()   ? ColourChoice::Own
                : 自定义行.checked() ? ColourChoice::Rows
                : 自定义列.checked() ? ColourChoice::Columns
                                     : ColourChoice::None;
    // Same order as the palette and its stored names: heading, odd and even for rows, then for
    // columns. show() repeats it, and changing one list alone would mix up the colours.
    const ui::ColorPicker* pickers[] = {&标题颜色, &奇行色, &偶行色, &标题颜色1, &奇列色, &偶列色};
    for (size_t i = 0; i < f.palette.size(); ++i)
        f.palette[i] = pickers[i]->color();
    return f;
}

// 保存配置 is not part of the form: it starts unticked every time.
void PrintSettingsDialog::show(const PrintSettingsForm& f) {
    标题.setText(f.title);
    页眉.setText(f.header);
    页脚.setText(f.footer);
    备注.setText(f.remark);
    行数.setText(f.rowsPerPage);
    字体大小.setText(f.fontSize);
    纸张.select(f.paper);
    页号位置.select(f.pageNumber);
    (f.landscape ? 纸张方向1 : 纸张方向0).setChecked(true);
    ui::RadioButton* lines[] = {&线型1, &类别2, &线型3, &线型4};
    // A value outside 1 to 4 would index past the array, so it leaves the buttons as they are.
    if (f.lineType >= 1 && f.lineType <= 4)
        lines[f.lineType - 1]->setChecked(true);
    字体.setFont(f.titleFont);
    居中打印.setChecked(f.centred);
    showChoices(显示列表框, f.columns);
    // all_of is true for an empty range, so the box is also ticked when the list has no columns.
    打印列全选.setChecked(std::all_of(f.columns.begin(), f.columns.end(), [](const auto& c) { return c.ticked; }));
    序号.setChecked(f.serialColumn);
    m_state.printCustomColumns = f.customColumns;
    while (自定义列表框.rowCount() > 0)
        自定义列表框.removeRow(自定义列表框.rowCount() - 1);
    // Steps by pairs: A, x, B, y gives the rows A/x and B/y, and a last title without a formula is
    // not shown.
    for (size_t k = 0; k + 1 < f.customColumns.size(); k += 2)
        自定义列表框.addRow({f.customColumns[k], f.customColumns[k + 1]});
    新增列保留位数.setText(f.customDecimals);
    列千分符选择框.setChecked(f.customThousands);
    (f.totals == Totals::Count ? 打合计 : f.totals == Totals::Statistics ? 打统计 : 不打合计).setChecked(true);
    // Follows the radio buttons, because it reads 打统计 to enable or disable the statistics
    // controls.
    totalsRule();
    showChoices(统计列表框, f.statistics);
    统计行保留位数.setText(f.statisticsDecimals);
    统计千分符选择框.setChecked(f.statisticsThousands);
    默认色.setChecked(f.colours == ColourChoice::Default);
    自配色.setChecked(f.colours == ColourChoice::Own);
    自定义行.setChecked(f.colours == ColourChoice::Rows);
    自定义列.setChecked(f.colours == ColourChoice::Columns);
    ui::ColorPicker* pickers[] = {&标题颜色, &奇行色, &偶行色, &标题颜色1, &奇列色, &偶列色};
    for (size_t i = 0; i < f.palette.size(); ++i)
        pickers[i]->setColor(f.palette[i]);
    colourPickersRule();
}

// Reads the controls afresh and runs none of the checks that previewClicked makes.
ReportSettings PrintSettingsDialog::collectSettings() const {
    return form().toReportSettings(m_source);
}

// The key for both remembering and looking up a form, so lists with the same name share one.
std::string PrintSettingsDialog::listKey() const {
    return m_source ? m_source->name() : std::string();
}

} // namespace print
