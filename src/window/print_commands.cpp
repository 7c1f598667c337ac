#include "window/print_commands.h"

#include <functional>
#include <memory>
#include <vector>

#include "print/preview_service.h"
#include "print/print_job.h"
#include "session/close_guard.h"
#include "session/list_pager.h"
#include "session/list_rows.h"
#include "session/module_state.h"
#include "suite/messages.h"
#include "suite/provider.h"
#include "suite/trace.h"
#include "window/work_log_window.h"
#include "worklog/content_document.h"

namespace window {
namespace {

enum PrintItem { PrintLogs = 0, PrintComments = 1, PrintContent = 2 };

struct ItemRight {
    PrintItem item;
    const char* key;
};
constexpr ItemRight kItemRights[] = {{PrintLogs, "12"}, {PrintComments, "13"}, {PrintContent, "14"}};

bool allowed(const session::ModuleState& st, const char* key) {
    return suite::hasPermission(st.permissions, key);
}

// The rows a report of a list is made of: every row of the list's statement,
// not only the page on the screen. Kept until the next print of the list or
// the window's end, since the dialog and the report read them later.
std::unique_ptr<ui::ReportList> g_printRows;

// Every row of the pager's statement in the list's order, into `into` (the
// shown list's name and columns): read at once when the shown page vouches
// for the rows, else page after page through the suite's list service;
// false when the person cancelled the progress box.
bool collectAllRows(const session::ListPager& pager, const ui::ReportList& shown, ui::Control& window,
                    ui::ReportList& into) {
    for (const auto& column : shown.columns())
        into.addColumn(column.title, column.width, column.alignment);
    if (pager.statement.empty() || pager.pageCount <= 1) {
        for (const auto& row : shown.rows())
            into.addRow(row.texts, row.itemValue);
        return true;
    }
    // One statement for every row, when the page on the screen vouches for them.
    if (session::readAllRows(pager, shown, into))
        return true;
    std::function<bool(int, int)> progress;
    if (pager.totalRows > print::kProgressRows)
        progress = print::previewService().progress(pager.totalRows);
    // A hidden list of the window: a suite that fills lists through their
    // window handles, as on Windows, reaches only a list that has one.
    ui::ReportList page(shown.name(), &window);
    page.setVisible(false);
    for (int32_t p = 1; p <= pager.pageCount; ++p) {
        suite::services().外部接口_刷新超表(pager.connection, page.handle(), pager.schemeNumber, pager.statement, 1, p,
                                            pager.employeeNumber);
        for (const auto& row : page.rows())
            into.addRow(row.texts, row.itemValue);
        if (progress && !progress(into.rowCount(), pager.totalRows))
            return false;
    }
    return true;
}

// The logs whose contents 打印内容 prints as one document, in the list's
// order: the selected rows when there are several; with none selected in the
// date view, every log of the year, month or day chosen in the tree. Empty:
// print the one document the view shows.
std::vector<long long> logsToPrint(WorkLogWindow& w) {
    const ui::ReportList& list = w.超级列表框_日志;
    std::vector<long long> ids;
    if (list.selectedRows().size() > 1) {
        for (int row : list.selectedRows()) // in row order
            ids.push_back(list.itemValue(row));
        return ids;
    }
    const session::ListPager* pager = w.state().logPager.get();
    if (!list.selectedRows().empty() || w.组合框_类别.currentIndex() != worklog::DateView || !pager ||
        w.树型框_分类.currentItem() < 0 || list.rowCount() == 0)
        return ids;
    ui::ReportList all(list.name(), nullptr);
    if (!collectAllRows(*pager, list, w, all))
        return {};
    for (const auto& row : all.rows())
        ids.push_back(row.itemValue);
    return ids;
}

void printList(WorkLogWindow& w, ui::ReportList& list, session::ListPager* pager, const char* errorNo,
               const char* key) {
    auto& st = w.state();
    suite::TraceScope trace(errorNo, st.employeeNo);
    if (!allowed(st, key)) {
        suite::showMessage(st.mysqlHandle, "001_005_00008", "");
        trace.checkpoint();
        return;
    }
    // The dialog is modeless: the guard only covers opening it.
    session::CloseGuardScope guard(w.state(), w.handle());
    ui::ReportList* rows = &list;
    if (pager) {
        // The dialog may still read the rows of the last print: it goes first.
        print::releasePrintWindows(true);
        g_printRows = std::make_unique<ui::ReportList>(list.name(), nullptr);
        g_printRows->setViewType(list.viewType());
        if (!collectAllRows(*pager, list, w, *g_printRows))
            return;
        rows = g_printRows.get();
    }
    print::OpenPrintSettings(st, &w, rows, "", "", "", "");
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
    w.onDestroying = [previous, &st = w.state()] {
        print::releasePrintWindows(true);
        st.printSourceList = nullptr;
        g_printRows.reset();
        if (previous)
            previous();
    };
}

void printMenu(WorkLogWindow& w, int button, int x, int y) {
    suite::TraceScope trace("001_005_2002_027", w.state().employeeNo);
    const auto& buttons = w.工具条.buttons();
    if (button < 0 || button >= static_cast<int>(buttons.size()) || buttons[button].caption != "打印")
        return;
    // Hidden once, hidden for the life of the window.
    for (const ItemRight& r : kItemRights)
        if (!allowed(w.state(), r.key))
            w.打印菜单.setItemVisible(r.item, false);
    const ui::Rect& bar = w.工具条.rect();
    w.打印菜单.popup(bar.left + x, bar.top + y);
}

void printLogs(WorkLogWindow& w) {
    printList(w, w.超级列表框_日志, w.state().logPager.get(), "001_005_2002_007", "12");
}

void printComments(WorkLogWindow& w) {
    printList(w, w.超级列表框_评论, w.state().commentPager.get(), "001_005_2002_008", "13");
}

void printContent(WorkLogWindow& w) {
    auto& st = w.state();
    suite::TraceScope trace("001_005_2002_009", st.employeeNo);
    if (!allowed(st, "14")) {
        suite::showMessage(st.mysqlHandle, "001_005_00008", "");
        trace.checkpoint();
        return;
    }
    const std::vector<long long> ids = logsToPrint(w);
    if (ids.empty()) {
        w.办公组件_日志内容.print(1);
        return;
    }
    session::CloseGuardScope guard(w.state(), w.handle());
    std::vector<worklog::LogText> logs;
    if (!worklog::readLogTexts(st.mysqlHandle, ids, logs))
        return;
    // The view prints what it shows: the logs as one document while the
    // printing lasts, then the log it showed before.
    ui::DocumentView& view = w.办公组件_日志内容;
    const std::string shown = view.document();
    const std::string shownName = view.printName();
    view.load(worklog::contentsDocument(logs));
    view.setPrintName(logs.empty()       ? std::string()
                      : logs.size() == 1 ? logs.front().title
                                         : logs.front().title + " 等 " + std::to_string(logs.size()) + " 篇日志");
    view.print(1);
    view.load(shown);
    view.setPrintName(shownName);
}

} // namespace window
