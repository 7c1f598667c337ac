// One window with a control of every kind, bound to real widgets offscreen
// and driven through them.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QTabBar>
#include <QTest>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "support/gui_support.h"
#include "ui/controls.h"
#include "ui/document_view.h"
#include "ui/qt/qt_ui.h"
#include "ui/report_list.h"
#include "ui/rich_text_edit.h"
#include "ui/services.h"
#include "ui/toolbar.h"
#include "ui/tree_view.h"
#include "ui/window.h"

namespace {

// Builds a window holding one or more controls of each kind, lets the fixture show it as real Qt
// widgets, and checks that the control model and the widgets stay in step. The tests work in two
// directions: they send Qt events to a widget and look at the model and its callbacks, or change
// the model and look at the widget. ui::qt::widgetFor is the bridge between the two sides. The
// fixture builds and shows a new window for each of its tests, so positions, row values and button
// indexes set here are the starting numbers the tests count from. Modal running, rich text and
// message boxes are tested without that window.
struct KindsWindow : ui::Window {
    // The members are initialised before this body runs, so it can position and fill them freely.
    // The filling is complete before the fixture shows the window, which makes the first display a
    // test of binding existing content, while the tests themselves cover later changes.
    KindsWindow() : ui::Window("kinds", "日志 - 界面") {
        move(50, 50, 800, 600);
        toolbar.move(0, 0, 560, 40);
        // The separator takes an index of its own: the buttons are 0, 2 and 3, and index 1 is the
        // separator. The tests look widgets up by these numbers, as button_2, arrow_2 or
        // overflow_3, so inserting a button here shifts them.
        toolbar.addButton("新建日志", -1);
        toolbar.addButton("", -1, ui::ToolBar::Style::Separator);
        toolbar.addButton("打印", -1, ui::ToolBar::Style::DropDown);
        toolbar.addButton("退出", -1);
        toolbar.setListStyle(true);
        group.move(8, 45, 560, 46);
        // Positions of controls inside the group or the frame are relative to that container, not
        // to the window. The search box at 68, 16 therefore lies 76 pixels from the window's left
        // edge, before any border the container adds.
        searchLabel.move(8, 16, 60, 20);
        search.move(68, 16, 200, 20);
        fuzzy.move(280, 16, 80, 20);
        find.move(370, 16, 80, 20);
        viewSelector.move(8, 100, 180, 22);
        for (const char* item : {"按日期时间显示", "按日志类型显示", "按部门类别显示"})
            viewSelector.addString(item);
        viewSelector.select(0);
        tree.move(8, 127, 180, 150);
        // The drag test computes with this left edge of 190 and with the top edge of 245 given to
        // the horizontal splitter below.
        vertical.move(190, 100, 5, 300);
        listCaption.move(200, 100, 176, 20);
        list.move(200, 122, 420, 120);
        list.addColumn("员工编号", 90);
        list.addColumn("姓名", 120, ui::Alignment::Center);
        // The last argument is the row's own value, kept different from its index so that a test
        // can tell them apart: row 1 carries 12.
        list.addRow({"0001", "张三"}, 11);
        list.addRow({"0002", "李四"}, 12);
        list.addRow({"0003", "王五"}, 13);
        between.move(200, 245, 420, 5);
        document.move(200, 255, 420, 120);
        frame.move(630, 100, 160, 60);
        pageButton.move(4, 4, 60, 20);
        closeLabel.move(630, 170, 60, 20);
        image.move(700, 170, 16, 16);
        check.move(630, 200, 100, 20);
        radioA.move(630, 225, 60, 20);
        radioB.move(700, 225, 60, 20);
        checkedList.move(630, 250, 160, 50);
        checkedList.addItem("日志筛选");
        checkedList.addItem("评论筛选");
        picture.move(630, 305, 48, 48);
        tabs.move(8, 410, 300, 60);
        tabs.addTab("常规");
        tabs.addTab("页眉");
        colour.move(320, 410, 80, 24);
        font.move(410, 410, 120, 24);
        button.move(540, 410, 80, 24);
        status.move(0, 580, 800, 20);
        // The three panel widths add up to the bar's 800 pixels. The middle panel has no text but
        // still counts as a panel, so the bar shows three labels.
        status.setPanels({{200, "操作员：张三"}, {50, ""}, {550, "当前日期：2026年1月5日"}});
    }
    // Declaration order matters from here on, because members are initialised in that order and
    // each control is handed its parent's address. The group has to come before the controls
    // inside it, and the frame before its page button; destruction then runs the other way,
    // children first.
    ui::ToolBar toolbar{"工具条", this};
    ui::GroupBox group{"分组框1", this, "搜索"};
    ui::Label searchLabel{"标签4", &group, "查询条件："};
    ui::EditBox search{"编辑框_查找", &group};
    ui::CheckBox fuzzy{"选择框_模糊", &group, "模糊查询"};
    ui::ImagePushButton find{"超级按钮_查找", &group, "查询"};
    ui::ComboBox viewSelector{"组合框_类别", this};
    ui::TreeView tree{"树型框_分类", this};
    ui::Splitter vertical{"分隔条_纵向", this, ui::Orientation::Vertical};
    ui::Label listCaption{"标签1", this, "日志相关内容："};
    ui::ReportList list{"超级列表框1", this};
    ui::Splitter between{"分隔条_超之间", this, ui::Orientation::Horizontal};
    ui::DocumentView document{"办公组件_日志内容", this};
    ui::ShapeFrame frame{"外形框_外形", this};
    ui::ImagePushButton pageButton{"超级按钮_首页", &frame, "首页"};
    ui::Label closeLabel{"标签5", this, "跳到："};
    ui::ImageButton image{"图形按钮_最小化1", this};
    ui::CheckBox check{"选择框", this, "打印标题"};
    ui::RadioButton radioA{"单选框_横向", this, "横向"};
    ui::RadioButton radioB{"单选框_纵向", this, "纵向"};
    ui::CheckedListBox checkedList{"选择列表框", this};
    ui::PictureBox picture{"图片框1", this};
    ui::TabControl tabs{"选择夹", this};
    ui::ColorPicker colour{"颜色选择器", this};
    ui::FontChoice font{"字体选择器", this};
    ui::Button button{"按钮_确定", this, "确定"};
    ui::PopupMenu menu{"弹出菜单_打印", this};
    ui::Timer timer{"时钟", this};
    ui::StatusBar status{"状态条_提示信息", this};
};

// A missing widget and one of another class both come out of qobject_cast as null. The failure is
// recorded with the control's name but does not stop the test, since ASSERT macros need a function
// returning void; null is then returned to the caller.
template <class W> W* widgetOf(const ui::Control& c) {
    W* w = qobject_cast<W*>(ui::qt::widgetFor(c));
    EXPECT_NE(w, nullptr) << c.name();
    return w;
}

// GoogleTest creates a new fixture object for each test, so selections, handlers and added items
// never carry over from one test to the next.
class UiBinding : public ::testing::Test {
protected:
    void SetUp() override { widget = testing_support::showWindow(w); }
    KindsWindow w;
    // Declared after the window it refers to, so it is destroyed first, while that window still
    // exists.
    testing_support::ScreenshotOnFailure shot{w};
    QWidget* widget = nullptr;
};

TEST_F(UiBinding, EveryKindHasAWidgetAtItsRect) {
    std::vector<const ui::Control*> all;
    // Held in a std::function because the lambda calls itself: containers have children of their
    // own, and the search box or the page button would be missed by looking at the window's direct
    // children alone.
    std::function<void(const ui::Control&)> collect = [&](const ui::Control& c) {
        for (const ui::Control* child : c.children()) {
            all.push_back(child);
            collect(*child);
        }
    };
    collect(w);
    std::set<ui::Kind> kinds;
    for (const ui::Control* c : all) {
        // The kind is recorded before the checks below can skip the control, so the timer and the
        // popup menu count towards the 23. As this is a set, the several labels and the two
        // splitters add one kind each.
        kinds.insert(c->kind());
        QWidget* cw = ui::qt::widgetFor(*c);
        // A timer has nothing to show and must have no widget. A popup menu does have one, but it
        // is left out of the geometry and visibility checks because it appears only when it is
        // popped up.
        if (c->kind() == ui::Kind::Timer) {
            EXPECT_EQ(cw, nullptr);
            continue;
        }
        ASSERT_NE(cw, nullptr) << c->name();
        if (c->kind() == ui::Kind::PopupMenu)
            continue;
        const ui::Rect& r = c->rect();
        EXPECT_EQ(cw->geometry(), QRect(r.left, r.top, r.width, r.height)) << c->name();
        EXPECT_TRUE(cw->isVisible()) << c->name();
    }
    EXPECT_EQ(kinds.size(), 23u); // every kind but the window itself
    EXPECT_EQ(widget->windowTitle(), QStringLiteral("日志 - 界面"));
    EXPECT_EQ(widget->size(), QSize(800, 600));
    EXPECT_EQ(widgetOf<QLabel>(w.searchLabel)->text(), QStringLiteral("查询条件："));
    // Children sit in their container's client area.
    EXPECT_EQ(ui::qt::widgetFor(w.search)->parentWidget(), ui::qt::widgetFor(w.group));

    // Chinese in the Simplified Chinese face, for the screenshot below.
    EXPECT_EQ(QApplication::font().family(), QStringLiteral("Noto Sans CJK SC"));
    // QFont::family gives the name that was asked for, while QFontInfo gives the font Qt really
    // found. This line therefore fails on a machine without the font, even when the line above
    // passes.
    EXPECT_EQ(QFontInfo(widgetOf<QLabel>(w.searchLabel)->font()).family(), QStringLiteral("Noto Sans CJK SC"));
    int year = w.tree.addItem(-1, "2026年", 0, true);
    w.tree.addItem(year, "2026年01月");
    w.tree.addItem(year, "2026年02月");
    w.tree.setExpanded(year, true);
    w.document.setFirstPartCaption("日志内容");
    w.document.load("<p>今天完成了<b>月度报表</b>，明天继续整理评论。</p>");
    // The picture is meant for a person to look at; the test itself checks no more than that a
    // path came back.
    std::string path = testing_support::saveScreenshot(w, "ui_binding_chinese");
    EXPECT_FALSE(path.empty());
    std::cout << "screenshot: " << path << "\n";
}

TEST_F(UiBinding, ButtonClickRaisesClickedAndFollowsEnabled) {
    int clicks = 0;
    w.button.onClicked = [&] { ++clicks; };
    auto* b = widgetOf<QAbstractButton>(w.button);
    QTest::mouseClick(b, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
    w.button.setEnabled(false);
    EXPECT_FALSE(b->isEnabled());
    // Qt does not deliver mouse input to a disabled widget, so the count has to stay at 1.
    QTest::mouseClick(b, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
    w.button.setText("取消");
    EXPECT_EQ(b->text(), QStringLiteral("取消"));

    int pushes = 0;
    w.find.onClicked = [&] { ++pushes; };
    QTest::mouseClick(widgetOf<QAbstractButton>(w.find), Qt::LeftButton);
    // The image button has no handler set here. Its click must neither fail nor reach the handler
    // of the search button, so the count stays at 1.
    QTest::mouseClick(widgetOf<QAbstractButton>(w.image), Qt::LeftButton);
    EXPECT_EQ(pushes, 1);
}

TEST_F(UiBinding, ReportListRowClickSelectsAndClicks) {
    std::vector<std::string> events;
    w.list.onRowSelected = [&](int r) { events.push_back("selected " + std::to_string(r)); };
    w.list.onClicked = [&](int r) { events.push_back("clicked " + std::to_string(r)); };
    w.list.onActivated = [&](int r) { events.push_back("activated " + std::to_string(r)); };
    auto* tree = widgetOf<QTreeWidget>(w.list);
    ASSERT_EQ(tree->topLevelItemCount(), 3);
    EXPECT_EQ(tree->headerItem()->text(1), QStringLiteral("姓名"));
    EXPECT_EQ(tree->columnWidth(0), 90);
    EXPECT_EQ(tree->topLevelItem(1)->text(1), QStringLiteral("李四"));

    // visualItemRect answers in viewport coordinates, which is why the clicks go to the viewport
    // and not to the tree widget itself; the header would otherwise shift them.
    QPoint row1 = tree->visualItemRect(tree->topLevelItem(1)).center();
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, row1);
    EXPECT_EQ(w.list.currentRow(), 1);
    EXPECT_EQ(w.list.itemValue(w.list.currentRow()), 12);
    // The click that moves the selection to another row reports the selection alone, without a
    // click event beside it.
    EXPECT_EQ(events, (std::vector<std::string>{"selected 1"}));
    // Clicking the current row again is a click, not another selection.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, row1);
    EXPECT_EQ(events, (std::vector<std::string>{"selected 1", "clicked 1"}));

    events.clear();
    // A double click also delivers ordinary presses and releases, which may raise events of their
    // own, so just the last event is compared.
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, row1);
    EXPECT_EQ(events.back(), "activated 1");

    // Model to widget: a programmatic selection and new rows show.
    w.list.selectRow(2);
    // Qt keeps the current item and the selected items apart. Both have to follow the model, and
    // the row selected before has to be released.
    EXPECT_EQ(tree->currentItem(), tree->topLevelItem(2));
    EXPECT_TRUE(tree->topLevelItem(2)->isSelected());
    EXPECT_FALSE(tree->topLevelItem(1)->isSelected());
    w.list.addRow({"0004", "赵六"}, 14);
    EXPECT_EQ(tree->topLevelItemCount(), 4);
}

TEST_F(UiBinding, ReportListMultipleSelectionAndCheckBoxes) {
    w.list.setMultipleSelection(true);
    w.list.setCheckBoxes(true);
    auto* tree = widgetOf<QTreeWidget>(w.list);
    w.list.selectRow(0);
    QPoint row2 = tree->visualItemRect(tree->topLevelItem(2)).center();
    // The control key adds row 2 to the selection made by the model. Without it the click would
    // replace row 0, and the set would hold one row instead of two.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::ControlModifier, row2);
    EXPECT_EQ(w.list.selectedRows(), (std::set<int>{0, 2}));
    // Changing the item's check state takes the same route as a tick by the user: the item's
    // change signal has to reach the model. The next step goes the opposite way, from the model to
    // the item.
    tree->topLevelItem(1)->setCheckState(0, Qt::Checked);
    EXPECT_TRUE(w.list.isChecked(1));
    w.list.setChecked(1, false);
    EXPECT_EQ(tree->topLevelItem(1)->checkState(0), Qt::Unchecked);
}

TEST_F(UiBinding, TreeExpansionLoadsChildrenFirst) {
    int year = w.tree.addItem(-1, "2026年", 0, true);
    w.tree.addItem(-1, "2025年", 0, true);
    std::vector<int> expanding;
    // The children are created while the expansion is being announced. The year has none when the
    // key is pressed, and by the time the item is open the widget must already show both months.
    w.tree.onExpanding = [&](int i) {
        expanding.push_back(i);
        w.tree.addItem(i, "2026年01月");
        w.tree.addItem(i, "2026年02月");
    };
    int selections = 0;
    w.tree.onSelectionChanged = [&] { ++selections; };
    auto* tree = widgetOf<QTreeWidget>(w.tree);
    ASSERT_EQ(tree->topLevelItemCount(), 2);
    QTreeWidgetItem* item = tree->topLevelItem(0);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(item).center());
    EXPECT_EQ(w.tree.currentItem(), year);
    EXPECT_EQ(selections, 1);
    // The right arrow key opens the current item when it is collapsed, so the click above, which
    // makes the year current, has to come first.
    QTest::keyClick(tree, Qt::Key_Right);
    EXPECT_EQ(expanding, std::vector<int>{year});
    EXPECT_TRUE(w.tree.item(year)->expanded);
    ASSERT_EQ(item->childCount(), 2);
    EXPECT_EQ(item->child(1)->text(0), QStringLiteral("2026年02月"));
    EXPECT_TRUE(item->isExpanded());

