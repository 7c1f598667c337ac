/*
 * Runs the work log window against a scripted suite and scripted message boxes, with no real
 * services behind it. The fixture installs both fakes and fills the shared session state; a test
 * then sets the fake's hooks, builds a window from that state and compares the controls' models,
 * or the suite calls the fake recorded, with what it expects. Hooks for permissions, titles, skin
 * and options have to be in place before create() or ApplySkin runs, because that is when they are
 * read. Tests about a later action clear the recorded calls first, so that the first or last call
 * they look at belongs to that action.
 */
#include "session/list_pager.h"
#include "window/work_log_window.h"

#include <QImage>
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <set>

#include "session/module_state.h"
#include "suite/provider.h"
#include "support/control_tree.h"
#include "support/fake_suite.h"
#include "support/text_golden.h"
#include "ui/image_group.h"
#include "ui/services.h"
#include "window/skin.h"
#include "window/window_layout.h"

using testing_support::FakeSuite;
using window::WorkLogWindow;

namespace {

// The fakes are members, so each test starts with empty call records and unset hooks. A test's
// window is a local of the test body and is therefore gone before TearDown takes the fakes away.
class WorkLogWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        suite::setServices(&fake);
        ui::setMessageBoxes(&boxes);
        // These values come back in the expectations as text: the suite handle as "7", the
        // employee number "0001", the menu number "1083" and the person scheme "P1". Changing one
        // here means changing the argument lists below.
        session::ModuleState& st = session::state();
        st.mysqlHandle = 7;
        st.employeeNo = "0001";
        st.menuNo = "1083";
        st.permissions = "rights";
        st.loginUser = "张三";
        st.personScheme = "P1";
        st.openedFromFeed = false;
        st.feedLogId = 0;
        // The state is shared by the tests of the process, and a splitter drag writes this ratio
        // (one test leaves 0.25), so it goes back to zero here.
        st.personSplitRatio = 0;
    }
    void TearDown() override {
        suite::setServices(nullptr);
        ui::setMessageBoxes(nullptr);
        // The pagers outlive their window in the shared state; releasing it keeps them from
        // reaching the next test.
        session::state().release();
    }
    // Installs the complete set of granted codes, replacing whatever an earlier call installed.
    // The hook holds its own copy of the set, so the caller's may go. A test that never calls this
    // gets the fake's default answer, which the window takes as a refusal.
    void grant(std::set<std::string> codes) {
        fake.on_外部接口_是否有某权限 = [codes](const std::string&, const std::string& code) {
            return codes.count(code) ? 1 : 0;
        };
    }
    // Arguments of the i-th recorded call of that name. With fewer calls the result is an empty
    // list, so a call that never happened shows up as a failed comparison, not as an access out of
    // range.
    std::vector<std::string> argsOf(const std::string& name, size_t i = 0) {
        auto calls = fake.callsOf(name);
        return i < calls.size() ? calls[i].args : std::vector<std::string>{};
    }

    FakeSuite fake;
    ui::ScriptedMessageBoxes boxes;
};

// Handles reach the suite as decimal text, so expected arguments are built the same way.
std::string h(const ui::Control& c) {
    return std::to_string(c.handle());
}

// Indexes count separators as well as commands, in toolbar order; the result is ascending and can
// be compared directly.
std::vector<int> hiddenButtons(const WorkLogWindow& w) {
    std::vector<int> out;
    for (int i = 0; i < w.工具条.count(); ++i)
        if (w.工具条.isButtonHidden(i))
            out.push_back(i);
    return out;
}

} // namespace

// The design as the constructor builds it, every control with its place,
// against the golden dump (WORKLOG_UPDATE_GOLDEN=1 rewrites it).
TEST_F(WorkLogWindowTest, ConstructorBuildsTheDesign) {
    // Only the constructor runs, without create(), so the dump shows the design before the skin,
    // the permissions and the layout change it.
    WorkLogWindow w(session::state());
    EXPECT_EQ(WorkLogWindow::current(), &w);
    EXPECT_TRUE(test_support::matchesTextGolden(test_support::controlTree(w), "work_log_window_design.txt"));
}

