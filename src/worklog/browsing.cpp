#include "worklog/browsing.h"

#include <memory>

#include "db/execution.h"
#include "db/names.h"
#include "plugin/module_state.h"
#include "suite/messages.h"
#include "suite/provider.h"
#include "suite/trace.h"
#include "window/close_guard.h"
#include "window/work_log_window.h"
#include "worklog/categories.h"
#include "worklog/list_pager.h"

namespace worklog {
namespace {

constexpr const char* kLabelContentNo = "001_005_1001_009";
constexpr const char* kClearNo = "001_005_1001_011";
constexpr const char* kLogSelectedNo = "001_005_2002_024";
constexpr const char* kPersonSelectedNo = "001_005_2002_028";

constexpr const char* kReadLogFailed = "001_005_00005";
constexpr const char* kClickFailed = "001_005_00006";
constexpr const char* kContentCaption = "日志内容";

ListPager* pager(size_t i) {
    auto& pagers = plugin::state().pagers;
    return i < pagers.size() ? pagers[i].get() : nullptr;
}
ListPager* logPager() {
    return pager(0);
}
ListPager* commentPager() {
    return pager(1);
}

void bindPager(ListPager& p, window::PagingBar& bar, ui::ReportList& list) {
    p.bind(&bar.first, &bar.last, &bar.previous, &bar.next, &bar.jump, &bar.rowsLabel, &bar.pageLabel, &list);
}

// The log list's first-page button: replays the last search once, otherwise
// rebuilds the list for the tree's current item.
void firstLogPage(window::WorkLogWindow& w) {
    auto& st = plugin::state();
    if (!st.searchSql.empty()) {
        if (ListPager* p = logPager())
            p->query(st.mysqlHandle, st.logScheme, st.searchSql, 1, st.employeeNo);
        st.searchSql.clear();
        return;
    }
    OnTreeSelection(w);
}

// The comment list's first-page button reloads the log without counting a click.
void firstCommentPage(window::WorkLogWindow& w) {
    auto& st = plugin::state();
    st.suppressClickCount = true;
    ShowSelectedLog(w);
    st.suppressClickCount = false;
}

void wirePagingBar(window::PagingBar& bar, size_t index) {
    bar.previous.onClicked = [index] {
        if (ListPager* p = pager(index))
            p->previousPage();
    };
    bar.next.onClicked = [index] {
        if (ListPager* p = pager(index))
            p->nextPage();
    };
    bar.last.onClicked = [index] {
        if (ListPager* p = pager(index))
            p->lastPage();
    };
    bar.jump.onSelectionChanged = [index] {
        if (ListPager* p = pager(index))
            p->jumpToSelectedPage();
    };
}

void onLogRowChosen(window::WorkLogWindow& w) {
    suite::TraceScope trace(kLogSelectedNo, plugin::state().employeeNo);
    ShowSelectedLog(w);
}

void onPersonRowChosen(window::WorkLogWindow& w) {
    suite::TraceScope trace(kPersonSelectedNo, plugin::state().employeeNo);
    ShowPersonLogs(w);
}

} // namespace

void CreatePagers(window::WorkLogWindow& w) {
    auto& st = plugin::state();
    st.pagers.clear();
    st.pagers.push_back(std::make_unique<ListPager>());
    st.pagers.push_back(std::make_unique<ListPager>());
    bindPager(*st.pagers[0], w.logBar, w.超级列表框_日志);
    bindPager(*st.pagers[1], w.commentBar, w.超级列表框_评论);
    // Both lists start empty with their columns laid out.
    st.pagers[0]->query(st.mysqlHandle, st.logScheme, "select", 0, st.employeeNo);
    st.pagers[1]->query(st.mysqlHandle, st.commentScheme, "select", 0, st.employeeNo);
}

void ShowSelectedLog(window::WorkLogWindow& w) {
    auto& st = plugin::state();
    const int row = w.超级列表框_日志.currentRow();
    if (row < 0)
        return;
    window::CloseGuardScope guard(w.handle());
    suite::SuiteServices& s = suite::services();
    const std::string id = std::to_string(w.超级列表框_日志.itemValue(row));

    std::string content;
    int32_t clicks = 0; // read with the others so that a broken row fails here, not in the update
    std::string logNumber;
    {
        db::RecordSet rs = db::queryBySuite(s, st.mysqlHandle, "select * from rz where `id`='" + id + "'");
        if (!rs || !rs.readBytes(db::names::日志内容, content) || !rs.read(db::names::点击次数, clicks) ||
            !rs.read(db::names::日志编号, logNumber)) {
            rs.release();
            guard.lower();
            suite::showDatabaseError(st.mysqlHandle, kReadLogFailed);
            return;
        }
    }

    ui::DocumentView& view = w.办公组件_日志内容;
    view.load(std::move(content));
    LabelContent(view, kContentCaption);
    view.setDisplayMode(1);

    if (ListPager* p = commentPager())
        p->query(st.mysqlHandle, st.commentScheme, "select * from `re_rz` where `日志编号`='" + logNumber + "'", 1,
                 st.employeeNo);

    if (st.suppressClickCount)
        return;

    // The database raises the counter itself, so two readers opening the
    // same log at once both count.
    db::Transaction transaction(s, st.mysqlHandle, db::names::rz);
    if (!db::runBySuite(s, st.mysqlHandle, "update  rz set `点击次数`=`点击次数`+1 where `id`='" + id + "' ")) {
        transaction.rollback();
        suite::showDatabaseError(st.mysqlHandle, kClickFailed);
        return;
    }
    guard.lower();
    transaction.commit();
}

void ClearCommentsAndContent(window::WorkLogWindow& w) {
    auto& st = plugin::state();
    suite::TraceScope trace(kClearNo, st.employeeNo);
    if (ListPager* p = commentPager())
        p->query(st.mysqlHandle, st.commentScheme, "slect", 0, st.employeeNo);
    w.办公组件_日志内容.load({});
    LabelContent(w.办公组件_日志内容, kContentCaption);
}

void LabelContent(ui::DocumentView& content, const std::string& caption) {
    suite::TraceScope trace(kLabelContentNo, plugin::state().employeeNo);
    content.setFirstPartCaption(caption);
    content.setBackground(ui::rgb(243, 243, 243));
}

void ShowPersonLogs(window::WorkLogWindow& w) {
    auto& st = plugin::state();
    const int row = w.超级列表框1.currentRow();
    if (row < 0)
        return;
    window::CloseGuardScope guard(w.handle());
    ClearCommentsAndContent(w);
    st.searchSql.clear();
    const std::string id = std::to_string(w.超级列表框1.itemValue(row));
    if (ListPager* p = logPager())
        p->query(st.mysqlHandle, st.logScheme,
                 "select rz.* from  rz,personnel_file where personnel_file.`员工编号` = rz.`发布者` and "
                 "personnel_file.`id`='" +
                     id + "' ",
                 1, st.employeeNo);
}

void WireBrowsingHandlers(window::WorkLogWindow& w) {
    window::WorkLogWindow* win = &w;

    w.超级按钮_首页.onClicked = [win] { firstLogPage(*win); };
    wirePagingBar(w.logBar, 0);
    w.超级按钮_首页1.onClicked = [win] { firstCommentPage(*win); };
    wirePagingBar(w.commentBar, 1);

    // A selection and a click on the selected row both show the log.
    w.超级列表框_日志.onRowSelected = [win](int) { onLogRowChosen(*win); };
    w.超级列表框_日志.onClicked = [win](int) { onLogRowChosen(*win); };
    w.超级列表框1.onRowSelected = [win](int) { onPersonRowChosen(*win); };

    w.组合框_类别.onSelectionChanged = [win] { OnViewChanged(*win); };
    w.树型框_分类.onSelectionChanged = [win] { OnTreeSelection(*win); };
    w.树型框_分类.onExpanding = [win](int index) { OnTreeExpanding(*win, index); };
}

} // namespace worklog
