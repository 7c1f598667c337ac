#include "worklog/commands.h"

#include <algorithm>
#include <map>

#include "base/shared_library.h"
#include "db/names.h"
#include "session/close_guard.h"
#include "suite/execution.h"
#include "suite/lock_wait.h"
#include "suite/provider.h"
#include "suite/server_clock.h"
#include "suite/session_watch.h"
#include "suite/suite_functions.h"
#include "worklog/browsing.h"
#include "worklog/categories.h"
#include "worklog/comments.h"
#include "worklog/log_place.h"
#include "worklog/record_form.h"
#include "worklog/statements.h"
#include "worklog/templates.h"

namespace worklog {
namespace {

constexpr const char* kToolbarNo = "001_005_2002_026";

constexpr const char* kLogCreated = "001_005_00009";
constexpr const char* kNoLogToEdit = "001_005_00010";
constexpr const char* kLogUpdated = "001_005_00011";
constexpr const char* kNoLogToDelete = "001_005_00012";
constexpr const char* kConfirmDelete = "001_005_00013";
constexpr const char* kDeleteFailed = "001_005_00014";
constexpr const char* kDeleted = "001_005_00015";
constexpr const char* kCreateFailed = "001_005_00027";

constexpr const char* kModuleCode = "005";

// The toolbar's buttons in their order: caption and command.
struct ToolbarEntry {
    const char* caption;
    void (*run)(const CommandContext&);
};
void printBody(const CommandContext&) {
    // Only the button's arrow does something: it opens the print menu.
}
const ToolbarEntry kToolbar[] = {
    {"新建日志", newLog},      {"编辑日志", editLog},        {"删除日志", deleteLogs},       {"发布评论", postComment},
    {"编辑评论", editComment}, {"删除评论", deleteComments}, {"类别设置", categorySettings}, {"打印", printBody},
    {"帮助", HelpCommand},     {"关于", aboutCommand},
};
constexpr const char* kExitCaption = "退出";

// The suite's form takes no first values: the template's row is written
// first, inside the new log's transaction, and the form opens on it; a
// cancel rolls the row back with the transaction. 0 when it cannot be written.
int openFilledForm(const CommandContext& c, const templates::Template& t) {
    auto& st = c.state();
    suite::SuiteServices& s = suite::services();
    const std::string title = templates::fillTitle(t.titlePattern, templates::serverNow(st.mysqlHandle));
    if (!suite::runBySuite(s, st.mysqlHandle, templates::statements::insertLogFromTemplate(title, t.content))) {
        c.tellDatabaseError(kCreateFailed);
        return 0;
    }
    const std::string id = suite::querySingleValue(s, st.mysqlHandle, "select last_insert_id() as `id`", "id");
    if (id.empty() || id == suite::kWrong || id == "0") {
        c.tellDatabaseError(kCreateFailed);
        return 0;
    }
    RecordForm form = editLogForm(st.mysqlHandle, id, st.categoryItem, st.employeeNo, c.view.window.handle());
    form.buttonCaption = "确定"; // still a new log
    const int result = openRecordForm(s, form);
    return result > 0 ? std::stoi(id) : result;
}

} // namespace

CommandOutcome ToolbarCommand(BrowseView& v, const std::string& caption) {
    suite::TraceScope trace(kToolbarNo, v.state.employeeNo);
    const CommandContext c{v, trace};
    for (const ToolbarEntry& entry : kToolbar) {
        if (caption == entry.caption) {
            entry.run(c);
            return CommandOutcome::Done;
        }
    }
    if (caption == kExitCaption)
        return CommandOutcome::CloseWindow;
    return CommandOutcome::Done;
}

void newLog(const CommandContext& c) {
    const templates::Current& current = templates::current();
    newLogFrom(c, templates::byKey(current.all, current.settings.defaultKey));
}

void newLogFromTemplate(BrowseView& v, const templates::Template& t) {
    suite::TraceScope trace(kToolbarNo, v.state.employeeNo);
    newLogFrom(CommandContext{v, trace}, t);
}

void newLogFrom(const CommandContext& c, const templates::Template& t) {
    auto& st = c.state();
    if (!c.permitted("01"))
        return;
    session::CloseGuardScope guard(c.state(), c.view.window.handle());
    suite::SuiteServices& s = suite::services();
    // Rolled back on every way out that does not commit, a cancelled form included.
    suite::Transaction transaction(s, st.mysqlHandle, db::names::rz);
    const suite::SessionWatch session(s, st.mysqlHandle);

    const int result =
        t.titlePattern.empty() && t.content.empty()
            ? openRecordForm(s, newLogForm(st.mysqlHandle, st.categoryItem, st.employeeNo, c.view.window.handle()))
            : openFilledForm(c, t);
    if (result <= 0)
        return;
    const std::string id = std::to_string(result);
    // A connection back on a new session committed the form's row there at
    // once, outside the transaction: it is taken out again.
    auto lost = [&] {
        suite::runBySuite(s, st.mysqlHandle, statements::deleteLog(id));
        c.abandonSaying(guard, transaction, kCreateFailed, suite::kSessionLost);
    };
    if (session.changed()) {
        lost();
        return;
    }
    // The form has closed as if saved: a failure after it must be said, or
    // the user believes his log is kept. Nothing of it is.
    auto fail = [&](bool statementFailed) { c.abandon(guard, transaction, kCreateFailed, statementFailed); };
    const std::string time = suite::serverTime(s, st.mysqlHandle);
    if (time == suite::kWrong) {
        fail(false);
        return;
    }
    if (!suite::runBySuite(s, st.mysqlHandle, statements::numberNewLog(id, st.employeeNo, time))) {
        fail(true);
        return;
    }
    if (session.changed()) {
        lost();
        return;
    }
    // A commit that did not go through loses the log the user wrote: he is
    // told so; it is not written again behind his back.
    if (!transaction.commit(suite::countIs(statements::numberedLogCount(id), 1))) {
        fail(true);
        return;
    }
    c.tell(kLogCreated);
    showWrittenLog(c.view, result, Written::New);
}

void editLog(const CommandContext& c) {
    auto& st = c.state();
    if (!c.permitted("02"))
        return;
    ui::ReportList& logs = c.view.超级列表框_日志;
    const int row = c.selectedRow(logs, kNoLogToEdit);
    if (row < 0)
        return;
    session::CloseGuardScope guard(c.state(), c.view.window.handle());
    suite::SuiteServices& s = suite::services();
    const std::string id = std::to_string(logs.itemValue(row));
    if (!c.mayChange(statements::othersLogs({id}, st.employeeNo)))
        return;

    const int result =
        openRecordForm(s, editLogForm(st.mysqlHandle, id, st.categoryItem, st.employeeNo, c.view.window.handle()));
    if (result == 0 || result == -1)
        return;
    // Moved into a category the list does not show: shown in its own.
    if (!stillInItsList(c.view, logs.itemValue(row))) {
        showWrittenLog(c.view, logs.itemValue(row), Written::Moved);
        c.tell(kLogUpdated);
        return;
    }
    // The row is drawn again in the scheme the list was filled with (a filter's, perhaps).
    const std::string scheme =
        st.logPager && !st.logPager->schemeNumber.empty() ? st.logPager->schemeNumber : st.logScheme;
    s.外部接口_刷新超表单条(st.mysqlHandle, scheme, logs.handle(), row, st.employeeNo);
    ShowSelectedLog(c.view);
    c.tell(kLogUpdated);
}

namespace {

// The logs a deletion asks about, as the person knows them: the title of
// one, the number of several with the first titles.
std::string logsNamed(intptr_t mysql, const std::vector<std::string>& ids) {
    std::map<std::string, std::string> titles;
    db::RecordSet rs = suite::queryBySuite(suite::services(), mysql, statements::titlesOfLogs(ids));
    for (int64_t r = 0; rs && r < rs.rowCount(); ++r, rs.next()) {
        std::string id, title;
        if (rs.read(db::names::id, id) && rs.read(db::names::日志标题, title))
            titles[id] = title;
    }
    constexpr size_t kNamed = 3;
    std::string named;
    size_t shown = 0;
    for (const std::string& id : ids)
        if (auto t = titles.find(id); t != titles.end() && shown < kNamed) {
            named += (shown++ ? "、" : "") + std::string("《") + t->second + "》";
        }
    if (ids.size() == 1)
        return named.empty() ? std::string() : "日志：" + named;
    return "共 " + std::to_string(ids.size()) + " 篇日志" + (named.empty() ? "" : "：" + named) +
           (ids.size() > shown && shown > 0 ? " 等" : "");
}

} // namespace

void deleteLogs(const CommandContext& c) {
    auto& st = c.state();
    if (!c.permitted("03"))
        return;
    ui::ReportList& logs = c.view.超级列表框_日志;
    if (c.selectedRow(logs, kNoLogToDelete) < 0)
        return;
    session::CloseGuardScope guard(c.state(), c.view.window.handle());
    std::vector<int64_t> ids;
    std::vector<std::string> idTexts;
    for (int row : rowsToActOn(logs)) {
        ids.push_back(logs.itemValue(row));
        idTexts.push_back(std::to_string(ids.back()));
    }
    if (!c.mayChange(statements::othersLogs(idTexts, st.employeeNo)))
        return;
    if (c.tell(kConfirmDelete, logsNamed(st.mysqlHandle, idTexts)) != suite::kYes)
        return;

    suite::SuiteServices& s = suite::services();
    if (std::find(ids.begin(), ids.end(), 0) != ids.end()) {
        guard.lower();
        c.tell(kDeleteFailed);
        return;
    }
    // Another session changing one of the logs is waited for a few seconds only.
    suite::BoundedLockWait bounded(s, st.mysqlHandle);
    // Confirmed, nothing typed: after a conflict the deletion runs again from its own begin.
    std::string error;
    const bool deleted = suite::retryOnConflict([&](bool& conflict) {
        suite::Transaction transaction(s, st.mysqlHandle, "rz,re_rz");
        for (const std::string& id : idTexts) {
            if (!suite::runBySuite(s, st.mysqlHandle, statements::deleteLog(id)) ||
                !suite::runBySuite(s, st.mysqlHandle, statements::deleteLogComments(id))) {
                error = suite::plainWhenLocked(transaction, transaction.giveUp(conflict));
                return false;
            }
        }
        if (transaction.commit(suite::countIs(statements::logsLeftCount(idTexts), 0)))
            return true;
        error = suite::plainWhenLocked(transaction, transaction.giveUp(conflict));
        return false;
    });
    guard.lower();
    if (!deleted) {
        c.tell(kDeleteFailed, error);
        return;
    }
    onTreeSelection(c.view);
    c.tell(kDeleted);
}

void categorySettings(const CommandContext& c) {
    auto& st = c.state();
    if (!c.permitted("07"))
        return;
    session::CloseGuardScope guard(c.state(), c.view.window.handle());
    suite::services().外部接口_类别设置(st.mysqlHandle, st.categoryItem, "日志类别", "对日志进行新建、修改、删除的操作",
                                        std::string(db::names::categoryNumberPrefix) + st.employeeNo + "_", 0,
                                        "删除类别", "删除该类别会关联删除掉以下所有的日志，确定删除吗？", "005_001", 0,
                                        db::names::rz, db::names::日志类型, db::names::日志编号, db::names::re_rz,
                                        db::names::日志编号, 1, st.menuNo, st.employeeNo);
    onViewChanged(c.view);
}

void HelpCommand(const CommandContext& c) {
    session::CloseGuardScope guard(c.state(), c.view.window.handle());
    // The help library beside the host program, under its file name on this
    // platform, and its function under its name in GBK.
    base::SharedLibrary library = base::SharedLibrary::load(
        base::joinPath(base::programDirectory(), suite::libraryFileName(suite::Library::help)));
    if (!library || !library.exported(suite::entryOf<&suite::SuiteServices::外部接口_帮助>.gbkName))
        return;
    // Released only once the help has returned: its code runs from the library.
    suite::services().外部接口_帮助(c.state().mysqlHandle, kModuleCode);
}

void aboutCommand(const CommandContext& c) {
    session::CloseGuardScope guard(c.state(), c.view.window.handle());
    suite::services().外部接口_关于(c.state().mysqlHandle, c.view.window.text(), suite::kModuleVersion);
}

} // namespace worklog
