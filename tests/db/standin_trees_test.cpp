#include <gtest/gtest.h>

#include "base/text.h"
#include "db_fixture.h"
#include "standin/suite/standin_suite.h"
#include "ui/tree_view.h"

namespace {

using testing_support::DbTest;

class StandinTreesTest : public DbTest {
protected:
    standin::StandinSuite suite{standin::Settings{}};
    ui::TreeView tree{"树型框_分类", nullptr};

    // Flattens each item to "parent text data", with " +" when it can be expanded. The parent is
    // an index into the same list and -1 marks a root, so "0 2026年02月 2 +" is an expandable child
    // of the first item.
    std::vector<std::string> describe() const {
        std::vector<std::string> out;
        for (const auto& item : tree.items())
            out.push_back(std::to_string(item.parent) + " " + item.text + " " + std::to_string(item.data) +
                          (item.expandable ? " +" : ""));
        return out;
    }
};

// The tree selection's rule, turning an item back into part of a date.
std::string dateFragment(const std::string& text, int64_t data) {
    // Day level: "2026年01月05日" becomes "2026-01-05".
    if (data == 3)
        return base::replaceAll(base::replaceAll(base::replaceAll(text, "年", "-"), "月", "-"), "日", "");
    // Month level: "2026年02月" becomes "2026-02", with no dash left at the end.
    if (data == 2)
        return base::replaceAll(base::replaceAll(text, "年", "-"), "月", "");
    std::string t = base::replaceAll(text, "年", "-");
    // "2026年" is "2026-" by now, so cutting one byte leaves "2026". Cutting before the replacement
    // would split the multi-byte 年.
    return t.substr(0, t.size() - 1);
}

TEST_F(StandinTreesTest, DateTreeNewestFirstWithLeadingZeros) {
    // Two rows share 2026-01-05 and must give one day item; the empty time must give none.
    ASSERT_TRUE(db.exec("insert into `rz` (`发布时间`) values ('2026-01-05 09:30:00'),('2026-01-20 10:00:00'),"
                        "('2025-12-31 23:59:59'),('2026-02-01 08:00:00'),('2026-01-05 17:00:00'),('')"));
    // A leftover item: it is missing from the expected list, so the fill has to empty the tree
    // first.
    tree.addItem(-1, "old");
    suite.外部接口_读时间类别到树(mysql, tree.handle(), "rz", "发布时间", 1, 0, 0, 0);
    EXPECT_EQ(describe(), (std::vector<std::string>{"-1 2026年 1 +", "0 2026年02月 2 +", "1 2026年02月01日 3",
                                                    "0 2026年01月 2 +", "3 2026年01月20日 3", "3 2026年01月05日 3",
                                                    "-1 2025年 1 +", "6 2025年12月 2 +", "7 2025年12月31日 3"}));
    // Each label, turned back into a date fragment, must find a stored row. This is why the zeros
    // matter: "2026-1" would not match "2026-01-05".
    for (const auto& item : tree.items()) {
        std::string fragment = dateFragment(item.text, item.data);
        EXPECT_NE(db.scalar("select count(*) from `rz` where `发布时间` like '%" + fragment + "%'"), "0") << fragment;
    }
}

TEST_F(StandinTreesTest, DateTreeIsTheSameFromRowsFromAnIndexAndFromADayColumn) {
    // The same dates under the three schemas the service reads them from.
    const char* const tables[] = {
        "create table `t_rows` (`t` varchar(30) null)",
        "create table `t_index` (`t` varchar(30) null, key (`t`))",
        "create table `t_day` (`t` varchar(30) null, `d` varchar(10) as (left(`t`,10)) virtual invisible, key (`d`))",
    };
    std::vector<std::vector<std::string>> trees;
    for (const char* create : tables) {
        // "create table `" is 14 characters long, so the name starts at index 14 and runs to the
        // next backtick: "t_rows" for the first entry.
        const std::string name = std::string(create).substr(14, std::string(create).find('`', 14) - 14);
        ASSERT_TRUE(db.exec(std::string(create) + "; insert into `" + name +
                            "` (`t`) values ('2026-01-05 09:30:00'),('2026-01-20 10:00:00'),(NULL),"
                            "('2025-12-31 23:59:59'),('2026-02-01 08:00:00'),('2026-01-05 17:00:00'),(''),"
                            "('2024-02-29 12:00:00')"))
            << db.error();
        suite.外部接口_读时间类别到树(mysql, tree.handle(), name, "t", 1, 0, 0, 0);
        trees.push_back(describe());
    }
    // Three years, four months and five days make 12 items; the NULL and the empty time add
    // nothing.
    EXPECT_EQ(trees[0].size(), 12u);
    EXPECT_EQ(trees[0].front(), "-1 2026年 1 +");
    EXPECT_EQ(trees[0].back(), "10 2024年02月29日 3");
    EXPECT_EQ(trees[1], trees[0]);
    EXPECT_EQ(trees[2], trees[0]);
}

TEST_F(StandinTreesTest, DateTreeListsTheDaysOfTheSignedInUser) {
    ASSERT_TRUE(
        db.exec("insert into `rz` (`发布者`,`发布时间`) values ('E001','2026-11-26 09:00:00'),"
                "('E002','2026-11-27 10:00:00'),('E001','2026-11-28 11:00:00'),('E002','2026-10-02 08:00:00')"));
    // Reads the tree anew at each call, so it shows whatever the latest fill left there.
    auto days = [&] {
        std::vector<std::string> out;
        for (const auto& item : tree.items())
            if (item.data == 3)
                out.push_back(item.text);
        return out;
    };
    // Before anyone signs in: every day.
    suite.外部接口_读时间类别到树(mysql, tree.handle(), "rz", "发布时间", 1, 0, 0, 0);
    EXPECT_EQ(days().size(), 4u);
    // The module signs in by asking the user's name; then only that user's days.
    suite.外部接口_取登陆用户(mysql, "E001");
    suite.外部接口_读时间类别到树(mysql, tree.handle(), "rz", "发布时间", 1, 0, 0, 0);
    EXPECT_EQ(days(), (std::vector<std::string>{"2026年11月28日", "2026年11月26日"}));
    EXPECT_EQ(tree.count(), 4); // one year, one month
    // A second sign-in replaces the first: E001's days must be gone, not joined by E002's.
    suite.外部接口_取登陆用户(mysql, "E002");
    suite.外部接口_读时间类别到树(mysql, tree.handle(), "rz", "发布时间", 1, 0, 0, 0);
    EXPECT_EQ(days(), (std::vector<std::string>{"2026年11月27日", "2026年10月02日"}));
}

TEST_F(StandinTreesTest, DateTreeRefusesNamesThatLeaveTheirQuotes) {
    ASSERT_TRUE(db.exec("insert into `rz` (`发布时间`) values ('2026-01-05 09:30:00')"));
    tree.addItem(-1, "old");
    // Put between backticks as it stands, this table name would close its own quotes and append a
    // union. A count of 0 also needs the "old" item gone, so a refused name still empties the
    // tree.
    suite.外部接口_读时间类别到树(mysql, tree.handle(), "rz` where 1=0 union select `发布时间", "发布时间", 1, 0, 0, 0);
    EXPECT_EQ(tree.count(), 0);
}

// Seeds a chain of three levels, 工作 over 会议 over 周会, beside the childless 学习. Row 16 names 工作's
// number as its parent but carries E002's class item, so it must stay out of E001's results.
class StandinCategoriesTest : public StandinTreesTest {
protected:
    void SetUp() override {
        StandinTreesTest::SetUp();
        ASSERT_TRUE(db.exec(
            "insert into `personmanage_sort` (`id`,`类别编号`,`类别名称`,`上级编号`,`分类项`) values "
            "(11,'rzlb-E001_1','工作','0','rz.E001'),(12,'rzlb-E001_2','学习','0','rz.E001'),"
            "(13,'rzlb-E001_3','会议','rzlb-E001_1','rz.E001'),(14,'rzlb-E001_4','周会','rzlb-E001_3','rz.E001'),"
            "(15,'rzlb-E002_1','别人的','0','rz.E002'),(16,'rzlb-E002_2','别人的子类','rzlb-E001_1','rz.E002')"))
            << db.error();
    }
};

TEST_F(StandinCategoriesTest, TopLevelThenChildrenOnExpansion) {
    suite.外部接口_读类别到树(mysql, tree.handle(), "rz.E001", -1, "", 0);
    // The item data is the row's id. 工作 has the expand mark because 会议 lies below it; 学习 has no
    // child and no mark.
    EXPECT_EQ(describe(), (std::vector<std::string>{"-1 工作 11 +", "-1 学习 12"}));
    suite.外部接口_读类别到树(mysql, tree.handle(), "rz.E001", 0, "", 0);
    suite.外部接口_读类别到树(mysql, tree.handle(), "rz.E001", 0, "", 0); // already loaded
    EXPECT_EQ(describe(), (std::vector<std::string>{"-1 工作 11 +", "-1 学习 12", "0 会议 13 +"}));
    // The argument is an item index, not a row id: 2 is 会议, appended by the expansion before.
    suite.外部接口_读类别到树(mysql, tree.handle(), "rz.E001", 2, "", 0);
    EXPECT_EQ(tree.itemText(3), "周会");
    EXPECT_EQ(tree.item(3)->parent, 2);
    // Asking for the top level again rebuilds the tree: two items remain, not the four loaded so
    // far.
    suite.外部接口_读类别到树(mysql, tree.handle(), "rz.E001", -1, "", 0);
    EXPECT_EQ(tree.count(), 2);
}

TEST_F(StandinCategoriesTest, ClassItemGoesIntoTheStatementAsAValue) {
    // Pasted into the statement as text, this class item would make the condition true for other
    // rows; as a value it equals none.
    suite.外部接口_读类别到树(mysql, tree.handle(), "x' or '1'='1", -1, "", 0);
    EXPECT_EQ(tree.count(), 0);
    // The number asked for comes back even when no row matches the class item, but its descendants
    // do not join it.
    EXPECT_EQ(suite.外部接口_取类别编号(mysql, "personmanage_sort", "rzlb-E001_1", "x' or '1'='1"), "rzlb-E001_1");
}

TEST_F(StandinCategoriesTest, NumbersOfACategoryAndAllItsDescendants) {
    // The search goes down two levels, from 1 to 3 to 4. rzlb-E002_2 hangs under the same parent
    // but has another class item.
    EXPECT_EQ(suite.外部接口_取类别编号(mysql, "personmanage_sort", "rzlb-E001_1", "rz.E001"),
              "rzlb-E001_1,rzlb-E001_3,rzlb-E001_4");
    EXPECT_EQ(suite.外部接口_取类别编号(mysql, "personmanage_sort", "rzlb-E001_2", "rz.E001"), "rzlb-E001_2");
    EXPECT_EQ(suite.外部接口_取类别编号(mysql, "no`table", "rzlb-E001_1", "rz.E001"), "");
}

} // namespace