    // Items are numbered in the order they were added, whatever their parent: the two years are 0
    // and 1, and the months added during the expansion are 2 and 3. Index 3 is therefore the
    // second child of the first year.
    w.tree.setCurrentItem(3);
    EXPECT_EQ(tree->currentItem(), item->child(1));
    w.tree.clear();
    EXPECT_EQ(tree->topLevelItemCount(), 0);
}

TEST_F(UiBinding, ComboPickAndModelUpdates) {
    int changes = 0;
    w.viewSelector.onSelectionChanged = [&] { ++changes; };
    auto* combo = widgetOf<QComboBox>(w.viewSelector);
    ASSERT_EQ(combo->count(), 3);
    combo->setFocus();
    // The down key moves the selection from index 0, chosen when the window was built, to index 1,
    // and counts as a change made by the user.
    QTest::keyClick(combo, Qt::Key_Down);
    EXPECT_EQ(w.viewSelector.currentIndex(), 1);
    EXPECT_EQ(changes, 1);
    w.viewSelector.select(2);
    EXPECT_EQ(combo->currentText(), QStringLiteral("按部门类别显示"));
    EXPECT_EQ(changes, 1); // a programmatic selection raises nothing
    w.viewSelector.resetContent();
    EXPECT_EQ(combo->count(), 0);
}

