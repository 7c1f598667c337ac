#include "worklog/feeds.h"

#include <cstdlib>
#include <vector>

#include "db/names.h"
#include "db/server_texts.h"
#include "session/list_pager.h"
#include "session/module_state.h"
#include "suite/execution.h"
#include "suite/messages.h"
#include "suite/provider.h"
#include "suite/server_check.h"
#include "worklog/browsing.h"
#include "worklog/categories.h"
#include "worklog/log_place.h"
#include "worklog/statements.h"

namespace worklog {
namespace {

constexpr const char* kLogListGroup = "005_001";

// The date view on the log's day: the day current in the tree when the tree
// holds it (it lists the user's own days), and the publisher's logs of that
// day in the log list, the way the department view lists a person's.
bool showOnItsDay(BrowseView& v, const LogPlace& place) {
    auto& st = v.state;
    if (place.time.size() < 10 || !st.logPager)
        return false;
    const std::string day = place.time.substr(0, 10);
    ui::TreeView& tree = v.树型框_分类;
    if (const int i = dateItemOf(tree, 3, place.time); i >= 0) { // the day's item
        openAncestors(tree, i);
        auto handler = std::move(tree.onSelectionChanged);
        tree.onSelectionChanged = nullptr;
        tree.setCurrentItem(i);
        tree.onSelectionChanged = std::move(handler);
    }
    ClearCommentsAndContent(v);
    st.searchSql.clear();
    st.logPager->query(st.mysqlHandle, st.logScheme, statements::dateViewLogs(place.publisher, day), 1, st.employeeNo);
    if (selectLogOnItsPage(v, st.feedLogId,
                           statements::logsListedBefore(place.publisher, day, place.time, st.feedLogId)) < 0)
        return false;
    ShowSelectedLog(v);
    return true;
}

} // namespace

void refreshLatestFeed(intptr_t mysql, const std::string& employeeNo, intptr_t list) {
    suite::SuiteServices& s = suite::services();
    // The host may call on a connection the window was never opened on; the
    // feed, refreshed often, asks the server only for a session it has not
    // learnt yet.
    if (std::string problem; mysql && !db::learntForThisSession(mysql) && !suite::learnServer(s, mysql, problem)) {
        suite::showMessage(mysql, "001_002_00001", problem);
        return;
    }
    db::RecordSet rs = suite::queryMultiRow(s, mysql, statements::latestLogPerPublisher());
    if (!rs)
        return;
    const int64_t n = rs.rowCount();
    if (n > 0) {
        std::vector<long long> ids;
        for (int64_t i = 0; i < n; ++i) {
            int64_t id = 0;
            if (!rs.read(db::names::id, id))
                return;
            ids.push_back(id);
            rs.next();
        }
        rs.release();
        const std::string statement = statements::logsByIds(ids);
        const std::string scheme = s.外部接口_取默认方案编号(mysql, kLogListGroup, employeeNo);
        if (scheme.empty())
            return;
        s.外部接口_刷新超表(mysql, list, scheme, statement, 1, 1, employeeNo);
        return;
    }
    rs.release();
    const std::string scheme = s.外部接口_取默认方案编号(mysql, kLogListGroup, employeeNo);
    if (!scheme.empty())
        s.外部接口_刷新超表(mysql, list, scheme, statements::kLayoutOnly, 0, 1, employeeNo);
}

void selectFeedLog(BrowseView& v) {
    auto& st = v.state;
    if (!st.openedFromFeed)
        return;

    std::string publisherId;
    {
        db::RecordSet rs = db::queryDirect(st.mysqlHandle, statements::publisherOfLog(st.feedLogId));
        if (rs && rs.rowCount() > 0)
            rs.read(db::names::id, publisherId);
    }
    const LogPlace place = placeOfLog(st.mysqlHandle, st.feedLogId);

    // Without the department view (the right "08"), the log's day in the date
    // view stands in for its publisher's list.
    if (v.组合框_类别.count() <= DepartmentView) {
        if (!place.publisher.empty() && showOnItsDay(v, place))
            st.feedLogId = 0;
        return;
    }

    v.组合框_类别.select(DepartmentView);
    onViewChanged(v);

    // An author without a person row matches nothing.
    if (publisherId.empty())
        return;
    // The person list holds the people of the department selected in the
    // tree: the publisher's own, not the first one.
    selectCategory(v, db::names::departmentClassItem, place.department);
    const long long person = std::atoll(publisherId.c_str());
    ui::ReportList& people = v.超级列表框1;
    if (const int r = people.rowOfValue(person); r >= 0) {
        selectQuietly(people, r);
        ShowPersonLogs(v);
        if (selectLogOnItsPage(v, st.feedLogId,
                               statements::logsListedBefore(place.publisher, "", place.time, st.feedLogId)) >= 0) {
            ShowSelectedLog(v);
            st.feedLogId = 0;
        }
    }
}

} // namespace worklog
