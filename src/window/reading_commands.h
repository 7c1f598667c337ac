#pragma once
// Who read a log and the new comments on the person's logs, in the window:
// "已读 5 人 · 未读 3 人" beside the content's caption (a click names them),
// colleagues' unread logs bold in the department view, "有 3 条新评论" in the
// status bar (a click filters the comments on the new ones, shown bold).
#include "window/work_log_window.h"

namespace window {

// After the template commands: it passes the timer's ticks on.
void wireReadingCommands(WorkLogWindow& w);
// At the window's opening: the tables made or found, and the status bar says once why they are missing.
void openReadings(WorkLogWindow& w);

} // namespace window
