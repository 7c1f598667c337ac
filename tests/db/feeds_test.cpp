// The host's latest-log list and the opening on one of its logs, on the real
// tables through the stand-in suite.
#include "worklog/feeds.h"

#include <set>

#include <gtest/gtest.h>

#include <functional>

#include "browsing_seed.h"
#include "session/module_state.h"
#include "standin/suite/standin_suite.h"
#include "suite/provider.h"
#include "support/fake_suite.h"
#include "support/module_fixture.h"
#include "support/test_db.h"
#include "ui/services.h"
#include "window/opening.h"
#include "window/work_log_window.h"

namespace {

using testing_support::FakeSuite;
using testing_support::TestDatabase;

// The inner select finds the newest time of each publisher and the join brings back the rows at
// that time. If a publisher has two logs in the same second, max(`id`) keeps the higher id, so he
// still gives one row. The text is compared character by character with what the module sends, so
// a change of spacing or order there must be made here too.
constexpr const char* kFeedQuery =
    "select max(rz.`id`) as `id` from rz join (select `发布者`, max(`发布时间`) as `最新时间` from rz group by "
    "`发布者`) as latest on rz.`发布者`=latest.`发布者` and rz.`发布时间`=latest.`最新时间` group by rz.`发布者` "
    "order by max(rz.`发布时间`) desc limit 100";

// The tests rely on a scheme L1 and on the group 005_001 being in here: some change or delete
// these rows after SetUp has loaded them.
const std::string kSchemes = testing_support::browsingSchemes(200);

class FeedTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(db.ok()) << db.error();
        ASSERT_TRUE(db.exec(kSchemes)) << db.error();
        module.answerFrom(standin);
        module.useRunner(runner);
    }

    // Gives the publishers P0, P1 and so on `each` logs, a day apart from 2026-01-01, at the same
    // times for every publisher. With (3, 5) each one's newest is 日志4 on 2026-01-05. The day is
    // written as "0" plus one digit, so `each` must stay at 9 or below, and both counts at 1 or
    // more, or the insert has no rows.
    void addLogs(int publishers, int each) {
        std::string sql = "insert into rz (日志编号, 日志标题, 发布者, 发布时间) values ";
        for (int p = 0; p < publishers; ++p)
            for (int i = 0; i < each; ++i)
                sql += std::string(p || i ? "," : "") + "('', '日志" + std::to_string(i) + "', 'P" + std::to_string(p) +
                       "', '2026-01-0" + std::to_string(1 + i) + " 09:30:00')";
        ASSERT_TRUE(db.exec(sql)) << db.error();
    }
    void refresh() { worklog::refreshLatestFeed(db.handle(), "E001", hostList.handle()); }

    TestDatabase db;
    standin::StandinSuite standin;
    ui::ScriptedRunner runner;
    testing_support::ModuleFixture module;
    FakeSuite& fake = module.fake;
    ui::ReportList hostList{"门户列表", nullptr};
};

TEST_F(FeedTest, EmptyTableLaysOutTheHostListWithoutRows) {
    refresh();
    ASSERT_EQ(fake.callsOf("外部接口_多项查询").size(), 1u);
    EXPECT_EQ(fake.callsOf("外部接口_多项查询")[0].args[1], kFeedQuery);
    // With no log found the statement is the bare word "select" and the argument after it is 0.
    // The refresh is still sent, because it is what gives the list its columns.
    EXPECT_EQ(fake.callsOf("外部接口_刷新超表").at(0).joined(), "外部接口_刷新超表(" + std::to_string(db.handle()) +
                                                                    "|" + std::to_string(hostList.handle()) +
                                                                    "|L1|select|0|1|E001)");
    EXPECT_EQ(hostList.columns().size(), 3u);
    EXPECT_EQ(hostList.rowCount(), 0);
}

TEST_F(FeedTest, OneLogPerPublisher) {
    addLogs(3, 5);
    refresh();
    ASSERT_EQ(hostList.rowCount(), 3);
    std::set<std::string> publishers;
    // All publishers share the same newest time, so the query leaves their order open; a set
    // compares them without it.
    for (int r = 0; r < hostList.rowCount(); ++r)
        publishers.insert(hostList.cellText(r, 1));
    EXPECT_EQ(publishers, (std::set<std::string>{"P0", "P1", "P2"}));
    const auto call = fake.callsOf("外部接口_刷新超表").at(0);
    EXPECT_TRUE(call.args[3].starts_with("select * from `rz` where `id`=")) << call.args[3];
    // The ids are chained with " or "; one left over at the end would make the statement invalid.
    EXPECT_FALSE(call.args[3].ends_with(" or "));
    // The first of the two was 0 for the empty table and is 1 once there are ids; the second is
    // the page.
    EXPECT_EQ(call.args[4] + "|" + call.args[5], "1|1");
}

