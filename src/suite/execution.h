#pragma once
#include <string>
#include <vector>

#include "db/record_set.h"
#include "suite/suite_services.h"

// The execution paths that go through the suite, and the transaction bracket
// of every write: the suite layer sits on the database adapter, never the
// other way round.
namespace suite {

using db::RecordSet;

// Through the suite's statement execution (every read and write of the
// work-log window); for a query, the record set taken right after it. An
// empty record set means the statement failed.
bool runBySuite(SuiteServices& suite, Handle mysql, const std::string& statement);
RecordSet queryBySuite(SuiteServices& suite, Handle mysql, const std::string& statement);

// Through the suite's multi-row query service.
RecordSet queryMultiRow(SuiteServices& suite, Handle mysql, const std::string& statement);

// Through the suite's single-value query service: empty when none, "{wrong}" on failure.
std::string querySingleValue(SuiteServices& suite, Handle mysql, const std::string& statement,
                             const std::string& column);

inline constexpr const char* kWrong = "{wrong}";

// A transaction over the listed tables: begun by the constructor, rolled
// back by the destructor unless committed.
class Transaction {
public:
    Transaction(SuiteServices& suite, Handle mysql, std::string tables);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();
    void rollback();
    bool open() const { return m_open; }

private:
    SuiteServices& m_suite;
    Handle m_mysql;
    std::string m_tables;
    bool m_open = true;
};

// Begin, run the statements in order by the suite's execution; on the first
// failure roll back, then show `messageNo` with the database's error text
// and return false; otherwise commit and return true.
bool runInTransaction(SuiteServices& suite, Handle mysql, const std::string& tables,
                      const std::vector<std::string>& statements, const std::string& messageNo);

} // namespace suite
