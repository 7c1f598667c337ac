// Every row of a paged list in one statement: the same rows, texts and order
// as the list service gives page after page, or nothing when the page on the
// screen cannot vouch for them.
#include "session/list_rows.h"

#include <gtest/gtest.h>

#include <functional>

#include "session/list_pager.h"
#include "standin/suite/standin_suite.h"
#include "suite/provider.h"
#include "support/fake_suite.h"
#include "support/test_db.h"

namespace {

using testing_support::TestDatabase;

// Logs: newest first, with times shared by several logs (the ids decide
// among them); comments: oldest first. One scheme titles a column by
// another name than the statement's.
constexpr const char* kSchemes = R"(
insert into standin_scheme (scheme_no, scheme_group, name, is_default, page_size, sort_column, sort_descending) values
 ('L','005_001','日志',1,20,'发布时间',1), ('C','005_002','评论',1,20,'评论时间',0),
 ('R','005_001','改名',0,20,'发布时间',1), ('N','005_001','无序',0,20,'',0);
insert into standin_scheme_column (scheme_no, position, title, source_column, width) values
 ('L',1,'日志标题','日志标题',120), ('L',2,'发布时间','发布时间',120), ('L',3,'点击次数','点击次数',60),
 ('C',1,'评论标题','评论标题',120), ('C',2,'评论时间','评论时间',120),
 ('R',1,'标题','日志标题',120), ('R',2,'发布时间','发布时间',120),
 ('N',1,'日志标题','日志标题',120);
)";

class ListRowsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(db.ok()) << db.error();
        std::string logs, comments;
        // 47 rows at 20 to a page make three pages, the last holding 7, so both full and partial
        // pages are met.
        for (int i = 1; i <= 47; ++i) {
            const std::string n = std::to_string(i);
            // Every third log shares its time with the one before.
            const std::string day = std::to_string(10 + (i - i / 3) % 18);
            logs += std::string(logs.empty() ? "" : ",") + "(" + n + ",'rz_" + n + "','日志" + n +
                    "','E001','2026-03-" + day + " 09:00:00'," + std::to_string(i % 7) + ")";
            // Comment times repeat every 15 rows, so comments 1, 16, 31 and 46 tie on 11 April and
            // need a second key too.
            comments += std::string(comments.empty() ? "" : ",") + "('rz_" + n + "','评" + n + "','2026-04-" +
                        std::to_string(10 + i % 15) + " 10:00:00')";
        }
        ASSERT_TRUE(db.exec(std::string(kSchemes) +
                            "insert into rz (id, 日志编号, 日志标题, 发布者, 发布时间, 点击次数) values " + logs +
                            ";\ninsert into re_rz (日志编号, 评论标题, 评论时间) values " + comments))
            << db.error();
        fake.fallback = &standin;
        suite::setServices(&fake);
        pager.list = &list; // the list alone: no buttons or labels are needed here
    }
    // The fake is a member of this fixture, so it is uninstalled before it is destroyed.
    void TearDown() override { suite::setServices(nullptr); }

    // The rows page after page through the list service, as the print did.
    std::vector<ui::ReportList::Row> pageByPage(const std::string& scheme, const std::string& statement) {
        std::vector<ui::ReportList::Row> rows;
        ui::ReportList page("page", nullptr);
        for (int p = 1; p <= pager.pageCount; ++p) {
            standin.外部接口_刷新超表(db.handle(), page.handle(), scheme, statement, 1, p, "E001");
            rows.insert(rows.end(), page.rows().begin(), page.rows().end());
        }
        return rows;
    }
    // Reduces rows to item value and texts, the parts the tests compare; order counts because the
    // result is a vector.
    static std::vector<std::pair<int64_t, std::vector<std::string>>> of(const std::vector<ui::ReportList::Row>& rows) {
        std::vector<std::pair<int64_t, std::vector<std::string>>> out;
        for (const auto& r : rows)
            out.emplace_back(r.itemValue, r.texts);
        return out;
    }

    TestDatabase db;
    standin::StandinSuite standin;
    testing_support::FakeSuite fake;
    ui::ReportList list{"超级列表框_日志", nullptr};
    session::ListPager pager;
};

