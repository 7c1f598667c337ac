// The stand-in layout service on a column of three panes.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include "base/text.h"
#include "standin/suite/standin_suite.h"
#include "suite/suite_functions.h"
#include "ui/controls.h"
#include "ui/qt/qt_ui.h"
#include "ui/services.h"
#include "ui/window.h"

namespace {

// Pane 1 at 100, a 24-high bar and the splitter, a caption, pane 2, the same
// again, pane 3 down to 500: 300 pixels shared by the panes.
struct Column {
    ui::Window window{"W"};
    ui::Label pane1{"p1", &window}, bar1{"bar1", &window}, caption2{"c2", &window};
    ui::Label pane2{"p2", &window}, bar2{"bar2", &window}, caption3{"c3", &window};
    ui::Label pane3{"p3", &window};
    ui::Splitter s1{"s1", &window, ui::Orientation::Horizontal}, s2{"s2", &window, ui::Orientation::Horizontal};
    ui::ImageButton buttons[9] = {{"b0", &window}, {"b1", &window}, {"b2", &window}, {"b3", &window}, {"b4", &window},
                                  {"b5", &window}, {"b6", &window}, {"b7", &window}, {"b8", &window}};
    Column() {
        window.setRect({0, 0, 600, 520});
        pane1.setRect({200, 100, 380, 100});
        bar1.setRect({300, 200, 280, 24});
        s1.setRect({200, 224, 380, 5});
        caption2.setRect({205, 229, 100, 20});
        pane2.setRect({200, 249, 380, 100});
        bar2.setRect({300, 349, 280, 24});
        s2.setRect({200, 373, 380, 5});
        caption3.setRect({205, 378, 100, 20});
        pane3.setRect({200, 398, 380, 102});
    }
    std::string list(std::initializer_list<const ui::Control*> cs) {
        std::string out;
        for (const ui::Control* c : cs)
            out += (out.empty() ? "" : ",") + std::to_string(c->handle());
        return out;
    }
    std::string buttonList() {
        std::string out;
        for (auto& b : buttons)
            out += (out.empty() ? "" : ",") + std::to_string(b.handle());
        return out;
    }
    std::vector<int> heights() const { return {pane1.rect().height, pane2.rect().height, pane3.rect().height}; }
};

TEST(StandinLayout, MinimiseMaximiseRestoreAndSplitters) {
    standin::StandinSuite suite;
    Column c;
    suite.外部接口_调整窗口_初始化(c.window.handle(), c.list({&c.s1, &c.s2}), c.list({&c.pane1, &c.pane2, &c.pane3}),
                                   c.buttonList());
    // Buttons sit on each pane's caption row at its right edge: minimise, restore, maximise.
    EXPECT_EQ(c.buttons[2].rect(), (ui::Rect{562, 81, 16, 16}));
    EXPECT_EQ(c.buttons[0].rect().left, 526);
    EXPECT_EQ(c.buttons[5].rect().top, 249 - 19);

    suite.外部接口_调整窗口_执行(c.window.handle(), 2, 0);
    EXPECT_EQ(c.heights(), (std::vector<int>{149, 0, 153}));
    EXPECT_EQ(c.bar2.rect().top, c.pane2.rect().bottom()); // what lies below pane 2 moved with it
    EXPECT_EQ(c.pane3.rect().bottom(), 500);
    EXPECT_EQ(c.buttons[5].rect().top, c.pane2.rect().top - 19); // the buttons follow their pane

    suite.外部接口_调整窗口_执行(c.window.handle(), 3, 2);
    EXPECT_EQ(c.heights(), (std::vector<int>{0, 0, 302}));
    suite.外部接口_调整窗口_执行(c.window.handle(), 3, 1);
    suite.外部接口_调整窗口_执行(c.window.handle(), 2, 1);
    EXPECT_EQ(c.heights(), (std::vector<int>{100, 100, 102}));

    // Splitter 1 to y 180: pane 1 shrinks to 56, pane 2 grows, pane 3 keeps its height.
    suite.外部接口_调整窗口_执行分割条(c.window.handle(), 1, 180);
    EXPECT_EQ(c.heights(), (std::vector<int>{56, 144, 102}));
    EXPECT_EQ(c.s1.rect().top, 180);
    // Beyond its limits it stops where the pane it squeezes keeps its
    // header and one row (44 pixels for a pane that does not say).
    suite.外部接口_调整窗口_执行分割条(c.window.handle(), 1, 110);
    EXPECT_EQ(c.heights(), (std::vector<int>{44, 156, 102}));
    suite.外部接口_调整窗口_执行分割条(c.window.handle(), 2, 9999);
    EXPECT_EQ(c.heights(), (std::vector<int>{44, 214, 44}));
    EXPECT_EQ(c.pane3.rect().bottom(), 500);
}

TEST(StandinLayout, TheBannersFillLabelTakesTheColourTheBannerEndsIn) {
    standin::StandinSuite suite;
    Column c;
    ui::Label fill{"填充标签", &c.window};
    fill.setBackground(ui::rgb(255, 255, 255));
    suite.外部接口_调整窗口_初始化(c.window.handle(), c.list({&c.s1, &c.s2}), c.list({&c.pane1, &c.pane2, &c.pane3}),
                                   c.buttonList() + "," + std::to_string(fill.handle()));
    EXPECT_EQ(fill.background(), static_cast<ui::Color>(suite.外部接口_界面色_取背景颜色()));
}

// What a resize and the window's reflow do before the service is called: the
// lists keep their heights and the last pane runs down to the new bottom, 8
// pixels above the window's (0 high when the lists reach below that).
void reflow(standin::StandinSuite& suite, Column& c, int bottom) {
    c.window.setHeight(bottom + 8);
    c.pane3.setHeight(bottom - c.pane3.rect().top);
    suite.外部接口_调整窗口_执行分割条(c.window.handle(), 0, 0);
}

TEST(StandinLayout, AReflowSharesTheColumnInThePanesProportions) {
    standin::StandinSuite suite;
    Column c;
    // The window's first layout: the log list the largest, the comments small.
    c.pane1.setHeight(150);
    for (ui::Control* below : {(ui::Control*)&c.bar1, (ui::Control*)&c.s1, (ui::Control*)&c.caption2})
        below->setTop(below->rect().top + 50);
    c.pane2.setRect({200, 299, 380, 50});
    suite.外部接口_调整窗口_初始化(c.window.handle(), c.list({&c.s1, &c.s2}), c.list({&c.pane1, &c.pane2, &c.pane3}),
                                   c.buttonList());

    // At the size it was laid out at, the window's heights stay.
    reflow(suite, c, 500);
    EXPECT_EQ(c.heights(), (std::vector<int>{150, 50, 102}));
    // 300 pixels more: each pane grows by its share.
    reflow(suite, c, 800);
    EXPECT_EQ(c.heights(), (std::vector<int>{299, 99, 204}));
    EXPECT_EQ(c.bar1.rect().top, c.pane1.rect().bottom());
    EXPECT_EQ(c.pane3.rect().bottom(), 800);
    // And back: the same heights as before.
    reflow(suite, c, 500);
    EXPECT_EQ(c.heights(), (std::vector<int>{150, 50, 102}));

    // A drag down to the comment list's minimum sets new proportions for the
    // next reflow.
    suite.外部接口_调整窗口_执行分割条(c.window.handle(), 1, 100 + 200 + 24);
    EXPECT_EQ(c.heights(), (std::vector<int>{156, 44, 102}));
    reflow(suite, c, 802);
    EXPECT_EQ(c.heights(), (std::vector<int>{312, 88, 204}));

    // Smaller than the shares allow: the pane that would fall below its
    // minimum keeps it, the others share the rest.
    reflow(suite, c, 420);
    EXPECT_EQ(c.heights(), (std::vector<int>{107, 44, 71}));
    EXPECT_EQ(c.pane3.rect().bottom(), 420);
}

TEST(StandinLayout, APaneKeepsTheMinimumItsBindingTells) {
    standin::StandinSuite suite;
    Column c;
    c.pane2.setMinimumHeight(70);
    suite.外部接口_调整窗口_初始化(c.window.handle(), c.list({&c.s1, &c.s2}), c.list({&c.pane1, &c.pane2, &c.pane3}),
                                   c.buttonList());
    suite.外部接口_调整窗口_执行分割条(c.window.handle(), 1, 9999);
    EXPECT_EQ(c.heights(), (std::vector<int>{130, 70, 102}));
    // A column too small for every minimum shares them out.
    reflow(suite, c, c.pane3.rect().top - 200 + 10);
    int sum = 0;
    for (int h : c.heights()) {
        sum += h;
        EXPECT_GT(h, 0);
    }
    EXPECT_EQ(sum, 302 - 200 + 10 - 102);
}

} // namespace

