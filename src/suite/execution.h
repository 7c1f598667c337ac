#pragma once
#include <string>
#include <vector>

#include "db/record_set.h"
#include "suite/commit_check.h"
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
    // Commits; true when the commit went through (commitWentThrough, with
    // `written` checked by the outermost transaction). Inside another one it
    // only ends this level: the outer commit decides.
    bool commit(const WrittenCheck& written = {});
    void rollback();
    // A statement of the transaction failed: keeps its error number, which
    // the rollback would clear, then rolls back.
    void rollbackFailed();
    bool open() const { return m_open; }
    // The write did not go through: returns the database's error text, read
    // before the rollback can replace it, rolls back what is still open, and
    // sets `conflict` when another attempt may go through.
    std::string giveUp(bool& conflict);
    // The error number of the failed statement or commit; 0 when none.
    unsigned int failure() const { return m_failure; }
    bool conflicted() const { return isConflict(m_failure); }
    // Whether this transaction runs inside another one of the module's.
    bool nested() const { return m_depth > 1; }
    // Transactions of the module open at the moment (one thread runs them all).
    static int openCount();
    // A statement failed while a transaction of the module is open: whether
    // the server rolled that transaction back with it (a deadlock, a
    // cluster's conflict). Its commit then fails, and the command that began
    // it tells the user, once.
    static bool lostWithStatement(Handle mysql);

private:
    void end();

    SuiteServices& m_suite;
    Handle m_mysql;
    std::string m_tables;
    bool m_open = true;
    int m_depth = 0;
    unsigned int m_failure = 0;
};

// Begin, run the statements in order by the suite's execution; on the first
// failure roll back, then show `messageNo` with the database's error text
// and return false; otherwise commit and return true.
bool runInTransaction(SuiteServices& suite, Handle mysql, const std::string& tables,
                      const std::vector<std::string>& statements, const std::string& messageNo);

} // namespace suite
