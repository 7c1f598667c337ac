// The fuzz targets and the injection tests read literals back with
// readQuotedLiteral; here the server itself confirms that it reads them the
// same way, on a gbk and on a utf8mb4 connection.
#include <gtest/gtest.h>
#include <mysql.h>

#include "db_fixture.h"
#include "support/mysql_literal.h"

namespace {

using testing_support::DbTest;
using testing_support::LiteralCharset;

// The server's value of one literal sent as raw bytes.
std::string serverValue(intptr_t handle, const std::string& literal) {
    MYSQL* m = reinterpret_cast<MYSQL*>(handle);
    std::string sql = "select " + literal;
    if (mysql_real_query(m, sql.data(), sql.size()) != 0) {
        ADD_FAILURE() << mysql_error(m);
        return {};
    }
    MYSQL_RES* res = mysql_store_result(m);
    MYSQL_ROW row = res ? mysql_fetch_row(res) : nullptr;
    std::string value = row ? std::string(row[0], mysql_fetch_lengths(res)[0]) : std::string();
    if (res)
        mysql_free_result(res);
    return value;
}

TEST_F(DbTest, LiteralReaderAgreesWithTheServer) {
    struct Case {
        std::string literal;
        const char* on; // the connections it is sent on
    } cases[] = {
        {"'plain'", "gbk utf8"},
        {"'O''Neil\\\\x'", "gbk utf8"},
        {"'\\'\\\\\\\"'", "gbk utf8"},
        {"'a\\%b\\_c\\n\\r\\t\\0\\Z\\b\\q'", "gbk utf8"},
        {"''", "gbk utf8"},
        {"'\x95\x5c'", "gbk"},         // 昞: second byte 0x5C is no escape in gbk
        {"'\x95\x5c\x5c\x5c'", "gbk"}, // 昞 then an escaped backslash
        {"'\xB9\xA4''\xD7\xF7'", "gbk"},
        {"'\xE6\x98\x9E\\\\''x'", "utf8"}, // UTF-8 bytes; in gbk 9E 5C would pair
    };
    intptr_t utf8 = db.connectAgain("utf8mb4");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.literal);
        for (auto [handle, charset] : {std::pair{mysql, LiteralCharset::Gbk}, std::pair{utf8, LiteralCharset::Utf8}}) {
            if (std::string(c.on).find(charset == LiteralCharset::Gbk ? "gbk" : "utf8") == std::string::npos)
                continue;
            auto read = testing_support::readQuotedLiteral(c.literal, 0, charset);
            ASSERT_TRUE(read.has_value());
            EXPECT_EQ(read->end, c.literal.size());
            EXPECT_EQ(read->value, serverValue(handle, c.literal));
        }
    }
}

} // namespace