TEST_F(ListRowsTest, OneStatementGivesTheListServicesRowsInItsOrder) {
    const std::string logs = "select * from `rz` where `发布者`='E001'";
    const std::string comments = "select * from re_rz where `日志编号` in (select `日志编号` from rz) ";
    struct Case {
        const char* scheme;
        std::string statement;
        // The first, a middle and the last page are tried, since the result must be the same
        // whichever page is showing.
        int page; // the page on the screen
    } cases[] = {{"L", logs, 1}, {"L", logs, 2}, {"L", logs, 3}, {"C", comments, 1}, {"C", comments, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scheme) + " page " + std::to_string(c.page));
        pager.query(db.handle(), c.scheme, c.statement, 1, "E001");
        pager.showPage(c.page);
        ASSERT_EQ(pager.pageCount, 3);
        ASSERT_EQ(pager.totalRows, 47);
        // Forgets the calls made by query and showPage, so the two checks on the fake below count
        // only what readAllRows does.
        fake.clear();
        ui::ReportList into("into", nullptr);
        ASSERT_TRUE(session::readAllRows(pager, list, into));
        EXPECT_TRUE(fake.callsOf("外部接口_刷新超表").empty()) << "no page was filled";
        EXPECT_LE(fake.callsOf("外部接口_执行语句").size(), 2u);
        EXPECT_EQ(of(into.rows()), of(pageByPage(c.scheme, c.statement)));
    }
}

TEST_F(ListRowsTest, RowsThePageCannotVouchForAreLeftToTheListService) {
    const std::string logs = "select * from `rz` where `发布者`='E001'";
    struct Case {
        const char* what;
        const char* scheme;
        std::string statement;
        // Gives the SQL to run between showing the list and reading it, or is null when nothing
        // changes. It is a function because the last case needs the id in the list's first row,
        // which is known only after pager.query has filled the list.
        std::function<std::string()> meanwhile;
    } cases[] = {
        {"a title that is not the statement's column", "R", logs, nullptr},
        {"an order of the statement's own", "L", logs + " order by `点击次数`", nullptr},
        {"a log written since the list was shown", "L", logs,
         [] {
             // Seeded logs end at 27 March, so this one of the 31st sorts first and moves the
             // others down by one.
             return "insert into rz (日志编号, 日志标题, 发布者, 发布时间) values "
                    "('rz_new','新','E001','2026-03-31 09:00:00')";
         }},
        {"a shown title changed since", "L", logs,
         [this] { return "update rz set `日志标题`='改' where `id`=" + std::to_string(list.itemValue(0)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        pager.query(db.handle(), c.scheme, c.statement, 1, "E001");
        // With a single page the refusal would not be tested on a list that has rows beyond the
        // screen.
        ASSERT_GT(pager.pageCount, 1);
        if (c.meanwhile) {
            ASSERT_TRUE(db.exec(c.meanwhile())) << db.error();
        }
        ui::ReportList into("into", nullptr);
        EXPECT_FALSE(session::readAllRows(pager, list, into));
        // A refusal must leave the target list empty, not partly filled.
        EXPECT_EQ(into.rowCount(), 0);
        // Puts the seed back for the next case: the title of log n was 日志n, so concat rebuilds it
        // from the id. In cases that changed nothing this has no effect.
        db.exec("delete from rz where `日志编号`='rz_new'; update rz set `日志标题`=concat('日志',`id`)");
    }
}

TEST_F(ListRowsTest, AListInTheStatementsOwnOrderIsFoundByItsIds) {
    // No scheme order: the server's order of the statement, here the ids'.
    const std::string logs = "select * from `rz` where `发布者`='E001'";
    pager.query(db.handle(), "N", logs, 1, "E001");
    // Shows the middle page, which has rows both before and after it, so the read cannot simply
    // start from what is on the screen.
    pager.showPage(2);
    ASSERT_EQ(pager.pageCount, 3);
    ui::ReportList into("into", nullptr);
    ASSERT_TRUE(session::readAllRows(pager, list, into));
    EXPECT_EQ(of(into.rows()), of(pageByPage("N", logs)));
}

} // namespace
