/*
 * Turns stored reading records into what the work-log window shows: the reader count beside a log,
 * bold rows in the log and comment lists, and a note on new comments in the status bar.
 * openReadings resets the file-level variables and opens the store; later page changes, shown logs
 * and timer ticks recompute their part by querying again. The variables are shared by the whole
 * process rather than held per window. While the store is unavailable the label stays hidden and
 * the bold rows are cleared.
 */
#include "window/reading_commands.h"

#include "db/statements.h"
#include "session/module_state.h"
#include "suite/execution.h"
#include "suite/messages.h"
#include "suite/provider.h"
#include "ui/services.h"
#include "window/permissions.h"
#include "window/statistics_window.h"
#include "window/template_commands.h"
#include "worklog/readings.h"

namespace window {
namespace {

namespace rd = worklog::readings;

constexpr const char* kCaption = "阅读情况";
constexpr const char* kCommentGroup = "005_002";

// Empty while the label is hidden, which is what makes listReaders do nothing then.
std::string g_shownLog; // the log whose readers the label counts
// Why the store could not be opened; while it is not empty, sayNewComments shows it instead of the
// count.
std::string g_tablesNote;
// The new comments the filter showed: bold for this window, though now seen.
std::set<int64_t> g_shownNew;

std::vector<int64_t> itemValues(const ui::ReportList& list) {
    std::vector<int64_t> ids;
    for (int r = 0; r < list.rowCount(); ++r)
        ids.push_back(list.itemValue(r));
    return ids;
}

// setBoldRows works by row number, so ids are translated: rows holding 7, 9, 12 with ids {9, 12}
// give {1, 2}. Ids that are not in the list drop out.
std::set<int> rowsOf(const ui::ReportList& list, const std::set<int64_t>& ids) {
    std::set<int> rows;
    for (int r = 0; r < list.rowCount(); ++r)
        if (ids.count(list.itemValue(r)))
            rows.insert(r);
    return rows;
}

// In the department view a colleague's log the person has not read is bold.
void markUnreadLogs(WorkLogWindow& w) {
    ui::ReportList& logs = w.超级列表框_日志;
    if (w.组合框_类别.currentIndex() != worklog::DepartmentView || !rd::current().available) {
        // Bold rows from an earlier department view must go, so the set is emptied rather than
        // left alone.
        logs.setBoldRows({});
        return;
    }
    auto& st = w.state();
    logs.setBoldRows(rowsOf(logs, rd::unread(st.mysqlHandle, itemValues(logs), st.employeeNo)));
}

void markNewComments(WorkLogWindow& w) {
    ui::ReportList& comments = w.超级列表框_评论;
    if (!rd::current().available) {
        comments.setBoldRows({});
        return;
    }
    auto& st = w.state();
    std::set<int64_t> fresh = rd::newAmong(st.mysqlHandle, st.employeeNo, itemValues(comments));
    fresh.insert(g_shownNew.begin(), g_shownNew.end());
    comments.setBoldRows(rowsOf(comments, fresh));
}

// kWrong is the query's failure value; it becomes an empty author here so that it is not compared
// with an employee number as if it were one.
std::string authorOf(intptr_t mysql, const std::string& logId) {
    const std::string author = suite::querySingleValue(
        suite::services(), mysql, "select `发布者` from rz where `id`='" + db::EscapeSqlText(logId) + "'", "发布者");
    return author == suite::kWrong ? std::string() : author;
}

void showReaders(WorkLogWindow& w, const std::string& logId) {
    ui::Label& label = w.标签_已读;
    // Cleared before the checks, so each early return leaves no log behind for listReaders.
    g_shownLog.clear();
    auto& st = w.state();
    if (logId.empty() || !rd::current().available ||
        !rd::maySeeReaders(authorOf(st.mysqlHandle, logId), st.employeeNo, holdsDepartmentRight(st))) {
        label.setVisible(false);
        return;
    }
    const rd::Readers readers = rd::readersOf(st.mysqlHandle, logId);
    // An author alone in his department has no colleagues to count.
    if (!readers.ok || (readers.read.empty() && readers.unread.empty())) {
        label.setVisible(false);
        return;
    }
    g_shownLog = logId;
    label.setText(rd::summary(readers));
    label.setVisible(true);
}

void listReaders(intptr_t mysql) {
    if (g_shownLog.empty())
        return;
    // Queried afresh, so the names can be newer than the count on the label.
    const rd::Readers readers = rd::readersOf(mysql, g_shownLog);
    if (!readers.ok) {
        ui::messageBoxes().show("读取阅读记录失败。", kCaption, ui::Icon::Warning, ui::Buttons::Ok, readers.error);
        return;
    }
    ui::messageBoxes().show(rd::listing(readers), kCaption, ui::Icon::Information, ui::Buttons::Ok);
}

void showNewComments(WorkLogWindow& w);

void sayNewComments(WorkLogWindow& w) {
    auto& st = w.state();
    const int64_t count = rd::newCommentCount(st.mysqlHandle, st.employeeNo);
    const std::string said = g_tablesNote.empty() ? rd::newCommentsText(count) : g_tablesNote;
    setOtherNote(w, said, count > 0 ? std::function<void()>([&w] { showNewComments(w); }) : nullptr);
}

// The comment filter on the new comments; once it shows them they are seen.
void showNewComments(WorkLogWindow& w) {
    auto& st = w.state();
    suite::SuiteServices& s = suite::services();
    const std::string statement = rd::statements::newComments(st.employeeNo);
    // Captured before they are marked seen, so that they stay bold while the window is open.
    const std::set<int64_t> ids = rd::newCommentIds(st.mysqlHandle, st.employeeNo);
    const std::string scheme = s.外部接口_筛选(st.mysqlHandle, kCommentGroup, st.employeeNo, statement);
    if (std::string d = s.外部接口_取默认方案编号(st.mysqlHandle, kCommentGroup, st.employeeNo); !d.empty())
        st.commentScheme = d;
    // Without a scheme or a pager no comments are displayed, so none may be marked as seen.
    if (scheme.empty() || !st.commentPager)
        return;
    // markNewComments reads this set when the page is shown, so the ids go in before the query.
    g_shownNew.insert(ids.begin(), ids.end());
    st.commentPager->query(st.mysqlHandle, scheme, statement, 1, st.employeeNo);
    std::string error;
    if (!rd::markCommentsSeen(st.mysqlHandle, st.employeeNo, error))
        ui::messageBoxes().show("保存评论的查看时间失败。", kCaption, ui::Icon::Warning, ui::Buttons::Ok, error);
    // Counting again after the marking updates both the note and its click handler, which is
    // dropped at a count of 0.
    sayNewComments(w);
}

} // namespace

void wireReadingCommands(WorkLogWindow& w) {
    w.标签_已读.onClicked = [&w] { listReaders(w.state().mysqlHandle); };
    w.按钮_提交统计.onClicked = [&w] { openStatistics(w); };
    w.view.onLogShown = [&w](const std::string& logId) {
        showReaders(w, logId);
        // The log just read is no longer bold.
        if (!logId.empty())
            markUnreadLogs(w);
    };
    // The timer's earlier handler is kept and run first; replacing it outright would stop the
    // reminder check.
    auto ticked = std::move(w.定时器_提醒.onTimer);
    w.定时器_提醒.onTimer = [&w, ticked] {
        if (ticked)
            ticked();
        if (WorkLogWindow::current() == &w && rd::current().available)
            sayNewComments(w);
    };
}

void openReadings(WorkLogWindow& w) {
    auto& st = w.state();
    g_shownLog.clear();
    g_shownNew.clear();
    g_tablesNote.clear();
    rd::current() = rd::openStore(st.mysqlHandle);
    if (!rd::current().available)
        g_tablesNote = "阅读记录与新评论不可用：阅读记录表无法使用（" + rd::current().why + "）";
    else
        rd::startCommentsSeen(st.mysqlHandle, st.employeeNo);
    w.标签_已读.setVisible(false);
    if (st.logPager)
        st.logPager->onPageShown = [&w] { markUnreadLogs(w); };
    if (st.commentPager)
        st.commentPager->onPageShown = [&w] { markNewComments(w); };
    sayNewComments(w);
}

} // namespace window
