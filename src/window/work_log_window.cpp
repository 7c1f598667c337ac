/*
 * Builds the work-log window and takes it down again. The constructor creates the controls at
 * starting positions, fills the toolbar, publishes the window as the current one and wires the
 * handlers last; the layout code moves the controls once the window is created. The view member
 * hands the state and the main controls to the browsing code. The destructor closes the two side
 * windows and detaches the pagers, which belong to the module state and outlive the window.
 */
#include "window/work_log_window.h"

#include "session/list_pager.h"
#include "session/module_state.h"
#include "window/statistics_window.h"
#include "window/unwritten_window.h"
#include "window/window_events.h"
#include "window/window_layout.h"

namespace window {
namespace {

// Not owned: set at the end of the constructor and withdrawn by the destructor.
WorkLogWindow* g_current = nullptr;

// Toolbar buttons in index order: caption, image index, style.
struct ToolButtonDesign {
    const char* caption;
    // Index into the image group loaded when the window is created; -1 on separators, whose
    // caption is empty too.
    int image;
    ui::ToolBar::Style style;
};
// Separators take a row as well, which puts 打印 at row 10 counting from 0. Code elsewhere addresses
// buttons by index, as the print commands do with WorkLogWindow::Print, so inserting or removing a
// row shifts the ones after it.
constexpr ToolButtonDesign kToolButtons[] = {
    {"新建日志", 57, ui::ToolBar::Style::DropDown}, {"编辑日志", 56, ui::ToolBar::Style::Button},
    {"删除日志", 59, ui::ToolBar::Style::Button},   {"", -1, ui::ToolBar::Style::Separator},
    {"发布评论", 108, ui::ToolBar::Style::Button},  {"编辑评论", 178, ui::ToolBar::Style::Button},
    {"删除评论", 110, ui::ToolBar::Style::Button},  {"", -1, ui::ToolBar::Style::Separator},
    {"类别设置", 23, ui::ToolBar::Style::Button},   {"", -1, ui::ToolBar::Style::Separator},
    {"打印", 3, ui::ToolBar::Style::DropDown},      {"帮助", 0, ui::ToolBar::Style::Button},
    {"关于", 4, ui::ToolBar::Style::Button},        {"退出", 9, ui::ToolBar::Style::Button},
};

// Pane buttons: rows by pane, columns minimise, restore, maximise.
constexpr int kPaneButtonTop[] = {16, 40, 64};
constexpr int kPaneButtonLeft[] = {8, 40, 72};
// Columns 32 apart leave gaps of 16 between the buttons, rows 24 apart leave gaps of 8.
constexpr int kPaneButtonSize = 16;

} // namespace

// The suffix keeps control names distinct between bars: "1" gives 超级按钮_首页1, an empty one plain
// 超级按钮_首页. Names that do not follow this pattern are passed in whole. The other controls are
// children of the frame, so moving the frame moves the whole bar.
PagingBar::PagingBar(ui::Control* parent, const std::string& frameName, const std::string& suffix,
                     const std::string& jumpLabel, const std::string& pageCounter, const std::string& positionLabel,
                     const std::string& rowsCounter, const std::string& rowsCaption)
    : frame(frameName, parent), first("超级按钮_首页" + suffix, &frame, "首页"),
      previous("超级按钮_上页" + suffix, &frame, "上页"), next("超级按钮_下页" + suffix, &frame, "下页"),
      last("超级按钮_尾页" + suffix, &frame, "尾页"), current("当前" + suffix, &frame),
      jumpCaption(jumpLabel, &frame, "跳到："), jump("组合框_跳到" + suffix, &frame),
      pageUnit(pageCounter, &frame, "页"), positionCaption(positionLabel, &frame, "位置："),
      pageLabel("标签_页" + suffix, &frame), rowsUnit(rowsCounter, &frame),
      rowsCaption(rowsCaption, &frame, "本页/共："), rowsLabel("标签_行" + suffix, &frame) {
    // The position is provisional, and the windows using a bar move the frame again. The width of
    // 548 holds the row of children, which ends at 458 + 86 = 544.
    frame.move(266, 186, 548, 24);
    first.move(6, 2, 30, 20);
    previous.move(38, 2, 30, 20);
    next.move(70, 2, 30, 20);
    last.move(102, 2, 30, 20);
    current.move(137, 4, 40, 16);
    jumpCaption.move(140, 4, 38, 16);
    jump.move(178, 2, 56, 20);
    pageUnit.move(235, 4, 20, 16);
    positionCaption.move(256, 4, 38, 16);
    pageLabel.move(294, 4, 78, 16);
    rowsUnit.move(374, 4, 28, 16);
    // Inside this body the plain name means the string parameter, so the label needs this->.
    this->rowsCaption.move(402, 4, 56, 16);
    rowsLabel.move(458, 4, 86, 16);
}

// Controls with 分组框1 as parent are placed relative to the search box, not the window. The view's
// callback captures this, so the window must stay at one address.
WorkLogWindow::WorkLogWindow(session::ModuleState& state)
    : ui::Window("WorkLogWindow", "日志"), 图片框1("图片框1", this), 填充标签("填充标签", this), 工具条("工具条", this),
      分组框1("分组框1", this, "搜索"), 标签4("标签4", &分组框1, "查询条件："), 编辑框_查找("编辑框_查找", &分组框1),
      选择框_模糊("选择框_模糊", &分组框1, "模糊查询"), 超级按钮_查找("超级按钮_查找", &分组框1, "查询"),
      超级按钮_筛选("超级按钮_筛选", &分组框1, "筛选"), 组合框_筛选("组合框_筛选", this),
      组合框_类别("组合框_类别", this), 树型框_分类("树型框_分类", this),
      分隔条_人员("分隔条_人员", this, ui::Orientation::Horizontal), 标签_人员列表("标签_人员列表", this, "人员列表："),
      超级列表框1("超级列表框1", this), 分隔条_纵向("分隔条_纵向", this, ui::Orientation::Vertical),
      标签1("标签1", this, "日志相关内容："), 超级列表框_日志("超级列表框_日志", this),
      logBar(this, "外形框_外形", "", "标签5", "页数3", "标签9", "页数1", "标签10"),
      分隔条_超之间("分隔条_超之间", this, ui::Orientation::Horizontal), 标签2("标签2", this, "回复人信息："),
      超级列表框_评论("超级列表框_评论", this),
      commentBar(this, "外形框_外形1", "1", "标签8", "页数2", "标签7", "页数4", "标签6"),
      分隔条_横向("分隔条_横向", this, ui::Orientation::Horizontal), 标签3("标签3", this, "日志具体内容："),
      办公组件_日志内容("办公组件_日志内容", this), 图形按钮_最小化1("图形按钮_最小化1", this),
      图形按钮_恢复1("图形按钮_恢复1", this), 图形按钮_最大化1("图形按钮_最大化1", this),
      图形按钮_最小化2("图形按钮_最小化2", this), 图形按钮_恢复2("图形按钮_恢复2", this),
      图形按钮_最大化2("图形按钮_最大化2", this), 图形按钮_最小化3("图形按钮_最小化3", this),
      图形按钮_恢复3("图形按钮_恢复3", this), 图形按钮_最大化3("图形按钮_最大化3", this),
      状态条_提示信息("状态条_提示信息", this), 打印菜单("打印菜单", this),
      选择框_内容("选择框_内容", &分组框1, "搜索内容"), 按钮_未写日志("按钮_未写日志", this, "未写日志"),
      模板菜单("模板菜单", this), 定时器_提醒("定时器_提醒", this), 标签_已读("标签_已读", this),
      按钮_提交统计("按钮_提交统计", this, "提交统计"), view{state,
                                                             *this,
                                                             组合框_类别,
                                                             树型框_分类,
                                                             超级列表框1,
                                                             超级列表框_日志,
                                                             超级列表框_评论,
                                                             办公组件_日志内容,
                                                             [this] { arrangeLeftColumn(*this); },
                                                             {}} {
    move(50, 50, 800, 600);

    图片框1.move(104, 8, 48, 48);
    填充标签.move(384, 16, 16, 60);
    填充标签.setBackground(ui::rgb(255, 255, 255));

    工具条.move(0, 10, 589, 55);
    // Done before the wiring, which may already change a button's state.
    for (const ToolButtonDesign& b : kToolButtons)
        工具条.addButton(b.caption, b.image, b.style);

    分组框1.move(8, 53, 768, 46);
    标签4.move(8, 16, 60, 20);
    编辑框_查找.move(68, 16, 352, 20);
    选择框_模糊.move(520, 16, 70, 20);
    超级按钮_查找.move(594, 16, 80, 20);
    超级按钮_筛选.move(680, 16, 80, 20);
    // Only the width outlasts the layout, which puts the box 5 to the left of 选择框_模糊: 520 - 75 - 5
    // = 440, the same left edge as here.
    选择框_内容.move(440, 16, 75, 20);
    选择框_内容.setDisabled(true); // until 模糊查询 is ticked
    组合框_筛选.move(8, 8, 82, 20);
    组合框_筛选.setVisible(false);

    组合框_类别.move(8, 115, 180, 20);
    树型框_分类.move(8, 139, 180, 165);
    分隔条_人员.move(0, 312, 192, 8);
    标签_人员列表.move(8, 336, 80, 20);
    超级列表框1.move(8, 368, 180, 160);
    超级列表框1.addColumn("员工编号");
    超级列表框1.addColumn("姓名");
    // The layout keeps the width of 56 and aligns the button with the person list's right edge: 8
    // + 180 - 56 = 132.
    按钮_未写日志.move(132, 336, 56, 20);
    按钮_未写日志.setVisible(false); // shown with the department view
    分隔条_纵向.move(216, 128, 8, 164);

    标签1.move(250, 115, 176, 20);
    超级列表框_日志.move(262, 139, 453, 37);
    超级列表框_日志.setMultipleSelection(true);
    外形框_外形.move(266, 186, 548, 24);
    分隔条_超之间.move(274, 216, 96, 8);
    标签2.move(298, 232, 176, 20);
    超级列表框_评论.move(262, 259, 453, 53);
    超级列表框_评论.setMultipleSelection(true);
    外形框_外形1.move(266, 328, 548, 24);
    分隔条_横向.move(250, 368, 352, 8);
    标签3.move(266, 400, 176, 20);
    办公组件_日志内容.move(266, 447, 424, 65);
    标签_已读.move(450, 400, 200, 20);
    标签_已读.setVisible(false); // for a log whose readers the person may see
    // Sits 4 to the left of 按钮_未写日志: 132 - 4 - 56 = 72. The layout repeats this sum with the width
    // given here.
    按钮_提交统计.move(72, 336, 56, 20);
    按钮_提交统计.setVisible(false); // shown with the department view

    // Rows and columns follow kPaneButtonTop and kPaneButtonLeft, so paneButtons[1][2], 图形按钮_最大化2,
    // lands at 72, 40.
    ui::ImageButton* paneButtons[3][3] = {
        {&图形按钮_最小化1, &图形按钮_恢复1, &图形按钮_最大化1},
        {&图形按钮_最小化2, &图形按钮_恢复2, &图形按钮_最大化2},
        {&图形按钮_最小化3, &图形按钮_恢复3, &图形按钮_最大化3},
    };
    for (int pane = 0; pane < 3; ++pane)
        for (int kind = 0; kind < 3; ++kind)
            paneButtons[pane][kind]->move(kPaneButtonLeft[kind], kPaneButtonTop[pane], kPaneButtonSize,
                                          kPaneButtonSize);

    // Only the height of 20 lasts: docking stretches the bar over the client width and sets it at
    // the bottom.
    状态条_提示信息.move(0, 303, 516, 20);
    // Panel 0 takes the operator's name at creation and panel 2 the date at each reflow, which
    // also replaces these widths with one common width.
    状态条_提示信息.setPanels({{200, {}}, {50, {}}, {600, {}}});

    // Wiring comes last because it needs the controls and toolbar buttons in place; most of the
    // setup waits for onCreated.
    g_current = this;
    wireHandlers();
}

// The body runs while the controls still exist, as members are destroyed only after it; whatever
// points at them has to be released here.
WorkLogWindow::~WorkLogWindow() {
    未写日志窗口.reset(); // before the controls its handlers reach
    提交统计窗口.reset();
    if (g_current == this)
        g_current = nullptr;
    // The pagers live until unload; they must not keep this window's controls.
    auto& st = state();
    // Comparing the bound list leaves alone a pager that is missing, already unbound or bound to
    // another window's lists, so closing an old window cannot detach a newer one.
    for (session::ListPager* pager : {st.logPager.get(), st.commentPager.get()})
        if (pager && (pager->list == &超级列表框_日志 || pager->list == &超级列表框_评论)) {
            pager->unbind();
            // The page callback goes too, so that one set for this window cannot run after it is
            // gone.
            pager->onPageShown = nullptr;
        }
}

// Null before the first window is built and after the current one is destroyed, so callers must
// check.
WorkLogWindow* WorkLogWindow::current() {
    return g_current;
}

void WorkLogWindow::wireHandlers() {
    wireWindowHandlers(*this);
}

} // namespace window