TEST_F(UiBinding, SplitterDragProposesItsNewEdge) {
    std::vector<int> lefts, tops;
    w.vertical.onDrag = [&](int x) {
        lefts.push_back(x);
        w.vertical.setLeft(x); // the handler does the moving
    };
    w.between.onDrag = [&](int y) { tops.push_back(y); };
    QWidget* bar = ui::qt::widgetFor(w.vertical);
    // The press is at x 2 inside a bar whose left edge is 190. Moving to x -38 is 40 pixels to the
    // left, so the proposed edge is 190 - 40 = 150.
    QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(2, 50));
    QTest::mouseMove(bar, QPoint(-38, 50));
    // Mouse positions are relative to the bar, which the handler has meanwhile moved 40 pixels
    // left. Adding 40 gives x 2 again, the same point on the screen as before, so the release asks
    // for no further movement.
    QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(-38 + 40, 50));
    ASSERT_FALSE(lefts.empty());
    EXPECT_EQ(lefts.front(), 150);
    EXPECT_EQ(w.vertical.rect().left, 150);
    EXPECT_EQ(bar->x(), 150);

    QWidget* hbar = ui::qt::widgetFor(w.between);
    QTest::mousePress(hbar, Qt::LeftButton, {}, QPoint(100, 2));
    // No move comes between press and release, so the release alone makes the single proposal: 245
    // + (32 - 2) = 275.
    QTest::mouseRelease(hbar, Qt::LeftButton, {}, QPoint(100, 32));
    ASSERT_EQ(tops.size(), 1u);
    EXPECT_EQ(tops[0], 275);
    EXPECT_EQ(hbar->y(), 245); // this handler moved nothing
}

