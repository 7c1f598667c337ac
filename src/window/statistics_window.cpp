/*
 * Shows how regularly the people of a department submit logs over a period. openStatistics checks
 * the right, the chosen department and the server's date, builds the window, sets the members the
 * count depends on, then calls count(). That turns the selected period into a date range, computes
 * the result, and refreshes the table, the chart for printing and the explanatory label from it.
 * Printing and double clicks reuse the range stored in the result, and a double click runs its
 * query in the owner's log list.
 */
#include "window/statistics_window.h"

#include "db/names.h"
#include "print/print_job.h"
#include "print/report_chart.h"
#include "session/module_state.h"
#include "suite/messages.h"
#include "suite/provider.h"
#include "suite/server_clock.h"
#include "ui/services.h"
#include "window/permissions.h"
#include "worklog/browsing.h"
#include "worklog/categories.h"

namespace window {
namespace {

namespace ss = worklog::statistics;

constexpr const char* kCaption = "提交统计";
constexpr const char* kNoPermission = "001_005_00008";
constexpr const char* kNoDepartment = "001_005_00028";
constexpr const char* kNoServerTime = "001_005_00029";

void say(const std::string& text, const std::string& detail = {}) {
    ui::messageBoxes().show(text, kCaption, ui::Icon::Warning, ui::Buttons::Ok, detail);
}

} // namespace

// state refers to the owner's module state, so this window must not outlive its owner.
StatisticsWindow::StatisticsWindow(WorkLogWindow& owner)
    : ui::Window("StatisticsWindow", kCaption, &owner), 标签_部门("标签_部门", this), 组合框_期间("组合框_期间", this),
      编辑框_起("编辑框_起", this), 编辑框_止("编辑框_止", this), 按钮_统计("按钮_统计", this, "统计"),
      按钮_打印("按钮_打印", this, "打印…"), 标签_说明("标签_说明", this), 超级列表框_统计("超级列表框_统计", this),
      state(owner.state()) {
    move(100, 100, 720, 480);
    标签_部门.move(8, 8, 700, 20);
    组合框_期间.move(8, 34, 90, 22);
    编辑框_起.move(106, 34, 90, 22);
    编辑框_止.move(204, 34, 90, 22);
    按钮_统计.move(302, 34, 60, 22);
    按钮_打印.move(370, 34, 70, 22);
    标签_说明.move(8, 62, 700, 20);
    超级列表框_统计.move(8, 86, 700, 360);
    // The selected index is later cast to ss::Period, so the names must come in the order of the
    // enum's values.
    for (const std::string& name : ss::periodNames())
        组合框_期间.addString(name);

    WorkLogWindow* w = &owner;
    // Typed dates are counted on the button; a preset period is counted as soon as it is selected.
    组合框_期间.onSelectionChanged = [this] {
        const bool chosen = 组合框_期间.currentIndex() == static_cast<int>(ss::Period::Chosen);
        编辑框_起.setDisabled(!chosen);
        编辑框_止.setDisabled(!chosen);
        if (!chosen)
            count();
    };
    按钮_统计.onClicked = [this] { count(); };
    按钮_打印.onClicked = [this] {
        // Taken from the last result, not the edit boxes, whose dates may have been changed since.
        const std::string period = base::isoText(result.range.from) + " 至 " + base::isoText(result.range.to);
        print::OpenPrintSettings(state, this, &超级列表框_统计, departmentName + "提交统计", period, "", "");
    };
    超级列表框_统计.onActivated = [this, w](int row) {
        // An item value of 0 names no person, so there are no logs to query for such a row.
        if (row < 0 || row >= 超级列表框_统计.rowCount() || 超级列表框_统计.itemValue(row) == 0)
            return;
        auto& st = w->state();
        if (st.logPager) {
            worklog::ClearCommentsAndContent(w->view);
            st.logPager->query(st.mysqlHandle, st.logScheme,
                               ss::statements::personLogsOf(超级列表框_统计.itemValue(row), result.range), 1,
                               st.employeeNo);
        }
    };
}

// The chart is registered under the list's address, so it is removed before the list is destroyed.
StatisticsWindow::~StatisticsWindow() {
    print::setChartOfList(&超级列表框_统计, {});
}

void StatisticsWindow::count() {
    ss::Range chosen{today, today};
    // No selection gives index -1, which max turns into 0, the first period.
    const auto period = static_cast<ss::Period>(std::max(0, 组合框_期间.currentIndex()));
    if (period == ss::Period::Chosen) {
        const std::optional<base::Date> from = base::dateOf(编辑框_起.text() + " ");
        const std::optional<base::Date> to = base::dateOf(编辑框_止.text() + " ");
        // Equal dates pass and mean a single day.
        if (!from || !to || base::daysFromCivil(*from) > base::daysFromCivil(*to)) {
            say("请输入起止日期，如 2027-01-04 与 2027-01-29，起日不晚于止日。");
            return;
        }
        chosen = {*from, *to};
    }
    const ss::Range range = ss::rangeOf(period, today, chosen);
    // The computed dates are written back, so the boxes show what a preset such as this week
    // covers.
    if (period != ss::Period::Chosen) {
        编辑框_起.setText(base::isoText(range.from));
        编辑框_止.setText(base::isoText(range.to));
    }
    result = ss::compute(state.mysqlHandle, departmentCondition, range, today);
    if (!result.ok) {
        say("统计失败。", result.error);
        return;
    }
    ss::fill(超级列表框_统计, result);
    // The report of the table ends with the rates as bars.
    print::BarChart chart;
    chart.title = departmentName + "提交率（" + base::isoText(range.from) + " 至 " + base::isoText(range.to) + "）";
    // 3 days with a log out of 5 working days give a bar of 0.6; the cast avoids integer division,
    // and a person without working days gets 0.0 instead of a division by zero.
    for (const ss::Person& p : result.people)
        chart.bars.push_back({p.name, p.workingDays > 0 ? static_cast<double>(p.daysWithLog) / p.workingDays : 0.0,
                              ss::rateText(p.daysWithLog, p.workingDays)});
    print::setChartOfList(&超级列表框_统计, std::move(chart));
    const int working = static_cast<int>(ss::workingDays(range, today, result.calendar).size());
    std::string note = "工作日 " + std::to_string(working) + " 天";
    // Days yet to come are not missed.
    if (base::daysFromCivil(range.to) > base::daysFromCivil(today))
        note += "（统计到今天 " + base::isoText(today) + "）";
    note += "，双击人员查看其本期日志";
    if (!result.calendarNote.empty())
        note += "；" + result.calendarNote;
    标签_说明.setText(note);
}

void openStatistics(WorkLogWindow& w) {
    auto& st = w.state();
    suite::SuiteServices& s = suite::services();
    if (!holdsDepartmentRight(st)) {
        suite::showMessage(st.mysqlHandle, kNoPermission, "");
        return;
    }
    const int item = w.树型框_分类.currentItem();
    if (w.组合框_类别.currentIndex() != worklog::DepartmentView || item < 0) {
        suite::showMessage(st.mysqlHandle, kNoDepartment, "");
        return;
    }
    // The server's date decides what today is, so a wrong clock on the PC does not shift the
    // range.
    const std::optional<base::Date> today = suite::serverToday(s, st.mysqlHandle);
    if (!today) {
        suite::showMessage(st.mysqlHandle, kNoServerTime, s.外部接口_取mysql错误(st.mysqlHandle));
        return;
    }
    // The condition on the department and its sub-departments, as the person list has it.
    const std::string condition =
        worklog::BuildCategoryCondition(w.view, db::names::所属部门, db::names::departmentClassItem);
    if (condition.empty())
        return;
    worklog::statistics::prepareCalendar(st.mysqlHandle);
    // A fresh window each time: one closed by its user cannot be shown again.
    w.提交统计窗口 = std::make_unique<StatisticsWindow>(w);
    // The assignment has destroyed any earlier statistics window, so the owner holds at most one.
    StatisticsWindow& sw = *w.提交统计窗口;
    // count() reads these members, so they are set before it can run.
    sw.departmentCondition = condition;
    sw.departmentName = w.树型框_分类.itemText(item);
    sw.today = *today;
    sw.标签_部门.setText(sw.departmentName + "及其下属部门");
    sw.组合框_期间.select(static_cast<int>(ss::Period::ThisWeek));
    sw.编辑框_起.setDisabled(true);
    sw.编辑框_止.setDisabled(true);
    ui::modalRunner().showModeless(sw);
    sw.count();
}

} // namespace window
