#pragma once
#include <gtest/gtest.h>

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

    TestDatabase db;
    intptr_t mysql = 0;
};

} // namespace testing_support
