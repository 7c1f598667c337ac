#pragma once
// The 未写日志 window: the people of the department chosen in the department
// view, who has written today and who has not, paged like the log list. It
// stays open beside the work-log window; a double click on a person shows
// his logs there.
#include "session/list_pager.h"
#include "ui/controls.h"
#include "ui/report_list.h"
#include "ui/window.h"
#include "window/work_log_window.h"

namespace window {

class UnwrittenLogsWindow : public ui::Window {
public:
    explicit UnwrittenLogsWindow(WorkLogWindow& owner);
    ~UnwrittenLogsWindow() override;

    ui::Label 标签_部门;
    ui::ReportList 超级列表框_未写;
    PagingBar bar;
    ui::Button 按钮_关闭;
    session::ListPager pager;
};

// The 未写日志 button: opens the window (a new one for each department
// chosen) and fills it.
void openUnwrittenLogs(WorkLogWindow& w);

} // namespace window