TEST_F(FeedTest, EachPublisherIsRepresentedByHisNewestLog) {
    // P0's newest log is inserted first, P1's last: the row order must not matter.
    ASSERT_TRUE(db.exec("insert into rz (日志编号, 日志标题, 发布者, 发布时间) values "
                        "('', '新', 'P0', '2026-02-01 09:00:00'), ('', '旧', 'P0', '2026-01-01 09:00:00'), "
                        "('', '旧', 'P1', '2026-01-02 09:00:00'), ('', '新', 'P1', '2026-02-02 09:00:00')"))
        << db.error();
    // Taking the highest id alone would pick 旧 for P0, whose older log was inserted second. Both
    // newest logs are titled 新, so the checks below hold in either order of the publishers.
    refresh();
    ASSERT_EQ(hostList.rowCount(), 2);
    EXPECT_EQ(hostList.cellText(0, 0), "新");
    EXPECT_EQ(hostList.cellText(1, 0), "新");
}

TEST_F(FeedTest, AtMostAHundredPublishers) {
    // One log each, all at the same time: which five drop out is open, so only the count is
    // checked.
    addLogs(105, 1);
    refresh();
    EXPECT_EQ(hostList.rowCount(), 100);
}

TEST_F(FeedTest, WithoutASchemeTheHostListStaysAsItWas) {
    addLogs(2, 1);
    ASSERT_TRUE(db.exec("delete from standin_scheme where scheme_group='005_001'")) << db.error();
    // A row that no refresh would produce: if it is still there alone, the list was neither
    // cleared nor filled, although two logs were waiting.
    hostList.addRow({"old"}, 9);
    refresh();
    EXPECT_TRUE(fake.callsOf("外部接口_刷新超表").empty());
    EXPECT_EQ(hostList.rowCount(), 1);
    EXPECT_TRUE(fake.callsOf("外部接口_信息框").empty());
}

TEST_F(FeedTest, OpeningOnALogAlwaysUsesTheFeedMenu) {
    bool openWhileAsked = false;
    // The flag is up only while the opening runs, so it has to be read from inside a call the
    // opening makes. The empty answer means no rights, which ends the opening with the error
    // report checked below.
    fake.on_外部接口_取权限 = [&](suite::Handle, const std::string&, const std::string&) {
        openWhileAsked = session::state().openedFromFeed;
        return std::string();
    };
    window::openLatestLog(db.handle(), "E001", "", 5);

    EXPECT_EQ(fake.callsOf("外部接口_取权限").at(0).args[2], "1083");
    EXPECT_TRUE(openWhileAsked);
    EXPECT_FALSE(session::state().openedFromFeed);
    // No window showed the log, so its number stays pending.
    EXPECT_EQ(session::state().feedLogId, 5);
    EXPECT_EQ(fake.callsOf("外部接口_错误报告").at(0).joined(),
              "外部接口_错误报告(001_005_2001_004|E001|2.0.00.06.1229)");
}

