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
#include "worklog/statements.h"

namespace worklog {
namespace {

constexpr const char* kLogListGroup = "005_001";

struct LogPlace {
    std::string publisher; // 员工编号; empty when the log is not found
    std::string time;      // "2026-11-27 09:30:00"
    std::string department;
};

LogPlace placeOfLog(intptr_t mysql, int32_t logId) {
    LogPlace place;
    db::RecordSet rs = db::queryDirect(mysql, statements::placeOfLog(logId));
    if (!rs || rs.rowCount() == 0 || !rs.read(db::names::发布者, place.publisher) ||
        !rs.read(db::names::发布时间, place.time))
        return {};
    rs.read(2, place.department); // NULL without a person row
    return place;
}

// Makes the department with this number current in the department tree,
// opening its ancestors on the way down; the tree selection then lists its
// people. A department the tree does not hold leaves the selection alone.
void selectDepartment(BrowseView& v, const std::string& number) {
    auto& st = session::state();
    std::vector<int64_t> chain; // ids, top level first
    std::string at = number;
    for (int depth = 0; depth < 32 && !at.empty() && at != "0"; ++depth) {
        db::RecordSet rs = db::queryDirect(st.mysqlHandle, statements::departmentByNumber(at));
        int64_t id = 0;
        std::string parent;
        if (!rs || rs.rowCount() == 0 || !rs.read(db::names::id, id) || !rs.read(1, parent))
            break;
        chain.insert(chain.begin(), id);
        at = parent;
    }
    ui::TreeView& tree = v.树型框_分类;
    int found = -1;
    for (size_t level = 0; level < chain.size(); ++level) {
        int next = -1;
        for (int i : tree.childrenOf(found))
            if (tree.itemData(i) == chain[level])
                next = i;
        if (next < 0)
            break;
        found = next;
        if (level + 1 < chain.size() && !tree.item(found)->expanded)
            tree.expand(found); // loads the next level
    }
    if (found >= 0 && found != tree.currentItem())
        tree.setCurrentItem(found);
}

// Selects and shows the feed's log in the log list, on whichever page it is.
// Its page follows from the list's order, logs newest first as the log
// list's display scheme shows them: `before` counts the logs listed ahead of
// it. Should a scheme order the list otherwise, the pages are looked through.
bool showOnItsPage(BrowseView& v, const std::string& before) {
    auto& st = session::state();
    ui::ReportList& logs = v.超级列表框_日志;
    auto rowOfLog = [&] {
        for (int r = 0; r < logs.rowCount(); ++r)
            if (logs.itemValue(r) == st.feedLogId)
                return r;
        return -1;
    };
    int row = rowOfLog();
    session::ListPager* pager = st.logPager.get();
    if (row < 0 && pager && pager->pageCount > 1 && logs.rowCount() > 0) {
        const int pageSize = logs.rowCount(); // page 1 is full when more follow
        int64_t ahead = -1;
        if (db::RecordSet rs = db::queryDirect(st.mysqlHandle, before); rs && rs.rowCount() > 0)
            rs.read(0, ahead);
        const int64_t page = ahead >= 0 ? ahead / pageSize + 1 : 0;
        if (page > 1 && page <= pager->pageCount) {
            pager->showPage(static_cast<int>(page));
            row = rowOfLog();
        }
        for (int p = 1; row < 0 && p <= pager->pageCount; ++p) {
            pager->showPage(p);
            row = rowOfLog();
        }
    }
    if (row < 0)
        return false;
    selectQuietly(logs, row);
    ShowSelectedLog(v);
    return true;
}

// The date view on the log's day: the day current in the tree when the tree
// holds it (it lists the user's own days), and the publisher's logs of that
// day in the log list, the way the department view lists a person's.
bool showOnItsDay(BrowseView& v, const LogPlace& place) {
    auto& st = session::state();
    if (place.time.size() < 10 || !st.logPager)
        return false;
    const std::string day = place.time.substr(0, 10);
    const std::string dayText = day.substr(0, 4) + "年" + day.substr(5, 2) + "月" + day.substr(8, 2) + "日";
    ui::TreeView& tree = v.树型框_分类;
    for (int i = 0; i < tree.count(); ++i) {
        if (tree.itemData(i) != 3 || tree.itemText(i) != dayText)
            continue;
        for (int up = tree.item(i)->parent; up >= 0; up = tree.item(up)->parent)
            tree.setExpanded(up, true);
        auto handler = std::move(tree.onSelectionChanged);
        tree.onSelectionChanged = nullptr;
        tree.setCurrentItem(i);
        tree.onSelectionChanged = std::move(handler);
        break;
    }
    ClearCommentsAndContent(v);
    st.searchSql.clear();
    st.logPager->query(st.mysqlHandle, st.logScheme, statements::dateViewLogs(place.publisher, day), 1, st.employeeNo);
    return showOnItsPage(v, statements::logsListedBefore(place.publisher, day, place.time, st.feedLogId));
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
    auto& st = session::state();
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
    selectDepartment(v, place.department);
    const long long person = std::atoll(publisherId.c_str());
    ui::ReportList& people = v.超级列表框1;
    for (int r = 0; r < people.rowCount(); ++r) {
        if (people.itemValue(r) != person)
            continue;
        selectQuietly(people, r);
        ShowPersonLogs(v);
        if (showOnItsPage(v, statements::logsListedBefore(place.publisher, "", place.time, st.feedLogId)))
            st.feedLogId = 0;
    }
}

} // namespace worklog
