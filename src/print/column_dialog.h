#pragma once
// The formula column dialogs: 公式设置 adds a column, 修改公式设置 edits the
// selected one of the print settings dialog's 自定义列表框.
#include <memory>

#include "print/evaluator.h"
#include "ui/controls.h"
#include "ui/window.h"

namespace print {

class PrintSettingsDialog;

class ColumnDialog : public ui::Window {
public:
    ColumnDialog(PrintSettingsDialog& settings, bool editing);

    ui::Label 标签1, 标签2, 标签4;
    ui::EditBox 新列名编辑框;
    ui::ComboBox 列内容;
    ui::EditBox 公式编辑框;
    ui::Label 标签3, 标签5;
    ui::Button 确定, 取消;

    bool editing() const { return m_editing; }
    void confirm();

private:
    void created();

    PrintSettingsDialog& m_settings;
    bool m_editing;
    std::unique_ptr<ExpressionEvaluator> 脚本组件1;
};

} // namespace print
