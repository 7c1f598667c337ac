#include "suite/execution.h"

#include "db/connection.h"

namespace suite {
namespace {

int g_openTransactions = 0;
// A conflict inside a nested transaction: the server has rolled back the
// outermost one with it, whatever its commit later says.
bool g_outerLost = false;

} // namespace

bool runBySuite(SuiteServices& suite, Handle mysql, const std::string& statement) {
    return suite.外部接口_执行语句(mysql, statement) != 0;
}

RecordSet queryBySuite(SuiteServices& suite, Handle mysql, const std::string& statement) {
    if (!runBySuite(suite, mysql, statement))
        return {};
    // Taken at once: any other statement on the connection would replace it.
    return db::RecordSet::take(mysql);
}

RecordSet queryMultiRow(SuiteServices& suite, Handle mysql, const std::string& statement) {
    Handle result = suite.外部接口_多项查询(mysql, statement);
    return result > 0 ? db::RecordSet::adopt(result) : RecordSet();
}

std::string querySingleValue(SuiteServices& suite, Handle mysql, const std::string& statement,
                             const std::string& column) {
    return suite.外部接口_单项查询(mysql, statement, column);
}

Transaction::Transaction(SuiteServices& suite, Handle mysql, std::string tables)
    : m_suite(suite), m_mysql(mysql), m_tables(std::move(tables)) {
    m_depth = ++g_openTransactions;
    if (m_depth == 1)
        g_outerLost = false;
    m_suite.外部接口_开始事务(m_mysql, m_tables);
}

int Transaction::openCount() {
    return g_openTransactions;
}

bool Transaction::lostWithStatement(Handle mysql) {
    if (g_openTransactions == 0 || db::lastErrorNumber(mysql) != 1213)
        return false;
    g_outerLost = true;
    return true;
}

void Transaction::end() {
    m_open = false;
    --g_openTransactions;
}

Transaction::~Transaction() {
    if (m_open) {
        try {
            rollback();
        } catch (...) {
            // A destructor must not throw; the suite's rollback has no result to report.
        }
    }
}

bool Transaction::commit(const WrittenCheck& written) {
    if (!m_open)
        return false;
    end();
    m_suite.外部接口_保存事务(m_mysql, m_tables);
    if (nested())
        return !g_outerLost;
    if (g_outerLost) {
        m_failure = 1213; // a deadlock, as the inner statement was told
        return false;
    }
    if (commitWentThrough(m_mysql, written))
        return true;
    m_failure = db::lastErrorNumber(m_mysql);
    return false;
}

void Transaction::rollback() {
    if (!m_open)
        return;
    end();
    m_suite.外部接口_回滚事务(m_mysql, m_tables);
}

void Transaction::rollbackFailed() {
    m_failure = db::lastErrorNumber(m_mysql);
    if (nested() && m_failure == 1213)
        g_outerLost = true;
    rollback();
}

std::string Transaction::giveUp(bool& conflict) {
    if (m_open)
        m_failure = db::lastErrorNumber(m_mysql);
    std::string error = m_suite.外部接口_取mysql错误(m_mysql);
    if (m_open)
        rollbackFailed();
    conflict = conflicted();
    return error;
}

bool runInTransaction(SuiteServices& suite, Handle mysql, const std::string& tables,
                      const std::vector<std::string>& statements, const std::string& messageNo) {
    Transaction transaction(suite, mysql, tables);
    for (const std::string& statement : statements) {
        if (!runBySuite(suite, mysql, statement)) {
            transaction.rollbackFailed();
            // The same suite that ran the statements tells its error text.
            std::string error = suite.外部接口_取mysql错误(mysql);
            suite.外部接口_信息框(mysql, messageNo, error);
            return false;
        }
    }
    if (transaction.commit())
        return true;
    suite.外部接口_信息框(mysql, messageNo, suite.外部接口_取mysql错误(mysql));
    return false;
}

} // namespace suite