TEST_F(UiBinding, ToolbarButtonsAndDropDownArrow) {
    std::vector<int> clicks;
    std::vector<std::tuple<int, int, int>> drops;
    w.toolbar.onClicked = [&](int i) { clicks.push_back(i); };
    w.toolbar.onDropDown = [&](int i, int x, int y) { drops.emplace_back(i, x, y); };
    QWidget* bar = ui::qt::widgetFor(w.toolbar);
    auto* first = bar->findChild<QToolButton*>("button_0");
    auto* print = bar->findChild<QToolButton*>("button_2");
    auto* arrow = bar->findChild<QToolButton*>("arrow_2");
    ASSERT_TRUE(first && print && arrow);
    EXPECT_EQ(print->text(), QStringLiteral("打印"));
    EXPECT_EQ(print->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
    QTest::mouseClick(first, Qt::LeftButton);
    QTest::mouseClick(arrow, Qt::LeftButton);
    // The arrow opens the drop-down and must not count as a click on its button, so the list still
    // holds just the first button.
    EXPECT_EQ(clicks, std::vector<int>{0});
    ASSERT_EQ(drops.size(), 1u);
    EXPECT_EQ(std::get<0>(drops[0]), 2);
    // The position handed to the handler is the button's lower left corner, where a menu would
    // open: its x in the bar, and its height as y.
    EXPECT_EQ(std::get<1>(drops[0]), print->x());
    EXPECT_EQ(std::get<2>(drops[0]), print->height());

    // A handler that changes the buttons from inside a click.
    w.toolbar.onClicked = [&](int i) { w.toolbar.setButtonState(i, ui::ToolBar::Hidden); };
    // The handler hides the very button whose click is still being processed, so the widget has to
    // survive until its own event is finished. The button is looked up by name again instead of
    // through the earlier pointer, because a state change may replace the widgets.
    QTest::mouseClick(bar->findChild<QToolButton*>("button_0"), Qt::LeftButton);
    EXPECT_EQ(bar->findChild<QToolButton*>("button_0"), nullptr);
    // State 0 sets no flag at all: the button stays on the bar, as it is not hidden, but it is
    // disabled.
    w.toolbar.setButtonState(3, 0);
    EXPECT_FALSE(bar->findChild<QToolButton*>("button_3")->isEnabled());
}

TEST_F(UiBinding, ToolbarCommandsThatDoNotFitGoIntoTheChevronMenu) {
    std::vector<int> clicks;
    std::vector<int> drops;
    w.toolbar.onClicked = [&](int i) { clicks.push_back(i); };
    w.toolbar.onDropDown = [&](int i, int, int) { drops.push_back(i); };
    QWidget* bar = ui::qt::widgetFor(w.toolbar);
    EXPECT_EQ(bar->findChild<QToolButton*>("overflow"), nullptr) << "everything fits at 560 pixels";

    // Narrower than its buttons: the first command stays, the rest are in
    // the menu, in order, and the chevron lies inside the bar's visible part.
    w.toolbar.setWidth(bar->findChild<QToolButton*>("button_0")->width() + 30);
    // The width set above leaves 30 pixels beside the first button, room for the chevron but not
    // for another command.
    auto* chevron = bar->findChild<QToolButton*>("overflow");
    ASSERT_NE(chevron, nullptr);
    EXPECT_TRUE(chevron->isVisible());
    EXPECT_LE(chevron->geometry().right(), bar->width());
    EXPECT_TRUE(bar->findChild<QToolButton*>("button_0")->isVisible());
    EXPECT_EQ(bar->findChild<QToolButton*>("button_3"), nullptr);
    QMenu* menu = chevron->menu();
    ASSERT_NE(menu, nullptr);
    QStringList captions;
    for (QAction* a : menu->actions())
        if (!a->isSeparator())
            captions << a->text();
    // The separator is skipped in the loop, so just the two commands that left the bar remain, in
    // bar order.
    EXPECT_EQ(captions, (QStringList{QStringLiteral("打印"), QStringLiteral("退出")}));

    // A command clicked in the menu is clicked; the drop-down one opens its menu.
    menu->findChild<QAction*>("overflow_3")->trigger();
    // Menu actions keep the index the button has on the bar, not their place in the menu. Button 2
    // is a drop-down, so triggering its action has to end in onDropDown and leave the list of
    // clicks alone.
    menu->findChild<QAction*>("overflow_2")->trigger();
    EXPECT_EQ(clicks, std::vector<int>{3});
    EXPECT_EQ(drops, std::vector<int>{2});
    // A disabled command is disabled in the menu too.
    w.toolbar.setButtonState(3, 0);
    // The chevron is fetched again because the state change may have rebuilt the bar and its menu.
    chevron = bar->findChild<QToolButton*>("overflow");
    ASSERT_NE(chevron, nullptr);
    EXPECT_FALSE(chevron->menu()->findChild<QAction*>("overflow_3")->isEnabled());

    // A bar reaching past its window's right edge overflows at that edge.
    w.toolbar.setRect({8, 0, 800, 40});
    // The bar now runs from 8 to 808 in a window 120 wide. Its own width would hold the buttons,
    // so the overflow has to be worked out from the visible part; the check below adds the bar's x
    // to compare in window coordinates.
    w.setRect({50, 50, 120, 600});
    testing_support::processEvents();
    chevron = bar->findChild<QToolButton*>("overflow");
    ASSERT_NE(chevron, nullptr);
    EXPECT_LE(bar->x() + chevron->geometry().right(), ui::qt::widgetFor(w)->width());
}

TEST_F(UiBinding, EditCheckRadioAndListTalkBothWays) {
    int edits = 0;
    w.search.onChanged = [&] { ++edits; };
    auto* line = widgetOf<QLineEdit>(w.search);
    line->setFocus();
    // QTest::keyClicks takes ASCII only; these events carry the characters as a keyboard would.
    for (QChar ch : QStringLiteral("周报"))
        QTest::sendKeyEvent(QTest::Click, line, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    EXPECT_EQ(w.search.text(), "周报");
    // One change is reported per character typed, hence 2 for the two characters.
    EXPECT_EQ(edits, 2);
    w.search.setText("月报");
    EXPECT_EQ(line->text(), QStringLiteral("月报"));

    QTest::mouseClick(widgetOf<QCheckBox>(w.fuzzy), Qt::LeftButton);
    EXPECT_TRUE(w.fuzzy.checked());
    w.fuzzy.setChecked(false);
    EXPECT_FALSE(widgetOf<QCheckBox>(w.fuzzy)->isChecked());

    w.radioA.setChecked(true);
    // Both radio buttons have the same parent and exclude each other. Clicking the second has to
    // clear the first in the model as well as on the widget, although the first was set by the
    // program.
    QTest::mouseClick(widgetOf<QAbstractButton>(w.radioB), Qt::LeftButton);
    EXPECT_TRUE(w.radioB.checked());
    EXPECT_FALSE(w.radioA.checked());
    EXPECT_FALSE(widgetOf<QAbstractButton>(w.radioA)->isChecked());

    std::vector<int> ticked;
    w.checkedList.onItemChecked = [&](int i) { ticked.push_back(i); };
    auto* lw = qobject_cast<QListWidget*>(ui::qt::widgetFor(w.checkedList));
    ASSERT_NE(lw, nullptr);
    lw->item(1)->setCheckState(Qt::Checked);
    EXPECT_EQ(ticked, std::vector<int>{1});
    EXPECT_TRUE(w.checkedList.isChecked(1));
}

TEST_F(UiBinding, ModelChangesShowOnTheWidgets) {
    QWidget* label = ui::qt::widgetFor(w.listCaption);
    w.listCaption.move(210, 101, 150, 20);
    EXPECT_EQ(label->geometry(), QRect(210, 101, 150, 20));
    w.listCaption.setVisible(false);
    EXPECT_FALSE(label->isVisible());
    w.listCaption.setBackground(ui::rgb(0x10, 0x20, 0x30));
    // The three channels have different values, so red and blue exchanged on the way to QColor
    // would show up here.
    EXPECT_EQ(label->palette().color(QPalette::Window), QColor(0x10, 0x20, 0x30));

    auto panels = ui::qt::widgetFor(w.status)->findChildren<QLabel*>();
    ASSERT_EQ(panels.size(), 3);
    w.status.setPanelText(0, "操作员：李四");
    auto* panel0 = ui::qt::widgetFor(w.status)->findChild<QLabel*>("panel_0");
    EXPECT_EQ(panel0->text(), QStringLiteral("操作员：李四"));
    EXPECT_EQ(panel0->width(), 200);

    auto* doc = ui::qt::widgetFor(w.document)->findChild<QTextBrowser*>("document");
    auto* caption = ui::qt::widgetFor(w.document)->findChild<QLabel*>("caption");
    w.document.setFirstPartCaption("日志内容");
    // The two loads cover both readings of a text: here the tags are markup and vanish from the
    // plain text, while the later string contains a tag but is not HTML and has to appear
    // character for character.
    w.document.load("<p>今天<b>完成</b>了报表</p>");
    EXPECT_EQ(doc->toPlainText(), QStringLiteral("今天完成了报表"));
    EXPECT_EQ(caption->text(), QStringLiteral("日志内容"));
    EXPECT_TRUE(caption->isVisible());
    w.document.load("a <b> is not markup here");
    EXPECT_EQ(doc->toPlainText(), QStringLiteral("a <b> is not markup here"));

    w.tabs.choose(1);
    auto* tabBar = ui::qt::widgetFor(w.tabs)->findChild<QTabBar*>();
    EXPECT_EQ(tabBar->currentIndex(), 1);
    int tabChanges = 0;
    w.tabs.onChanged = [&] { ++tabChanges; };
    // The handler is set after the programmatic choice above, so the single change counted is this
    // one, made on the tab bar.
    tabBar->setCurrentIndex(0);
    EXPECT_EQ(w.tabs.currentIndex(), 0);
    EXPECT_EQ(tabChanges, 1);
}

TEST_F(UiBinding, PopupMenuShowsVisibleItemsAndChooses) {
    w.menu.addItem("打印日志列表");
    w.menu.addItem("打印评论列表");
    w.menu.addItem("打印日志内容");
    w.menu.setItemVisible(1, false);
    std::vector<int> chosen;
    w.menu.onItemChosen = [&](int i) { chosen.push_back(i); };
    w.menu.popup(100, 40);
    auto* menu = qobject_cast<QMenu*>(ui::qt::widgetFor(w.menu));
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->isVisible());
    ASSERT_EQ(menu->actions().size(), 2);
    // The hidden item gets no action, so positions in the menu and in the model differ: action 1
    // is model item 2. The handler has to report the model's index.
    EXPECT_EQ(menu->actions()[1]->text(), QStringLiteral("打印日志内容"));
    menu->actions()[1]->trigger();
    EXPECT_EQ(chosen, std::vector<int>{2});
    // Triggering an action from code does not close the menu, so it is hidden here before the
    // window goes away.
    menu->hide();
}

TEST_F(UiBinding, TimerFiresAtItsInterval) {
    int fired = 0;
    w.timer.onTimer = [&] { ++fired; };
    w.timer.setInterval(10);
    // Waiting for two calls shows that the timer repeats. The wait runs the event loop and ends as
    // soon as the condition holds; 2000 milliseconds is the limit, not the usual duration.
    EXPECT_TRUE(QTest::qWaitFor([&] { return fired >= 2; }, 2000));
    w.timer.setInterval(0);
    const int now = fired;
    // Stopped: three ticks of another timer of the same interval pass without one.
    int ticks = 0;
    QTimer clock;
    QObject::connect(&clock, &QTimer::timeout, [&] { ++ticks; });
    clock.start(10);
    EXPECT_TRUE(QTest::qWaitFor([&] { return ticks >= 3; }, 2000));
    EXPECT_EQ(fired, now);
}

TEST_F(UiBinding, ControlsAddedLaterAreBound) {
    auto extra = std::make_unique<ui::Label>("标签_新", &w, "新标签");
    extra->move(10, 500, 80, 20);
    // The widget for a control added to a window already shown is looked for after the event loop
    // has run.
    testing_support::processEvents();
    auto* label = qobject_cast<QLabel*>(ui::qt::widgetFor(*extra));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QStringLiteral("新标签"));
    EXPECT_TRUE(label->isVisible());
    QPointer<QLabel> gone(label);
    extra.reset();
    // Destroying the control hides its widget at once, but the widget itself is deleted later from
    // the event loop, so the pointer can still be used here. The QPointer turns null when the
    // deletion has happened.
    EXPECT_FALSE(label->isVisible());
    testing_support::processEvents();
    EXPECT_TRUE(gone.isNull());
}

