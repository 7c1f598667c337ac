// What the left column asks of the suite: the date statements, the tree
// services, and the category check that answers without the database.
#include "worklog/categories.h"

#include <cstdio>
#include <fstream>

#include <gtest/gtest.h>

#include "session/list_pager.h"
#include "session/module_state.h"
#include "suite/provider.h"
#include "support/fake_suite.h"
#include "support/module_fixture.h"
#include "window/work_log_window.h"
#include "worklog/browsing.h"

namespace {

using testing_support::FakeSuite;

// Comes back as the literal 77 in refresh() and in the expected calls below, so the number has to
// change in all these places together.
constexpr intptr_t kMysql = 77;

// The item's data tells how many parts of the date its text holds: 3 is a day, 2 a month, 1 a
// year. So "2006年12月31日" with 3 gives "2006-12-31", while "2006年" with 1 gives "2006". Data 0 or
// an empty text gives an empty pattern, and leading zeros stay as they stand in the item.
TEST(dateItemPattern, TurnsTreeItemsIntoPartsOfThePublishingTime) {
    struct Case {
        std::string text;
        int64_t data;
        std::string pattern;
    };
    const Case cases[] = {
        {"2006年12月31日", 3, "2006-12-31"},
        {"2006年12月", 2, "2006-12"},
        {"2006年", 1, "2006"},
        {"2026年01月05日", 3, "2026-01-05"},
        {"2006年", 0, ""},
        {"", 1, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(worklog::dateItemPattern(c.text, c.data), c.pattern) << c.text << " data " << c.data;
}

// Gives each test an open window whose tree holds one branch of three levels: item 0 is the year,
// item 1 its month and item 2 its day. The tests choose items by these indexes.
class CategoryViewTest : public ::testing::Test {
protected:
    // The first argument of addItem is the parent's index, -1 for a root item, so the order of the
    // three calls matters. The recorder is cleared last, so that calls made while the window was
    // built do not count in a test.
    void SetUp() override {
        module.openedAsE001(kMysql);
        module.makeWindow();
        ui::TreeView& tree = w->树型框_分类;
        tree.addItem(-1, "2006年", 1);
        tree.addItem(0, "2006年12月", 2);
        tree.addItem(1, "2006年12月31日", 3);
        fake.clear();
    }

    // Keeps just the list refreshes, in the order they were made, so a comparison with the result
    // also checks which list was refreshed first.
    std::vector<std::string> refreshes() const {
        std::vector<std::string> out;
        for (const auto& c : fake.callsOf("外部接口_刷新超表"))
            out.push_back(c.joined());
        return out;
    }
    // Builds the text that joined() gives for one refresh. Counted from 0, the list's handle is
    // argument 1, the scheme 2 and the statement 3, which is why tests read args[3] for the SQL.
    std::string refresh(const ui::Control& list, const std::string& scheme, const std::string& sql, int flag) const {
        return "外部接口_刷新超表(77|" + std::to_string(list.handle()) + "|" + scheme + "|" + sql + "|" +
               std::to_string(flag) + "|1|E001)";
    }

    // Has to be declared before the two references below, which are bound to its members in
    // declaration order.
    testing_support::ModuleFixture module;
    FakeSuite& fake = module.fake;
    // Refers to the pointer and not to the window, because the fixture is constructed before SetUp
    // makes the window.
    std::unique_ptr<window::WorkLogWindow>& w = module.window;
};

TEST_F(CategoryViewTest, DateItemsSelectTheUsersLogsOfThatDay) {
    // Leaves an earlier search behind, so that the empty text expected below shows that choosing a
    // tree item drops it.
    session::state().searchSql = "select * from rz where `日志标题` like '%a%'";
    w->树型框_分类.setCurrentItem(2);

    // Exactly two refreshes, the comment list before the log list. The day item's pattern
    // "2006-12-31" becomes the beginning that the publishing time must match.
    EXPECT_EQ(refreshes(),
              (std::vector<std::string>{
                  refresh(w->超级列表框_评论, "C1", "slect", 0),
                  refresh(w->超级列表框_日志, "L1",
                          "select * from `rz` where `发布者` ='E001'and  `发布时间` like '2006-12-31%%'", 1),
              }));
    EXPECT_EQ(session::state().searchSql, "");
    EXPECT_EQ(w->办公组件_日志内容.firstPartCaption(), "日志内容");

    fake.clear();
    // The year item has data 1, so its pattern is "2006" and the statement covers the whole year.
    w->树型框_分类.setCurrentItem(0);
    EXPECT_EQ(fake.callsOf("外部接口_刷新超表").back().args[3],
              "select * from `rz` where `发布者` ='E001'and  `发布时间` like '2006%%'");
}

TEST_F(CategoryViewTest, ViewChangeRebuildsTheTreeAndRunsTheSelectionOnItsFirstItem) {
    // The suite hands over the path of a picture file and the tree is to hold the file's content,
    // so the file must exist before the view is chosen.
    const std::string skin = ::testing::TempDir() + "tree_images.png";
    std::ofstream(skin, std::ios::binary) << "tree-image-group";
    fake.on_外部接口_界面色_取树型框小图片图片组 = [&] { return skin; };
    // Fills the tree through its handle, as that is all the call passes. Data 1 marks the new item
    // as a year, which leads to the '2026%%' statement below.
    fake.on_外部接口_读时间类别到树 = [](suite::Handle, suite::Handle tree, const std::string&, const std::string&, int,
                                         int, int,
                                         int) { ui::Control::findAs<ui::TreeView>(tree)->addItem(-1, "2026年", 1); };
    session::state().searchSql = "select 1";

    w->组合框_类别.choose(0);

    ui::TreeView& tree = w->树型框_分类;
    EXPECT_EQ(tree.imageGroup(), "tree-image-group");
    EXPECT_EQ(fake.callsOf("外部接口_读时间类别到树").at(0).joined(),
              "外部接口_读时间类别到树(77|" + std::to_string(tree.handle()) + "|rz|发布时间|1|0|0|0)");
    // If the three items from SetUp had stayed, the count would be 4.
    ASSERT_EQ(tree.count(), 1) << "the old items are gone";
    EXPECT_EQ(tree.currentItem(), 0);
    EXPECT_TRUE(tree.hasFocus());
    EXPECT_EQ(session::state().searchSql, "");
    EXPECT_EQ(fake.callsOf("外部接口_刷新超表").back().args[3],
              "select * from `rz` where `发布者` ='E001'and  `发布时间` like '2026%%'");
    EXPECT_EQ(w->办公组件_日志内容.displayMode(), 1);
    std::remove(skin.c_str());
}

// The views differ in the class item they pass. The fourth argument is the parent to fill under:
// -1 for the root when the view is chosen, 4 when item 4 is expanded.
TEST_F(CategoryViewTest, CategoryViewsFillAndExtendTheTreeFromTheSuite) {
    struct Case {
        int view;
        std::string classItem;
    };
    const Case cases[] = {{1, "rz.E001"}, {2, "bm"}};
    const std::string tree = std::to_string(w->树型框_分类.handle());
    for (const Case& c : cases) {
        fake.clear();
        w->组合框_类别.choose(c.view);
        EXPECT_EQ(fake.callsOf("外部接口_读类别到树").at(0).joined(),
                  "外部接口_读类别到树(77|" + tree + "|" + c.classItem + "|-1||0)");
        fake.clear();
        w->树型框_分类.onExpanding(4);
        EXPECT_EQ(fake.callsOf("外部接口_读类别到树").at(0).joined(),
                  "外部接口_读类别到树(77|" + tree + "|" + c.classItem + "|4||0)");
    }
    // The recorder is cleared after the switch, so the check below sees what expanding alone asks
    // for.
    w->组合框_类别.select(0);
    fake.clear();
    w->树型框_分类.onExpanding(1);
    EXPECT_TRUE(fake.callsOf("外部接口_读类别到树").empty()) << "the date view loads everything at once";
}

TEST(categoryHasLogs, AnswersWithoutTheDatabaseWhenItCan) {
    testing_support::ModuleFixture module;
    FakeSuite& fake = module.fake;
    // The item that counts as the user's own. An item that differs from it is answered "2", but an
    // empty one "1", so emptiness has to be decided before ownership.
    session::state().categoryItem = "rz.E001";
    constexpr intptr_t kNoConnection = 4242; // any use of it would fail loudly

    struct Case {
        intptr_t mysql;
        const char* item;
        const char* number;
        const char* answer;
        const char* why;
        bool asksForDescendants;
    } cases[] = {
        {kNoConnection, "kh.E001", "khlb-1", "2", "another module's item", false},
        {kNoConnection, "rz.E002", "rzlb-E002_1", "2", "another user's item", false},
        {0, "rz.E001", "rzlb-E001_1", "1", "no connection", false},
        {kNoConnection, "", "rzlb-E001_1", "1", "no item", false},
        {kNoConnection, "rz.E001", "", "1", "no number", false},
        // The suite names no numbers for the category (the fake answers the
        // empty text): the check cannot be answered, so deleting is not safe.
        {kNoConnection, "rz.E001", "rzlb-E001_1", "1", "empty descendants list", true},
    };
    for (const Case& c : cases) {
        fake.clear();
        EXPECT_EQ(worklog::categoryHasLogs(session::state(), c.mysql, c.item, c.number), c.answer) << c.why;
        // No trace, no message and, but for the descendants, no suite call.
        EXPECT_EQ(fake.names(true),
                  c.asksForDescendants ? std::vector<std::string>{"外部接口_取类别编号"} : std::vector<std::string>{})
            << c.why;
    }

    fake.clear();
    // Without an item of its own the session cannot recognise even "rz.E001" as the user's, so the
    // answer is the one for another user's item.
    session::state().categoryItem.clear();
    EXPECT_EQ(worklog::categoryHasLogs(session::state(), kNoConnection, "rz.E001", "rzlb-E001_1"), "2")
        << "not opened yet";
}

} // namespace
