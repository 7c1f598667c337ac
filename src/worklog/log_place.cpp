#include "worklog/log_place.h"

#include <cstdlib>
#include <vector>

#include "db/names.h"
#include "session/list_pager.h"
#include "session/module_state.h"
#include "suite/execution.h"
#include "suite/provider.h"
#include "worklog/browsing.h"
#include "worklog/categories.h"
#include "worklog/statements.h"

namespace worklog {
namespace {

enum DateLevel { Year = 1, Month = 2, Day = 3 };

// The level a selected date item stands at; a year where none is selected.
int64_t levelOf(int64_t data) {
    return data == Month || data == Day ? data : int64_t{Year};
}

// The ids of a category and its ancestors, top level first; empty when the
// number is not one of the classification item's.
std::vector<int64_t> categoryChain(intptr_t mysql, const std::string& classItem, const std::string& number) {
    std::vector<int64_t> chain;
    std::string at = number;
    for (int depth = 0; depth < 32 && !at.empty() && at != "0"; ++depth) {
        db::RecordSet rs = db::queryDirect(mysql, statements::categoryByNumber(classItem, at));
        int64_t id = 0;
        std::string parent;
        if (!rs || rs.rowCount() == 0 || !rs.read(db::names::id, id) || !rs.read(1, parent))
            break;
        chain.insert(chain.begin(), id);
        at = parent;
    }
    return chain;
}

// The item of the chain's last category, its ancestors opened (which loads
// their children); -1 when the tree does not hold it.
int itemOfChain(ui::TreeView& tree, const std::vector<int64_t>& chain) {
    int found = -1;
    for (size_t level = 0; level < chain.size(); ++level) {
        int next = -1;
        for (int i : tree.childrenOf(found))
            if (tree.itemData(i) == chain[level])
                next = i;
        if (next < 0)
            return -1;
        found = next;
        if (level + 1 < chain.size() && !tree.item(found)->expanded)
            tree.expand(found);
    }
    return found;
}

bool dateItemHolds(const ui::TreeView& tree, int item, const std::string& time) {
    if (!tree.item(item))
        return false;
    const std::string pattern = dateItemPattern(tree.itemText(item), tree.itemData(item));
    return !pattern.empty() && time.find(pattern) != std::string::npos;
}

// Date view: the selected item when it holds the log's time, else the item
// of the log's year, month or day, at the level that was selected. The tree
// is read again when it has no item for the log's day yet (the first log of
// a year, a month or a day), the selection kept. The item's logs are listed;
// the item's pattern is returned.
std::string listOnItsDate(BrowseView& v, const std::string& time) {
    auto& st = v.state;
    ui::TreeView& tree = v.树型框_分类;
    int item = tree.currentItem();
    if (dateItemOf(tree, Day, time) < 0) {
        const std::string text = tree.itemText(item);
        const int64_t data = tree.itemData(item);
        tree.clear();
        suite::services().外部接口_读时间类别到树(st.mysqlHandle, tree.handle(), db::names::rz, db::names::发布时间, 1,
                                                  0, 0, 0);
        item = -1;
        for (int i = 0; i < tree.count() && item < 0; ++i)
            if (tree.itemData(i) == data && tree.itemText(i) == text)
                item = i;
        if (item < 0) // nothing was selected, or its item is gone: the level of a year
            item = dateItemOf(tree, levelOf(data), time);
    }
    if (!dateItemHolds(tree, item, time)) {
        item = dateItemOf(tree, levelOf(tree.itemData(item)), time);
    }
    if (item < 0) {
        onTreeSelection(v);
        return {};
    }
    openAncestors(tree, item);
    tree.setCurrentItem(item); // lists the item's logs
    return dateItemPattern(tree.itemText(item), tree.itemData(item));
}

bool currentHolds(const ui::TreeView& tree, const std::vector<int64_t>& chain) {
    if (!tree.item(tree.currentItem()))
        return false;
    for (int64_t id : chain)
        if (id == tree.itemData(tree.currentItem()))
            return true;
    return false;
}

// Log-type view: the selected category when the log's category is it or
// below it, else the log's own category, the tree read again when it lacks it.
void listInItsCategory(BrowseView& v, const std::string& category) {
    auto& st = v.state;
    ui::TreeView& tree = v.树型框_分类;
    const std::vector<int64_t> chain = categoryChain(st.mysqlHandle, st.categoryItem, category);
    if (currentHolds(tree, chain)) {
        onTreeSelection(v);
        return;
    }
    int item = itemOfChain(tree, chain);
    if (item < 0 && !chain.empty()) {
        tree.clear();
        suite::services().外部接口_读类别到树(st.mysqlHandle, tree.handle(), st.categoryItem, -1, "", 0);
        item = itemOfChain(tree, chain);
    }
    if (item < 0) {
        onTreeSelection(v);
        return;
    }
    openAncestors(tree, item);
    tree.setCurrentItem(item);
}

// Department view: the publisher's department and the publisher in the
// person list, his logs in the log list.
void listWithItsPerson(BrowseView& v, int64_t logId, const LogPlace& place) {
    auto& st = v.state;
    std::string personId;
    {
        db::RecordSet rs = db::queryDirect(st.mysqlHandle, statements::publisherOfLog(static_cast<int32_t>(logId)));
        if (rs && rs.rowCount() > 0)
            rs.read(db::names::id, personId);
    }
    if (personId.empty()) {
        onTreeSelection(v);
        return;
    }
    const long long person = std::atoll(personId.c_str());
    ui::ReportList& people = v.超级列表框1;
    if (!place.department.empty() && people.rowOfValue(person) < 0)
        selectCategory(v, db::names::departmentClassItem, place.department);
    if (const int row = people.rowOfValue(person); row >= 0)
        selectQuietly(people, row);
    showLogsOfPerson(v, person);
}

} // namespace

int dateItemOf(const ui::TreeView& tree, int64_t level, const std::string& time) {
    for (int i = 0; i < tree.count(); ++i) {
        if (tree.itemData(i) != level)
            continue;
        const std::string pattern = dateItemPattern(tree.itemText(i), level);
        if (!pattern.empty() && time.compare(0, pattern.size(), pattern) == 0)
            return i;
    }
    return -1;
}

void openAncestors(ui::TreeView& tree, int item) {
    for (int up = tree.item(item)->parent; up >= 0; up = tree.item(up)->parent)
        tree.setExpanded(up, true);
}

LogPlace placeOfLog(intptr_t mysql, int64_t logId) {
    LogPlace place;
    db::RecordSet rs = db::queryDirect(mysql, statements::placeOfLog(logId));
    if (!rs || rs.rowCount() == 0 || !rs.read(db::names::发布者, place.publisher) ||
        !rs.read(db::names::发布时间, place.time))
        return {};
    rs.read(2, place.department); // NULL without a person row
    rs.read(3, place.category);
    return place;
}

bool selectCategory(BrowseView& v, const std::string& classItem, const std::string& number) {
    ui::TreeView& tree = v.树型框_分类;
    const int found = itemOfChain(tree, categoryChain(v.state.mysqlHandle, classItem, number));
    if (found < 0)
        return false;
    if (found != tree.currentItem())
        tree.setCurrentItem(found);
    return true;
}

int selectLogOnItsPage(BrowseView& v, int64_t logId, const std::string& before) {
    auto& st = v.state;
    ui::ReportList& logs = v.超级列表框_日志;
    int row = logs.rowOfValue(logId);
    session::ListPager* pager = st.logPager.get();
    if (row < 0 && pager && pager->pageCount > 1 && logs.rowCount() > 0) {
        const int pageSize = logs.rowCount(); // page 1 is full when more follow
        int64_t ahead = -1;
        if (!before.empty())
            if (db::RecordSet rs = db::queryDirect(st.mysqlHandle, before); rs && rs.rowCount() > 0)
                rs.read(0, ahead);
        const int64_t page = ahead >= 0 ? ahead / pageSize + 1 : 0;
        if (page > 1 && page <= pager->pageCount) {
            pager->showPage(static_cast<int>(page));
            row = logs.rowOfValue(logId);
        }
        // Should a scheme order the list otherwise, the pages are looked through.
        for (int p = 1; row < 0 && p <= pager->pageCount; ++p) {
            pager->showPage(p);
            row = logs.rowOfValue(logId);
        }
    }
    if (row >= 0)
        selectQuietly(logs, row);
    return row;
}

bool stillInItsList(BrowseView& v, int64_t logId) {
    if (v.组合框_类别.currentIndex() != TypeView)
        return true;
    auto& st = v.state;
    const LogPlace place = placeOfLog(st.mysqlHandle, logId);
    return place.publisher.empty() ||
           currentHolds(v.树型框_分类, categoryChain(st.mysqlHandle, st.categoryItem, place.category));
}

void showWrittenLog(BrowseView& v, int64_t logId, Written what) {
    auto& st = v.state;
    const LogPlace place = placeOfLog(st.mysqlHandle, logId);
    if (place.publisher.empty()) { // gone again, or unreadable: the list as it is
        onTreeSelection(v);
        return;
    }
    std::string before;
    switch (v.组合框_类别.currentIndex()) {
    case DateView: {
        const std::string pattern = listOnItsDate(v, place.time);
        if (!pattern.empty())
            before = statements::logsListedBefore(place.publisher, pattern, place.time, logId);
        break;
    }
    case TypeView:
        listInItsCategory(v, place.category);
        break;
    case DepartmentView:
        listWithItsPerson(v, logId, place);
        before = statements::logsListedBefore(place.publisher, "", place.time, logId);
        break;
    default:
        onTreeSelection(v);
        break;
    }
    if (selectLogOnItsPage(v, logId, before) < 0)
        return;
    if (what == Written::New)
        firstCommentPage(v);
    else
        ShowSelectedLog(v);
}

} // namespace worklog