TEST_F(WorkLogWindowTest, UserWithoutRightsSeesOnlyHelpAboutExit) {
    WorkLogWindow w(session::state());
    w.create();
    // Indexes 3, 7 and 9 in this range are separators; they go too, because no command of their
    // groups is left.
    EXPECT_EQ(hiddenButtons(w), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    for (int i = 0; i <= 10; ++i)
        EXPECT_EQ(w.工具条.buttonState(i), ui::ToolBar::Hidden) << i;
    EXPECT_TRUE(w.超级按钮_查找.disabled());
    EXPECT_TRUE(w.超级按钮_筛选.disabled());
    // Two entries only: the third, the department view, appears when code "08" is granted.
    EXPECT_EQ(w.组合框_类别.items(), (std::vector<std::string>{"按日期时间显示", "按日志类型显示"}));
    EXPECT_EQ(w.组合框_类别.currentIndex(), 0);
}

TEST_F(WorkLogWindowTest, PermissionsAreAskedInOrderAndEachHidesItsCommand) {
    grant({"01", "02", "03", "04", "05", "06", "07", "08", "09", "10", "11"});
    WorkLogWindow w(session::state());
    w.create();
    std::vector<std::string> codes;
    for (const auto& c : fake.callsOf("外部接口_是否有某权限")) {
        EXPECT_EQ(c.args[0], "rights");
        codes.push_back(c.args[1]);
    }
    // The order is not numeric: "09" is asked before "08". Comparing the whole list also catches a
    // code asked twice or left out.
    EXPECT_EQ(codes, (std::vector<std::string>{"01", "02", "03", "04", "05", "06", "07", "09", "08", "10", "11"}));
    EXPECT_TRUE(hiddenButtons(w).empty());
    EXPECT_FALSE(w.超级按钮_查找.disabled());
    EXPECT_EQ(w.组合框_类别.count(), 3);
}

TEST_F(WorkLogWindowTest, SeparatorsGoOnlyWithTheirWholeGroup) {
    const std::set<std::string> all = {"01", "02", "03", "04", "05", "06", "07", "08", "09", "10", "11"};
    struct Case {
        std::set<std::string> missing;
        std::vector<int> hidden;
    };
    // Each row pairs refused codes with the toolbar indexes that must vanish. Without 05 and 06
    // only buttons 5 and 6 go, as button 4 still needs separator 7; without 04 as well, the
    // separator follows. Code 07 is a group of its own, so its button 8 takes separator 9 along.
    const Case cases[] = {
        {{"01"}, {0}},          {{"02"}, {1}},
        {{"03"}, {2}},          {{"01", "02", "03"}, {0, 1, 2, 3}},
        {{"05", "06"}, {5, 6}}, {{"04", "05", "06"}, {4, 5, 6, 7}},
        {{"07"}, {8, 9}},       {{"11"}, {10}},
    };
    for (const Case& c : cases) {
        std::set<std::string> granted;
        for (const auto& code : all)
            if (!c.missing.count(code))
                granted.insert(code);
        grant(granted);
        // A new window each round, since the rights are read in create(); the previous one is
        // destroyed at the end of its round.
        WorkLogWindow w(session::state());
        w.create();
        EXPECT_EQ(hiddenButtons(w), c.hidden) << *c.missing.begin();
    }
}

TEST_F(WorkLogWindowTest, RegistersWithTheLayoutServiceInOrder) {
    WorkLogWindow w(session::state());
    w.create();
    // One argument holds all ten handles: minimise, restore, maximise for pane 1, then 2, then 3,
    // and the fill label last. The order matters because the service receives nothing but
    // positions in this list.
    const std::string buttons = h(w.图形按钮_最小化1) + "," + h(w.图形按钮_恢复1) + "," + h(w.图形按钮_最大化1) + "," +
                                h(w.图形按钮_最小化2) + "," + h(w.图形按钮_恢复2) + "," + h(w.图形按钮_最大化2) + "," +
                                h(w.图形按钮_最小化3) + "," + h(w.图形按钮_恢复3) + "," + h(w.图形按钮_最大化3) + "," +
                                h(w.填充标签);
    EXPECT_EQ(argsOf("外部接口_调整窗口_初始化"),
              (std::vector<std::string>{
                  h(w), h(w.分隔条_超之间) + "," + h(w.分隔条_横向),
                  h(w.超级列表框_日志) + "," + h(w.超级列表框_评论) + "," + h(w.办公组件_日志内容), buttons}));
}

TEST_F(WorkLogWindowTest, CreatedEventBuildsAWorkingWindowWithoutSkinPictures) {
    fake.on_外部接口_取主标题 = [](suite::Handle) { return std::string("办公系统"); };
    fake.on_外部接口_取副标题 = [](suite::Handle, const std::string&) { return std::string("工作日志"); };
    WorkLogWindow w(session::state());
    w.create();

    EXPECT_EQ(w.text(), "办公系统 - 工作日志");
    // Handle and menu number, both taken from the session state that SetUp filled.
    EXPECT_EQ(argsOf("外部接口_取副标题"), (std::vector<std::string>{"7", "1083"}));
    EXPECT_TRUE(w.图片框1.picture().empty());
    EXPECT_TRUE(w.图形按钮_最小化1.picture(ui::ImageButton::Normal).empty());
    EXPECT_TRUE(w.超级按钮_查找.statePicture(0).empty());
    EXPECT_TRUE(w.工具条.imageGroup().empty());

    // The layout with all options empty.
    EXPECT_EQ(w.工具条.rect(), (ui::Rect{8, 60, 800, 55}));
    EXPECT_TRUE(w.工具条.listStyle());
    EXPECT_EQ(w.组合框_类别.rect().top, 171);
    // The left column starts at 8 and is 180 wide, which puts the splitter at 188.
    EXPECT_EQ(w.分隔条_纵向.rect().left, 188);
    // The bar ends at 580 + 20 = 600, the bottom of the 800 by 600 client area.
    EXPECT_EQ(w.状态条_提示信息.rect(), (ui::Rect{0, 580, 800, 20}));

    // The statement is the bare "select " of the layout-only texts, so this call sets up the
    // person list without asking for rows.
    EXPECT_EQ(argsOf("外部接口_刷新超表"),
              (std::vector<std::string>{"7", h(w.超级列表框1), "P1", "select ", "0", "1", "0001"}));
    EXPECT_EQ(w.状态条_提示信息.panels()[0].text, "操作员：张三");
    EXPECT_EQ(w.组合框_筛选.items(), (std::vector<std::string>{"日志筛选", "评论筛选"}));

    // Traced under the created event's number, first and last.
    const auto traces = fake.callsOf("外部接口_错误报告");
    // Stops the test here when nothing was traced, as front() and back() need at least one call.
    ASSERT_FALSE(traces.empty());
    EXPECT_EQ(traces.front().args[0], "001_005_2002_001");
    EXPECT_EQ(traces.front().args[1], "0001");
    EXPECT_EQ(traces.back().args[0], "001_005_2002_001");

    // The guard is down again: 退出 closes the window.
    w.工具条.click(WorkLogWindow::Exit);
    EXPECT_TRUE(w.isClosed());
    // Closing also empties the permissions in the shared state, which SetUp had set to "rights".
    EXPECT_EQ(session::state().permissions, "");
}

TEST_F(WorkLogWindowTest, SkinPicturesGoToAllThreeButtonsOfTheirKind) {
    const std::string path = ::testing::TempDir() + "h4_minimise.png";
    // The temporary stream closes at the end of this statement, so the file is complete before
    // create() reads it. Its content is no real image: the window hands the bytes on as they are,
    // and the test can compare them as text.
    std::ofstream(path, std::ios::binary) << "PICTURE";
    fake.on_外部接口_界面色_取最小化正常图片 = [path] { return path; };
    fake.on_外部接口_界面色_取背景颜色 = [] { return 0x123456; };
    WorkLogWindow w(session::state());
    w.create();
    for (auto* b : {&w.图形按钮_最小化1, &w.图形按钮_最小化2, &w.图形按钮_最小化3}) {
        EXPECT_EQ(b->picture(ui::ImageButton::Normal), "PICTURE");
        EXPECT_TRUE(b->picture(ui::ImageButton::Hot).empty());
    }
    EXPECT_TRUE(w.图形按钮_恢复1.picture(ui::ImageButton::Normal).empty());
    EXPECT_EQ(w.标签_页1.background(), std::optional<ui::Color>(0x123456));
    EXPECT_EQ(w.超级按钮_尾页1.stateColor(2), std::optional<ui::Color>(0x123456));
    EXPECT_FALSE(w.填充标签.background() == std::optional<ui::Color>(0x123456));
    EXPECT_FALSE(w.超级列表框_日志.background().has_value());
    // Two search buttons with three state pictures each make six requests for the group's path.
    EXPECT_EQ(fake.callsOf("外部接口_界面色_取超级按钮图片组").size(), 6u);
    std::remove(path.c_str());
}

// The skin's background colour goes to exactly these controls; the lists, the
// tree, the edit box, the combo boxes, the fill label and the content view keep
// their own, and only the eight paging buttons take it as their state colours.
TEST_F(WorkLogWindowTest, BackgroundColourGoesToExactlyTheSkinnedControls) {
    constexpr ui::Color c = 0x2468AC;
    fake.on_外部接口_界面色_取背景颜色 = [] { return int(c); };
    WorkLogWindow w(session::state());
    w.create();

    std::set<std::string> coloured, stateColoured;
    // Held in a std::function because the walk calls itself for the children; a plain lambda has
    // no name to call.
    std::function<void(const ui::Control&)> walk = [&](const ui::Control& control) {
        if (control.background() == std::optional<ui::Color>(c))
            coloured.insert(control.name());
        if (auto* b = dynamic_cast<const ui::ImagePushButton*>(&control)) {
            int n = 0;
            for (int i = 0; i < 3; ++i)
                n += b->stateColor(i) == std::optional<ui::Color>(c);
            // A button with one or two of its three state colours set would be half skinned; it
            // fails here by name, where the set below would only show that it was reached.
            if (n > 0) {
                EXPECT_EQ(n, 3) << control.name();
                stateColoured.insert(control.name());
            }
        }
        for (const ui::Control* child : control.children())
            walk(*child);
    };
    walk(w);

    EXPECT_EQ(coloured,
              (std::set<std::string>{
                  "WorkLogWindow", "标签1",       "标签2",           "标签3",       "标签4",        "标签_人员列表",
                  "分组框1",       "工具条",      "状态条_提示信息", "分隔条_纵向", "分隔条_人员",  "分隔条_超之间",
                  "分隔条_横向",   "选择框_模糊", "选择框_内容",     "外形框_外形", "外形框_外形1", "当前",
                  "页数1",         "页数3",       "标签_行",         "标签_页",     "标签5",        "标签9",
                  "标签10",        "当前1",       "页数2",           "页数4",       "标签_行1",     "标签_页1",
                  "标签6",         "标签7",       "标签8",
              }));
    EXPECT_EQ(stateColoured,
              (std::set<std::string>{"超级按钮_首页", "超级按钮_上页", "超级按钮_下页", "超级按钮_尾页",
                                     "超级按钮_首页1", "超级按钮_上页1", "超级按钮_下页1", "超级按钮_尾页1"}));
}

// The search area's push buttons take pictures 39, 40, 41 (筛选) and 36, 37,
// 38 (查询) of the push-button image group as their three state pictures.
TEST_F(WorkLogWindowTest, SearchButtonsTakeTheirPicturesOutOfTheImageGroup) {
    // Forty-two cells of 4 by 4 pixels, enough for index 41, the highest one used. Each cell has
    // one colour worked out from its number, at most 41 * 6 = 246 in a channel, so a picture cut
    // from the wrong cell has different bytes.
    QImage group(42 * 4, 4, QImage::Format_RGB32);
    for (int n = 0; n < 42; ++n)
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x)
                group.setPixel(n * 4 + x, y, qRgb(n * 6, 255 - n * 6, n));
    const std::string path = ::testing::TempDir() + "r4_push_button_group.png";
    ASSERT_TRUE(group.save(QString::fromStdString(path), "PNG"));
    fake.on_外部接口_界面色_取超级按钮图片组 = [path] { return path; };
    const std::string bytes = ui::readFileBytes(path);

    WorkLogWindow w(session::state());
    window::ApplySkin(w);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(w.超级按钮_筛选.statePicture(i), ui::imageGroupPicture(bytes, 39 + i)) << i;
        EXPECT_EQ(w.超级按钮_查找.statePicture(i), ui::imageGroupPicture(bytes, 36 + i)) << i;
        // Without this the comparisons above would also pass if both sides came back empty.
        EXPECT_FALSE(w.超级按钮_查找.statePicture(i).empty()) << i;
    }
    EXPECT_NE(w.超级按钮_查找.statePicture(0), w.超级按钮_查找.statePicture(1));
    std::remove(path.c_str());
}

