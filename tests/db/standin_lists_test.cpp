#include <gtest/gtest.h>

#include "db_fixture.h"
#include "standin/suite/standin_suite.h"
#include "ui/report_list.h"
#include "ui/services.h"

namespace {

using testing_support::DbTest;

// The suite and the test use the same database, so a test can change rows behind the list and then
// see what a refresh picks up.
class StandinListsTest : public DbTest {
protected:
    // The base set-up comes first because the inserts below already need its connection. S1 shows
    // 20 rows a page in three columns, whose alignment codes 0, 2 and 1 are checked later through
    // the list.
    void SetUp() override {
        DbTest::SetUp();
        ASSERT_TRUE(
            db.exec("insert into `standin_scheme` (`scheme_no`,`scheme_group`,`page_size`) "
                    "values ('S1','005_001',20);\n"
                    "insert into `standin_scheme_column` (`scheme_no`,`position`,`title`,`source_column`,"
                    "`width`,`alignment`) values ('S1',1,'标题','日志标题',200,0),('S1',2,'点击','点击次数',60,2),"
                    "('S1',3,'内容','日志内容',90,1);"))
            << db.error();
        // Builds one insert with 45 rows: ('日志1',10),('日志2',20) and so on, with a comma before
        // each row but the first. Clicks rise with the id, so sorting by clicks descending is
        // clearly different from sorting by id.
        std::string values;
        for (int i = 1; i <= 45; ++i)
            values += std::string(values.empty() ? "" : ",") + "('日志" + std::to_string(i) + "'," +
                      std::to_string(i * 10) + ")";
        ASSERT_TRUE(db.exec("insert into `rz` (`日志标题`,`点击次数`) values " + values)) << db.error();
    }

    // Asks the server directly for the ids a page should hold. For page 3 the query ends in "limit
    // 40,5" and gives the last five.
    std::vector<int64_t> idsOfPage(int offset, int count) {
        std::vector<int64_t> out;
        for (const auto& row : db.rows("select `id` from `rz` order by `id` limit " + std::to_string(offset) + "," +
                                       std::to_string(count)))
            out.push_back(std::stoll(row[0]));
        return out;
    }
    // Each list row carries its log's id as item value, so these values identify the rows shown
    // without reading their texts.
    std::vector<int64_t> itemValues() const {
        std::vector<int64_t> out;
        for (int r = 0; r < list.rowCount(); ++r)
            out.push_back(list.itemValue(r));
        return out;
    }

