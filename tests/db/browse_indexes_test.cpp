// Every statement that browsing sends, on enough rows for the server to plan
// as it would on a large table, reads the logs and the comments through an
// index, except the fuzzy search, which reads its index whole.
// And the indexes reach a database made before them.
#include <gtest/gtest.h>

#include "db/statements.h"
#include "db_fixture.h"
#include "standin/host/demo_data.h"
#include "standin/suite/standin_db_part.h"
#include "worklog/statements.h"

namespace {

using testing_support::DbTest;

class BrowseIndexesTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        // 20,000 logs of 40 publishers over five years, 30 categories each, and a comment on every other log.
        ASSERT_TRUE(db.exec(
            "insert into `rz` (`id`,`日志编号`,`日志标题`,`日志类型`,`日志内容`,`发布者`,`发布时间`) "
            "select seq, concat('rz_',seq), concat('标题',seq mod 97), concat('rzlb-E',lpad(1+seq mod 40,3,'0'),'_',"
            "1+seq mod 30), repeat('x',200), concat('E',lpad(1+seq mod 40,3,'0')), "
            "date_format(timestampadd(minute, seq*131, '2022-01-01 08:00:00'),'%Y-%m-%d %H:%i:%s') "
            "from seq_1_to_20000;"
            "insert into `re_rz` (`评论编号`,`日志编号`,`评论者`,`评论时间`,`评论标题`) "
            "select concat('rerz_',seq), concat('rz_',seq*2), 'E002', '2026-01-01 10:00:00', '收到' "
            "from seq_1_to_10000;"
            "insert into `personnel_file` (`员工编号`,`姓名`,`所属部门`) "
            "select concat('E',lpad(seq,3,'0')), concat('员工',seq), concat('bm_',1+seq mod 9) from seq_1_to_40;"
            "insert into `personmanage_sort` (`类别编号`,`类别名称`,`上级编号`,`分类项`) "
            "select concat('rzlb-E',lpad(1+seq mod 40,3,'0'),'_',seq), '类别', '0', "
            "concat('rz.E',lpad(1+seq mod 40,3,'0')) from seq_1_to_1200;"
            "analyze table `rz`, `re_rz`, `personnel_file`, `personmanage_sort`"))
            << db.error();
    }

    // The plan's rows as "table type key extra".
    std::vector<std::string> plan(const std::string& statement) {
        std::vector<std::string> out;
        for (const auto& r : db.rows("explain " + statement))
            out.push_back(r[2] + " " + r[3] + " " + r[5] + " " + r[9]);
        return out;
    }
};

TEST_F(BrowseIndexesTest, BrowsingStatementsReadThroughIndexes) {
    namespace st = worklog::statements;
    const std::string month = st::dateViewLogs("E001", "2026-11");
    const std::string person = st::personLogs("1");
    const std::string category = st::logsWhere("(" + db::orList("日志类型", {"rzlb-E001_2", "rzlb-E001_5"}) + ")");
    const std::string comments = st::commentsOfLog("rz_10");
    const std::string feedPage = st::logsByIds({3, 99, 12000});
    const std::string everyonesDays =
        "select distinct `发布日期` as `d` from `rz` where `发布日期` is not null order by `d` desc";
    const std::string usersDays = "select distinct `发布日期` as `d` from `rz` where `发布日期` is not null and "
                                  "`发布者`='E007' order by `d` desc";
    standin::dbpart::Scheme oldestFirst;
    oldestFirst.sortColumn = "评论时间";
    const std::string commentPage =
        *standin::dbpart::pageInSchemeOrder(st::commentsOnLogsOf("E001"), oldestFirst, 20, 20);
    const std::vector<std::string> statements = {
        // the lists, their counts and their first and a deep page
        month,
        *standin::dbpart::countStatement(month),
        month + " limit 40,20",
        person,
        *standin::dbpart::countStatement(person),
        person + " limit 400,20",
        category,
        *standin::dbpart::countStatement(category),
        comments,
        *standin::dbpart::countStatement(comments),
        // the comment filter: every comment on one user's logs, and a page of
        // them in the comment list's order
        st::commentsOnLogsOf("E001"),
        *standin::dbpart::countStatement(st::commentsOnLogsOf("E001")),
        commentPage,
        st::anyOwnLog("E001"),
        st::personsWhere("(" + db::orList("所属部门", {"bm_2", "bm_5"}) + ")"),
        // a log, its click, the feed
        st::logById("77"),
        st::clickIncrement("77"),
        st::latestLogPerPublisher(),
        feedPage,
        *standin::dbpart::countStatement(feedPage),
        // the date tree, from its day column, of everyone and of the signed-in user
        everyonesDays,
        usersDays,
        // a level of the category tree
        st::categoriesOfItem("rz.E001"),
    };
    for (const std::string& s : statements)
        for (const std::string& step : plan(s)) {
            SCOPED_TRACE(s);
            // The tables that grow with the logs; the employees and the
            // categories stay small, and the server may read them whole.
            if (step.rfind("rz ", 0) != 0 && step.rfind("re_rz ", 0) != 0)
                continue;
            EXPECT_EQ(step.find(" ALL "), std::string::npos) << step;
        }
    // A period of the date view is a range of the publisher's times, not a
    // test of each of his logs.
    auto period = plan(*standin::dbpart::countStatement(month));
    ASSERT_EQ(period.size(), 1u);
    EXPECT_EQ(period[0].rfind("rz range rz_publisher_time", 0), 0u) << period[0];
    // The comment page's ids are sorted from the index of the comments'
    // logs and times, not from the rows.
    bool keysFromIndex = false;
    for (const std::string& step : plan(commentPage))
        keysFromIndex |=
            step.rfind("re_rz ref re_rz_log_time", 0) == 0 && step.find("Using index") != std::string::npos;
    EXPECT_TRUE(keysFromIndex) << commentPage;
    // Everyone's days: one step per day. A user's: that user's entries of
    // the index (the server may skip through them or read them in a row),
    // never the rows themselves.
    auto days = plan(everyonesDays);
    ASSERT_EQ(days.size(), 1u);
    EXPECT_NE(days[0].find("Using index for group-by"), std::string::npos) << days[0];
    days = plan(usersDays);
    ASSERT_EQ(days.size(), 1u);
    EXPECT_EQ(days[0].rfind("rz range rz_publisher_day", 0), 0u) << days[0];
    EXPECT_NE(days[0].find("Using index"), std::string::npos) << days[0];
}