// One suite call per pane-button picture, in the skin's order, each picture
// going to the matching state of all three buttons of its kind.
TEST_F(WorkLogWindowTest, PaneButtonPicturesAreFetchedInOrderAndReachTheirStates) {
    using S = ui::ImageButton::State;
    // The hook is a pointer to a member of the fake, which lets one loop install all twelve hooks
    // from the table.
    struct Picture {
        std::function<std::string()> FakeSuite::*hook;
        const char* call;
        int kind; // 0 minimise, 1 maximise, 2 restore
        S state;
    };
    // The row order is the expected call order: normal, hot and disabled for minimise, maximise
    // and restore, then the pressed pictures in the reverse order of kinds. A row's index is also
    // the content of its file.
    const Picture pictures[] = {
        {&FakeSuite::on_外部接口_界面色_取最小化正常图片, "外部接口_界面色_取最小化正常图片", 0, S::Normal},
        {&FakeSuite::on_外部接口_界面色_取最小化点燃图片, "外部接口_界面色_取最小化点燃图片", 0, S::Hot},
        {&FakeSuite::on_外部接口_界面色_取最小化禁止图片, "外部接口_界面色_取最小化禁止图片", 0, S::Disabled},
        {&FakeSuite::on_外部接口_界面色_取最大化正常图片, "外部接口_界面色_取最大化正常图片", 1, S::Normal},
        {&FakeSuite::on_外部接口_界面色_取最大化点燃图片, "外部接口_界面色_取最大化点燃图片", 1, S::Hot},
        {&FakeSuite::on_外部接口_界面色_取最大化禁止图片, "外部接口_界面色_取最大化禁止图片", 1, S::Disabled},
        {&FakeSuite::on_外部接口_界面色_取恢复正常图片, "外部接口_界面色_取恢复正常图片", 2, S::Normal},
        {&FakeSuite::on_外部接口_界面色_取恢复点燃图片, "外部接口_界面色_取恢复点燃图片", 2, S::Hot},
        {&FakeSuite::on_外部接口_界面色_取恢复禁止图片, "外部接口_界面色_取恢复禁止图片", 2, S::Disabled},
        {&FakeSuite::on_外部接口_界面色_取恢复按下图片, "外部接口_界面色_取恢复按下图片", 2, S::Pressed},
        {&FakeSuite::on_外部接口_界面色_取最大化按下图片, "外部接口_界面色_取最大化按下图片", 1, S::Pressed},
        {&FakeSuite::on_外部接口_界面色_取最小化按下图片, "外部接口_界面色_取最小化按下图片", 0, S::Pressed},
    };
    std::vector<std::string> files;
    for (size_t i = 0; i < std::size(pictures); ++i) {
        const std::string path = ::testing::TempDir() + "r4_pane_picture_" + std::to_string(i);
        std::ofstream(path, std::ios::binary) << "picture " << i;
        files.push_back(path);
        fake.*pictures[i].hook = [path] { return path; };
    }
    WorkLogWindow w(session::state());
    // Drops the calls recorded while the window was built and keeps the hooks, so the record
    // starts with the first call of ApplySkin.
    fake.clear();
    window::ApplySkin(w);

    // Three single calls, six for the push-button group and twelve pictures: 21 names in all,
    // compared as one list, so an extra call fails too.
    std::vector<std::string> expected = {"外部接口_界面色_取子窗口图片", "外部接口_界面色_取背景颜色",
                                         "外部接口_界面色_取边框颜色"};
    expected.insert(expected.end(), 6, "外部接口_界面色_取超级按钮图片组");
    for (const Picture& p : pictures)
        expected.push_back(p.call);
    EXPECT_EQ(fake.names(), expected);

    // Rows follow the kind numbers of the table: 0 minimise, 1 maximise, 2 restore.
    ui::ImageButton* buttons[3][3] = {{&w.图形按钮_最小化1, &w.图形按钮_最小化2, &w.图形按钮_最小化3},
                                      {&w.图形按钮_最大化1, &w.图形按钮_最大化2, &w.图形按钮_最大化3},
                                      {&w.图形按钮_恢复1, &w.图形按钮_恢复2, &w.图形按钮_恢复3}};
    for (size_t i = 0; i < std::size(pictures); ++i)
        for (ui::ImageButton* b : buttons[pictures[i].kind])
            EXPECT_EQ(b->picture(pictures[i].state), "picture " + std::to_string(i)) << pictures[i].call;
    for (const std::string& f : files)
        std::remove(f.c_str());
}

