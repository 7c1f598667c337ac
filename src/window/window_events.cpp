/*
 * Ties the work-log window's controls to the code that answers them and brings a new window up
 * step by step. wireWindowHandlers runs from the window's constructor and stores the callbacks;
 * the creation callback later skins, lays out and fills the window. Paging clicks reach their
 * pagers through the module state, which owns them, while the browsing handlers work on the
 * window's view. Pane buttons and two of the splitters are passed to the layout service, which
 * must have been given the handles first.
 */
#include "window/window_events.h"

#include <initializer_list>
#include <memory>

#include "session/close_guard.h"
#include "session/list_pager.h"
#include "session/module_state.h"
#include "suite/provider.h"
#include "suite/trace.h"
#include "ui/image_group.h"
#include "window/command_handlers.h"
#include "window/permissions.h"
#include "window/print_commands.h"
#include "window/reading_commands.h"
#include "window/skin.h"
#include "window/template_commands.h"
#include "window/window_layout.h"
#include "window/work_log_window.h"
#include "worklog/browsing.h"
#include "worklog/categories.h"
#include "worklog/feeds.h"
#include "worklog/statements.h"

namespace window {
namespace {

// The comma goes in before each handle but the first, so handles 5 and 9 give "5,9" and an empty
// list gives an empty string.
std::string joinHandles(std::initializer_list<const ui::Control*> controls) {
    std::string text;
    for (const ui::Control* c : controls) {
        if (!text.empty())
            text += ",";
        text += std::to_string(c->handle());
    }
    return text;
}

// The layout service numbers splitters and panes by their position in these lists.
void registerWithLayoutService(WorkLogWindow& w) {
    // These places make 分隔条_超之间 splitter 1 and 分隔条_横向 splitter 2, the numbers the drag handlers
    // give movePaneSplitter; swapping them here alone would cross the two drags.
    const std::string splitters = joinHandles({&w.分隔条_超之间, &w.分隔条_横向});
    // Log list, comment list and content thus become panes 1, 2 and 3, the numbers used in
    // kPaneButtons.
    const std::string panes = joinHandles({&w.超级列表框_日志, &w.超级列表框_评论, &w.办公组件_日志内容});
    const std::string buttons = joinHandles({&w.图形按钮_最小化1, &w.图形按钮_恢复1, &w.图形按钮_最大化1,
                                             &w.图形按钮_最小化2, &w.图形按钮_恢复2, &w.图形按钮_最大化2,
                                             &w.图形按钮_最小化3, &w.图形按钮_恢复3, &w.图形按钮_最大化3, &w.填充标签});
    suite::services().外部接口_调整窗口_初始化(w.handle(), splitters, panes, buttons);
}

// A pointer to member instead of a control's address lets one constant table serve whichever
// window is being wired.
struct PaneButton {
    ui::ImageButton WorkLogWindow::*button;
    int pane;
    int action; // 0 minimise, 1 restore, 2 maximise
    const char* errorNo;
};
const PaneButton kPaneButtons[] = {
    {&WorkLogWindow::图形按钮_最小化1, 1, 0, "001_005_2002_010"},
    {&WorkLogWindow::图形按钮_最小化2, 2, 0, "001_005_2002_011"},
    {&WorkLogWindow::图形按钮_最小化3, 3, 0, "001_005_2002_012"},
    {&WorkLogWindow::图形按钮_恢复1, 1, 1, "001_005_2002_013"},
    {&WorkLogWindow::图形按钮_恢复2, 2, 1, "001_005_2002_014"},
    {&WorkLogWindow::图形按钮_恢复3, 3, 1, "001_005_2002_015"},
    {&WorkLogWindow::图形按钮_最大化1, 1, 2, "001_005_2002_016"},
    {&WorkLogWindow::图形按钮_最大化2, 2, 2, "001_005_2002_017"},
    {&WorkLogWindow::图形按钮_最大化3, 3, 2, "001_005_2002_018"},
};

// Last is passed ahead of previous and next, which is not the order in which the bar shows its
// buttons.
void bindPager(session::ListPager& p, PagingBar& bar, ui::ReportList& list) {
    p.bind(&bar.first, &bar.last, &bar.previous, &bar.next, &bar.jump, &bar.rowsLabel, &bar.pageLabel, &list);
}

using PagerMember = std::unique_ptr<session::ListPager> session::ModuleState::*;

// The pager is looked up on each click: an unload may have replaced it.
void wirePagingBar(session::ModuleState& st, PagingBar& bar, PagerMember member) {
    // Turns a ListPager method into a click handler. The handler keeps the state by reference and
    // the member pointer by value, so it acts on the pager held at the time of the click and does
    // nothing if there is none. The state must outlive the window.
    auto withPager = [&st, member](void (session::ListPager::*action)()) {
        return [&st, member, action] {
            if (session::ListPager* p = (st.*member).get())
                (p->*action)();
        };
    };
    // The first-page button is missing here because wireBrowsingHandlers gives it a worklog
    // function instead.
    bar.previous.onClicked = withPager(&session::ListPager::previousPage);
    bar.next.onClicked = withPager(&session::ListPager::nextPage);
    bar.last.onClicked = withPager(&session::ListPager::lastPage);
    bar.jump.onSelectionChanged = withPager(&session::ListPager::jumpToSelectedPage);
}

void wireBrowsingHandlers(WorkLogWindow& w) {
    // The view is a member of the window, so the handlers can keep its address for as long as the
    // window exists.
    worklog::BrowseView* v = &w.view;

    w.超级按钮_首页.onClicked = [v] { worklog::firstLogPage(*v); };
    wirePagingBar(w.state(), w.logBar, &session::ModuleState::logPager);
    w.超级按钮_首页1.onClicked = [v] { worklog::firstCommentPage(*v); };
    wirePagingBar(w.state(), w.commentBar, &session::ModuleState::commentPager);

    // A selection and a click on the selected row both show the log.
    w.超级列表框_日志.onRowSelected = [v](int) { worklog::onLogRowChosen(*v); };
    w.超级列表框_日志.onClicked = [v](int) { worklog::onLogRowChosen(*v); };
    w.超级列表框1.onRowSelected = [v](int) { worklog::onPersonRowChosen(*v); };

    w.组合框_类别.onSelectionChanged = [v] { worklog::onViewChanged(*v); };
    w.树型框_分类.onSelectionChanged = [v] { worklog::onTreeSelection(*v); };
    w.树型框_分类.onExpanding = [v](int index) { worklog::onTreeExpanding(*v, index); };
}

} // namespace

// Assigning over a pager left in the state destroys it, so no pointer to an old pager may be kept
// across this call.
void createPagers(WorkLogWindow& w) {
    auto& st = w.state();
    st.logPager = std::make_unique<session::ListPager>();
    st.clickFailureTold = false;
    st.commentPager = std::make_unique<session::ListPager>();
    bindPager(*st.logPager, w.logBar, w.超级列表框_日志);
    bindPager(*st.commentPager, w.commentBar, w.超级列表框_评论);
    worklog::layOutEmptyLists(st);
}

void onWindowCreated(WorkLogWindow& w) {
    session::ModuleState& st = w.state();
    suite::TraceScope trace("001_005_2002_001", st.employeeNo);
    suite::SuiteServices& s = suite::services();

    // A close request while the window is being built is swallowed.
    session::CloseGuardScope guard(w.state(), w.handle());
    trace.checkpoint();

    ApplySkin(w);
    trace.checkpoint();

    // Has to precede whatever names this window to the layout service, such as a pane button's
    // click or a reflow.
    registerWithLayoutService(w);
    trace.checkpoint();

    // Writes the configured heights and the tree's width into the controls themselves.
    // LayoutWindow reads the controls' rectangles back as its input, so it must run after this.
    ApplyInterfaceOptions(w);
    trace.checkpoint();

    LayoutWindow(w);
    trace.checkpoint();

    // The constructor added the buttons with image indexes only; the pictures they index arrive
    // here.
    w.工具条.setImageGroup(ui::readFileBytes(s.外部接口_界面色_取工具条图片组()));
    w.工具条.redraw();
    trace.checkpoint();

    w.setText(s.外部接口_取主标题(st.mysqlHandle) + " - " + s.外部接口_取副标题(st.mysqlHandle, st.menuNo));
    trace.checkpoint();

    ApplyPermissions(w);
    trace.checkpoint();

    createPagers(w);
    trace.checkpoint();

    s.外部接口_刷新超表(st.mysqlHandle, w.超级列表框1.handle(), st.personScheme,
                        worklog::statements::kLayoutOnlyPersons, 0, 1, st.employeeNo);
    trace.checkpoint();

    worklog::LabelContent(w.办公组件_日志内容, "日志内容", st.employeeNo);
    trace.checkpoint();

    w.状态条_提示信息.setPanelText(0, "操作员：" + st.loginUser);
    trace.checkpoint();

    // The view handler is called outright, so the first fill does not depend on select(0) raising
    // a selection event.
    w.组合框_类别.select(0);
    worklog::onViewChanged(w.view);
    trace.checkpoint();

    // Emptied first so that 日志筛选 is sure to be index 0 and 评论筛选 index 1.
    w.组合框_筛选.resetContent();
    w.组合框_筛选.addString("日志筛选");
    w.组合框_筛选.addString("评论筛选");
    trace.checkpoint();

    // Before the portal's log is shown: its reading is recorded and its readers counted.
    openReadings(w);
    if (st.openedFromFeed) {
        worklog::selectFeedLog(w.view);
        trace.checkpoint();
    }

    openTemplates(w);

    // Close requests are no longer swallowed after this, so a further setup step belongs above it.
    guard.lower();
}

void onWindowDestroying(WorkLogWindow& w) {
    // Fetched again at the next opening.
    w.state().permissions.clear();
}

void onWindowResized(WorkLogWindow& w) {
    // A size given before creation is laid out by the created event; the
    // layout service knows nothing of the window before then.
    if (!w.isCreated())
        return;
    suite::TraceScope trace("001_005_2002_003", w.state().employeeNo);
    ReflowWindow(w);
}

void wireWindowHandlers(WorkLogWindow& w) {
    w.onCreated = [&w] { onWindowCreated(w); };
    w.onDestroying = [&w] { onWindowDestroying(w); };
    w.onResized = [&w] { onWindowResized(w); };

    // The vertical and person splitters are worked out by this program's own layout arithmetic;
    // the two between the panes go to the layout service.
    w.分隔条_纵向.onDrag = [&w](int x) { MoveVerticalSplitter(w, x); };
    w.分隔条_人员.onDrag = [&w](int y) { MovePersonSplitter(w, y); };
    w.分隔条_超之间.onDrag = [&w](int y) { movePaneSplitter(w, 1, y); };
    w.分隔条_横向.onDrag = [&w](int y) { movePaneSplitter(w, 2, y); };

    // Each handler keeps its own copy of the row: a click on 图形按钮_恢复2 sends pane 2 and action 1.
    for (const PaneButton& b : kPaneButtons) {
        (w.*b.button).onClicked = [&w, b] {
            suite::TraceScope trace(b.errorNo, w.state().employeeNo);
            suite::services().外部接口_调整窗口_执行(w.handle(), b.pane, b.action);
        };
    }

    // May change the state of the print button, so the toolbar must already hold its buttons when
    // the wiring starts.
    wirePrintCommands(w);
    wireBrowsingHandlers(w);
    wireCommandHandlers(w);
    wireTemplateCommands(w); // it passes the toolbar's clicks and other arrows on
    wireReadingCommands(w);  // last: it passes the timer's ticks on
}

} // namespace window
