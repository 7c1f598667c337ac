/*
 * Runs the title search and the two filters of the query strip, and hands their statements to the
 * list pagers for logs and comments. Search and filter menu each check a permission first and
 * report a refusal under their own trace number. The filters let the suite's dialog choose a
 * scheme, then run the list in that scheme. The module state carries the pagers, the default
 * schemes and the last search statement between these calls.
 */
#include "worklog/search.h"

#include <optional>

#include "db/names.h"
#include "session/list_pager.h"
#include "session/module_state.h"
#include "suite/execution.h"
#include "suite/messages.h"
#include "suite/provider.h"
#include "suite/trace.h"
#include "worklog/browsing.h"
#include "worklog/statements.h"

namespace worklog {
namespace {

constexpr const char* kSearchNo = "001_005_2002_030";
constexpr const char* kFilterMenuNo = "001_005_2002_029";
constexpr const char* kFilterNo = "001_005_2002_031";
constexpr const char* kEscapeNo = "001_zq_公共接口_2001_003";

constexpr const char* kNoPermission = "001_005_00008";
constexpr const char* kNotFound = "001_005_00026";

constexpr const char* kLogGroup = "005_001";
constexpr const char* kCommentGroup = "005_002";

// A lookup counts as failed when it gives no text or the suite's kWrong marker; both must be
// tested before the value goes into a statement.
bool found(const std::string& value) {
    return !value.empty() && value != suite::kWrong;
}

void tell(const suite::TraceScope& trace, intptr_t mysql, const std::string& messageNo) {
    suite::showMessage(trace, mysql, messageNo);
}

// The new default scheme is stored before the test for a cancelled dialog, so it holds for later
// queries even when no filter is run now. The list keeps its current statement, such as a search
// or a date view, and changes only its scheme.
void filterLogs(session::ModuleState& st) {
    suite::SuiteServices& s = suite::services();
    const std::string own = statements::ownLogs(st.employeeNo);
    const std::string scheme = s.外部接口_筛选(st.mysqlHandle, kLogGroup, st.employeeNo, own);
    // The dialog may have made another scheme the default, chosen or not.
    if (std::string d = s.外部接口_取默认方案编号(st.mysqlHandle, kLogGroup, st.employeeNo); !d.empty())
        st.logScheme = d;
    if (scheme.empty() || !st.logPager)
        return;
    // A list only laid out holds a placeholder that was never run, no view to show again.
    std::string statement = st.logPager->currentStatement();
    // A queryFlag of 0 marks the list that was only laid out; the user's own logs take its place.
    if (statement.empty() || st.logPager->queryFlag == 0)
        statement = own;
    st.logPager->query(st.mysqlHandle, scheme, statement, 1, st.employeeNo);
}

// Looks for a log of the user's before opening the dialog. A failed query shows the database error
// and leaves the list alone, while a query without rows clears it.
void filterComments(session::ModuleState& st, const suite::TraceScope& trace) {
    suite::SuiteServices& s = suite::services();
    bool anyLog = false;
    {
        // The inner block ends the record set's life before the dialog opens and the pager runs
        // its own query.
        db::RecordSet rs = suite::queryBySuite(s, st.mysqlHandle, statements::anyOwnLog(st.employeeNo));
        if (!rs) {
            suite::showDatabaseError(trace, st.mysqlHandle, kNotFound);
            return;
        }
        anyLog = rs.rowCount() > 0;
    }
    if (!anyLog) {
        // No logs of his own, so no comments on them: an empty list.
        if (st.commentPager)
            st.commentPager->query(st.mysqlHandle, st.commentScheme, statements::kLayoutOnlyCleared, 0, st.employeeNo);
        return;
    }
    const std::string statement = statements::commentsOnLogsOf(st.employeeNo);
    const std::string scheme = s.外部接口_筛选(st.mysqlHandle, kCommentGroup, st.employeeNo, statement);
    if (std::string d = s.外部接口_取默认方案编号(st.mysqlHandle, kCommentGroup, st.employeeNo); !d.empty())
        st.commentScheme = d;
    if (scheme.empty() || !st.commentPager)
        return;
    st.commentPager->query(st.mysqlHandle, scheme, statement, 1, st.employeeNo);
}

} // namespace

// Chooses whose logs to search, builds the statement, keeps it in the state and runs it. The shown
// comments and content are cleared before the person is looked up, so a failed lookup leaves them
// empty while the list and the previous searchSql stay as they were.
void searchLogs(BrowseView& v, const std::string& typed, bool fuzzy, bool content) {
    auto& st = v.state;
    suite::TraceScope trace(kSearchNo, st.employeeNo);
    if (!suite::hasPermission(st.permissions, "09")) {
        tell(trace, st.mysqlHandle, kNoPermission);
        return;
    }
    ClearCommentsAndContent(v);

    std::string publisher = st.employeeNo;
    // The person shown (from the person list or the 未写日志 window), else the one chosen.
    int64_t person = st.shownPersonId;
    if (!person && v.超级列表框1.currentRow() >= 0)
        person = v.超级列表框1.itemValue(v.超级列表框1.currentRow());
    // Outside the department view a chosen person is ignored and the search stays with the user's
    // own logs. An id of 0 means nobody is chosen.
    if (v.组合框_类别.currentIndex() == DepartmentView && person) {
        suite::SuiteServices& s = suite::services();
        const std::string id = std::to_string(person);
        const std::string number =
            suite::querySingleValue(s, st.mysqlHandle, statements::publisherNumberLookup(id), db::names::员工编号);
        const std::string name =
            suite::querySingleValue(s, st.mysqlHandle, statements::publisherNameLookup(id), db::names::姓名);
        // Only the number goes into the statement; the name is fetched as a second condition, so a
        // person lacking either is reported as not found.
        if (!found(number) || !found(name)) {
            tell(trace, st.mysqlHandle, kNotFound);
            return;
        }
        publisher = number;
    }

    {
        // A typed text is escaped into the statement: that shared routine
        // reports under its own number, source and version.
        std::optional<suite::TraceScope> escaping;
        // The optional scope opens only for a typed text and closes with this block, so the query
        // below is again traced as the search itself.
        if (!typed.empty())
            escaping.emplace(kEscapeNo, suite::kSharedSource, suite::kSharedVersion);
        // Stored before the pager test, since the first-page button runs this same statement
        // again.
        st.searchSql = statements::search(typed, fuzzy, publisher, content);
    }
    // The words are marked in every log the search shows.
    if (fuzzy)
        v.办公组件_日志内容.setHighlights(statements::searchWords(typed));
    if (st.logPager)
        st.logPager->query(st.mysqlHandle, st.logScheme, st.searchSql, 1, st.employeeNo);
}

void openFilterMenu(const session::ModuleState& st, ui::ComboBox& menu, const ui::Control& button,
                    const ui::Control& group) {
    suite::TraceScope trace(kFilterMenuNo, st.employeeNo);
    if (!suite::hasPermission(st.permissions, "10")) {
        tell(trace, st.mysqlHandle, kNoPermission);
        return;
    }
    // The menu is moved before it drops down, so that the list opens at the button.
    menu.setRect(filterMenuPlace(menu.rect(), button.rect(), group.rect()));
    menu.showDropDown();
}

// The button's left is relative to the group, so both are added: a group at (200, 100) with a
// button at left 30 puts the menu at (230, 116). The button's top plays no part.
ui::Rect filterMenuPlace(const ui::Rect& menu, const ui::Rect& button, const ui::Rect& group) {
    return {group.left + button.left, group.top + 16, menu.width, menu.height};
}

// `chosen` is the menu's index. A value that is neither 0 nor 1, such as -1 for no selection,
// matches no case and does nothing.
void runFilter(session::ModuleState& st, int chosen) {
    suite::TraceScope trace(kFilterNo, st.employeeNo);
    switch (static_cast<Filter>(chosen)) {
    case Filter::Logs:
        filterLogs(st);
        break;
    case Filter::Comments:
        filterComments(st, trace);
        break;
    }
}

} // namespace worklog
