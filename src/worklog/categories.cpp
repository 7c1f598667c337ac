#include "worklog/categories.h"

#include "db/execution.h"
#include "db/names.h"
#include "db/statements.h"
#include "plugin/module_state.h"
#include "suite/messages.h"
#include "suite/provider.h"
#include "suite/trace.h"
#include "ui/image_group.h"
#include "window/window_layout.h"
#include "window/work_log_window.h"
#include "worklog/browsing.h"
#include "worklog/list_pager.h"

namespace worklog {
namespace {

constexpr const char* kCategoryNo = "001_005_2001_007";
constexpr const char* kConditionNo = "001_005_1001_010";
constexpr const char* kViewChangeNo = "001_005_2002_021";
constexpr const char* kTreeExpandNo = "001_005_2002_022";
constexpr const char* kTreeSelectNo = "001_005_2002_023";

constexpr const char* kCategoryFailed = "001_005_00003";
constexpr const char* kConditionFailed = "001_005_00004";

constexpr const char* kDefaultCategoryName = "工作日志";

enum View { DateView = 0, TypeView = 1, DepartmentView = 2 };
enum DateItem { Year = 1, Month = 2, Day = 3 };

ListPager* logPager() {
    auto& pagers = plugin::state().pagers;
    return pagers.empty() ? nullptr : pagers[0].get();
}

void replaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

void dropLastCharacter(std::string& text) {
    if (text.empty())
        return;
    size_t at = text.size() - 1;
    while (at > 0 && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80)
        --at;
    text.erase(at);
}

} // namespace

// The tree's date item as the part of `发布时间` it stands for: a day
// "2006年12月31日" is "2006-12-31", a month "2006-12", a year "2006".
std::string DateItemPattern(const std::string& text, int64_t data) {
    std::string t = text;
    switch (data) {
    case Day:
        replaceAll(t, "年", "-");
        replaceAll(t, "月", "-");
        replaceAll(t, "日", "");
        return t;
    case Month:
        replaceAll(t, "年", "-");
        replaceAll(t, "月", "");
        return t;
    case Year:
        replaceAll(t, "年", "-");
        dropLastCharacter(t);
        return t;
    default:
        return {};
    }
}

std::string DateViewStatement(const std::string& employeeNo, const std::string& pattern) {
    return "select * from `rz` where `发布者` ='" + employeeNo + "'and  `发布时间` like '%%" + pattern + "%%'";
}

bool EnsureDefaultCategory() {
    auto& st = plugin::state();
    suite::TraceScope trace(kCategoryNo, st.employeeNo);
    suite::SuiteServices& s = suite::services();
    st.categoryItem = db::names::classItemPrefix + st.employeeNo;

    int64_t count = 0;
    {
        db::RecordSet rs = db::queryBySuite(s, st.mysqlHandle,
                                            "select * from personmanage_sort where `分类项`='" + st.categoryItem + "'");
        if (!rs) {
            suite::showDatabaseError(st.mysqlHandle, kCategoryFailed);
            return false;
        }
        count = rs.rowCount();
    }
    if (count == 0) {
        const std::string number = NextCategoryNumber();
        if (number.empty()) {
            suite::showDatabaseError(st.mysqlHandle, kCategoryFailed);
            return false;
        }
        const std::string insert =
            "insert into personmanage_sort (`类别编号`,`类别名称`,`上级编号`,`类别备注`,`分类项`) "
            "values ('" +
            number + "','" + kDefaultCategoryName + "','0','" + kDefaultCategoryName + "','" + st.categoryItem + "') ";
        // Begins, inserts, and on failure rolls back and reports; commits otherwise.
        return db::runInTransaction(s, st.mysqlHandle, db::names::personmanage_sort, {insert}, kCategoryFailed);
    }
    // Every opening ends with the commit, also when nothing was written.
    s.外部接口_保存事务(st.mysqlHandle, db::names::personmanage_sort);
    return true;
}

std::string NextCategoryNumber() {
    auto& st = plugin::state();
    suite::TraceScope trace(kCategoryNo, st.employeeNo);
    suite::SuiteServices& s = suite::services();
    const std::string prefix = std::string(db::names::categoryNumberPrefix) + st.employeeNo + "_";

    std::string firstItem;
    {
        db::RecordSet rs = db::queryBySuite(
            s, st.mysqlHandle, "select * from personmanage_sort where substring( `分类项`,1,3)='rz.' ORDER BY `id` ");
        if (!rs || !rs.read(db::names::分类项, firstItem)) {
            suite::showDatabaseError(st.mysqlHandle, kCategoryFailed);
            return {};
        }
    }
    // Nobody has a work-log category yet: the very first one has no counter.
    if (firstItem.empty())
        return prefix;

    const std::string maxStatement =
        "select max(cast(right(`类别编号`,length(`类别编号`)-locate('_',`类别编号`)) as signed)) as `最大编号` from "
        "`personmanage_sort` where `分类项`='" +
        st.categoryItem + "'";
    s.外部接口_日志报告(st.mysqlHandle, st.employeeNo, "005", "00007", "personmanage_sort|" + maxStatement);

    int64_t largest = 0;
    {
        db::RecordSet rs = db::queryBySuite(s, st.mysqlHandle, maxStatement);
        if (!rs || !rs.read(0, largest)) {
            suite::showDatabaseError(st.mysqlHandle, kCategoryFailed);
            return {};
        }
    }
    return prefix + std::to_string(largest + 1);
}

std::string BuildCategoryCondition(window::WorkLogWindow& w, const std::string& column, const std::string& item) {
    auto& st = plugin::state();
    suite::TraceScope trace(kConditionNo, st.employeeNo);
    suite::SuiteServices& s = suite::services();
    const int64_t id = w.树型框_分类.itemData(w.树型框_分类.currentItem());

    std::string number;
    {
        db::RecordSet rs = db::queryBySuite(
            s, st.mysqlHandle, "select `类别编号` from `personmanage_sort` where `id`='" + std::to_string(id) + "'");
        if (!rs || !rs.read(db::names::类别编号, number) || number.empty()) {
            suite::showDatabaseError(st.mysqlHandle, kConditionFailed);
            return {};
        }
    }
    const std::string list = s.外部接口_取类别编号(st.mysqlHandle, db::names::personmanage_sort, number, item);
    if (list.empty()) {
        suite::showDatabaseError(st.mysqlHandle, kConditionFailed);
        return {};
    }
    return db::orList(column, db::splitList(list));
}

void OnViewChanged(window::WorkLogWindow& w) {
    auto& st = plugin::state();
    suite::TraceScope trace(kViewChangeNo, st.employeeNo);
    suite::SuiteServices& s = suite::services();
    ui::TreeView& tree = w.树型框_分类;

    tree.setImageGroup(ui::readFileBytes(s.外部接口_界面色_取树型框小图片图片组()));
    st.searchSql.clear();

    // The tree is rebuilt on every view change; the suite adds the items.
    tree.clear();
    switch (w.组合框_类别.currentIndex()) {
    case DateView:
        s.外部接口_读时间类别到树(st.mysqlHandle, tree.handle(), db::names::rz, db::names::发布时间, 1, 0, 0, 0);
        break;
    case TypeView:
        s.外部接口_读类别到树(st.mysqlHandle, tree.handle(), st.categoryItem, -1, "", 0);
        break;
    case DepartmentView:
        s.外部接口_读类别到树(st.mysqlHandle, tree.handle(), db::names::departmentClassItem, -1, "", 0);
        break;
    default:
        break;
    }

    tree.setFocus();
    tree.setCurrentItem(0); // runs the tree selection
    w.办公组件_日志内容.setDisplayMode(1);
    window::ArrangeLeftColumn(w);
}

void OnTreeSelection(window::WorkLogWindow& w) {
    auto& st = plugin::state();
    suite::TraceScope trace(kTreeSelectNo, st.employeeNo);
    ClearCommentsAndContent(w);
    st.searchSql.clear();

    ui::TreeView& tree = w.树型框_分类;
    ListPager* pager = logPager();
    switch (w.组合框_类别.currentIndex()) {
    case DateView: {
        const int current = tree.currentItem();
        const std::string pattern = DateItemPattern(tree.itemText(current), tree.itemData(current));
        if (pager)
            pager->query(st.mysqlHandle, st.logScheme, DateViewStatement(st.employeeNo, pattern), 1, st.employeeNo);
        break;
    }
    case TypeView: {
        const std::string c = BuildCategoryCondition(w, db::names::日志类型, st.categoryItem);
        if (c.empty())
            return;
        if (pager)
            pager->query(st.mysqlHandle, st.logScheme, "select * from rz where " + c, 1, st.employeeNo);
        break;
    }
    case DepartmentView: {
        if (pager)
            pager->query(st.mysqlHandle, st.logScheme, "select", 0, st.employeeNo);
        const std::string c = BuildCategoryCondition(w, db::names::所属部门, db::names::departmentClassItem);
        if (c.empty())
            return;
        suite::services().外部接口_刷新超表(st.mysqlHandle, w.超级列表框1.handle(), st.personScheme,
                                            "select * from personnel_file where " + c, 1, 1, st.employeeNo);
        w.办公组件_日志内容.setDisplayMode(1);
        break;
    }
    default:
        break;
    }
}

void OnTreeExpanding(window::WorkLogWindow& w, int index) {
    auto& st = plugin::state();
    suite::TraceScope trace(kTreeExpandNo, st.employeeNo);
    suite::SuiteServices& s = suite::services();
    switch (w.组合框_类别.currentIndex()) {
    case TypeView:
        s.外部接口_读类别到树(st.mysqlHandle, w.树型框_分类.handle(), st.categoryItem, index, "", 0);
        break;
    case DepartmentView:
        s.外部接口_读类别到树(st.mysqlHandle, w.树型框_分类.handle(), db::names::departmentClassItem, index, "", 0);
        break;
    default:
        break;
    }
}

std::string CategoryHasLogs(intptr_t mysql, const std::string& classItem, const std::string& number) {
    // "1": logs exist or the check failed; "2": none, or not this user's category.
    if (mysql == 0 || classItem.empty() || number.empty())
        return "1";
    if (classItem != plugin::state().categoryItem)
        return "2";
    const std::string list =
        suite::services().外部接口_取类别编号(mysql, db::names::personmanage_sort, number, classItem);
    // No numbers for the category means the check cannot be answered.
    if (list.empty())
        return "1";
    const std::string condition = db::orList(db::names::日志类型, db::splitList(list));
    db::RecordSet rs = db::queryDirect(mysql, "select * from rz where " + condition);
    if (!rs)
        return "1";
    return rs.rowCount() == 0 ? "2" : "1";
}

} // namespace worklog
