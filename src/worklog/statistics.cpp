/*
 * Measures how many of a period's working days each person of a department wrote a log on, and
 * puts the result into a list. compute reads the calendar first, since the working days derived
 * from it decide which logs count; it then reads the days with logs and the people, and joins the
 * two in memory by employee number. Days travel as ISO texts throughout, so set look-ups and SQL
 * comparisons both follow date order. fill only formats a finished Result and runs no statement.
 */
#include "worklog/statistics.h"

#include <algorithm>
#include <map>

#include "db/statements.h"
#include "suite/execution.h"
#include "suite/provider.h"

namespace worklog::statistics {
namespace {

// Escapes a value only; the statement has to supply the single quotes around it.
std::string q(const std::string& value) {
    return db::EscapeSqlText(value);
}

// The one `类型` value that makes a day a working weekend; compute files a row with any other kind
// under the holidays.
constexpr const char* kWorkingWeekend = "工作日";

// The day after the range: times are compared as the texts they are stored as.
std::string endText(const Range& r) {
    // An exclusive end: "2027-01-31 09:00" sorts after "2027-01-31", so the last day's logs are
    // only caught by comparing below "2027-02-01".
    return base::isoText(base::addDays(r.to, 1));
}

} // namespace

const std::vector<std::string>& periodNames() {
    static const std::vector<std::string> names = {"本周", "上周", "本月", "上月", "自定义"};
    return names;
}

Range rangeOf(Period period, const base::Date& today, const Range& chosen) {
    const base::Date monday = base::mondayOf(today);
    const base::Date first = base::firstOfMonth(today);
    switch (period) {
    case Period::ThisWeek:
        return {monday, base::addDays(monday, 6)};
    case Period::LastWeek:
        // For Wednesday 2027-01-13 the Monday is the 11th, so last week runs from the 4th to the
        // 10th.
        return {base::addDays(monday, -7), base::addDays(monday, -1)};
    case Period::ThisMonth: {
        // No month is longer than 31 days, so 31 days after the first is in the next month:
        // 2027-02-01 gives 03-04, its first is 03-01, and the day before that is 02-28.
        const base::Date next = base::firstOfMonth(base::addDays(first, 31));
        return {first, base::addDays(next, -1)};
    }
    case Period::LastMonth: {
        // Stepping back from the first of the month also crosses the year: in January it gives 31
        // December.
        const base::Date last = base::addDays(first, -1);
        return {base::firstOfMonth(last), last};
    }
    case Period::Chosen:
        break;
    }
    // A chosen range is returned as given; if it ends before it begins, workingDays finds no day
    // in it.
    return chosen;
}

bool isWorkingDay(const base::Date& d, const Calendar& c) {
    const std::string text = base::isoText(d);
    // Weekdays count from Monday as 0, so 5 and 6 are the weekend. Each calendar set matters on
    // its own side only: a holiday entered for a Saturday changes nothing, nor does a working
    // weekend entered for a Wednesday.
    if (base::weekday(d) >= 5)
        return c.workingWeekends.count(text) > 0;
    return c.holidays.count(text) == 0;
}

std::vector<std::string> workingDays(const Range& r, const base::Date& today, const Calendar& c) {
    std::vector<std::string> days;
    // Today itself counts, so a person who has not written yet today has it among the missed days.
    // A range wholly in the future ends before it starts and gives no days.
    const int64_t last = std::min(base::daysFromCivil(r.to), base::daysFromCivil(today));
    for (int64_t d = base::daysFromCivil(r.from); d <= last; ++d)
        if (isWorkingDay(base::civilFromDays(d), c))
            days.push_back(base::isoText(base::civilFromDays(d)));
    return days;
}

namespace statements {

std::string createCalendar() {
    return "CREATE TABLE IF NOT EXISTS `rz_jr` (\n"
           "    `日期` VARCHAR(10) NOT NULL,\n"
           "    `类型` VARCHAR(10) NOT NULL DEFAULT '假日',\n"
           "    `说明` VARCHAR(100) NOT NULL DEFAULT '',\n"
           "    PRIMARY KEY (`日期`)\n"
           ") ENGINE=InnoDB DEFAULT CHARSET=gbk";
}

std::string calendarOf(const Range& r) {
    // Both ends are compared inclusively because `日期` holds a bare day, unlike the publishing
    // times, which need endText.
    return "select `日期`,`类型` from `rz_jr` where `日期`>='" + q(base::isoText(r.from)) + "' and `日期`<='" +
           q(base::isoText(r.to)) + "'";
}

std::string people(const std::string& departmentCondition) {
    // The last log is one step down the person's (publisher, time) index.
    return "select p.`id`, p.`员工编号`, p.`姓名`, ifnull(d.`类别名称`,'') as `部门`, ifnull((select rz.`发布时间` "
           "from rz where rz.`发布者`=p.`员工编号` order by rz.`发布时间` desc limit 1),'') as `最后日志时间` from "
           "personnel_file p left join personmanage_sort d on d.`分类项`='bm' and d.`类别编号`=p.`所属部门` where (" +
           departmentCondition + ") order by p.`员工编号`, p.`id`";
}

std::string daysWithLogs(const std::string& departmentCondition, const Range& r) {
    // The period's logs of everyone from the time index, joined to the people by number.
    return "select distinct p.`员工编号`, left(rz.`发布时间`,10) as `日` from rz join personnel_file p on "
           "p.`员工编号`=rz.`发布者` where rz.`发布时间`>='" +
           q(base::isoText(r.from)) + "' and rz.`发布时间`<'" + q(endText(r)) + "' and (" + departmentCondition + ")";
}

std::string personLogsOf(int64_t personId, const Range& r) {
    // Uses the same time bounds as daysWithLogs but no calendar, so logs written on weekends and
    // holidays are listed too.
    return "select rz.* from  rz,personnel_file where personnel_file.`员工编号` = rz.`发布者` and "
           "personnel_file.`id`='" +
           std::to_string(personId) + "' and rz.`发布时间`>='" + q(base::isoText(r.from)) + "' and rz.`发布时间`<'" +
           q(endText(r)) + "' ";
}

} // namespace statements

std::string rateText(int days, int of) {
    if (of <= 0)
        return "-";
    // Integer arithmetic in tenths of a percent, where half the divisor rounds to nearest: 6 of 7
    // gives (6000 + 3) / 7 = 857, shown as "85.7%".
    const int tenths = (days * 1000 + of / 2) / of;
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + "%";
}

void prepareCalendar(suite::Handle mysql) {
    // A connection that may not create the calendar may read it once an administrator has.
    suite::runBySuite(suite::services(), mysql, statements::createCalendar());
}

Result compute(suite::Handle mysql, const std::string& departmentCondition, const Range& range,
               const base::Date& today) {
    Result result;
    result.range = range;
    suite::SuiteServices& s = suite::services();

    Calendar calendar;
    // An unreadable calendar is no error: both sets stay empty, the count goes on with plain
    // Monday to Friday, and the note tells the user.
    if (db::RecordSet rs = suite::queryBySuite(s, mysql, statements::calendarOf(range))) {
        for (int64_t r = 0; r < rs.rowCount(); ++r) {
            std::string day, kind;
            if (rs.read(0, day) && rs.read(1, kind))
                (kind == kWorkingWeekend ? calendar.workingWeekends : calendar.holidays).insert(day);
            rs.next();
        }
    } else {
        result.calendarNote = "节假日表无法使用（" + std::string(s.外部接口_取mysql错误(mysql)) + "），按周一至周五计";
    }
    result.calendar = calendar;
    const std::vector<std::string> working = workingDays(range, today, calendar);
    const std::set<std::string> workingSet(working.begin(), working.end());

    // Keyed by employee number, not by id, because a log names its publisher by number.
    std::map<std::string, std::set<std::string>> wrote;
    {
        db::RecordSet rs = suite::queryBySuite(s, mysql, statements::daysWithLogs(departmentCondition, range));
        if (!rs) {
            result.error = s.外部接口_取mysql错误(mysql);
            return result;
        }
        for (int64_t r = 0; r < rs.rowCount(); ++r) {
            std::string number, day;
            // Days outside the working set are dropped, so daysWithLog cannot exceed workingDays
            // and missed() cannot turn negative.
            if (rs.read(0, number) && rs.read(1, day) && workingSet.count(day))
                wrote[number].insert(day);
            rs.next();
        }
    }
    db::RecordSet rs = suite::queryBySuite(s, mysql, statements::people(departmentCondition));
    if (!rs) {
        result.error = s.外部接口_取mysql错误(mysql);
        return result;
    }
    for (int64_t r = 0; r < rs.rowCount(); ++r) {
        Person p;
        // On a row that cannot be read, ok stays false while people and totals are already partly
        // filled, so ok has to be checked before they are used.
        if (!rs.read("id", p.id) || !rs.read("员工编号", p.number) || !rs.read("姓名", p.name) ||
            !rs.read("部门", p.department) || !rs.read("最后日志时间", p.lastLog)) {
            result.error = "读取人员失败";
            return result;
        }
        p.workingDays = static_cast<int>(working.size());
        // A person without logs has no entry yet; the look-up creates an empty set, which gives 0.
        p.daysWithLog = static_cast<int>(wrote[p.number].size());
        // The totals are person-days: 10 people over 5 working days make 50. They are added before
        // p is moved away.
        result.daysWithLog += p.daysWithLog;
        result.workingDays += p.workingDays;
        result.people.push_back(std::move(p));
        rs.next();
    }
    result.ok = true;
    return result;
}

void fill(ui::ReportList& list, const Result& result) {
    ui::ChangeBatch batch(&list);
    list.clearRows();
    // Columns are added only while the list has none, so a refill does not double them. Their
    // order has to match the cells of both addRow calls below.
    if (list.columns().empty()) {
        const struct {
            const char* title;
            int width;
            ui::Alignment alignment;
        } columns[] = {{"员工编号", 70, ui::Alignment::Left},  {"姓名", 70, ui::Alignment::Left},
                       {"部门", 90, ui::Alignment::Left},      {"写日志天数", 80, ui::Alignment::Right},
                       {"工作日", 60, ui::Alignment::Right},   {"提交率", 70, ui::Alignment::Right},
                       {"缺交天数", 70, ui::Alignment::Right}, {"最后日志时间", 140, ui::Alignment::Left}};
        for (const auto& c : columns)
            list.addColumn(c.title, c.width, c.alignment);
    }
    for (const Person& p : result.people)
        list.addRow({p.number, p.name, p.department, std::to_string(p.daysWithLog), std::to_string(p.workingDays),
                     rateText(p.daysWithLog, p.workingDays), std::to_string(p.missed()), p.lastLog},
                    p.id);
    // The total rate comes from the summed days, not from the rounded rates: 5, 4 and 3 days of 5
    // each make 12 of 15, "80.0%".
    list.addRow({"合计", std::to_string(result.people.size()) + " 人", "", std::to_string(result.daysWithLog),
                 std::to_string(result.workingDays), rateText(result.daysWithLog, result.workingDays),
                 std::to_string(result.workingDays - result.daysWithLog), ""},
                0);
}

} // namespace worklog::statistics