// Adds people, rights and logs so that the window really opens. E001 has his rights under menu
// 1083 alone, so the tests that pass "M9" work only if the opening ignores it. E009 wrote log 3
// but has no row in personnel_file.
class FeedOpeningTest : public FeedTest {
protected:
    void SetUp() override {
        FeedTest::SetUp();
        ASSERT_TRUE(db.exec(R"(
insert into standin_permission (employee_no, menu_no, codes) values ('E001','1083','01,02,03,04,05,06,07,08,09,10,11');
insert into personmanage_sort (id, 类别编号, 类别名称, 上级编号, 类别备注, 分类项) values (100,'bm-1','研发部','0','','bm');
insert into personnel_file (id, 员工编号, 姓名, 所属部门) values (1,'E001','张三','bm-1'), (2,'E002','李四','bm-1');
insert into rz (id, 日志编号, 日志标题, 日志内容, 发布者, 发布时间) values
 (1,'rz_1','张三的日志',convert('<p>一</p>' using utf8mb4),'E001','2026-01-05 09:30:00'),
 (2,'rz_2','李四的日志',convert('<p>二</p>' using utf8mb4),'E002','2026-01-06 09:30:00'),
 (3,'rz_3','无名氏的日志',convert('<p>三</p>' using utf8mb4),'E009','2026-01-07 09:30:00'))"))
            << db.error();
        // Runs as the runner's script while the window is open and copies what it shows, so the
        // checks after the opening need no window. A list without a current row gives 0; the -1
        // that `seen` starts with means the script never ran.
        look = [this](ui::Window& window) {
            auto& w = static_cast<window::WorkLogWindow&>(window);
            seen.view = w.组合框_类别.currentIndex();
            seen.person = w.超级列表框1.currentRow() < 0 ? 0 : w.超级列表框1.itemValue(w.超级列表框1.currentRow());
            seen.log =
                w.超级列表框_日志.currentRow() < 0 ? 0 : w.超级列表框_日志.itemValue(w.超级列表框_日志.currentRow());
            seen.content = w.办公组件_日志内容.document();
            seen.treeItem = w.树型框_分类.itemText(w.树型框_分类.currentItem());
            seen.page = w.标签_页.text();
        };
        runner.scripts.push_back(look);
    }
    std::function<void(ui::Window&)> look; // what the window shows, into `seen`
    struct Seen {
        int view = -1;
        int64_t person = -1, log = -1;
        std::string content, treeItem, page;
    } seen;
};

TEST_F(FeedOpeningTest, SelectsThePublisherAndShowsTheLog) {
    window::openLatestLog(db.handle(), "E001", "M9", 2);
    ASSERT_EQ(runner.ran.size(), 1u);
    EXPECT_EQ(seen.view, 2);
    EXPECT_EQ(seen.person, 2);
    EXPECT_EQ(seen.log, 2);
    EXPECT_EQ(seen.content, "<p>二</p>");
    // Showing the log clears the pending number.
    EXPECT_EQ(session::state().feedLogId, 0);
    EXPECT_EQ(db.scalar("select `点击次数` from rz where id=2"), "1") << "shown once, counted once";
    EXPECT_TRUE(fake.callsOf("外部接口_信息框").empty());
}

TEST_F(FeedOpeningTest, FindsTheLogOnItsPageInTheDepartmentOrTheDateView) {
    // E003 sits in a sub-department and wrote 25 logs in one morning, ids
    // 11 to 35 in time order; the log list shows 10 a page.
    std::string logs;
    // The id is also the minute: log 11 is from 08:11, log 35 from 08:35. Newest first is
    // therefore the exact reverse of the order by id.
    for (int id = 11; id <= 35; ++id)
        logs += std::string(logs.empty() ? "" : ",") + "(" + std::to_string(id) + ",'rz_" + std::to_string(id) +
                "','日志" + std::to_string(id) + "','E003',date_add('2026-02-02 08:00:00', interval " +
                std::to_string(id) + " minute))";
    ASSERT_TRUE(db.exec("insert into personmanage_sort (id, 类别编号, 类别名称, 上级编号, 类别备注, 分类项) values "
                        "(101,'bm-2','测试组','bm-1','','bm');\n"
                        "insert into personnel_file (id, 员工编号, 姓名, 所属部门) values (3,'E003','王五','bm-2');\n"
                        "insert into standin_permission (employee_no, menu_no, codes) values ('E003','1083','09');\n"
                        "update standin_scheme set page_size=10 where scheme_no='L1';\n"
                        "insert into rz (id, 日志编号, 日志标题, 发布者, 发布时间) values " +
                        logs))
        << db.error();
    struct Case {
        const char* opener;
        int log;
        bool newestFirst; // the scheme's order; otherwise the statement's (by id)
        int view;
        const char* treeItem;
        const char* page;
    } cases[] = {
        // Log 14 has 21 newer ones before it: page 3, worked out, not searched.
        {"E001", 14, true, 2, "测试组", "3/3"},
        // A scheme in another order: the page worked out misses, the pages are looked through.
        {"E001", 33, false, 2, "测试组", "3/3"},
        // Without the department view: the date view on the log's day.
        {"E003", 14, true, 0, "2026年02月02日", "3/3"},
    };
    // Log 14 has 35 - 14 = 21 newer logs, and 21 / 10 + 1 is page 3. Log 33 has 2 newer ones,
    // which works out as page 1, but by id it is the 23rd of 25 and stands on page 3.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.opener) + " " + std::to_string(c.log));
        // The database is shared by the cases, so each one sets the order anew. An empty sort
        // column leaves the rows as the statement orders them.
        ASSERT_TRUE(db.exec(std::string("update standin_scheme set sort_column='") + (c.newestFirst ? "发布时间" : "") +
                            "', sort_descending=1 where scheme_no='L1'"));
        runner.ran.clear();
        if (runner.scripts.empty())
            runner.scripts.push_back(look);
        // Without this and the two clears around it, a case could pass on what the one before it
        // left behind.
        seen = Seen();
        fake.clear();
        window::openLatestLog(db.handle(), c.opener, "", c.log);
        ASSERT_EQ(runner.ran.size(), 1u);
        EXPECT_EQ(seen.view, c.view);
        EXPECT_EQ(seen.treeItem, c.treeItem);
        if (c.view == 2) {
            EXPECT_EQ(seen.person, 3);
        }
        EXPECT_EQ(seen.log, c.log);
        EXPECT_EQ(seen.page, c.page);
        EXPECT_EQ(session::state().feedLogId, 0);
        EXPECT_TRUE(fake.callsOf("外部接口_信息框").empty());
        // The worked-out page is one jump; only the other order looks through pages.
        size_t laterPages = 0;
        // Argument 5 is the page, and first loads of a list ask for page 1. Log 14 needs the one
        // jump to page 3; log 33 is missed on page 1 and then takes pages 2 and 3.
        for (const auto& call : fake.callsOf("外部接口_刷新超表"))
            if (call.args[5] != "1")
                ++laterPages;
        EXPECT_EQ(laterPages, c.newestFirst ? 1u : 2u);
    }
}

