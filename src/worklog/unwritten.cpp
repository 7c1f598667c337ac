#include "worklog/unwritten.h"

#include <algorithm>

#include "base/calendar.h"
#include "db/names.h"
#include "db/statements.h"
#include "session/module_state.h"
#include "suite/messages.h"
#include "suite/provider.h"
#include "suite/server_clock.h"
#include "suite/trace.h"
#include "worklog/browsing.h"
#include "worklog/categories.h"

namespace worklog {
namespace {

constexpr const char* kUnwrittenNo = "001_005_2002_032";
constexpr const char* kNoPermission = "001_005_00008";
constexpr const char* kNoDepartment = "001_005_00028";
constexpr const char* kNoServerTime = "001_005_00029";

std::string q(const std::string& value) {
    return db::EscapeSqlText(value);
}

} // namespace

std::optional<Periods> periodsOf(const std::string& serverTime) {
    const std::optional<base::Date> d = base::dateOf(serverTime);
    if (!d)
        return std::nullopt;
    return Periods{base::isoText(*d), base::isoText(base::mondayOf(*d)), base::isoText(base::firstOfMonth(*d))};
}

namespace statements {

std::string unwrittenLogs(const std::string& departmentCondition, const Periods& periods) {
    const std::string from = std::min(periods.week, periods.month);
    // The period's logs of everyone are counted once, from the time index,
    // and joined to the people by number. The counts are grouped on a copy
    // of the number: grouped on the column itself, the server would count
    // again for each person through the publisher index, reading every log
    // he ever wrote. The last log is one step down his (publisher, time) index.
    return "select p.`id`, p.`员工编号`, p.`姓名`, d.`类别名称` as `部门`, coalesce(m.`今日日志`,0) as `今日日志`, "
           "coalesce(m.`本周日志`,0) as `本周日志`, coalesce(m.`本月日志`,0) as `本月日志`, (select rz.`发布时间` "
           "from rz where rz.`发布者`=p.`员工编号` order by rz.`发布时间` desc limit 1) as `最后日志时间` from "
           "personnel_file p left join personmanage_sort d on d.`分类项`='bm' and d.`类别编号`=p.`所属部门` left "
           "join (select concat(rz.`发布者`) as `发布者`, sum(rz.`发布时间`>='" +
           q(periods.today) + "') as `今日日志`, sum(rz.`发布时间`>='" + q(periods.week) +
           "') as `本周日志`, sum(rz.`发布时间`>='" + q(periods.month) +
           "') as `本月日志` from rz where rz.`发布时间`>='" + q(from) +
           "' group by 1) m on m.`发布者`=p.`员工编号` where (" + departmentCondition +
           ") order by `今日日志`>0, `最后日志时间`, p.`员工编号`";
}

} // namespace statements

void showUnwritten(BrowseView& v, session::ListPager& pager) {
    auto& st = v.state;
    suite::TraceScope trace(kUnwrittenNo, st.employeeNo);
    suite::SuiteServices& s = suite::services();
    if (!suite::hasPermission(st.permissions, "08")) {
        suite::showMessage(trace, st.mysqlHandle, kNoPermission);
        return;
    }
    if (v.组合框_类别.currentIndex() != DepartmentView || v.树型框_分类.currentItem() < 0) {
        suite::showMessage(trace, st.mysqlHandle, kNoDepartment);
        return;
    }
    const std::optional<Periods> periods = periodsOf(suite::serverTime(s, st.mysqlHandle));
    if (!periods) {
        suite::showDatabaseError(trace, st.mysqlHandle, kNoServerTime);
        return;
    }
    // The condition on the department and its sub-departments, as the person list has it.
    const std::string condition = BuildCategoryCondition(v, db::names::所属部门, db::names::departmentClassItem);
    if (condition.empty())
        return;
    const std::string scheme = s.外部接口_取默认方案编号(st.mysqlHandle, kUnwrittenGroup, st.employeeNo);
    pager.query(st.mysqlHandle, scheme, statements::unwrittenLogs(condition, *periods), 1, st.employeeNo);
}

void showUnwrittenPerson(BrowseView& v, const ui::ReportList& list) {
    const int row = list.currentRow();
    if (row < 0)
        return;
    const int64_t person = list.itemValue(row);
    // Marked in the person list where it shows him, as a click there would.
    ui::ReportList& people = v.超级列表框1;
    if (const int marked = people.rowOfValue(person); marked >= 0) {
        people.setSelection({marked}, marked);
        people.ensureVisible(marked);
    } else {
        people.setSelection({}, -1);
    }
    showLogsOfPerson(v, person);
    // His logs in front, where the person looks for them.
    v.window.bringToFront();
}

} // namespace worklog
