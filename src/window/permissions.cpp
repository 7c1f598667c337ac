/*
 * Fits the window's commands to the permission text in the module state: a missing right hides
 * toolbar buttons, disables the find or filter button, or leaves out the department view. Nothing
 * here shows or enables a control again, so rights gained later don't reach a window already
 * treated.
 */
#include "window/permissions.h"

#include "session/module_state.h"
#include "suite/messages.h"
#include "suite/trace.h"
#include "window/work_log_window.h"

namespace window {
namespace {

void hide(WorkLogWindow& w, int button) {
    w.工具条.setButtonState(button, ui::ToolBar::Hidden);
}

// Three commands and the separator behind them: the separator goes only when
// all three have gone.
void applyGroup(WorkLogWindow& w, const char* const (&codes)[3], int firstButton, int separator) {
    const std::string& permissions = w.state().permissions;
    int missing = 0;
    for (int i = 0; i < 3; ++i) {
        if (!suite::hasPermission(permissions, codes[i])) {
            // Code i governs button firstButton + i, so the button numbers must run consecutively
            // in code order: with only 04 and 06 held, PostComment + 1 goes and the separator
            // stays.
            hide(w, firstButton + i);
            ++missing;
        }
    }
    if (missing == 3)
        hide(w, separator);
}

} // namespace

void ApplyPermissions(WorkLogWindow& w) {
    suite::TraceScope trace("001_005_2001_006", w.state().employeeNo);
    const std::string& permissions = w.state().permissions;

    applyGroup(w, {"01", "02", "03"}, WorkLogWindow::NewLog, WorkLogWindow::Separator1);
    applyGroup(w, {"04", "05", "06"}, WorkLogWindow::PostComment, WorkLogWindow::Separator2);

    if (!suite::hasPermission(permissions, "07")) {
        hide(w, WorkLogWindow::CategorySettings);
        hide(w, WorkLogWindow::Separator3);
    }
    if (!suite::hasPermission(permissions, "09"))
        w.超级按钮_查找.setDisabled(true);

    // The item order gives the view numbers 0, 1, 2.
    const bool departments = holdsDepartmentRight(w.state());
    // The selector isn't cleared first, so run this once per window. The optional view comes last,
    // keeping 0 and 1 fixed.
    w.组合框_类别.addString("按日期时间显示");
    w.组合框_类别.addString("按日志类型显示");
    if (departments)
        w.组合框_类别.addString("按部门类别显示");

    if (!suite::hasPermission(permissions, "10"))
        w.超级按钮_筛选.setDisabled(true);
    if (!suite::hasPermission(permissions, "11"))
        hide(w, WorkLogWindow::Print);
}

bool holdsDepartmentRight(const session::ModuleState& st) {
    return suite::hasPermission(st.permissions, "08");
}

} // namespace window
