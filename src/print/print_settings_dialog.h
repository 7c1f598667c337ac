#pragma once
// The print settings dialog: title, header and footer, paper, lines, fonts,
// the columns to print, formula columns, totals and colours. It shows a
// PrintSettingsForm and reads one back; 打印预览 validates the form, saves it
// when asked and hands its ReportSettings to the engine. The design (the
// controls and their places) is in print_settings_design.cpp.
#include <functional>
#include <string>

#include "print/print_settings_form.h"
#include "print/report_settings.h"
#include "ui/controls.h"
#include "ui/report_list.h"
#include "ui/window.h"

namespace session {
struct ModuleState;
}

namespace print {

class PrintSettingsDialog : public ui::Window {
public:
    // Owned by the window whose list it prints: while that window runs modal,
    // only its own windows take input.
    // `state` is the module's record: the custom columns live there while
    // the module is loaded.
    PrintSettingsDialog(session::ModuleState& state, ui::ReportList* source, ui::Window* owner = nullptr);

    ui::Button 打印预览;
    ui::Button 取消;
    ui::CheckBox 保存配置;
    ui::PopupMenu 右键菜单;
    ui::TabControl 选择夹1;
    // One frame per tab; the one of the current tab shows.
    ui::ShapeFrame 基本设置页, 行列设置页, 统计颜色页;

    // Tab 0
    ui::Label 标签标题, 标签页眉, 标签19, 标签页脚, 标签备注, 标签纸张, 标签页号, 标签行数, 标签分页, 标签字号,
        标签可空;
    ui::EditBox 标题, 页眉, 页脚, 备注;
    ui::ComboBox 纸张;
    ui::RadioButton 纸张方向0, 纸张方向1;
    ui::GroupBox 线条类别;
    ui::RadioButton 线型1, 类别2, 线型3, 线型4;
    ui::ComboBox 页号位置;
    ui::EditBox 行数, 字体大小;
    // The title font button; the chosen font is the font dialog's 选择字体对话框.
    ui::FontChoice 字体;
    ui::CheckBox 居中打印;

    // Tab 1
    ui::GroupBox 分组框_打印列;
    ui::CheckedListBox 显示列表框;
    ui::CheckBox 打印列全选, 序号;
    ui::GroupBox 分组框_自定义列;
    ui::ReportList 自定义列表框;
    ui::Button 添加;
    ui::Label 标签列位数, 标签列位数范围;
    ui::EditBox 新增列保留位数;
    ui::CheckBox 列千分符选择框;
    ui::Label 标签18;

    // Tab 2
    ui::GroupBox 合计统计行;
    ui::RadioButton 不打合计, 打合计, 打统计;
    ui::CheckedListBox 统计列表框;
    ui::CheckBox 统计列全选;
    ui::Label 标签统计位数, 标签统计位数范围;
    ui::EditBox 统计行保留位数;
    ui::CheckBox 统计千分符选择框;
    ui::GroupBox 背景颜色设置;
    ui::CheckBox 默认色, 自配色, 自定义行, 自定义列;
    ui::Label 标签行色, 标签行标, 标签奇行, 标签偶行, 标签列色, 标签列标, 标签奇列, 标签偶列;
    ui::ColorPicker 标题颜色, 奇行色, 偶行色, 标题颜色1, 奇列色, 偶列色;

    ui::ReportList* source() const { return m_source; }
    session::ModuleState& state() const { return m_state; }

    // The handlers, as the controls raise them.
    void loadPrintSettings();
    void refreshStatisticsList();
    void savePrintSettings();
    void previewClicked();
    void deleteCustomColumn();
    void showTab(int index);

    // The form as the controls stand, and the controls set from a form.
    PrintSettingsForm form() const;
    void show(const PrintSettingsForm& form);

    // The record handed to the engine, from the controls as they stand.
    ReportSettings collectSettings() const;

    // What 打印预览 runs once the entries pass; the print hand-over sets it.
    std::function<void(PrintSettingsDialog&, const ReportSettings&)> onBuild;

private:
    void wire();
    void defaultColourRule();
    void ownColourRule();
    void rowColourRule();
    void columnColourRule();
    void totalsRule();
    void colourPickersRule();
    void refuse(const FormProblem& problem);
    std::string listKey() const;

    ui::ReportList* m_source;
    session::ModuleState& m_state;
};

} // namespace print
