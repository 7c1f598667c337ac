/*
 * Keeps a first log category in place for the user, fills the category tree for the chosen view,
 * and turns the tree's current item into the query behind the log list or the person list.
 * EnsureDefaultCategory has to run first: it sets the record's categoryItem, which the numbering,
 * the type view and categoryHasLogs read. A view change refills the tree and selects its first
 * item; that selection runs onTreeSelection, which clears what was shown and queries anew. The
 * type and department views go through BuildCategoryCondition, the date view through
 * dateItemPattern.
 */
#include "worklog/categories.h"

#include "base/text.h"
#include "db/names.h"
#include "db/statements.h"
#include "session/list_pager.h"
#include "session/module_state.h"
#include "suite/execution.h"
#include "suite/messages.h"
#include "suite/provider.h"
#include "suite/trace.h"
#include "ui/image_group.h"
#include "worklog/browsing.h"
#include "worklog/statements.h"

namespace worklog {
namespace {

// Numbers for the trace scopes; the default category's check and the numbering of categories share
// the first.
constexpr const char* kCategoryNo = "001_005_2001_007";
constexpr const char* kConditionNo = "001_005_1001_010";
constexpr const char* kViewChangeNo = "001_005_2002_021";
constexpr const char* kTreeExpandNo = "001_005_2002_022";
constexpr const char* kTreeSelectNo = "001_005_2002_023";

constexpr const char* kCategoryFailed = "001_005_00003";
constexpr const char* kConditionFailed = "001_005_00004";

constexpr const char* kDefaultCategoryName = "工作日志";

enum DateItem { Year = 1, Month = 2, Day = 3 };

// Removes one whole UTF-8 character, not one byte; an empty text stays empty.
void dropLastCharacter(std::string& text) {
    if (text.empty())
        return;
    size_t at = text.size() - 1;
    // Bytes of the form 10xxxxxx continue a character, so the loop steps back to its lead byte:
    // for 年 (E5 B9 B4) it passes B4 and B9 and stops at E5.
    while (at > 0 && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80)
        --at;
    text.erase(at);
}

} // namespace

// The tree's date item as the part of `发布时间` it stands for: a day
// "2006年12月31日" is "2006-12-31", a month "2006-12", a year "2006".
std::string dateItemPattern(const std::string& text, int64_t data) {
    switch (data) {
    case Day:
        return base::replaceAll(base::replaceAll(base::replaceAll(text, "年", "-"), "月", "-"), "日", "");
    case Month:
        return base::replaceAll(base::replaceAll(text, "年", "-"), "月", "");
    // "2006年" first becomes "2006-", then loses its last character and leaves "2006". That
    // character goes whatever it is, so the text must end in 年.
    case Year: {
        std::string t = base::replaceAll(text, "年", "-");
        dropLastCharacter(t);
        return t;
    }
    default:
        return {};
    }
}

bool EnsureDefaultCategory(session::ModuleState& st) {
    suite::TraceScope trace(kCategoryNo, st.employeeNo);
    suite::SuiteServices& s = suite::services();
    // Set before anything can fail, so the record has its item even when this returns false.
    // NextCategoryNumber below depends on it too.
    st.categoryItem = db::names::classItemPrefix + st.employeeNo;

    // Nothing typed goes into it: after a conflict the whole of it runs again,
    // from the look whether the category is there (another host may have made it).
    bool told = false;
    std::string error;
    const bool ensured = suite::retryOnConflict([&](bool& conflict) {
        int64_t count = 0;
        {
            // The record set lives only inside this block, so it is gone before further statements
            // run on the same handle.
            db::RecordSet rs = suite::queryBySuite(s, st.mysqlHandle, statements::categoriesOfItem(st.categoryItem));
            if (!rs) {
                suite::showDatabaseError(st.mysqlHandle, kCategoryFailed);
                told = true;
                return false;
            }
            count = rs.rowCount();
        }
        if (count != 0) {
            // Every opening ends with the commit, also when nothing was written.
            s.外部接口_保存事务(st.mysqlHandle, db::names::personmanage_sort);
            return true;
        }
        // Worked out before the transaction begins and inside the retried body, so a new attempt
        // counts again instead of reusing a number another host may have taken.
        const std::string number = NextCategoryNumber(st);
        if (number.empty()) {
            suite::showDatabaseError(st.mysqlHandle, kCategoryFailed);
            told = true;
            return false;
        }
        // The commit carries a check that exactly one row has this number under the user's item.
        suite::Transaction transaction(s, st.mysqlHandle, db::names::personmanage_sort);
        if (suite::runBySuite(s, st.mysqlHandle,
                              statements::insertDefaultCategory(number, kDefaultCategoryName, st.categoryItem)) &&
            transaction.commit(suite::countIs(statements::categoryCount(number, st.categoryItem), 1)))
            return true;
        // Each failed attempt overwrites the text, so the message after the loop gives the reason
        // of the last one.
        error = transaction.giveUp(conflict);
        return false;
    });
    // The earlier failures have already shown their message; told keeps them from being reported a
    // second time here.
    if (!ensured && !told)
        suite::showMessage(st.mysqlHandle, kCategoryFailed, error);
    return ensured;
}

// Builds prefix, employee number, underscore and counter: for employee 12 with a largest counter
// of 4, the number ends in "12_5". Empty means a query failed and the user has been told.
std::string NextCategoryNumber(const session::ModuleState& st) {
    suite::TraceScope trace(kCategoryNo, st.employeeNo);
    suite::SuiteServices& s = suite::services();
    const std::string prefix = std::string(db::names::categoryNumberPrefix) + st.employeeNo + "_";

    std::string firstItem;
    {
        db::RecordSet rs = suite::queryBySuite(s, st.mysqlHandle, statements::workLogCategories());
        if (!rs || !rs.read(db::names::分类项, firstItem)) {
            suite::showDatabaseError(st.mysqlHandle, kCategoryFailed);
            return {};
        }
    }
    // Nobody has a work-log category yet: the very first one has no counter.
    if (firstItem.empty())
        return prefix;

    const std::string maxStatement = statements::largestCategoryCounter(st.categoryItem);
    s.外部接口_日志报告(st.mysqlHandle, st.employeeNo, "005", "00007", "personmanage_sort|" + maxStatement);

    int64_t largest = 0;
    {
        db::RecordSet rs = suite::queryBySuite(s, st.mysqlHandle, maxStatement);
        if (!rs || !rs.read(0, largest)) {
            suite::showDatabaseError(st.mysqlHandle, kCategoryFailed);
            return {};
        }
    }
    return prefix + std::to_string(largest + 1);
}

// Goes from the tree item's id to its category number, from that to the suite's list of numbers,
// and joins these into one OR condition on the column. Callers must stop on an empty result, as
// the failure has already been shown.
std::string BuildCategoryCondition(BrowseView& v, const std::string& column, const std::string& item) {
    auto& st = v.state;
    suite::TraceScope trace(kConditionNo, st.employeeNo);
    suite::SuiteServices& s = suite::services();
    const int64_t id = v.树型框_分类.itemData(v.树型框_分类.currentItem());

    std::string number;
    {
        db::RecordSet rs = suite::queryBySuite(s, st.mysqlHandle, statements::categoryNumberById(id));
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

void onViewChanged(BrowseView& v) {
    auto& st = v.state;
    suite::TraceScope trace(kViewChangeNo, st.employeeNo);
    suite::SuiteServices& s = suite::services();
    ui::TreeView& tree = v.树型框_分类;

    tree.setImageGroup(ui::readFileBytes(s.外部接口_界面色_取树型框小图片图片组()));
    // Left in place, an old search would be replayed by firstLogPage instead of the new view's
    // logs.
    st.searchSql.clear();
    st.shownPersonId = 0;

    // The tree is rebuilt on every view change; the suite adds the items.
    tree.clear();
    switch (v.组合框_类别.currentIndex()) {
    case DateView:
        s.外部接口_读时间类别到树(st.mysqlHandle, tree.handle(), db::names::rz, db::names::发布时间, 1, 0, 0, 0);
        break;
    case TypeView:
        // Index -1 stands where onTreeExpanding passes the item being expanded: this call starts
        // the tree, later ones add below an item.
        s.外部接口_读类别到树(st.mysqlHandle, tree.handle(), st.categoryItem, -1, "", 0);
        break;
    case DepartmentView:
        s.外部接口_读类别到树(st.mysqlHandle, tree.handle(), db::names::departmentClassItem, -1, "", 0);
        break;
    default:
        break;
    }

    tree.setFocus();
    // Must follow the filling, because the selection reads the current item's text and data from
    // the tree.
    tree.setCurrentItem(0); // runs the tree selection
    v.办公组件_日志内容.setDisplayMode(1);
    // Calling an unset std::function would throw, hence the test.
    if (v.arrangeLeftColumn)
        v.arrangeLeftColumn();
}

void onTreeSelection(BrowseView& v) {
    auto& st = v.state;
    suite::TraceScope trace(kTreeSelectNo, st.employeeNo);
    ClearCommentsAndContent(v);
    st.searchSql.clear();
    st.shownPersonId = 0;

    ui::TreeView& tree = v.树型框_分类;
    // May be null; the log list is then not queried, but the department view still fills the
    // person list.
    session::ListPager* pager = st.logPager.get();
    switch (v.组合框_类别.currentIndex()) {
    case DateView: {
        const int current = tree.currentItem();
        const std::string pattern = dateItemPattern(tree.itemText(current), tree.itemData(current));
        if (pager)
            pager->query(st.mysqlHandle, st.logScheme, statements::dateViewLogs(st.employeeNo, pattern), 1,
                         st.employeeNo);
        break;
    }
    case TypeView: {
        const std::string c = BuildCategoryCondition(v, db::names::日志类型, st.categoryItem);
        if (c.empty())
            return;
        if (pager)
            pager->query(st.mysqlHandle, st.logScheme, statements::logsWhere(c), 1, st.employeeNo);
        break;
    }
    case DepartmentView: {
        // Comes before the condition is built, so the log list is emptied even if that fails. It
        // stays empty until a person is chosen, since this view lists persons first.
        if (pager)
            pager->query(st.mysqlHandle, st.logScheme, statements::kLayoutOnly, 0, st.employeeNo);
        const std::string c = BuildCategoryCondition(v, db::names::所属部门, db::names::departmentClassItem);
        if (c.empty())
            return;
        suite::services().外部接口_刷新超表(st.mysqlHandle, v.超级列表框1.handle(), st.personScheme,
                                            statements::personsWhere(c), 1, 1, st.employeeNo);
        v.办公组件_日志内容.setDisplayMode(1);
        break;
    }
    default:
        break;
    }
}

// The type and department trees are read piece by piece as items open; in the date view expanding
// reads nothing more.
void onTreeExpanding(BrowseView& v, int index) {
    auto& st = v.state;
    suite::TraceScope trace(kTreeExpandNo, st.employeeNo);
    suite::SuiteServices& s = suite::services();
    switch (v.组合框_类别.currentIndex()) {
    case TypeView:
        s.外部接口_读类别到树(st.mysqlHandle, v.树型框_分类.handle(), st.categoryItem, index, "", 0);
        break;
    case DepartmentView:
        s.外部接口_读类别到树(st.mysqlHandle, v.树型框_分类.handle(), db::names::departmentClassItem, index, "", 0);
        break;
    default:
        break;
    }
}

std::string categoryHasLogs(const session::ModuleState& st, intptr_t mysql, const std::string& classItem,
                            const std::string& number) {
    // "1": logs exist or the check failed; "2": none, or not this user's category.
    if (mysql == 0 || classItem.empty() || number.empty())
        return "1";
    // Decided before any query. While the record's categoryItem is still empty, every item that
    // gets this far differs from it and gives "2".
    if (classItem != st.categoryItem)
        return "2";
    const std::string list =
        suite::services().外部接口_取类别编号(mysql, db::names::personmanage_sort, number, classItem);
    // No numbers for the category means the check cannot be answered.
    if (list.empty())
        return "1";
    const std::string condition = db::orList(db::names::日志类型, db::splitList(list));
    db::RecordSet rs = db::queryDirect(mysql, statements::logsWhere(condition));
    if (!rs)
        return "1";
    // One log under any of the listed numbers is enough for "1".
    return rs.rowCount() == 0 ? "2" : "1";
}

} // namespace worklog
