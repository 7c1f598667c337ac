#include <gtest/gtest.h>

#include <set>

#include "db/server_texts.h"
#include "db/statements.h"
#include "db_fixture.h"
#include "standin/suite/standin_suite.h"
#include "suite/execution.h"
#include "worklog/statements.h"

namespace {

using testing_support::DbTest;

class StatementsDbTest : public DbTest {
protected:
    standin::StandinSuite suite{standin::Settings{}};

    // The titles the typed text finds by exact comparison, as the search does.
    std::vector<std::string> titlesMatching(const std::string& typed) {
        return titlesOf("select * from `rz` where `日志标题`='" + db::EscapeSqlText(typed) + "'");
    }
    // Titles stored through the client's own escaping, which knows the server's mode.
    bool insertTitles(const std::vector<std::string>& titles, const std::string& publisher = "E001") {
        for (const std::string& t : titles)
            if (!db::execute(mysql, "insert into `rz` (`日志标题`,`发布者`) values (" + db::quoteText(mysql, t) + "," +
                                        db::quoteText(mysql, publisher) + ")"))
                return false;
        return true;
    }
    std::vector<std::string> titlesOf(const std::string& statement) {
        db::RecordSet rs = suite::queryBySuite(suite, mysql, statement);
        return testing_support::columnTexts(rs, "日志标题", mysql);
    }
};

TEST_F(StatementsDbTest, TypedQuotesAndBackslashesFindTheTitleAsTyped) {
    // 昞 is GBK 95 5C: its second byte is a backslash, which byte-wise
    // escaping would double and so break the literal.
    ASSERT_TRUE(insertTitles({"O'Neil\\x", "标题昞'", "O'Neil", "a\\b", "a\\\\b", "other"})) << db::lastError(mysql);
    // `_` matches exactly one character, so a\b counts and a\\b does not; a count of 2 would mean
    // that the doubled backslash had collapsed on its way in.
    ASSERT_EQ(db.scalar("select count(*) from `rz` where `日志标题` like 'a_b'"), "1");

    struct Case {
        std::string typed;
    } cases[] = {{"O'Neil\\x"}, {"标题昞'"}, {"O'Neil"}, {"a\\b"}, {"a\\\\b"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        std::vector<std::string> found = titlesMatching(c.typed);
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(found[0], c.typed);
    }
    EXPECT_TRUE(titlesMatching("O'Neil\\").empty());
}

TEST_F(StatementsDbTest, FuzzySearchFindsWildcardsAndBackslashesAsTyped) {
    // The titles a\b and xa\by hold one backslash; a\\b holds two.
    ASSERT_TRUE(insertTitles(
        {"50%", "完成50%进度", "500件", "5_0", "a\\b", "xa\\by", "ab", "a\\\\b", "a_b", "axb", "a!b", "a!!b"}))
        << db::lastError(mysql);
    // The same title from another publisher: the search for E001 must return "50%" once, and a
    // multiset, unlike a set, would show the second one.
    ASSERT_TRUE(insertTitles({"50%"}, "E002"));
    // Each typed text has a near miss among the titles: with % as a wildcard "50%" would also find
    // 500件, and with _ as one "a_b" would also find axb.
    struct Case {
        std::string typed;
        std::multiset<std::string> titles;
    } cases[] = {
        {"50%", {"50%", "完成50%进度"}}, {"a\\b", {"a\\b", "xa\\by"}}, {"\\\\", {"a\\\\b"}}, {"a_b", {"a_b"}},
        {"%", {"50%", "完成50%进度"}},   {"_", {"5_0", "a_b"}},        {"a!b", {"a!b"}},     {"!", {"a!b", "a!!b"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        std::vector<std::string> found = titlesOf(worklog::statements::search(c.typed, true, "E001"));
        EXPECT_EQ(std::multiset<std::string>(found.begin(), found.end()), c.titles);
    }
}

TEST_F(StatementsDbTest, TheServersBackslashModeIsLearntWithTheConnection) {
    const bool modeOn = db.scalar("select @@sql_mode").find("NO_BACKSLASH_ESCAPES") != std::string::npos;
    const db::ServerTexts* learnt = db::learntServer(mysql);
    ASSERT_NE(learnt, nullptr);
    EXPECT_EQ(learnt->backslashEscapes, !modeOn);
    // This flag is asked for without a connection, so it has to agree with what was learnt for
    // this one.
    EXPECT_EQ(db::backslashEscapes(), !modeOn);
    EXPECT_EQ(learnt->clientCharset, "gbk");
    // The quoting of the suite's values follows the same mode.
    ASSERT_TRUE(insertTitles({"E\\1"}, "E\\1"));
    // E\1 is three bytes. Doubling the backslash where the server takes it literally would store
    // four, and leaving it single where it escapes would store two.
    EXPECT_EQ(db.scalar("select length(`发布者`) from `rz`"), "3");
}

TEST_F(StatementsDbTest, OrListOfOneValueSelectsThatValue) {
    ASSERT_TRUE(db.exec("insert into `rz` (`日志类型`) values ('rzlb-E001_1'),('rzlb-E001_2')"));
    std::string condition = db::orList("日志类型", {"rzlb-E001_1"});
    EXPECT_EQ(condition, "`日志类型`='rzlb-E001_1'");
    db::RecordSet rs = db::queryDirect(mysql, "select * from `rz` where " + condition);
    ASSERT_TRUE(rs) << db::lastError(mysql);
    EXPECT_EQ(rs.rowCount(), 1);
}

TEST_F(StatementsDbTest, FeedIdListRunsAndEmptyListStaysEmpty) {
    ASSERT_TRUE(db.exec("insert into `rz` (`日志标题`) values ('a'),('b'),('c')"));
    // The ids are those the server hands out to the three rows in order, 1 to 3, so b is the one
    // left out.
    db::RecordSet rs = db::queryDirect(mysql, "select * from `rz` where " + db::idOrList({1, 3}));
    ASSERT_TRUE(rs) << db::lastError(mysql);
    EXPECT_EQ(rs.rowCount(), 2);
    // No ids give no condition at all, so a caller has to check for that before writing "where".
    EXPECT_EQ(db::idOrList({}), "");
}

} // namespace
