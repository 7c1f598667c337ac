#pragma once
// The module's own locking statements wait for another session's lock only
// a few seconds, not the server's whole lock wait (50 s by default), during
// which the window would stand frozen. The host's own setting is put back.
#include <cstdint>
#include <string>

#include "suite/suite_services.h"

namespace suite {

inline constexpr int kLockWaitSeconds = 3;
inline constexpr unsigned int kLockWaitTimeout = 1205; // ER_LOCK_WAIT_TIMEOUT

class BoundedLockWait {
public:
    // Reads the session's lock wait and, when it is longer, shortens it.
    BoundedLockWait(SuiteServices& suite, Handle mysql, int seconds = kLockWaitSeconds);
    // Puts the session's own value back.
    ~BoundedLockWait();
    BoundedLockWait(const BoundedLockWait&) = delete;
    BoundedLockWait& operator=(const BoundedLockWait&) = delete;

private:
    SuiteServices& m_suite;
    Handle m_mysql;
    int64_t m_restore = 0; // 0: nothing to put back
};

// What the user is told of a failed write: that someone else is changing the
// row, when the statement gave up waiting for his lock, otherwise the
// database's own error text. Read before any rollback.
std::string writeFailure(Handle mysql);

class Transaction;
// `error`, the text of a transaction given up, or the plain words below when
// its statement gave up waiting for another session's lock.
std::string plainWhenLocked(const Transaction& transaction, std::string error);

// The plain words for a row locked by another session.
inline constexpr const char* kLockedByOthers = "该日志正由其他人修改，请稍后再试；本次操作没有保存任何内容。";

} // namespace suite
