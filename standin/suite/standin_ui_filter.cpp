// The filter dialog: the display schemes of a list, a preview of the rows in
// the scheme selected, and the choice of the user's own default scheme.
#include "base/text.h"
#include "standin/suite/standin_ui_part.h"
#include "ui/controls.h"
#include "ui/report_list.h"
#include "ui/services.h"
#include "ui/window.h"

namespace standin {

std::string StandinSuite::外部接口_筛选(Handle mysql, const std::string& group, const std::string& employeeNo,
                                        const std::string& statement) {
    if (mysql == 0) {
        ui::messageBoxes().show("数据库连接句柄无效，无法筛选。", "筛选", ui::Icon::Warning, ui::Buttons::Ok);
        return {};
    }
    std::vector<std::vector<std::string>> schemes;
    std::string error;
    // Shared schemes first, then the user's own.
    if (!sql::query(mysql,
                    "select `scheme_no`,`name` from `standin_scheme` where `scheme_group`=? and "
                    "(`employee_no`='' or `employee_no`=?) order by `employee_no`<>'', `id`",
                    {sql::text(group), sql::text(employeeNo)}, schemes, error)) {
        ui::messageBoxes().show("读取显示方案失败。", "筛选", ui::Icon::Warning, ui::Buttons::Ok, error);
        return {};
    }
    std::string current = this->外部接口_取默认方案编号(mysql, group, employeeNo);

    ui::Window dialog("筛选对话框", "筛选");
    dialog.setRect({0, 0, 640, 420});
    ui::Label schemesLabel("标签_方案", &dialog, "显示方案：");
    schemesLabel.setRect({12, 10, 200, 20});
    ui::ReportList schemeList("列表_方案", &dialog);
    // Room for a scheme's whole number (005_002_01) beside its name.
    schemeList.setRect({12, 34, 220, 330});
    schemeList.addColumn("方案名称", 120);
    schemeList.addColumn("方案编号", 92);
    for (size_t i = 0; i < schemes.size(); ++i)
        schemeList.addRow({schemes[i][1].empty() ? schemes[i][0] : schemes[i][1], schemes[i][0]},
                          static_cast<int64_t>(i));
    ui::Label previewLabel("标签_预览", &dialog, "预览：");
    previewLabel.setRect({244, 10, 200, 20});
    ui::ReportList preview("列表_预览", &dialog);
    preview.setRect({244, 34, 384, 330});
    ui::CheckBox makeDefault("选择框_默认", &dialog, "设为我的默认方案");
    makeDefault.setRect({12, 378, 200, 24});
    ui::Button ok("按钮_确定", &dialog, "确定");
    ok.setRect({448, 376, 84, 28});
    ui::Button cancel("按钮_取消", &dialog, "取消");
    cancel.setRect({544, 376, 84, 28});

    std::string previewStatement = base::trim(statement);
    schemeList.onRowSelected = [&](int row) {
        const std::string& scheme = schemes[static_cast<size_t>(row)][0];
        if (previewStatement.empty())
            this->外部接口_刷新超表(mysql, preview.handle(), scheme, "select", 0, 1, employeeNo);
        else
            this->外部接口_刷新超表(mysql, preview.handle(), scheme, statement, 1, 1, employeeNo);
    };

    std::string chosen;
    ok.onClicked = [&] {
        int row = schemeList.currentRow();
        if (row < 0) {
            ui::messageBoxes().show("请选择一个显示方案。", "筛选", ui::Icon::Information, ui::Buttons::Ok);
            return;
        }
        const std::string& scheme = schemes[static_cast<size_t>(row)][0];
        if (makeDefault.checked()) {
            std::string err;
            if (!sql::run(mysql,
                          "replace into `standin_scheme_choice` (`employee_no`,`scheme_group`,`scheme_no`) "
                          "values (?,?,?)",
                          {sql::text(employeeNo), sql::text(group), sql::text(scheme)}, err)) {
                ui::messageBoxes().show("保存默认方案失败。", "筛选", ui::Icon::Warning, ui::Buttons::Ok, err);
                return;
            }
        }
        chosen = scheme;
        dialog.close();
    };
    cancel.onClicked = [&] { dialog.close(); };
    dialog.setShortcut({ui::Key::Escape}, [&] { dialog.close(); });
    dialog.onCreated = [&] {
        int start = schemes.empty() ? -1 : 0;
        for (size_t i = 0; i < schemes.size(); ++i)
            if (schemes[i][0] == current)
                start = static_cast<int>(i);
        if (start >= 0)
            schemeList.selectRow(start);
    };
    ui::modalRunner().runModal(dialog);
    return chosen;
}

} // namespace standin
