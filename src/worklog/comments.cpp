#include "worklog/comments.h"

#include <algorithm>

#include "db/names.h"
#include "session/close_guard.h"
#include "session/list_pager.h"
#include "suite/execution.h"
#include "suite/lock_wait.h"
#include "suite/provider.h"
#include "suite/session_watch.h"
#include "worklog/browsing.h"
#include "worklog/record_form.h"
#include "worklog/statements.h"

namespace worklog {
namespace {

constexpr const char* kCommentSelectedNo = "001_005_2002_025";

constexpr const char* kReadCommentFailed = "001_005_00007";
constexpr const char* kNoLogToComment = "001_005_00016";
constexpr const char* kPostFailed = "001_005_00018";
constexpr const char* kPosted = "001_005_00019";
constexpr const char* kNoCommentToEdit = "001_005_00020";
constexpr const char* kCommentUpdated = "001_005_00021";
constexpr const char* kNoCommentToDelete = "001_005_00022";
constexpr const char* kConfirmDelete = "001_005_00023";
constexpr const char* kDeleteFailed = "001_005_00024";
constexpr const char* kDeleted = "001_005_00025";

constexpr const char* kCommentCaption = "评论内容";

// Why a post was not saved, where the database gives no words for it.
constexpr const char* kLogGone = "这篇日志已被删除（可能是其他人删除的），评论没有保存。日志列表已刷新。";
constexpr const char* kChangedFirst = "其他人对这篇日志的修改先保存了，您的评论没有保存，请再发表一次。";

// The log is gone: the list shows what is there now, without it.
void refreshLogs(BrowseView& v) {
    auto& st = v.state;
    ClearCommentsAndContent(v);
    if (st.logPager && !st.logPager->statement.empty())
        st.logPager->showPage(std::max(1, st.logPager->currentPage));
}

bool logExists(intptr_t mysql, const std::string& logId) {
    db::RecordSet rs = db::queryDirect(mysql, statements::logById(logId));
    return !rs || rs.rowCount() > 0; // unknown counts as there
}

} // namespace

std::vector<int> rowsToActOn(const ui::ReportList& list) {
    std::vector<int> rows = list.selectedInOrder();
    if (rows.empty() && list.currentRow() >= 0)
        rows.push_back(list.currentRow());
    return rows;
}

void ShowSelectedComment(BrowseView& v) {
    auto& st = v.state;
    suite::TraceScope trace(kCommentSelectedNo, st.employeeNo);
    const int row = v.超级列表框_评论.currentRow();
    if (row < 0)
        return;
    session::CloseGuardScope guard(v.state, v.window.handle());
    suite::SuiteServices& s = suite::services();
    std::string content;
    std::string title; // what its printout is called
    {
        db::RecordSet rs =
            suite::queryBySuite(s, st.mysqlHandle, statements::commentById(v.超级列表框_评论.itemValue(row)));
        if (!rs) {
            guard.lower();
            suite::showDatabaseError(trace, st.mysqlHandle, kReadCommentFailed);
            return;
        }
        if (!rs.readBytes(db::names::评论内容, content)) {
            rs.release();
            guard.lower();
            suite::showMessage(trace, st.mysqlHandle, kReadCommentFailed, suite::missingColumn(db::names::评论内容));
            return;
        }
        rs.read(db::names::评论标题, title);
    }
    ui::DocumentView& view = v.办公组件_日志内容;
    view.load(std::move(content));
    view.setPrintName(title);
    LabelContent(view, kCommentCaption, st.employeeNo);
    view.setDisplayMode(1);
}

void postComment(const CommandContext& c) {
    auto& st = c.state();
    if (!c.permitted("04"))
        return;
    ui::ReportList& logs = c.view.超级列表框_日志;
    if (c.selectedRow(logs, kNoLogToComment) < 0)
        return;
    session::CloseGuardScope guard(c.state(), c.view.window.handle());
    suite::SuiteServices& s = suite::services();
    // The log's row is locked below: a host changing it is waited for a few
    // seconds only.
    suite::BoundedLockWait bounded(s, st.mysqlHandle);
    // Rolled back on every way out that does not commit: a cancelled form
    // leaves neither a row nor an open transaction.
    suite::Transaction transaction(s, st.mysqlHandle, db::names::re_rz);
    const suite::SessionWatch session(s, st.mysqlHandle);

    const int result = openRecordForm(s, postCommentForm(st.mysqlHandle, st.employeeNo, c.view.window.handle()));
    if (result <= 0)
        return;
    const std::string commentId = std::to_string(result);
    const std::string logId = std::to_string(logs.itemValue(logs.currentRow()));
    // The connection came back on a new session while the form was open: the
    // form's row was committed there at once, outside the transaction, and
    // is taken out again.
    auto lost = [&] {
        suite::runBySuite(s, st.mysqlHandle, statements::deleteComment(commentId));
        c.abandonSaying(guard, transaction, kPostFailed, suite::kSessionLost);
    };
    if (session.changed()) {
        lost();
        return;
    }

    // Whatever fails after the form, the comment the user wrote is not kept
    // half-numbered, and he is told so.
    auto fail = [&](bool statementFailed) { c.abandon(guard, transaction, kPostFailed, statementFailed); };
    const std::string time = s.外部接口_取服务器时间(st.mysqlHandle);
    if (time == suite::kWrong) {
        fail(false);
        return;
    }

    std::string logNumber;
    int32_t count = 0; // read so that a broken log row fails here, before anything is written
    {
        db::RecordSet rs = db::queryDirect(st.mysqlHandle, statements::commentedLog(logId));
        if (!rs) {
            fail(true);
            return;
        }
        if (rs.rowCount() == 0) {
            rs.release();
            c.abandonSaying(guard, transaction, kPostFailed, kLogGone);
            refreshLogs(c.view);
            return;
        }
        const char* unread = !rs.read(db::names::日志编号, logNumber) ? db::names::日志编号
                             : !rs.read(db::names::评论次数, count)   ? db::names::评论次数
                                                                      : nullptr;
        if (unread) {
            rs.release();
            c.abandonSaying(guard, transaction, kPostFailed, suite::missingColumn(unread));
            return;
        }
    }

    if (!suite::runBySuite(s, st.mysqlHandle, statements::numberComment(commentId, logNumber, st.employeeNo, time)) ||
        !suite::runBySuite(s, st.mysqlHandle, statements::commentCountIncrement(logId))) {
        fail(true);
        return;
    }

    if (session.changed()) {
        lost();
        return;
    }
    // What the user wrote is not written again behind his back: a commit that
    // did not go through (a conflict with another server's, a lost server) is
    // a post that failed, and the list no longer shows the comment.
    if (!transaction.commit(suite::countIs(statements::commentPosted(commentId, logId), 1))) {
        // A conflict, or a commit that kept nothing without an error (the
        // cluster rolled the transaction back for another's change): the
        // person hears that, not a bare failure.
        const bool conflict = transaction.conflicted() || transaction.failure() == 0;
        const std::string error = suite::writeFailure(st.mysqlHandle);
        transaction.rollback();
        const bool gone = !logExists(st.mysqlHandle, logId);
        c.abandonSaying(guard, transaction, kPostFailed,
                        gone       ? std::string(kLogGone)
                        : conflict ? std::string(kChangedFirst) + (error.empty() ? "" : "（" + error + "）")
                                   : error);
        if (gone) {
            refreshLogs(c.view);
            return;
        }
        if (st.commentPager)
            st.commentPager->query(st.mysqlHandle, st.commentScheme, statements::commentsOfLog(logNumber), 1,
                                   st.employeeNo);
        return;
    }
    // The log is shown (and its reading counted) only once the post is
    // saved: a transaction that a conflict ended on the cluster leaves the
    // statements after it to run on their own, so a click counted inside it
    // could be kept while the comment was not.
    std::string alsoSaid;
    {
        HeldLogMessages held;
        ShowSelectedLog(c.view);
        alsoSaid = held.said();
    }
    c.tell(kPosted, alsoSaid.empty() ? std::string() : "评论已保存，但" + alsoSaid + "。");
}

void editComment(const CommandContext& c) {
    auto& st = c.state();
    if (!c.permitted("05"))
        return;
    ui::ReportList& comments = c.view.超级列表框_评论;
    const int row = c.selectedRow(comments, kNoCommentToEdit);
    if (row < 0)
        return;
    session::CloseGuardScope guard(c.state(), c.view.window.handle());
    suite::SuiteServices& s = suite::services();
    const std::string id = std::to_string(comments.itemValue(row));
    if (!c.mayChange(statements::othersComments({id}, st.employeeNo)))
        return;

    const int result = openRecordForm(s, editCommentForm(st.mysqlHandle, id, st.employeeNo, c.view.window.handle()));
    if (result == 0 || result == -1)
        return;
    // Only the edited row is read again; the page stays where it is.
    const std::string scheme =
        st.commentPager && !st.commentPager->schemeNumber.empty() ? st.commentPager->schemeNumber : st.commentScheme;
    s.外部接口_刷新超表单条(st.mysqlHandle, scheme, comments.handle(), row, st.employeeNo);
    ShowSelectedComment(c.view);
    c.tell(kCommentUpdated);
}

void deleteComments(const CommandContext& c) {
    auto& st = c.state();
    if (!c.permitted("06"))
        return;
    ui::ReportList& comments = c.view.超级列表框_评论;
    if (c.selectedRow(comments, kNoCommentToDelete) < 0)
        return;
    session::CloseGuardScope guard(c.state(), c.view.window.handle());
    std::vector<std::string> ids;
    for (int row : rowsToActOn(comments))
        ids.push_back(std::to_string(comments.itemValue(row)));
    if (!c.mayChange(statements::othersComments(ids, st.employeeNo)))
        return;
    if (c.tell(kConfirmDelete) != suite::kYes)
        return;
    suite::SuiteServices& s = suite::services();

    // Confirmed, nothing typed: after a conflict the deletion runs again from
    // its own begin. The logs' counts go down with their comments, by the
    // database, as posting raises them.
    std::string error;
    // Another session changing the comments or their log is waited for a few seconds only.
    suite::BoundedLockWait bounded(s, st.mysqlHandle);
    const bool deleted = suite::retryOnConflict([&](bool& conflict) {
        suite::Transaction transaction(s, st.mysqlHandle, "re_rz,rz");
        if (!suite::runBySuite(s, st.mysqlHandle, statements::commentCountDecrease(ids))) {
            error = suite::plainWhenLocked(transaction, transaction.giveUp(conflict));
            return false;
        }
        for (const std::string& id : ids) {
            if (!suite::runBySuite(s, st.mysqlHandle, statements::deleteComment(id))) {
                error = suite::plainWhenLocked(transaction, transaction.giveUp(conflict));
                return false;
            }
        }
        if (transaction.commit(suite::countIs(statements::commentsLeftCount(ids), 0)))
            return true;
        error = suite::plainWhenLocked(transaction, transaction.giveUp(conflict));
        return false;
    });
    guard.lower();
    if (!deleted) {
        c.tell(kDeleteFailed, error);
        return;
    }
    c.tell(kDeleted);
    ShowSelectedLog(c.view);
}

} // namespace worklog
