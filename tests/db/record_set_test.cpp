/*
 * Runs statements on a test database and reads the results back through RecordSet, to pin what
 * callers may rely on. A query yields a record set that already stands on its first row; read and
 * readBytes take a column by name or by index counted from zero, and next moves on. Reads from an
 * empty result or of a NULL succeed and clear the output, while an unknown column or a set without
 * a result makes them return false. The later tests cover failed statements, results left pending
 * on a connection, and a second connection that speaks UTF-8.
 */
#include <gtest/gtest.h>

#include "db/connection.h"
#include "db/record_set.h"
#include "db_fixture.h"
#include "suite/execution.h"

namespace {

using db::RecordSet;
using testing_support::DbTest;

class RecordSetTest : public DbTest {};

// The outputs start as "x" and 7, so the checks prove that a read overwrites them and does not
// merely leave them alone.
TEST_F(RecordSetTest, QueryWithoutRowsCountsZeroAndReadsSucceedEmpty) {
    RecordSet rs = db::queryDirect(mysql, "select * from `rz` where `id`='-1'");
    ASSERT_TRUE(rs) << db::lastError(mysql);
    EXPECT_EQ(rs.rowCount(), 0);
    std::string text = "x";
    int32_t number = 7;
    std::string bytes = "x";
    EXPECT_TRUE(rs.read("日志编号", text));
    EXPECT_TRUE(rs.read("点击次数", number));
    EXPECT_TRUE(rs.readBytes("日志内容", bytes));
    EXPECT_EQ(text, "");
    EXPECT_EQ(number, 0);
    EXPECT_EQ(bytes, "");
    EXPECT_FALSE(rs.next());
}

TEST_F(RecordSetTest, NullMaximumReadsAsZero) {
    // An aggregate without group by returns one row even from an empty table, so here there is a
    // row and its values are NULL, unlike the test before.
    RecordSet rs = db::queryDirect(mysql, "select max(`id`) as `最大编号`, NULL as `t`, NULL as `b` from `rz`");
    ASSERT_TRUE(rs);
    ASSERT_EQ(rs.rowCount(), 1);
    int64_t max = -1;
    std::string text = "x", bytes = "x";
    EXPECT_TRUE(rs.read(0, max));
    EXPECT_TRUE(rs.read("t", text));
    EXPECT_TRUE(rs.readBytes("b", bytes));
    EXPECT_EQ(max, 0);
    EXPECT_EQ(text, "");
    EXPECT_EQ(bytes, "");
}

TEST_F(RecordSetTest, ReadsByNameAndIndexDecodeTextAndKeepBytes) {
    // GBK-looking bytes, a NUL and a byte valid in no charset: never converted.
    static const char raw[] = "<p>\xB9\xA4 \x95\x5C \xFF\x00 end</p>";
    // The length comes from the array, less its closing NUL. Building the string from the pointer
    // alone would stop at the NUL inside the document.
    const std::string document(raw, sizeof raw - 1);
    ASSERT_TRUE(db.exec("insert into `rz` (`日志编号`,`日志标题`,`点击次数`) values ('rz_1','工作日志 昞',42)"));
    std::string hex;
    // Written as a hex literal, the bytes need no escaping and pass through no character set: 0xB9
    // gives index 11 and then 9, "B9". Unsigned char keeps both indexes within 0 to 15.
    for (unsigned char c : document) {
        hex += "0123456789ABCDEF"[c >> 4];
        hex += "0123456789ABCDEF"[c & 15];
    }
    ASSERT_TRUE(db.exec("update `rz` set `日志内容`=0x" + hex));

    RecordSet rs = db::queryDirect(mysql, "select `id`,`日志标题`,`点击次数`,`日志内容` from `rz`");
    ASSERT_TRUE(rs);
    ASSERT_EQ(rs.rowCount(), 1);
    std::string byName, byIndex, bytes;
    int32_t clicks = 0, clicksByIndex = 0;
    EXPECT_TRUE(rs.read("日志标题", byName));
    EXPECT_TRUE(rs.read(1, byIndex));
    EXPECT_TRUE(rs.read("点击次数", clicks));
    EXPECT_TRUE(rs.read(2, clicksByIndex));
    EXPECT_TRUE(rs.readBytes("日志内容", bytes));
    EXPECT_EQ(byName, "工作日志 昞");
    EXPECT_EQ(byIndex, byName);
    EXPECT_EQ(clicks, 42);
    EXPECT_EQ(clicksByIndex, 42);
    EXPECT_EQ(bytes, document);
}

TEST_F(RecordSetTest, UnknownColumnAndIndexFail) {
    RecordSet rs = db::queryDirect(mysql, "select `id` from `rz`");
    ASSERT_TRUE(rs);
    std::string text;
    int64_t value = 0;
    EXPECT_FALSE(rs.read("no_such_column", text));
    EXPECT_FALSE(rs.read(5, value));
    EXPECT_FALSE(rs.read(-1, text));
    RecordSet none;
    EXPECT_FALSE(none.read(0, text));
}

TEST_F(RecordSetTest, WalksRowsAndCountsSixtyFourBit) {
    ASSERT_TRUE(db.exec("insert into `rz` (`日志标题`) values ('a'),('b'),('c')"));
    RecordSet rs = db::queryDirect(mysql, "select `日志标题` from `rz` order by `id`");
    ASSERT_TRUE(rs);
    int64_t count = rs.rowCount();
    EXPECT_EQ(count, 3);
    std::string seen;
    for (int64_t i = 0; i < count; ++i) {
        std::string t;
        ASSERT_TRUE(rs.read(0, t));
        seen += t;
        // On the last round there is no further row; the result is ignored because the count ends
        // the loop.
        rs.next();
    }
    EXPECT_EQ(seen, "abc");
}

TEST_F(RecordSetTest, FailedStatementGivesNoRecordSetAndTheServersError) {
    RecordSet rs = db::queryDirect(mysql, "select * from `没有的表`");
    EXPECT_FALSE(rs);
    EXPECT_NE(db::lastError(mysql).find("没有的表"), std::string::npos) << db::lastError(mysql);
}

TEST_F(RecordSetTest, PendingResultIsReplacedByTheNextStatement) {
    // A query whose rows nobody took must not put the connection out of step.
    ASSERT_TRUE(db::execute(mysql, "select 1"));
    // The unread result of the first statement has to be cleared before this one is sent, or the
    // client library refuses it as out of sync. Reading 2 shows that the row is not the first
    // statement's.
    RecordSet rs = db::queryDirect(mysql, "select 2");
    ASSERT_TRUE(rs) << db::lastError(mysql);
    int64_t v = 0;
    EXPECT_TRUE(rs.read(0, v));
    EXPECT_EQ(v, 2);
}

TEST_F(RecordSetTest, Utf8ConnectionSendsAndReadsUtf8) {
    intptr_t utf8 = db.connectAgain("utf8mb4");
    ASSERT_NE(utf8, 0) << db.error();
    EXPECT_TRUE(db::connectionIsUtf8(utf8));
    EXPECT_FALSE(db::connectionIsUtf8(mysql));
    ASSERT_TRUE(db::execute(utf8, "insert into `rz` (`日志标题`) values ('日志 昞')"));
    RecordSet rs = db::queryDirect(utf8, "select `日志标题` from `rz`");
    std::string title;
    ASSERT_TRUE(rs);
    EXPECT_TRUE(rs.read("日志标题", title));
    EXPECT_EQ(title, "日志 昞");
    EXPECT_EQ(db.scalar("select `日志标题` from `rz`"), "日志 昞");
}

} // namespace