TEST_F(WorkLogWindowTest, NoConnectionShowsTheHandleErrorAndKeepsDesignSizes) {
    session::state().mysqlHandle = 0;
    WorkLogWindow w(session::state());
    w.create();
    // An assertion, because the next lines index the first box.
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "句柄传递错误");
    EXPECT_EQ(boxes.shown[0].title, "");
    EXPECT_EQ(boxes.shown[0].icon, ui::Icon::Stop);
    // The second argument is the option's key. Without a connection the option about the interface
    // pictures must not be looked up.
    for (const auto& c : fake.callsOf("外部接口_取配置"))
        EXPECT_NE(c.args[1], "界面图片是否存在");
    // Design heights: toolbar 55 under the 48-pixel banner picture.
    EXPECT_EQ(w.工具条.rect().top, 48);
}

TEST_F(WorkLogWindowTest, ResizeReflowsAndHandsOverToTheLayoutService) {
    WorkLogWindow w(session::state());
    w.create();
    // Forgets the calls of create(), so front() and back() below belong to the resize.
    fake.clear();
    w.resizeClient(900, 700);
    // The hand-over has to be the last call: the service arranges the panes inside what the reflow
    // left them.
    EXPECT_EQ(fake.names().back(), "外部接口_调整窗口_执行分割条");
    EXPECT_EQ(argsOf("外部接口_调整窗口_执行分割条"), (std::vector<std::string>{h(w), "0", "0"}));
    const auto& panels = w.状态条_提示信息.panels();
    EXPECT_EQ(panels[0].width, 300);
    // Only the prefix is compared, as the rest changes with the day.
    EXPECT_EQ(panels[2].text.rfind("当前日期：", 0), 0u);
    // The splitter ends at 188 + 5 = 193 and 8 pixels stay free at the right, which leaves 699.
    EXPECT_EQ(w.超级列表框_日志.rect().width, 900 - 193 - 8);
    EXPECT_EQ(fake.callsOf("外部接口_错误报告").front().args[0], "001_005_2002_003");
}

