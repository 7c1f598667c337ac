#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "db/record_set.h"
#include "suite/execution.h"
#include "support/test_db.h"

namespace testing_support {

// The texts of one column over every row of a record set, in its order; a
// failed query is the test's failure.
inline std::vector<std::string> columnTexts(db::RecordSet& rs, const char* column, intptr_t mysql) {
    std::vector<std::string> out;
    if (!rs) {
        ADD_FAILURE() << db::lastError(mysql);
        return out;
    }
    for (int64_t i = 0; i < rs.rowCount(); ++i) {
        std::string t;
        EXPECT_TRUE(rs.read(column, t));
        out.push_back(t);
        rs.next();
    }
    return out;
}

// A test on its own fresh database; without a configured server it fails
// with the reason instead of passing unseen.
class DbTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(db.ok()) << db.error();
        mysql = db.handle();
    }

    // The titles of rz as another session sees them: only committed work.
    std::string committedTitles() {
        intptr_t other = db.connectAgain();
        db::RecordSet rs = db::queryDirect(other, "select group_concat(`日志标题` order by `id`) from `rz`");
        std::string t;
        if (rs)
            rs.read(0, t);
        return t;
    }

    // Waits until the session `connectionId` stands waiting for another
    // session's row lock, as the server's transaction view shows it; false
    // when it has not after `seconds`.
    bool waitUntilWaitingForALock(const std::string& connectionId, int seconds = 20) {
        intptr_t watcher = db.connectAgain();
        const std::string sql = "select count(*) from information_schema.innodb_trx where trx_state='LOCK WAIT' "
                                "and trx_mysql_thread_id=" +
                                connectionId;
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (std::chrono::steady_clock::now() < until) {
            std::string waiting;
            if (db::RecordSet rs = db::queryDirect(watcher, sql); rs && rs.read(0, waiting) && waiting == "1")
                return true;
            // The server refreshes the view only when it was not read for
            // 0.1 s: read it more often and it stays as it was.
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
        }
        return false;
    }

    TestDatabase db;
    intptr_t mysql = 0;
};

} // namespace testing_support