TEST(UiModal, QtRunnerShowsCreatesAndReturnsOnClose) {
    testing_support::ensureGui();
    ui::Window window("modal", "对话框");
    window.move(100, 100, 300, 200);
    ui::Button ok("确定", &window, "确定");
    ok.move(10, 10, 80, 24);
    ok.onClicked = [&] { window.close(); };
    bool created = false, visibleWhenCreated = false;
    window.onCreated = [&] {
        created = true;
        visibleWhenCreated = ui::qt::widgetFor(window)->isVisible();
        // runModal does not return until the window closes, so the click has to be queued
        // beforehand. A zero timer runs once the modal loop is turning, after this handler has
        // finished.
        QTimer::singleShot(0, [&] { QTest::mouseClick(ui::qt::widgetFor(ok), Qt::LeftButton); });
    };
    ui::qt::qtModalRunner().runModal(window);
    EXPECT_TRUE(created);
    EXPECT_TRUE(visibleWhenCreated);
    EXPECT_TRUE(window.isClosed());
    EXPECT_FALSE(ui::qt::widgetFor(window)->isVisible());
}

TEST_F(UiBinding, WindowResizeAndModelClose) {
    int resized = 0;
    w.onResized = [&] { ++resized; };
    widget->resize(700, 500);
    testing_support::processEvents();
    EXPECT_EQ(w.rect().width, 700);
    // The widget's resize is reported to the model once. The steps after it go the other way, with
    // the model setting the size and closing the window.
    EXPECT_EQ(resized, 1);
    w.resizeClient(640, 480);
    EXPECT_EQ(widget->size(), QSize(640, 480));
    w.close();
    EXPECT_FALSE(widget->isVisible());
}

