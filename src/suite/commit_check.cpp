#include "suite/commit_check.h"

#include <algorithm>
#include <chrono>
#include <random>
#include <thread>

#include "db/connection.h"
#include "db/record_set.h"
#include "suite/execution.h"

namespace suite {
namespace {

constexpr unsigned int kDeadlock = 1213;     // also a cluster's certification failure
constexpr unsigned int kLockWaitOver = 1205; // innodb_lock_wait_timeout ran out

WriteCounts g_counts;

// Before attempt n (2, 3, ...): up to 5, 10, 20, then 40 ms, at random.
void pauseBefore(int attempt) {
    static std::minstd_rand random(static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count()));
    const int most = 5 << std::min(attempt - 2, 3);
    std::this_thread::sleep_for(std::chrono::milliseconds(1 + static_cast<int>(random() % most)));
}

} // namespace

bool isConflict(unsigned int errorNumber) {
    return errorNumber == kDeadlock || errorNumber == kLockWaitOver;
}

bool commitWentThrough(Handle mysql, const WrittenCheck& written) {
    if (db::lastErrorNumber(mysql) != 0)
        return false;
    return !written || written(mysql);
}

WrittenCheck countIs(std::string statement, int64_t expected) {
    return [statement = std::move(statement), expected](Handle mysql) {
        db::RecordSet rs = db::queryDirect(mysql, statement);
        int64_t count = -1;
        return rs && rs.read(0, count) && count == expected;
    };
}

bool retryOnConflict(const WriteAttempt& attempt) {
    ++g_counts.writes;
    // Inside another transaction a new begin would only be a savepoint.
    const int attempts = Transaction::openCount() > 0 ? 1 : kWriteAttempts;
    // A write that has waited this long has met another session's lock, held
    // for a change of its own, not a passing conflict: trying again would
    // only freeze the window for another lock wait.
    const auto began = std::chrono::steady_clock::now();
    constexpr auto kWaitedTooLong = std::chrono::seconds(2);
    for (int n = 1; n <= attempts; ++n) {
        if (n > 1)
            pauseBefore(n);
        ++g_counts.attempts;
        g_counts.mostAttempts = std::max(g_counts.mostAttempts, n);
        bool conflict = false;
        if (attempt(conflict))
            return true;
        if (!conflict)
            break;
        ++g_counts.conflicts;
        if (std::chrono::steady_clock::now() - began >= kWaitedTooLong)
            break;
    }
    ++g_counts.failed;
    return false;
}

const WriteCounts& writeCounts() {
    return g_counts;
}

void resetWriteCounts() {
    g_counts = WriteCounts();
}

} // namespace suite