    standin::StandinSuite suite{standin::Settings{}};
    ui::ReportList list{"超级列表框_日志", nullptr};
    const std::string all = "select * from `rz` order by `id`";
};

TEST_F(StandinListsTest, PagesFortyFiveRowsByTwenty) {
    struct Case {
        int page;
        int rows;
        // 45 rows at 20 a page make 20, 20 and 5. Page 9 lies past the end and shows the last
        // page, from offset 40; page 0 shows the first.
        int offset;
    } cases[] = {{1, 20, 0}, {2, 20, 20}, {3, 5, 40}, {9, 5, 40}, {0, 20, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        EXPECT_EQ(suite.外部接口_刷新超表(mysql, list.handle(), "S1", all, 1, c.page, "E001"), 3);
        ASSERT_EQ(list.rowCount(), c.rows);
        EXPECT_EQ(itemValues(), idsOfPage(c.offset, c.rows));
        // Titles count from 1 and offsets from 0, so offset 40 must start with 日志41.
        EXPECT_EQ(list.cellText(0, 0), "日志" + std::to_string(c.offset + 1));
    }
    // The columns follow the positions in the scheme, with alignment code 2 read as right and 1 as
    // centre.
    ASSERT_EQ(list.columns().size(), 3u);
    EXPECT_EQ(list.columns()[0].title, "标题");
    EXPECT_EQ(list.columns()[0].width, 200);
    EXPECT_EQ(list.columns()[1].alignment, ui::Alignment::Right);
    EXPECT_EQ(list.columns()[2].alignment, ui::Alignment::Center);
    // The total covers the whole statement, whichever page was shown last.
    EXPECT_EQ(suite.外部接口_取记录总数(mysql, all, "S1"), 45);
}

// With the flag at 0 the list is emptied but keeps the scheme's three columns. The first refresh
// puts 20 rows in, so that the emptying can be seen.
TEST_F(StandinListsTest, FlagZeroNeverRunsTheStatement) {
    suite.外部接口_刷新超表(mysql, list.handle(), "S1", all, 1, 1, "E001");
    ASSERT_EQ(list.rowCount(), 20);
    // Neither broken text nor a valid delete may have an effect. The count of 45 at the end shows
    // that the delete was not run.
    for (const std::string statement : {"select", "slect", "select * from `rz`", "delete from `rz`"}) {
        SCOPED_TRACE(statement);
        EXPECT_EQ(suite.外部接口_刷新超表(mysql, list.handle(), "S1", statement, 0, 1, "E001"), 0);
        EXPECT_EQ(list.rowCount(), 0);
        EXPECT_EQ(list.columns().size(), 3u);
    }
    EXPECT_EQ(db.scalar("select count(*) from `rz`"), "45");
}

TEST_F(StandinListsTest, EmptyAndFailingStatementsLeaveTheListEmpty) {
    ui::ScriptedMessageBoxes boxes;
    ui::setMessageBoxes(&boxes);
    EXPECT_EQ(suite.外部接口_刷新超表(mysql, list.handle(), "S1", "select * from `rz` where `id`='0'", 1, 1, "E001"),
              0);
    EXPECT_EQ(list.rowCount(), 0);
    // The total tells the two cases apart: 0 for an empty result, -1 for a statement that failed.
    // The refresh returns 0 for both.
    EXPECT_EQ(suite.外部接口_取记录总数(mysql, "select * from `rz` where `id`='0'", "S1"), 0);
    EXPECT_TRUE(boxes.shown.empty()) << "an empty result is no failure";
    EXPECT_EQ(suite.外部接口_刷新超表(mysql, list.handle(), "S1", "select * from `没有的表`", 1, 1, "E001"), 0);
    EXPECT_EQ(list.rowCount(), 0);
    EXPECT_EQ(suite.外部接口_取记录总数(mysql, "select * from `没有的表`", "S1"), -1);
    // A failed statement is said, with the database's own error, as a suite does.
    ASSERT_EQ(boxes.shown.size(), 1u);
    // Both calls on the unknown table have failed by now, yet one box is expected in all, and its
    // detail must name that table.
    EXPECT_NE(boxes.shown[0].detail.find("没有的表"), std::string::npos) << boxes.shown[0].detail;
    // The boxes are local to this test, so the pointer must be taken back before they go out of
    // scope.
    ui::setMessageBoxes(nullptr);
}

// Row 3 of page 2 is the 24th log. It is changed directly in the database, so the list is out of
// date until the single refresh reads it again by its id; the row below must stay as it was.
TEST_F(StandinListsTest, SingleRowRefreshRereadsThatRow) {
    ASSERT_EQ(suite.外部接口_刷新超表(mysql, list.handle(), "S1", all, 1, 2, "E001"), 3);
    int64_t id = list.itemValue(3);
    ASSERT_TRUE(db.exec("update `rz` set `日志标题`='改过的', `点击次数`=7 where `id`=" + std::to_string(id)));
    std::string neighbour = list.cellText(4, 0);
    suite.外部接口_刷新超表单条(mysql, "S1", list.handle(), 3, "E001");
    EXPECT_EQ(list.cellText(3, 0), "改过的");
    EXPECT_EQ(list.cellText(3, 1), "7");
    EXPECT_EQ(list.itemValue(3), id);
    EXPECT_EQ(list.cellText(4, 0), neighbour);
}

TEST_F(StandinListsTest, DocumentsShowAsShortTextOrTheirSize) {
    ASSERT_TRUE(db.exec("update `rz` set `日志内容`=convert('<p>短</p>' using utf8mb4) where `id`=1;\n"
                        "update `rz` set `日志内容`=repeat('x', 5000) where `id`=2;"));
    suite.外部接口_刷新超表(mysql, list.handle(), "S1", all, 1, 1, "E001");
    EXPECT_EQ(list.cellText(0, 2), "<p>短</p>");
    // 5000 bytes divided by 1024 is 4.88, shown with one decimal as 4.9 KB. The short document
    // appears as its text, and a log without content gives an empty cell.
    EXPECT_EQ(list.cellText(1, 2), "4.9 KB");
    EXPECT_EQ(list.cellText(2, 2), "");
}

// Each log is one hour older than the one before, so newest first runs up the ids. Logs 3 and 7
// share the latest time, and descending ties put 7 first: 7, 3, 1, 2, 4 and so on.
TEST_F(StandinListsTest, TheSchemesOrderAppliesWhereTheStatementHasNone) {
    // Times that run against the ids, two of them equal: ties go by id.
    ASSERT_TRUE(db.exec("update `rz` set `发布时间`=date_sub('2026-06-30 12:00:00', interval `id` hour);\n"
                        "update `rz` set `发布时间`='2026-07-01 08:00:00' where `id` in (3, 7);\n"
                        "insert into `standin_scheme` (`scheme_no`,`scheme_group`,`sort_column`,`sort_descending`) "
                        "values ('NEW','005_001','发布时间',1),('OLD','005_001','发布时间',0),"
                        "('BAD','005_001','没有的列',1);"))
        << db.error();
    // Refreshes the shared list and returns the ids now in it, so each call replaces the rows of
    // the one before.
    auto shownIds = [&](const std::string& scheme, const std::string& statement, int page) {
        suite.外部接口_刷新超表(mysql, list.handle(), scheme, statement, 1, page, "E001");
        return itemValues();
    };
    // Lets the server sort by the written-out order and cut the page, which gives the expected ids
    // without the suite.
    auto idsInOrder = [&](const std::string& order, int offset, int count) {
        std::vector<int64_t> out;
        for (const auto& row : db.rows("select `id` from `rz` order by " + order + " limit " + std::to_string(offset) +
                                       "," + std::to_string(count)))
            out.push_back(std::stoll(row[0]));
        return out;
    };
    // Matches all 45 logs and has no order of its own. The cases add an order or a semicolon to
    // it, and a semicolon at the end must not keep the scheme's order from applying.
    const std::string unordered = "select * from `rz` where `id`<=45 ";
    struct Case {
        const char* scheme;
        std::string statement;
        int page;
        std::string order; // what the list must show, as the server orders it
    } cases[] = {
        {"NEW", unordered, 1, "`发布时间` desc, `id` desc"},
        {"NEW", unordered, 3, "`发布时间` desc, `id` desc"},
        {"OLD", unordered + ";", 1, "`发布时间`, `id`"},
        // The statement's own order wins, whatever the scheme says.
        {"NEW", "select * from `rz`\n ORDER  BY `id`", 2, "`id`"},
        // A scheme without an order, or one naming a column the result lacks,
        // keeps the statement's order.
        {"S1", unordered + " order by `点击次数` desc", 1, "`点击次数` desc"},
        {"BAD", all, 1, "`id`"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scheme) + " " + c.statement);
        const int offset = (c.page - 1) * 20;
        // Page 3 starts at offset 40 and has just 5 rows left; the other pages used here are full.
        EXPECT_EQ(shownIds(c.scheme, c.statement, c.page), idsInOrder(c.order, offset, c.page == 3 ? 5 : 20));
    }
    EXPECT_EQ(shownIds("NEW", unordered, 1).front(), 7);
    // A page is read by its ids; where the ids repeat (a join that yields a
    // log twice), the page is still each row once, sorted whole.
    const std::string twice = "select `rz`.* from `rz`, `rz` as `other` where `other`.`id` in (1,2) and `rz`.`id`<=45";
    // The join gives each log twice, so a page of 20 holds the first ten logs in pairs: 7, 7, 3,
    // 3, 1, 1 and so on.
    std::vector<int64_t> doubled;
    for (int64_t id : idsInOrder("`发布时间` desc, `id` desc", 0, 10))
        doubled.insert(doubled.end(), {id, id});
    EXPECT_EQ(shownIds("NEW", twice, 1), doubled);
    // An "order by" inside a quoted text is no order of the statement's.
    EXPECT_EQ(shownIds("NEW", "select * from `rz` where `日志标题`<>'order by'", 1),
              idsInOrder("`发布时间` desc, `id` desc", 0, 20));
}

// S3 is not marked as default, but E001 has chosen it and gets it. E002 has made no choice and
// gets S2, the default that belongs to no employee. A group without schemes gives an empty text.
TEST_F(StandinListsTest, DefaultSchemeIsTheEmployeesChoiceElseTheShared) {
    ASSERT_TRUE(db.exec("insert into `standin_scheme` (`scheme_no`,`scheme_group`,`employee_no`,`is_default`) values "
                        "('S2','005_002','',1),('S3','005_002','E001',0);\n"
                        "insert into `standin_scheme_choice` values ('E001','005_002','S3');"));
    EXPECT_EQ(suite.外部接口_取默认方案编号(mysql, "005_002", "E001"), "S3");
    EXPECT_EQ(suite.外部接口_取默认方案编号(mysql, "005_002", "E002"), "S2");
    EXPECT_EQ(suite.外部接口_取默认方案编号(mysql, "005_003", "E001"), "");
}

} // namespace