// Counts what reaches a widget's item model: insertions (and their rows),
// removals, and resets (all rows taken down and the new ones shown at once).
struct ModelTraffic {
    // The connections capture this object's address, so it has to stay where it was built while it
    // counts; a copy would receive nothing.
    explicit ModelTraffic(QAbstractItemModel* model) {
        QObject::connect(model, &QAbstractItemModel::rowsInserted, [this](const QModelIndex&, int first, int last) {
            ++insertions;
            // Qt gives the first and last inserted row inclusively, so rows 5 to 9 are 9 - 5 + 1 =
            // 5 rows.
            rows += last - first + 1;
        });
        QObject::connect(model, &QAbstractItemModel::rowsRemoved, [this] { ++removals; });
        QObject::connect(model, &QAbstractItemModel::modelReset, [this] { ++resets; });
    }
    int insertions = 0, rows = 0, removals = 0, resets = 0;
};

TEST_F(UiBinding, ABatchOfAdditionsReachesTheWidgetOnce) {
    auto* combo = widgetOf<QComboBox>(w.viewSelector);
    auto* list = widgetOf<QTreeWidget>(w.list);
    auto* tree = widgetOf<QTreeWidget>(w.tree);
    ModelTraffic comboTraffic(combo->model()), listTraffic(list->model()), treeTraffic(tree->model());
    {
        // The batch holds the changes back until it is destroyed at the closing brace, so the
        // braces decide when the widget is updated. Inside them the combo box still shows its
        // three old entries.
        ui::ChangeBatch batch(&w.viewSelector);
        w.viewSelector.resetContent();
        for (int p = 1; p <= 5000; ++p)
            w.viewSelector.addString(std::to_string(p));
        w.viewSelector.select(0);
        EXPECT_EQ(combo->count(), 3); // nothing yet
    }
    {
        ui::ChangeBatch batch(&w.list);
        w.list.clearRows();
        for (int r = 0; r < 20; ++r)
            w.list.addRow({"E" + std::to_string(r), "名字"}, r);
    }
    {
        ui::ChangeBatch batch(&w.tree);
        w.tree.clear();
        for (int y = 0; y < 3; ++y) {
            int year = w.tree.addItem(-1, std::to_string(2026 - y) + "年", 1);
            for (int d = 0; d < 300; ++d)
                w.tree.addItem(year, "日" + std::to_string(d), 3);
        }
    }
    // The combo box may take the batch either as one insertion or as one model reset; what counts
    // is that 5000 additions do not arrive separately.
    EXPECT_EQ(comboTraffic.insertions + comboTraffic.resets, 1);
    EXPECT_EQ(combo->count(), 5000);
    // The numbering starts at 1, so the entry at index 4999 reads 5000.
    EXPECT_EQ(combo->itemText(4999), QStringLiteral("5000"));
    EXPECT_EQ(combo->currentIndex(), 0);
    EXPECT_EQ(listTraffic.insertions, 1);
    EXPECT_EQ(list->topLevelItemCount(), 20);
    EXPECT_EQ(list->topLevelItem(19)->text(0), QStringLiteral("E19"));
    EXPECT_EQ(tree->topLevelItemCount(), 3);
    EXPECT_EQ(tree->topLevelItem(2)->childCount(), 300);
    EXPECT_EQ(tree->topLevelItem(2)->child(299)->text(0), QStringLiteral("日299"));
}

