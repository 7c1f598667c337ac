#include "suite/execution.h"

namespace suite {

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
    m_suite.外部接口_开始事务(m_mysql, m_tables);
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

void Transaction::commit() {
    if (!m_open)
        return;
    m_open = false;
    m_suite.外部接口_保存事务(m_mysql, m_tables);
}

void Transaction::rollback() {
    if (!m_open)
        return;
    m_open = false;
    m_suite.外部接口_回滚事务(m_mysql, m_tables);
}

bool runInTransaction(SuiteServices& suite, Handle mysql, const std::string& tables,
                      const std::vector<std::string>& statements, const std::string& messageNo) {
    Transaction transaction(suite, mysql, tables);
    for (const std::string& statement : statements) {
        if (!runBySuite(suite, mysql, statement)) {
            transaction.rollback();
            // The same suite that ran the statements tells its error text.
            std::string error = suite.外部接口_取mysql错误(mysql);
            suite.外部接口_信息框(mysql, messageNo, error);
            return false;
        }
    }
    transaction.commit();
    return true;
}

} // namespace suite
