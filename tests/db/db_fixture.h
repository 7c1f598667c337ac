#pragma once
#include <gtest/gtest.h>

#include "db/record_set.h"
#include "suite/execution.h"
#include "support/test_db.h"

namespace testing_support {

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

    TestDatabase db;
    intptr_t mysql = 0;
};

} // namespace testing_support