TEST_F(BrowseIndexesTest, PagesInTheSchemesOrderAreReadInIndexOrder) {
    // The log list's scheme shows the newest first; a page of it then reads
    // its rows from an index in that order, with no sort of all the rows.
    namespace st = worklog::statements;
    standin::dbpart::Scheme newestFirst;
    newestFirst.sortColumn = "发布时间";
    newestFirst.sortDescending = true;
    for (const std::string& list : {st::dateViewLogs("E001", "2026-11"), st::personLogs("1"),
                                    st::logsWhere(db::orList("日志类型", {"rzlb-E001_2"}))}) {
        const std::string page = *standin::dbpart::inSchemeOrder(list, newestFirst) + " limit 20,20";
        for (const std::string& step : plan(page)) {
            SCOPED_TRACE(page);
            EXPECT_EQ(step.find("filesort"), std::string::npos) << step;
            EXPECT_EQ(step.find(" ALL "), std::string::npos) << step;
        }
    }
}

TEST_F(BrowseIndexesTest, TheFuzzySearchReadsTheTitleIndexNotTheTable) {
    const std::string search = worklog::statements::logsWhere("`日志标题` like '%题1%'");
    auto steps = plan(*standin::dbpart::countStatement(search));
    ASSERT_EQ(steps.size(), 1u);
    EXPECT_EQ(steps[0].rfind("rz index rz_title", 0), 0u) << steps[0];
}

TEST_F(BrowseIndexesTest, AnExistingDatabaseGetsTheIndexesOnce) {
    // A database made before the indexes: its logs stay, the indexes come.
    for (const char* index : {"rz_day", "rz_publisher_day", "rz_title", "rz_time", "rz_publisher_time", "rz_type_time",
                              "rz_publisher_number"})
        ASSERT_TRUE(db.exec(std::string("alter table `rz` drop index `") + index + "`")) << db.error();
    ASSERT_TRUE(db.exec("alter table `re_rz` drop index `re_rz_log_time`")) << db.error();
    ASSERT_TRUE(db.exec("alter table `rz` drop column `发布日期`")) << db.error();
    const std::string keys = "select group_concat(distinct `index_name` order by `index_name`) from "
                             "information_schema.statistics where table_schema=database() and table_name='rz'";
    ASSERT_EQ(db.scalar(keys), "PRIMARY,rz_number,rz_publisher,rz_type");
    const std::string schema = std::string(WORKLOG_SOURCE_DIR) + "/standin/schema";
    for (int run = 0; run < 2; ++run) {
        std::string error;
        ASSERT_TRUE(demo::prepareDatabase(mysql, schema, error)) << error;
        EXPECT_EQ(db.scalar(keys), "PRIMARY,rz_day,rz_number,rz_publisher,rz_publisher_day,rz_publisher_number,"
                                   "rz_publisher_time,rz_time,rz_title,rz_type,rz_type_time");
        EXPECT_EQ(db.scalar("select count(*) from `rz`"), "20000");
        EXPECT_EQ(db.scalar("select count(*) from information_schema.statistics where table_schema=database() and "
                            "table_name='re_rz' and `index_name`='re_rz_log_time'"),
                  "2");
    }
    // The day column stays out of "select *".
    EXPECT_EQ(db.rows("select * from `rz` limit 1")[0].size(), 9u);
    EXPECT_EQ(db.scalar("select `发布日期` from `rz` where `id`=1"), "2022-01-01");
}

} // namespace