TEST_F(UiBinding, SingleAdditionsAppendAndOtherChangesRebuild) {
    auto* combo = widgetOf<QComboBox>(w.viewSelector);
    auto* list = widgetOf<QTreeWidget>(w.list);
    auto* tree = widgetOf<QTreeWidget>(w.tree);
    ModelTraffic comboTraffic(combo->model()), listTraffic(list->model());
    for (const char* item : {"甲", "乙"})
        w.viewSelector.addString(item);
    w.list.addRow({"0004", "赵六"}, 14);
    // Appended one by one, nothing already shown is taken down again.
    EXPECT_EQ(comboTraffic.removals + comboTraffic.resets, 0);
    EXPECT_EQ(comboTraffic.rows, 2);
    EXPECT_EQ(listTraffic.removals, 0);
    EXPECT_EQ(combo->count(), 5);
    EXPECT_EQ(combo->itemText(4), QStringLiteral("乙"));
    EXPECT_EQ(list->topLevelItem(3)->text(1), QStringLiteral("赵六"));
    // A changed row, a reset, a removal: the widget shows the model again.
    w.list.setRow(0, {"0001", "张三丰"});
    // Three rows and one addition make four, and removing row 1 leaves three. The row that was at
    // index 2 moves up to index 1, which the check on its name confirms.
    w.list.removeRow(1);
    EXPECT_EQ(list->topLevelItemCount(), 3);
    EXPECT_EQ(list->topLevelItem(0)->text(1), QStringLiteral("张三丰"));
    EXPECT_EQ(list->topLevelItem(1)->text(1), QStringLiteral("王五"));
    w.viewSelector.resetContent();
    w.viewSelector.addString("丙");
    EXPECT_EQ(combo->count(), 1);
    EXPECT_EQ(combo->itemText(0), QStringLiteral("丙"));
    // A child under an item already shown gives it an expander.
    const int top = w.tree.addItem(-1, "顶层");
    // The tree was empty, so the new item's model index, 0, is also its position among the
    // top-level items. That is why it can be passed to topLevelItem.
    EXPECT_EQ(tree->topLevelItem(top)->childIndicatorPolicy(), QTreeWidgetItem::DontShowIndicatorWhenChildless);
    w.tree.addItem(top, "下层");
    EXPECT_EQ(tree->topLevelItem(top)->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator);
    EXPECT_EQ(tree->topLevelItem(top)->child(0)->text(0), QStringLiteral("下层"));
}

} // namespace

