#include "worklog/unwritten.h"

#include <algorithm>
#include <cstdio>

#include "db/names.h"
#include "db/statements.h"
#include "session/module_state.h"
#include "suite/messages.h"
#include "suite/provider.h"
#include "suite/trace.h"
#include "worklog/browsing.h"
#include "worklog/categories.h"

namespace worklog {
namespace {

constexpr const char* kUnwrittenNo = "001_005_2002_032";
constexpr const char* kNoPermission = "001_005_00008";
constexpr const char* kNoDepartment = "001_005_00028";
constexpr const char* kNoServerTime = "001_005_00029";

// Days since 1970-01-01 of a civil date (proleptic Gregorian).
int64_t daysFromCivil(int64_t y, unsigned m, unsigned d) {
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

void civilFromDays(int64_t z, int& y, unsigned& m, unsigned& d) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    y = static_cast<int>(static_cast<int64_t>(yoe) + era * 400 + (m <= 2));
}

std::string dateText(int y, unsigned m, unsigned d) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02u", y, m, d);
    return buffer;
}

std::string q(const std::string& value) {
    return db::EscapeSqlText(value);
}

} // namespace

std::optional<Periods> periodsOf(const std::string& serverTime) {
    int y = 0;
    unsigned m = 0, d = 0;
    char dash1 = 0, dash2 = 0;
    if (serverTime.size() < 10 || std::sscanf(serverTime.c_str(), "%4d%c%2u%c%2u", &y, &dash1, &m, &dash2, &d) != 5 ||
        dash1 != '-' || dash2 != '-' || m < 1 || m > 12 || d < 1 || d > 31)
        return std::nullopt;
    const int64_t days = daysFromCivil(y, m, d);
    // 1970-01-01 was a Thursday: Monday is 0.
    const int64_t weekday = ((days + 3) % 7 + 7) % 7;
    int wy = 0;
    unsigned wm = 0, wd = 0;
    civilFromDays(days - weekday, wy, wm, wd);
    return Periods{dateText(y, m, d), dateText(wy, wm, wd), dateText(y, m, 1)};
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
    auto& st = session::state();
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
    // Periods by the server's clock, which stamps the logs.
    const std::optional<Periods> periods = periodsOf(s.外部接口_取服务器时间(st.mysqlHandle));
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
    int marked = -1;
    for (int r = 0; r < people.rowCount() && marked < 0; ++r)
        if (people.itemValue(r) == person)
            marked = r;
    if (marked >= 0) {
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