TEST_F(WorkLogWindowTest, PaneButtonsAndPaneSplitters) {
    WorkLogWindow w(session::state());
    w.create();
    fake.clear();
    w.图形按钮_最大化2.click();
    EXPECT_EQ(argsOf("外部接口_调整窗口_执行"), (std::vector<std::string>{h(w), "2", "2"}));
    EXPECT_EQ(fake.callsOf("外部接口_错误报告").front().args[0], "001_005_2002_017");

    fake.clear();
    w.分隔条_横向.drag(400);
    EXPECT_EQ(argsOf("外部接口_调整窗口_执行分割条"), (std::vector<std::string>{h(w), "2", "400"}));
    // The option is read at each drag. With no hook set the fake's answer lets the splitter move,
    // while "0", set below, forbids it.
    EXPECT_EQ(argsOf("外部接口_取配置"), (std::vector<std::string>{"7", "分隔条是否移动", "009"}));

    fake.clear();
    fake.on_外部接口_取配置 = [](suite::Handle, const std::string&, const std::string&) { return std::string("0"); };
    w.分隔条_超之间.drag(300);
    w.分隔条_纵向.drag(300);
    EXPECT_TRUE(fake.callsOf("外部接口_调整窗口_执行分割条").empty());
    EXPECT_EQ(w.分隔条_纵向.rect().left, 188);
}