namespace {

// What an edit on Qt's editor stores is the model's writing of its
// paragraphs, as on Windows: Qt's own markup is only read, and the block the
// person did not touch keeps its stored bytes.
TEST(UiRichText, AnEditStoresTheModelsHtml) {
    // The window is shown before the text is loaded, so the editor receives its content as a
    // change to an existing widget.
    ui::Window window("rich", "编辑");
    window.move(50, 50, 400, 300);
    ui::RichTextEdit edit("编辑框_内容", &window);
    edit.move(0, 0, 400, 300);
    testing_support::ScreenshotOnFailure shot{window};
    testing_support::showWindow(window);
    edit.load("<p>本周完成评审</p><p>下周<span class=\"keep\">计划</span></p>");
    testing_support::processEvents();
    auto* text = qobject_cast<QTextEdit*>(ui::qt::widgetFor(edit));
    ASSERT_NE(text, nullptr);
    QTextCursor first = text->textCursor();
    first.movePosition(QTextCursor::Start);
    first.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    // textCursor returns a copy. The selection from the start to the end of the first block takes
    // effect on the editor once the copy is set back, and the bold command then applies to that
    // paragraph alone.
    text->setTextCursor(first);
    edit.run(ui::TextCommand::Bold);
    const std::string stored = edit.document();
    EXPECT_NE(stored.find("<b>本周完成评审</b>"), std::string::npos) << stored;
    // Qt's own HTML writes bold as a font-weight style. Finding none shows that the stored text
    // was not taken from Qt's export.
    EXPECT_EQ(stored.find("font-weight"), std::string::npos) << stored;
    // Qt's document does not keep the class attribute of a span, so this paragraph can survive
    // unchanged only if its stored source is reused.
    EXPECT_NE(stored.find("<p>下周<span class=\"keep\">计划</span></p>"), std::string::npos) << stored;
}

// A box of OK and Cancel answers OK when OK is pressed.
TEST(UiMessageBox, OkOnABoxWithCancelAnswersOk) {
    ui::qt::ensureInstalled();
    // The box blocks in show until it is answered, so the press is queued first and runs inside
    // the box's own event loop. The assertion can be used here because the lambda returns nothing;
    // on failure it leaves the lambda, not the test.
    QTimer::singleShot(0, [] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->windowTitle(), QString::fromUtf8("工作日志"));
        box->button(QMessageBox::Ok)->click();
    });
    EXPECT_EQ(ui::qt::qtMessageBoxes().show("继续吗？", "", ui::Icon::Question, ui::Buttons::OkCancel), ui::Answer::Ok);
}

} // namespace
