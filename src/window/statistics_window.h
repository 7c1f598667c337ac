#pragma once
// The 提交统计 window: for the department chosen in the department view and
// its sub-departments, over a period, each person's working days with a log,
// the rate, the days missed and the last log, with the department's totals.
// It stays open beside the work-log window; the table prints (and saves as
// PDF or XLSX) from the preview; a double click on a person shows his logs
// of the period there.
#include "ui/controls.h"
#include "ui/report_list.h"
#include "ui/window.h"
#include "window/work_log_window.h"
#include "worklog/statistics.h"

namespace window {

class StatisticsWindow : public ui::Window {
public:
    explicit StatisticsWindow(WorkLogWindow& owner);
    ~StatisticsWindow() override;

    ui::Label 标签_部门;
    ui::ComboBox 组合框_期间;
    ui::EditBox 编辑框_起;
    ui::EditBox 编辑框_止;
    ui::Button 按钮_统计;
    ui::Button 按钮_打印;
    ui::Label 标签_说明;
    ui::ReportList 超级列表框_统计;

    std::string departmentCondition;
    std::string departmentName;
    base::Date today;
    worklog::statistics::Result result;
    session::ModuleState& state; // the owner's

    // Counts again for the period chosen (the dates typed for 自定义).
    void count();
};

// The 提交统计 button: needs the department right and a department chosen.
void openStatistics(WorkLogWindow& w);

} // namespace window