TEST_F(WorkLogWindowTest, VerticalSplitterDragMovesTheColumns) {
    WorkLogWindow w(session::state());
    w.create();
    // Positions are limited at both ends: -5 becomes 0, leaving the tree a width of zero and not a
    // negative one, and 5000 becomes 600 in the 800 wide window. The lists start behind the 5
    // pixel splitter, at 605.
    w.分隔条_纵向.drag(-5);
    EXPECT_EQ(w.分隔条_纵向.rect().left, 0);
    EXPECT_EQ(w.树型框_分类.rect().width, 0);
    w.分隔条_纵向.drag(5000);
    EXPECT_EQ(w.分隔条_纵向.rect().left, 600);
    EXPECT_EQ(w.超级列表框_评论.rect().left, 605);
}

TEST_F(WorkLogWindowTest, DepartmentViewPersonPaneAndStoredRatio) {
    // Code "08" adds the third category entry, which select(2) needs.
    grant({"08"});
    fake.on_外部接口_取配置 = [](suite::Handle, const std::string& key, const std::string& section) {
        return key == "树型框高度" && section == "009" ? std::string("40%") : std::string();
    };
    WorkLogWindow w(session::state());
    w.create();
    w.组合框_类别.select(2);
    window::arrangeLeftColumn(w);
    EXPECT_TRUE(w.超级列表框1.visible());
    // Budget 376 - 98 = 278; 40 % of it, truncated.
    EXPECT_EQ(w.树型框_分类.rect(), (ui::Rect{8, 194, 180, 111}));
    // The tree ends at 194 + 111 = 305, where the splitter begins.
    EXPECT_EQ(w.分隔条_人员.rect(), (ui::Rect{8, 305, 180, 5}));
    // The person list ends at 572, the same bottom the tree has when it stands alone (196 + 376).
    EXPECT_EQ(w.超级列表框1.rect().top + w.超级列表框1.rect().height, 572);

    // The drag puts the splitter 94 below the tree's top. The stored ratio is 94 / 376 = 0.25, so
    // it refers to the full height of 376 and not to the budget of 278.
    w.分隔条_人员.drag(194 + 94);
    EXPECT_EQ(w.分隔条_人员.rect().top, 288);
    EXPECT_FLOAT_EQ(session::state().personSplitRatio, 0.25f);

    // Back in the date view the person list disappears and the tree takes the column's full height
    // again.
    w.组合框_类别.select(0);
    window::arrangeLeftColumn(w);
    EXPECT_FALSE(w.超级列表框1.visible());
    EXPECT_EQ(w.树型框_分类.rect(), (ui::Rect{8, 196, 180, 376}));
}

TEST_F(WorkLogWindowTest, PagersForgetTheControlsOfAClosedWindow) {
    {
        WorkLogWindow w(session::state());
        w.create();
        // Both pagers must exist before the next line dereferences one; create() makes them.
        ASSERT_TRUE(session::state().logPager && session::state().commentPager);
        EXPECT_EQ(session::state().logPager->list, &w.超级列表框_日志);
    }
    // The pagers stay until unload, without pointers into the gone window.
    ASSERT_TRUE(session::state().logPager && session::state().commentPager);
    // The window's end has to clear these pointers, or the surviving pagers would keep addresses
    // of destroyed controls.
    for (auto* pager : {session::state().logPager.get(), session::state().commentPager.get()}) {
        EXPECT_EQ(pager->list, nullptr);
        EXPECT_EQ(pager->jumpCombo, nullptr);
        EXPECT_EQ(pager->firstButton, nullptr);
        pager->showState(); // touches nothing
    }
}
