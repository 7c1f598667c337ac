/*
 * Lets the user add or edit a formula column of the print settings dialog. The constructor lays
 * out the controls and wires their handlers; created fills them from the settings dialog's lists,
 * and confirm checks the entries before writing them back. A column lives both in the state's
 * printCustomColumns and in 自定义列表框, so the two must change together.
 */
#include "print/column_dialog.h"

#include "print/formula.h"
#include "print/print_settings_dialog.h"
#include "session/module_state.h"
#include "ui/services.h"

namespace print {

ColumnDialog::ColumnDialog(PrintSettingsDialog& settings, bool editing)
    : ui::Window(editing ? "EditColumnDialog" : "NewColumnDialog", editing ? "修改公式设置" : "公式设置", &settings),
      标签1("标签1", this, "新增列名:"), 标签2("标签2", this, "相关计算列:"), 标签4("标签4", this, "公式:"),
      新列名编辑框("新列名编辑框", this), 列内容("列内容", this), 公式编辑框("公式编辑框", this),
      标签3("标签3", this, "公式样式:[第一列]*12(52+13)/(14-3)-[第三列]"),
      标签5("标签5", this, "运算符号说明:“+”、“-”、“*”、“/”、括号嵌套。"), 确定("确定", this, "确定"),
      取消("取消", this, "取消"), m_settings(settings), m_editing(editing), 脚本组件1(makeEvaluator()) {
    move(0, 0, 413, 168);
    标签1.move(10, 12, 70, 20);
    新列名编辑框.move(84, 10, 120, 22);
    标签2.move(212, 12, 76, 20);
    列内容.move(290, 10, 112, 22);
    标签4.move(10, 42, 70, 20);
    公式编辑框.move(84, 40, 318, 22);
    标签3.move(10, 72, 392, 20);
    标签5.move(10, 96, 392, 20);
    确定.move(230, 128, 80, 28);
    取消.move(320, 128, 80, 28);
    onCreated = [this] { created(); };
    // The reference is appended at the end of the formula, wherever the caret was: "2*" followed
    // by choosing 数量 gives "2*[数量]".
    列内容.onSelectionChanged = [this] {
        公式编辑框.setText(公式编辑框.text() + columnReference(列内容.currentText()));
        公式编辑框.setFocus();
    };
    确定.onClicked = [this] { confirm(); };
    取消.onClicked = [this] { close(); };
    setShortcut({ui::Key::Escape}, [this] { close(); });
}

void ColumnDialog::created() {
    // Editing needs a selected row; without one the dialog closes before any cell is read.
    if (m_editing && m_settings.自定义列表框.currentRow() < 0) {
        close();
        return;
    }
    列内容.resetContent();
    for (const auto& item : m_settings.显示列表框.items())
        if (item.checked)
            列内容.addString(item.text);
    if (m_editing) {
        const int row = m_settings.自定义列表框.currentRow();
        新列名编辑框.setText(m_settings.自定义列表框.cellText(row, 0));
        公式编辑框.setText(m_settings.自定义列表框.cellText(row, 1));
        // Remembered so that confirm can tell a rename from an unchanged title.
        m_settings.state().editedColumnName = 新列名编辑框.text();
    }
    新列名编辑框.setFocus();
}

void ColumnDialog::confirm() {
    const std::string title = 新列名编辑框.text();
    const std::string formula = 公式编辑框.text();
    if (title.empty() || formula.empty()) {
        ui::messageBoxes().show("自定义列标题或者公式填写错误！", "提示", ui::Icon::Stop, ui::Buttons::Ok);
        return;
    }
    // A trial run without row data: "[数量]*2" becomes " 5*2" and evaluates to 10. An unbalanced
    // bracket or an empty result is refused, and the dialog stays open.
    const auto masked = maskColumnReferences(formula);
    if (!masked || 脚本组件1->evaluate(*masked).empty()) {
        ui::messageBoxes().show("公式设置有误！", "提示", ui::Icon::Information, ui::Buttons::Ok);
        公式编辑框.setFocus();
        return;
    }
    // Titles of unchecked columns count too, although 列内容 offers only checked ones.
    std::vector<std::string> listTitles, customTitles;
    for (const auto& item : m_settings.显示列表框.items())
        listTitles.push_back(item.text);
    for (const auto& row : m_settings.自定义列表框.rows())
        customTitles.push_back(row.texts.empty() ? std::string() : row.texts[0]);
    auto& state = m_settings.state();
    // An edited column that keeps its title skips the check, since it would match its own row.
    const bool renamed = !m_editing || title != state.editedColumnName;
    if (renamed && columnNameExists(title, listTitles, customTitles)) {
        ui::messageBoxes().show("存在同名列！", "错误", ui::Icon::Stop, ui::Buttons::Ok);
        return;
    }
    // A flat list of pairs: title at even positions, its formula right after.
    auto& custom = state.printCustomColumns;
    if (!m_editing) {
        custom.push_back(title);
        custom.push_back(formula);
        m_settings.自定义列表框.addRow({title, formula});
        close();
        return;
    }
    const int row = m_settings.自定义列表框.currentRow();
    // Read before setRow overwrites the cell, as the old title is the key into the pairs.
    const std::string old = m_settings.自定义列表框.cellText(row, 0);
    // Steps by two so that a formula is never compared as a title.
    for (size_t k = 0; k + 1 < custom.size(); k += 2)
        if (custom[k] == old) {
            custom[k] = title;
            custom[k + 1] = formula;
            break;
        }
    m_settings.自定义列表框.setRow(row, {title, formula});
    m_settings.refreshStatisticsList();
    close();
}

} // namespace print
