#include "worklog/feeds.h"

#include <cstdlib>
#include <vector>

#include "db/names.h"
#include "session/module_state.h"
#include "suite/execution.h"
#include "suite/provider.h"
#include "worklog/browsing.h"
#include "worklog/categories.h"
#include "worklog/statements.h"

namespace worklog {
namespace {

constexpr const char* kLogListGroup = "005_001";

// Selects a row the way the user sees it selected, without raising the
// row-selected event: the caller runs the row's handling itself, once.
void selectQuietly(ui::ReportList& list, int row) {
    auto handler = std::move(list.onRowSelected);
    list.onRowSelected = nullptr;
    list.setFocus();
    list.selectRow(row);
    list.ensureVisible(row);
    list.onRowSelected = std::move(handler);
}

} // namespace

void refreshLatestFeed(intptr_t mysql, const std::string& employeeNo, intptr_t list) {
    suite::SuiteServices& s = suite::services();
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

    v.组合框_类别.select(DepartmentView);
    onViewChanged(v);

    // An author without a person row matches nothing.
    if (publisherId.empty())
        return;
    const long long person = std::atoll(publisherId.c_str());
    ui::ReportList& people = v.超级列表框1;
    for (int r = 0; r < people.rowCount(); ++r) {
        if (people.itemValue(r) != person)
            continue;
        selectQuietly(people, r);
        ShowPersonLogs(v);
        ui::ReportList& logs = v.超级列表框_日志;
        for (int l = 0; l < logs.rowCount(); ++l) {
            if (logs.itemValue(l) != st.feedLogId)
                continue;
            selectQuietly(logs, l);
            ShowSelectedLog(v);
            st.feedLogId = 0;
            break;
        }
    }
}

} // namespace worklog
