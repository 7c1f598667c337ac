#include "window/command_handlers.h"

#include "window/unwritten_window.h"
#include "window/work_log_window.h"
#include "worklog/commands.h"
#include "worklog/comments.h"
#include "worklog/search.h"

namespace window {

void wireCommandHandlers(WorkLogWindow& w) {
    WorkLogWindow* win = &w;

    w.工具条.onClicked = [win](int i) {
        if (i < 0 || i >= win->工具条.count())
            return;
        const std::string caption = win->工具条.buttons()[i].caption;
        // Closed without asking the close guard: the user chose to leave.
        if (worklog::ToolbarCommand(win->view, caption) == worklog::CommandOutcome::CloseWindow)
            win->close();
    };

    w.超级列表框_评论.onRowSelected = [win](int) { worklog::ShowSelectedComment(win->view); };
    w.超级列表框_评论.onClicked = [win](int) { worklog::ShowSelectedComment(win->view); };

    w.超级按钮_查找.onClicked = [win] {
        worklog::searchLogs(win->view, win->编辑框_查找.text(), win->选择框_模糊.checked(), win->选择框_内容.checked());
    };
    // The content is searched for a part of its text only: the box counts
    // while 模糊查询 is ticked.
    w.选择框_模糊.onClicked = [win] { win->选择框_内容.setDisabled(!win->选择框_模糊.checked()); };
    w.超级按钮_筛选.onClicked = [win] {
        worklog::openFilterMenu(win->state(), win->组合框_筛选, win->超级按钮_筛选, win->分组框1);
    };
    w.按钮_未写日志.onClicked = [win] { openUnwrittenLogs(*win); };
    w.组合框_筛选.onSelectionChanged = [win] { worklog::runFilter(win->state(), win->组合框_筛选.currentIndex()); };

    // Keys go the way of their buttons, so a button the user may not use
    // (hidden, or disabled) leaves its key without effect as well.
    w.编辑框_查找.onReturnPressed = [win] { win->超级按钮_查找.click(); };
    w.超级列表框_日志.onKeyPressed = [win](ui::Key key) {
        if (key == ui::Key::Delete)
            win->工具条.click(WorkLogWindow::DeleteLog);
    };
    w.超级列表框_评论.onKeyPressed = [win](ui::Key key) {
        if (key == ui::Key::Delete)
            win->工具条.click(WorkLogWindow::DeleteComment);
    };
    w.setShortcut({ui::Key::N, true}, [win] { win->工具条.click(WorkLogWindow::NewLog); });
    w.setShortcut({ui::Key::F1}, [win] { win->工具条.click(WorkLogWindow::Help); });
}

} // namespace window
