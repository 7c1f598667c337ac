#include "worklog/browsing.h"

#include "db/names.h"
#include "session/close_guard.h"
#include "session/list_pager.h"
#include "session/module_state.h"
#include "suite/execution.h"
#include "suite/lock_wait.h"
#include "suite/messages.h"
#include "suite/provider.h"
#include "suite/trace.h"
#include "worklog/categories.h"
#include "worklog/readings.h"
#include "worklog/statements.h"

namespace worklog {
namespace {

constexpr const char* kLabelContentNo = "001_005_1001_009";
constexpr const char* kClearNo = "001_005_1001_011";
constexpr const char* kLogSelectedNo = "001_005_2002_024";
constexpr const char* kPersonSelectedNo = "001_005_2002_028";

constexpr const char* kReadLogFailed = "001_005_00005";
constexpr const char* kClickFailed = "001_005_00006";
constexpr const char* kContentCaption = "日志内容";

} // namespace

void layOutEmptyLists(session::ModuleState& st) {
    if (st.logPager)
        st.logPager->query(st.mysqlHandle, st.logScheme, statements::kLayoutOnly, 0, st.employeeNo);
    if (st.commentPager)
        st.commentPager->query(st.mysqlHandle, st.commentScheme, statements::kLayoutOnly, 0, st.employeeNo);
}

void firstLogPage(BrowseView& v) {
    auto& st = v.state;
    if (!st.searchSql.empty()) {
        if (st.logPager)
            st.logPager->query(st.mysqlHandle, st.logScheme, st.searchSql, 1, st.employeeNo);
        st.searchSql.clear();
        return;
    }
    // Selecting the department again would empty the log list: with a person
    // chosen, the first page is that person's.
    if (v.组合框_类别.currentIndex() == DepartmentView && v.超级列表框1.currentRow() >= 0) {
        ShowPersonLogs(v);
        return;
    }
    onTreeSelection(v);
}

void firstCommentPage(BrowseView& v) {
    auto& st = v.state;
    st.suppressClickCount = true;
    ShowSelectedLog(v);
    st.suppressClickCount = false;
}

// Selects a row without running its handler, so the caller decides what gets loaded and whether it
// counts as a click.
void selectQuietly(ui::ReportList& list, int row) {
    auto handler = std::move(list.onRowSelected);
    // A moved-from std::function has no guaranteed state, so it is emptied explicitly before the
    // row is selected.
    list.onRowSelected = nullptr;
    list.setFocus();
    list.selectRow(row);
    list.ensureVisible(row);
    list.onRowSelected = std::move(handler);
}

void onLogRowChosen(BrowseView& v) {
    suite::TraceScope trace(kLogSelectedNo, v.state.employeeNo);
    ShowSelectedLog(v);
}

void onPersonRowChosen(BrowseView& v) {
    suite::TraceScope trace(kPersonSelectedNo, v.state.employeeNo);
    ShowPersonLogs(v);
}

namespace {

HeldLogMessages* g_held = nullptr;

// Tells, or keeps for the command that holds ShowSelectedLog's messages.
void tellOrHold(intptr_t mysql, const std::string& messageNo, const std::string& extra) {
    if (!g_held) {
        suite::showMessage(mysql, messageNo, extra);
        return;
    }
    const std::string words = messageNo == kClickFailed ? "点击次数没有更新" : "日志没有重新读出";
    g_held->hold(extra.empty() ? words : words + "（" + extra + "）");
}

} // namespace

HeldLogMessages::HeldLogMessages() : m_outer(g_held) {
    g_held = this;
}

HeldLogMessages::~HeldLogMessages() {
    g_held = m_outer;
}

void ShowSelectedLog(BrowseView& v) {
    auto& st = v.state;
    const int row = v.超级列表框_日志.currentRow();
    if (row < 0)
        return;
    session::CloseGuardScope guard(v.state, v.window.handle());
    suite::SuiteServices& s = suite::services();
    const std::string id = std::to_string(v.超级列表框_日志.itemValue(row));

    std::string content;
    int32_t clicks = 0; // read with the others so that a broken row fails here, not in the update
    std::string logNumber;
    std::string title; // what its printout is called
    {
        db::RecordSet rs = suite::queryBySuite(s, st.mysqlHandle, statements::logById(id));
        if (!rs) {
            guard.lower();
            if (!suite::Transaction::lostWithStatement(st.mysqlHandle))
                tellOrHold(st.mysqlHandle, kReadLogFailed, suite::databaseError(st.mysqlHandle));
            return;
        }
        const char* unread = !rs.readBytes(db::names::日志内容, content) ? db::names::日志内容
                             : !rs.read(db::names::点击次数, clicks)     ? db::names::点击次数
                             : !rs.read(db::names::日志编号, logNumber)  ? db::names::日志编号
                                                                         : nullptr;
        if (unread) {
            rs.release();
            guard.lower();
            tellOrHold(st.mysqlHandle, kReadLogFailed, suite::missingColumn(unread));
            return;
        }
        rs.read(db::names::日志标题, title);
    }

    ui::DocumentView& view = v.办公组件_日志内容;
    view.load(std::move(content));
    view.setPrintName(title);
    LabelContent(view, kContentCaption, st.employeeNo);
    view.setDisplayMode(1);
    LogShownNotice shown{v, id};

    if (st.commentPager)
        st.commentPager->query(st.mysqlHandle, st.commentScheme, statements::commentsOfLog(logNumber), 1,
                               st.employeeNo);

    if (st.suppressClickCount)
        return;

    // Another session changing the log holds its row: the count waits for it
    // a few seconds, not the server's whole lock wait.
    suite::BoundedLockWait bounded(s, st.mysqlHandle);
    // Nothing typed goes into the click: after a conflict it runs again from its own begin.
    std::string error;
    bool lostWithOuter = false;
    const bool counted = suite::retryOnConflict([&](bool& conflict) {
        suite::Transaction transaction(s, st.mysqlHandle, db::names::rz);
        if (suite::runBySuite(s, st.mysqlHandle, statements::clickIncrement(id)) &&
            readings::record(s, st.mysqlHandle, id, st.employeeNo) && transaction.commit())
            return true;
        error = suite::plainWhenLocked(transaction, transaction.giveUp(conflict));
        lostWithOuter = transaction.nested() && transaction.failure() == 1213; // a deadlock ends the outer one too
        return false;
    });
    // Inside a command's transaction a conflict loses the whole command,
    // which says so itself.
    if (!counted) {
        if (!lostWithOuter && !st.clickFailureTold) {
            st.clickFailureTold = true;
            tellOrHold(st.mysqlHandle, kClickFailed, error);
        }
        return;
    }
    guard.lower();
    // The row shows the count the reader just raised, not the one before.
    if (st.logPager && !st.logPager->schemeNumber.empty())
        s.外部接口_刷新超表单条(st.mysqlHandle, st.logPager->schemeNumber, v.超级列表框_日志.handle(), row,
                                st.employeeNo);
}

void ClearCommentsAndContent(BrowseView& v) {
    auto& st = v.state;
    suite::TraceScope trace(kClearNo, st.employeeNo);
    if (st.commentPager)
        st.commentPager->query(st.mysqlHandle, st.commentScheme, statements::kLayoutOnlyCleared, 0, st.employeeNo);
    v.办公组件_日志内容.load({});
    v.办公组件_日志内容.setPrintName({});
    // Marks belong to the search that found the logs; a search sets its own.
    v.办公组件_日志内容.setHighlights({});
    LabelContent(v.办公组件_日志内容, kContentCaption, st.employeeNo);
    LogShownNotice cleared{v, {}};
}

void LabelContent(ui::DocumentView& content, const std::string& caption, const std::string& employeeNo) {
    suite::TraceScope trace(kLabelContentNo, employeeNo);
    content.setFirstPartCaption(caption);
    content.setBackground(ui::rgb(243, 243, 243));
}

// The row's item value is the person's id; with no row chosen the lists are left as they are.
void ShowPersonLogs(BrowseView& v) {
    const int row = v.超级列表框1.currentRow();
    if (row < 0)
        return;
    showLogsOfPerson(v, v.超级列表框1.itemValue(row));
}

void showLogsOfPerson(BrowseView& v, int64_t personId) {
    auto& st = v.state;
    session::CloseGuardScope guard(v.state, v.window.handle());
    ClearCommentsAndContent(v);
    st.searchSql.clear();
    st.shownPersonId = personId;
    const std::string id = std::to_string(personId);
    if (st.logPager)
        st.logPager->query(st.mysqlHandle, st.logScheme, statements::personLogs(id), 1, st.employeeNo);
}

} // namespace worklog