TEST_F(FeedOpeningTest, AuthorWithoutAPersonRowOpensTheDepartmentViewWithNothingSelected) {
    window::openLatestLog(db.handle(), "E001", "M9", 3);
    ASSERT_EQ(runner.ran.size(), 1u);
    EXPECT_EQ(seen.view, 2);
    EXPECT_EQ(seen.person, 0);
    EXPECT_EQ(seen.log, 0);
    EXPECT_EQ(seen.content, "");
    // The log was not shown, so its number is kept, while the feed flag is dropped all the same.
    EXPECT_EQ(session::state().feedLogId, 3);
    EXPECT_FALSE(session::state().openedFromFeed);
}

// The host asks for another log of its feed while the window is open: the
// window comes to the front showing that log.
TEST_F(FeedOpeningTest, ALogAskedForWhileTheWindowIsOpenIsShownInIt) {
    // Drops the script queued by SetUp, which would otherwise run in place of the one below.
    runner.scripts.clear();
    runner.scripts.push_back([&](ui::Window& window) {
        // This second opening is made from inside the first, while its window is showing log 2.
        // `look` comes after it, so `seen` holds what the second request left on screen.
        window::openLatestLog(db.handle(), "E001", "M9", 1);
        look(window);
    });
    window::openLatestLog(db.handle(), "E001", "M9", 2);
    ASSERT_EQ(runner.ran.size(), 1u) << "no second window";
    EXPECT_EQ(seen.person, 1);
    EXPECT_EQ(seen.log, 1);
    EXPECT_EQ(seen.content, "<p>一</p>");
    EXPECT_FALSE(session::state().openedFromFeed);
}

// A publisher whose number holds a quote: his log is found on its day all
// the same (the date view of a user without the department view).
TEST_F(FeedOpeningTest, APublisherWithAQuoteIsFoundOnHisDay) {
    // The doubled quote is SQL's way of writing E'01. The opening below gets the number with its
    // single quote, so the module has to quote it itself in its statements. The code 09 alone
    // gives no department view.
    ASSERT_TRUE(db.exec("insert into standin_permission (employee_no, menu_no, codes) values ('E''01','1083','09');\n"
                        "insert into personnel_file (id, 员工编号, 姓名, 所属部门) values (9,'E''01','赵六','bm-1');\n"
                        "insert into rz (id, 日志编号, 日志标题, 日志内容, 发布者, 发布时间) values "
                        "(7,'rz_7','引号',convert('<p>七</p>' using utf8mb4),'E''01','2026-03-01 09:30:00')"))
        << db.error();
    window::openLatestLog(db.handle(), "E'01", "", 7);
    ASSERT_EQ(runner.ran.size(), 1u);
    EXPECT_EQ(seen.view, 0);
    EXPECT_EQ(seen.log, 7);
    EXPECT_EQ(seen.content, "<p>七</p>");
}

} // namespace