namespace {

// The help library lies beside the host under the suite's name and exports
// its function under its GBK name.
TEST(StandinHelp, LibraryLoadsByItsNameAndShowsTheModulesHelp) {
    std::string path = WORKLOG_LIBRARY_PATH;
    path = path.substr(0, path.rfind('/')) + "/" + suite::libraryFileName(suite::Library::help);
    void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    using Help = void (*)(intptr_t, const char*);
    auto help = reinterpret_cast<Help>(dlsym(library, base::utf8ToGbk("外部接口_帮助").c_str()));
    ASSERT_NE(help, nullptr);

    // The library shares the UI layer, so its dialog runs on this runner.
    ui::ScriptedRunner runner;
    ui::setModalRunner(&runner);
    std::string shown;
    runner.scripts.push_back([&](ui::Window& w) {
        if (auto* text = w.findChild<ui::EditBox>("编辑框_帮助"))
            shown = text->text();
        w.findChild<ui::Button>("按钮_关闭")->click();
    });
    help(0, "005");
    ui::setModalRunner(&ui::qt::qtModalRunner());
    dlclose(library);
    EXPECT_EQ(runner.ran, (std::vector<std::string>{"帮助对话框"}));
    EXPECT_TRUE(shown.starts_with("工作日志\n")) << shown;
}

// The suite's help is the help library's own, found beside the program.
// The stand-in suite is the help library's body: it shows the module's help.
TEST(StandinHelp, SuiteShowsTheModulesHelp) {
    ui::ScriptedRunner runner;
    ui::setModalRunner(&runner);
    runner.scripts.push_back([](ui::Window& w) { w.findChild<ui::Button>("按钮_关闭")->click(); });
    standin::StandinSuite().外部接口_帮助(0, "005");
    ui::setModalRunner(&ui::qt::qtModalRunner());
    EXPECT_EQ(runner.ran, (std::vector<std::string>{"帮助对话框"}));
}

TEST(StandinAbout, ShowsTheCaptionAndVersionItIsGiven) {
    standin::StandinSuite suite;
    ui::ScriptedRunner runner;
    ui::setModalRunner(&runner);
    std::string title, version;
    runner.scripts.push_back([&](ui::Window& w) {
        title = w.findChild<ui::Label>("标签_标题")->text();
        version = w.findChild<ui::Label>("标签_版本")->text();
        w.findChild<ui::Button>("按钮_确定")->click();
    });
    suite.外部接口_关于(0, "办公系统 - 工作日志", "2.0.00.06.1229");
    ui::setModalRunner(&ui::qt::qtModalRunner());
    EXPECT_EQ(title, "办公系统 - 工作日志");
    EXPECT_EQ(version, "版本：2.0.00.06.1229");
}

} // namespace
