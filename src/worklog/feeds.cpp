#include "worklog/feeds.h"

#include <cstdlib>
#include <vector>

#include "db/execution.h"
#include "db/names.h"
#include "db/statements.h"
#include "plugin/module_state.h"
#include "suite/provider.h"
#include "suite/trace.h"
#include "window/opening.h"
#include "window/work_log_window.h"
#include "worklog/browsing.h"
#include "worklog/categories.h"

namespace worklog {
namespace {

constexpr const char* kOpenLatestNo = "001_005_2001_004";
// Permissions of the feed's opening are always those of this menu.
constexpr const char* kFeedMenuNo = "1083";
constexpr const char* kLogListGroup = "005_001";
constexpr int kDepartmentView = 2;
// Each publisher's newest log, newest publishers first. Grouping by publisher
// alone would leave the representing row to the database, which picks an
// arbitrary one (in practice the oldest), so the "latest" list showed old logs.
constexpr const char* kLatestPerPublisher =
    "select max(rz.`id`) as `id` from rz join (select `发布者`, max(`发布时间`) as `最新时间` from rz group by "
    "`发布者`) as latest on rz.`发布者`=latest.`发布者` and rz.`发布时间`=latest.`最新时间` group by rz.`发布者` "
    "order by max(rz.`发布时间`) desc limit 100";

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

void RefreshLatestFeed(intptr_t mysql, const std::string& employeeNo, intptr_t list) {
    suite::SuiteServices& s = suite::services();
    db::RecordSet rs = db::queryMultiRow(s, mysql, kLatestPerPublisher);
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
        const std::string statement = "select * from `rz` where " + db::idOrList(ids);
        const std::string scheme = s.外部接口_取默认方案编号(mysql, kLogListGroup, employeeNo);
        if (scheme.empty())
            return;
        s.外部接口_刷新超表(mysql, list, scheme, statement, 1, 1, employeeNo);
        return;
    }
    rs.release();
    const std::string scheme = s.外部接口_取默认方案编号(mysql, kLogListGroup, employeeNo);
    if (!scheme.empty())
        s.外部接口_刷新超表(mysql, list, scheme, "select", 0, 1, employeeNo);
}

void OpenLatestLog(intptr_t mysql, const std::string& employeeNo, const std::string& /*menuNo*/, int32_t logId) {
    suite::TraceScope trace(kOpenLatestNo, employeeNo);
    auto& st = plugin::state();
    st.feedLogId = logId;
    st.openedFromFeed = true;
    window::OpenWorkLog(mysql, employeeNo, kFeedMenuNo);
    st.openedFromFeed = false;
}

void SelectFeedLog(window::WorkLogWindow& w) {
    auto& st = plugin::state();
    if (!st.openedFromFeed)
        return;

    std::string publisherId;
    {
        db::RecordSet rs = db::queryDirect(
            st.mysqlHandle, "select personnel_file.`id` from rz,personnel_file where rz.`id`=" +
                                std::to_string(st.feedLogId) + " and  personnel_file.`员工编号`=rz.`发布者` ");
        if (rs && rs.rowCount() > 0)
            rs.read(db::names::id, publisherId);
    }

    w.组合框_类别.select(kDepartmentView);
    OnViewChanged(w);

    // An author without a person row matches nothing.
    if (publisherId.empty())
        return;
    const long long person = std::atoll(publisherId.c_str());
    ui::ReportList& people = w.超级列表框1;
    for (int r = 0; r < people.rowCount(); ++r) {
        if (people.itemValue(r) != person)
            continue;
        selectQuietly(people, r);
        ShowPersonLogs(w);
        ui::ReportList& logs = w.超级列表框_日志;
        for (int l = 0; l < logs.rowCount(); ++l) {
            if (logs.itemValue(l) != st.feedLogId)
                continue;
            selectQuietly(logs, l);
            ShowSelectedLog(w);
            st.feedLogId = 0;
            break;
        }
    }
}

} // namespace worklog
