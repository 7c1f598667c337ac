#include "window/print_commands.h"

#include "print/print_job.h"
#include "session/close_guard.h"
#include "session/module_state.h"
#include "suite/messages.h"
#include "suite/trace.h"
#include "window/work_log_window.h"

namespace window {
namespace {

enum PrintItem { PrintLogs = 0, PrintComments = 1, PrintContent = 2 };

struct ItemRight {
    PrintItem item;
    const char* key;
};
constexpr ItemRight kItemRights[] = {{PrintLogs, "12"}, {PrintComments, "13"}, {PrintContent, "14"}};

bool allowed(const char* key) {
    return suite::hasPermission(session::state().permissions, key);
}

void printList(WorkLogWindow& w, ui::ReportList& list, const char* errorNo, const char* key) {
    auto& st = session::state();
    suite::TraceScope trace(errorNo, st.employeeNo);
    if (!allowed(key)) {
        suite::showMessage(st.mysqlHandle, "001_005_00008", "");
        trace.checkpoint();
        return;
    }
    // The dialog is modeless: the guard only covers opening it.
    session::CloseGuardScope guard(w.handle());
    print::OpenPrintSettings(&w, &list, "", "", "", "");
}

} // namespace

void wirePrintCommands(WorkLogWindow& w) {
    w.打印菜单.setText("打印(&P)");
    if (w.打印菜单.items().empty()) {
        w.打印菜单.addItem("打印日志");
        w.打印菜单.addItem("打印评论");
        w.打印菜单.addItem("打印内容");
    }
    w.工具条.onDropDown = [&w](int button, int x, int y) { printMenu(w, button, x, y); };
    w.打印菜单.onItemChosen = [&w](int item) {
        if (item == PrintLogs)
            printLogs(w);
        else if (item == PrintComments)
            printComments(w);
        else if (item == PrintContent)
            printContent(w);
    };
    // The dialog reads the window's lists: it goes with the window.
    auto previous = std::move(w.onDestroying);
    w.onDestroying = [previous] {
        print::releasePrintWindows(true);
        session::state().printSourceList = nullptr;
        if (previous)
            previous();
    };
}

void printMenu(WorkLogWindow& w, int button, int x, int y) {
    suite::TraceScope trace("001_005_2002_027", session::state().employeeNo);
    const auto& buttons = w.工具条.buttons();
    if (button < 0 || button >= static_cast<int>(buttons.size()) || buttons[button].caption != "打印")
        return;
    // Hidden once, hidden for the life of the window.
    for (const ItemRight& r : kItemRights)
        if (!allowed(r.key))
            w.打印菜单.setItemVisible(r.item, false);
    const ui::Rect& bar = w.工具条.rect();
    w.打印菜单.popup(bar.left + x, bar.top + y);
}

void printLogs(WorkLogWindow& w) {
    printList(w, w.超级列表框_日志, "001_005_2002_007", "12");
}

void printComments(WorkLogWindow& w) {
    printList(w, w.超级列表框_评论, "001_005_2002_008", "13");
}

void printContent(WorkLogWindow& w) {
    auto& st = session::state();
    suite::TraceScope trace("001_005_2002_009", st.employeeNo);
    if (!allowed("14")) {
        suite::showMessage(st.mysqlHandle, "001_005_00008", "");
        trace.checkpoint();
        return;
    }
    w.办公组件_日志内容.print(1);
}

} // namespace window
