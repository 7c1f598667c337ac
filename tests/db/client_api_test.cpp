// The module reads the server through a connection the host opened, with
// nothing but the documented client functions, whether or not the client can
// name a character set by its number.
#include <gtest/gtest.h>

#include <string>

#include "db/client.h"
#include "db/connection.h"
#include "db/record_set.h"
#include "db_fixture.h"
#include "suite/execution.h"

namespace {

using testing_support::DbTest;

class ClientApiTest : public DbTest {};

// Every collation the server knows, by number: the module's own table says
// UTF-8 exactly where the server's character set is one.
TEST_F(ClientApiTest, CharsetTableAgreesWithEveryCollationOfTheServer) {
    const auto collations =
        db.rows("select `ID`, `CHARACTER_SET_NAME` from information_schema.COLLATION_CHARACTER_SET_APPLICABILITY");
    ASSERT_GT(collations.size(), 200u) << db.error();
    for (const auto& c : collations) {
        const unsigned int number = static_cast<unsigned int>(std::stoul(c[0]));
        EXPECT_EQ(db::charsetNumberIsUtf8ByTable(number), c[1].starts_with("utf8")) << c[0] << " " << c[1];
    }
}

// A client without MariaDB's charset lookup (a MySQL client library, say):
// the table decides, and text of a gbk and of a utf8mb4 column reads right.
TEST_F(ClientApiTest, ReadsTheHostsConnectionWithoutTheClientsCharsetLookup) {
    ASSERT_NE(db::clientApi(), nullptr) << db::clientProblem();
    db::ClientApi plain = *db::clientApi();
    plain.charsetName = nullptr;
    db::overrideClientApi(&plain);

    ASSERT_TRUE(db.exec("insert into `rz` (`日志编号`,`日志标题`) values ('rz_1','周报：进度 昞')"));
    db::RecordSet rs = db::queryDirect(
        mysql, "select `日志标题`, convert(`日志标题` using utf8mb4) as `标题8`, unhex('D6DC') as `字节` from `rz`");
    std::string title, utf8Title, bytes;
    const bool read = rs && rs.read("日志标题", title) && rs.read("标题8", utf8Title) && rs.readBytes("字节", bytes);
    db::overrideClientApi(nullptr);

    ASSERT_TRUE(read) << db::lastError(mysql);
    EXPECT_EQ(title, "周报：进度 昞");
    EXPECT_EQ(utf8Title, "周报：进度 昞");
    EXPECT_EQ(bytes, "\xD6\xDC");
}

// A result nobody took is discarded before the next statement, without
// leaving an error behind; a statement without rows leaves nothing to take.
TEST_F(ClientApiTest, PendingResultsAreTakenOnceAndDiscardedQuietly) {
    ASSERT_TRUE(db::execute(mysql, "select 1"));
    ASSERT_TRUE(db::execute(mysql, "select 2 as `n`"));
    EXPECT_EQ(db::lastErrorNumber(mysql), 0u);
    db::RecordSet first = db::RecordSet::take(mysql);
    ASSERT_TRUE(first);
    int32_t n = 0;
    EXPECT_TRUE(first.read("n", n));
    EXPECT_EQ(n, 2);
    EXPECT_FALSE(db::RecordSet::take(mysql)) << "the rows were taken already";
    EXPECT_EQ(db::lastErrorNumber(mysql), 0u);

    ASSERT_TRUE(db::execute(mysql, "update `rz` set `点击次数`=0 where `id`=-1"));
    EXPECT_FALSE(db::RecordSet::take(mysql));
    EXPECT_EQ(db::lastErrorNumber(mysql), 0u);
}

} // namespace
