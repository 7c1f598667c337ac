#include "suite/lock_wait.h"

#include "suite/execution.h"
#include "suite/messages.h"

namespace suite {
namespace {

std::string setLockWait(int64_t seconds) {
    return "set session innodb_lock_wait_timeout=" + std::to_string(seconds);
}

} // namespace

BoundedLockWait::BoundedLockWait(SuiteServices& suite, Handle mysql, int seconds) : m_suite(suite), m_mysql(mysql) {
    int64_t current = 0;
    {
        db::RecordSet rs = queryBySuite(m_suite, m_mysql, "select @@session.innodb_lock_wait_timeout");
        if (!rs || rs.rowCount() < 1 || !rs.read(0, current))
            return;
    }
    if (current > seconds && runBySuite(m_suite, m_mysql, setLockWait(seconds)))
        m_restore = current;
}

BoundedLockWait::~BoundedLockWait() {
    if (m_restore > 0) {
        try {
            runBySuite(m_suite, m_mysql, setLockWait(m_restore));
        } catch (...) {
        }
    }
}

std::string plainWhenLocked(const Transaction& transaction, std::string error) {
    return transaction.failure() == kLockWaitTimeout ? std::string(kLockedByOthers) : error;
}

std::string writeFailure(Handle mysql) {
    // The suite's error service gives the text only (error 1205 has this one
    // on MySQL and MariaDB alike); the suite may have run statements of its
    // own since, so the connection's error number is not to be trusted.
    const std::string error = databaseError(mysql);
    if (error.starts_with("Lock wait timeout exceeded"))
        return kLockedByOthers;
    return error;
}

} // namespace suite
