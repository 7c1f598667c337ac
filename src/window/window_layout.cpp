#include "window/window_layout.h"

#include <algorithm>
#include <chrono>
#include <ctime>

#include "base/clock.h"
#include "base/text.h"
#include "session/module_state.h"
#include "suite/provider.h"
#include "suite/server_clock.h"
#include "suite/trace.h"
#include "ui/services.h"
#include "window/layout.h"
#include "window/work_log_window.h"

namespace window {
namespace {

constexpr const char* kLayoutErrorNo = "001_005_2002_004";
// Index in 组合框_类别; it has to stay equal to DepartmentView in worklog/browse_view.h.
constexpr int kDepartmentView = 2;

std::string config(intptr_t mysql, const std::string& key, const std::string& section) {
    return suite::services().外部接口_取配置(mysql, key, section);
}

layout::RectF toF(const ui::Rect& r) {
    return {double(r.left), double(r.top), double(r.width), double(r.height)};
}

// Coordinates are truncated toward zero here; ui::Control::setRect clamps
// negative widths and heights at 0, so a window smaller than its fixed parts
// never hands the toolkit a negative size.
void place(ui::Control& control, const layout::RectF& r) {
    control.setRect({base::truncateToInt(r.left), base::truncateToInt(r.top), base::truncateToInt(r.width),
                     base::truncateToInt(r.height)});
}

// Pairs each role of layout::Panes with its control.
template <class F> void forEachPane(WorkLogWindow& w, layout::Panes& p, F f) {
    // The same table serves reading and writing: capture fills the rectangles from the controls
    // and apply sends them back. A pane added to layout::Panes needs a row here, or it is captured
    // as its default and never moved.
    f(w.图片框1, p.banner);
    f(w.填充标签, p.fill);
    f(w.工具条, p.toolbar);
    f(w.分组框1, p.search);
    f(w.标签4, p.searchLabel);
    f(w.编辑框_查找, p.searchEdit);
    f(w.选择框_模糊, p.fuzzy);
    f(w.超级按钮_查找, p.findButton);
    f(w.超级按钮_筛选, p.filterButton);
    f(w.组合框_筛选, p.filterCombo);
    f(w.组合框_类别, p.viewSelector);
    f(w.树型框_分类, p.tree);
    f(w.分隔条_人员, p.personSplitter);
    f(w.标签_人员列表, p.personLabel);
    f(w.超级列表框1, p.personList);
    f(w.分隔条_纵向, p.vSplitter);
    f(w.标签1, p.label1);
    f(w.超级列表框_日志, p.logList);
    f(w.外形框_外形, p.logFrame);
    f(w.分隔条_超之间, p.splitter1);
    f(w.标签2, p.label2);
    f(w.超级列表框_评论, p.commentList);
    f(w.外形框_外形1, p.commentFrame);
    f(w.分隔条_横向, p.splitter2);
    f(w.标签3, p.label3);
    f(w.办公组件_日志内容, p.content);
}

// Starting from the live rectangles means that a pane the arithmetic leaves alone returns to
// exactly where it was, since whole numbers survive the trip through double.
layout::Panes capture(WorkLogWindow& w) {
    layout::Panes p;
    forEachPane(w, p, [](ui::Control& c, layout::RectF& r) { r = toF(c.rect()); });
    return p;
}

// The controls the panes do not know: the content-search box takes its room
// from the end of the search text, before 模糊查询; the 未写日志 button sits
// at the right end of the person list's caption row. Both are placed from
// their neighbours only, so placing them again changes nothing.
void placeAddedControls(WorkLogWindow& w) {
    const ui::Rect fuzzy = w.选择框_模糊.rect();
    const ui::Rect edit = w.编辑框_查找.rect();
    const int boxWidth = w.选择框_内容.rect().width;
    const int boxLeft = fuzzy.left - boxWidth - 5;
    w.选择框_内容.setRect({boxLeft, fuzzy.top, boxWidth, fuzzy.height});
    w.编辑框_查找.setRect({edit.left, edit.top, boxLeft - 5 - edit.left, edit.height});

    const ui::Rect label = w.标签_人员列表.rect();
    const ui::Rect persons = w.超级列表框1.rect();
    const ui::Rect button = w.按钮_未写日志.rect();
    w.按钮_未写日志.setRect({persons.left + persons.width - button.width, label.top, button.width, label.height});
    // 提交统计 to its left; the caption gives way where the row is narrow.
    const int statsWidth = w.按钮_提交统计.rect().width;
    const int statsLeft = persons.left + persons.width - button.width - 4 - statsWidth;
    w.按钮_提交统计.setRect({statsLeft, label.top, statsWidth, label.height});
    if (label.left + label.width > statsLeft - 2)
        w.标签_人员列表.setRect({label.left, label.top, std::max(0, statsLeft - 2 - label.left), label.height});

    // The readers' count follows the content's caption on its row.
    const ui::Rect caption = w.标签3.rect();
    const ui::Rect content = w.办公组件_日志内容.rect();
    const int readersLeft = caption.left + caption.width + 8;
    const int readersWidth = std::max(0, std::min(240, content.left + content.width - 80 - readersLeft));
    w.标签_已读.setRect({readersLeft, caption.top, readersWidth, caption.height});
}

// The panes go first, because placeAddedControls reads the positions they have just received.
void apply(WorkLogWindow& w, layout::Panes p) {
    forEachPane(w, p, [](ui::Control& c, layout::RectF& r) { place(c, r); });
    placeAddedControls(w);
}

// The status bar is the one docked control: it keeps its height at the bottom
// of the client area, and its top is S for everything else.
layout::Client dockStatusBar(WorkLogWindow& w) {
    ui::StatusBar& bar = w.状态条_提示信息;
    const int height = bar.rect().height;
    // For a client height of 600 and a bar 20 high, the bar's top and so the returned bottom limit
    // is 580.
    bar.setRect({0, w.clientHeight() - height, w.clientWidth(), height});
    return {double(w.clientWidth()), double(bar.rect().top)};
}

bool departmentView(WorkLogWindow& w) {
    return w.组合框_类别.currentIndex() == kDepartmentView;
}

// The server's date, which stamps the logs; this machine's only when the
// server does not tell.
std::string serverOrLocalDate(intptr_t mysql) {
    if (const std::optional<base::Date> d = suite::serverToday(suite::services(), mysql))
        return layout::dateText(d->year, static_cast<int>(d->month), static_cast<int>(d->day));
    std::tm local{};
    base::localTime(std::time(nullptr), local);
    return layout::dateText(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

// A resize reflows many times a second: the date is asked again only after a
// minute, so it still turns at the server's midnight.
std::string todayText(intptr_t mysql) {
    struct Read {
        intptr_t mysql = 0;
        std::chrono::steady_clock::time_point at;
        std::string text;
    };
    static Read last;
    const auto now = std::chrono::steady_clock::now();
    if (last.mysql != mysql || last.text.empty() || now - last.at >= std::chrono::minutes(1))
        last = {mysql, now, serverOrLocalDate(mysql)};
    return last.text;
}

} // namespace

void ApplyInterfaceOptions(WorkLogWindow& w) {
    const intptr_t mysql = w.state().mysqlHandle;
    if (mysql == 0) {
        ui::messageBoxes().show("句柄传递错误", "", ui::Icon::Stop, ui::Buttons::Ok);
        return;
    }
    std::array<std::string, 11> values;
    for (size_t i = 0; i < values.size(); ++i)
        values[i] = config(w.state().mysqlHandle, layout::kInterfaceOptionKeys[i].key, "009");
    const layout::InterfaceOptions o = layout::parseInterfaceOptions(values);

    w.图片框1.setHeight(o.bannerHeight);
    w.工具条.setListStyle(o.toolbarListStyle);
    w.工具条.setHeight(o.toolbarHeight);
    w.分组框1.setHeight(o.searchHeight);
    w.树型框_分类.setWidth(o.treeWidth);
    w.组合框_类别.setWidth(o.treeWidth);
    for (ui::ImageButton* b : {&w.图形按钮_最小化1, &w.图形按钮_最小化2, &w.图形按钮_最小化3})
        b->setVisible(o.showMinimise);
    for (ui::ImageButton* b : {&w.图形按钮_恢复1, &w.图形按钮_恢复2, &w.图形按钮_恢复3})
        b->setVisible(o.showRestore);
    for (ui::ImageButton* b : {&w.图形按钮_最大化1, &w.图形按钮_最大化2, &w.图形按钮_最大化3})
        b->setVisible(o.showMaximise);
}

void LayoutWindow(WorkLogWindow& w) {
    suite::TraceScope trace(kLayoutErrorNo, w.state().employeeNo);
    const layout::Client client = dockStatusBar(w);
    const std::string h1 = config(w.state().mysqlHandle, "两超一办高度1", "010");
    const std::string h2 = config(w.state().mysqlHandle, "两超一办高度2", "010");
    apply(w, layout::computeLayout(capture(w), client, h1, h2));
}

void ReflowWindow(WorkLogWindow& w) {
    suite::TraceScope trace(kLayoutErrorNo, w.state().employeeNo);
    const layout::Client client = dockStatusBar(w);
    apply(w, layout::computeReflow(capture(w), client, departmentView(w), w.state().personSplitRatio));

    ui::StatusBar& bar = w.状态条_提示信息;
    const int panelWidth = layout::statusPanelWidth(bar.rect().width);
    for (int i = 0; i < 3; ++i)
        bar.setPanelWidth(i, panelWidth);
    bar.setPanelText(2, todayText(w.state().mysqlHandle));

    w.超级列表框_日志.redraw();
    w.超级列表框_评论.redraw();
    w.超级列表框1.redraw();
    // The layout service re-applies its own pane state to the new size.
    suite::services().外部接口_调整窗口_执行分割条(w.handle(), 0, 0);
}

void arrangeLeftColumn(WorkLogWindow& w) {
    const layout::Client client = dockStatusBar(w);
    const bool department = departmentView(w);
    const std::string option = config(w.state().mysqlHandle, "树型框高度", "009");
    apply(w, layout::computeLeftColumn(capture(w), client, w.clientHeight(), department, w.state().feedLogId != 0,
                                       option));
    w.分隔条_人员.setVisible(department);
    w.标签_人员列表.setVisible(department);
    w.超级列表框1.setVisible(department);
    w.按钮_未写日志.setVisible(department);
    w.按钮_提交统计.setVisible(department);
}

void MoveVerticalSplitter(WorkLogWindow& w, int x) {
    suite::TraceScope trace("001_005_2002_005", w.state().employeeNo);
    if (!layout::splitterEnabled(config(w.state().mysqlHandle, "分隔条是否移动", "010")))
        return;
    const layout::Client client = dockStatusBar(w);
    apply(w, layout::computeVerticalSplitterMove(capture(w), client, x));
    w.超级列表框_评论.redraw();
    w.超级列表框_日志.redraw();
    w.办公组件_日志内容.redraw();
    w.redraw();
}

void MovePersonSplitter(WorkLogWindow& w, int y) {
    suite::TraceScope trace("001_005_2002_006", w.state().employeeNo);
    if (!layout::splitterEnabled(config(w.state().mysqlHandle, "分隔条是否移动", "010")))
        return;
    const layout::Client client = dockStatusBar(w);
    const std::string margin = config(w.state().mysqlHandle, "分隔条拖动值", "010");
    session::ModuleState& st = w.state();
    const layout::PersonSplit split =
        layout::computePersonSplitterMove(capture(w), client, y, margin, st.personSplitRatio);
    apply(w, split.panes);
    st.personSplitRatio = split.ratio;
    w.超级列表框1.redraw();
}

void movePaneSplitter(WorkLogWindow& w, int splitter, int y) {
    suite::TraceScope trace(splitter == 1 ? "001_005_2002_019" : "001_005_2002_020", w.state().employeeNo);
    if (!layout::splitterEnabled(config(w.state().mysqlHandle, "分隔条是否移动", "009")))
        return;
    suite::services().外部接口_调整窗口_执行分割条(w.handle(), splitter, y);
    if (splitter == 1) {
        w.超级列表框_评论.redraw();
        w.超级列表框_日志.redraw();
    }
}

} // namespace window
