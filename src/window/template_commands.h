#pragma once
// The templates of a new log: the menu of 新建日志's arrow (each template,
// 存为模板, 管理模板), the dialog that saves the selected log as a template
// and the one that renames, deletes and sets the default.
#include "window/work_log_window.h"

namespace window {

void wireTemplateCommands(WorkLogWindow& w);
// At the window's opening: the person's templates read, and the status bar
// says once why the stored ones are missing.
void openTemplates(WorkLogWindow& w);
// The selected log's formatted content as a template of the person (or,
// with the department right, of his department).
void saveAsTemplate(WorkLogWindow& w);
void manageTemplates(WorkLogWindow& w);

} // namespace window
