// How often a write is attempted: again after a conflict, from its own
// begin; once inside another transaction, whose commit then fails.
#include <gtest/gtest.h>

#include "suite/commit_check.h"
#include "suite/execution.h"
#include "support/fake_suite.h"

namespace {

class WriteAttemptsTest : public testing::Test {
protected:
    // The write counters outlive a single test, so they are set back here; otherwise the exact
    // counts below would include the tests run before.
    void SetUp() override { suite::resetWriteCounts(); }
    testing_support::FakeSuite fake;
};

TEST_F(WriteAttemptsTest, AConflictRunsTheWriteAgainUntilItGoesThrough) {
    int attempts = 0;
    EXPECT_TRUE(suite::retryOnConflict([&](bool& conflict) {
        // Attempts 1 and 2 report a conflict and fail, attempt 3 clears the flag and succeeds:
        // three attempts, two conflicts counted.
        conflict = ++attempts < 3;
        return !conflict;
    }));
    EXPECT_EQ(attempts, 3);
    EXPECT_EQ(suite::writeCounts().conflicts, 2u);
    EXPECT_EQ(suite::writeCounts().mostAttempts, 3);
}

TEST_F(WriteAttemptsTest, AnotherFailureOrTheLastAttemptEndsIt) {
    int attempts = 0;
    // The flag is left untouched and 1 < 0 is false, so this is a failure without a conflict.
    EXPECT_FALSE(suite::retryOnConflict([&](bool&) { return ++attempts < 0; }));
    EXPECT_EQ(attempts, 1) << "no conflict: not run again";
    attempts = 0;
    // The assignment sets the conflict flag to true and the negation returns false, so each
    // attempt conflicts until the limit kWriteAttempts is reached.
    EXPECT_FALSE(suite::retryOnConflict([&](bool& conflict) { return !(conflict = ++attempts > 0); }));
    EXPECT_EQ(attempts, suite::kWriteAttempts);
    // One for each of the two calls above: giving up at once and running out of attempts both
    // count as failed.
    EXPECT_EQ(suite::writeCounts().failed, 2u);
}

TEST_F(WriteAttemptsTest, InsideAnotherTransactionThereIsOneAttemptAndTheOuterCommitFails) {
    // Being open while retryOnConflict runs is what limits it to one attempt: repeating the inner
    // write alone could not bring back the outer transaction's earlier work.
    suite::Transaction outer(fake, 0, "re_rz");
    int attempts = 0;
    EXPECT_FALSE(suite::retryOnConflict([&](bool& conflict) {
        ++attempts;
        conflict = true;
        return false;
    }));
    EXPECT_EQ(attempts, 1);
    EXPECT_FALSE(suite::Transaction::lostWithStatement(0)) << "no deadlock on the connection: the outer goes on";
    EXPECT_EQ(suite::Transaction::openCount(), 1);
}

// These are MySQL error numbers; 0 means no error.
TEST(CommitCheck, ConflictsAreDeadlocksAndLockWaits) {
    EXPECT_TRUE(suite::isConflict(1213));
    EXPECT_TRUE(suite::isConflict(1205));
    EXPECT_FALSE(suite::isConflict(0));
    EXPECT_FALSE(suite::isConflict(2013)) << "a lost server is no conflict: the write is not run again";
    EXPECT_FALSE(suite::isConflict(1062));
}

} // namespace
