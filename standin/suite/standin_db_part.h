#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "db/record_set.h"
#include "standin/suite/standin_suite.h"
#include "ui/control.h"

namespace standin {

struct StandinSuite::DbPart {
    // What the stand-in keeps per connection: the nesting of transactions,
    // and the error text of the module's last statement, which the
    // stand-in's own bookkeeping statements (a rollback above all) must not
    // wipe before the module asks for it.
    struct Connection {
        unsigned long threadId = 0;
        int depth = 0;
        bool ownSinceModule = false;
        std::string moduleError;
        std::string errorAfterOwn;
        // The server ended the open transaction on its own (a deadlock's
        // victim): until its outermost end, the module's statements are
        // refused, or they would be committed one by one.
        bool aborted = false;
        // A statement of the module failed inside a transaction, and whether
        // the server ended the transaction with it is not asked yet.
        bool failedInTransaction = false;
        std::string abortError;
        bool refused = false;
        // The module's statements run so far: a count taken for a list
        // holds until the next one.
        uint64_t moduleStatements = 0;
        // The user the module signed in on this connection, as the suite's
        // session knows it: the one whose name it last asked for.
        std::string signedIn;
    };
    std::map<Handle, Connection> connections;

    // The last statement each list showed, for the single-row refresh.
    std::map<Handle, std::string> listStatements;

    // The rows the last list refresh counted. The module asks for the total
    // of the same statement right after the refresh; that answer is this one
    // unless a statement of the module ran in between.
    struct LastCount {
        Handle mysql = 0;
        unsigned long threadId = 0;
        uint64_t moduleStatements = 0;
        std::string statement;
        int64_t rows = -1;
    };
    LastCount lastCount;

    Connection& connection(Handle mysql);

    // Statements the module asked for.
    bool runForModule(Handle mysql, const std::string& statement);
    // Asks, after a failed statement of the module, whether its transaction
    // is still open; done at the next call, so the error stays on the
    // connection until then.
    void settleFailedStatement(Handle mysql);
    std::string moduleError(Handle mysql);

    // The stand-in's own statements.
    bool run(Handle mysql, const std::string& statement);
    db::RecordSet query(Handle mysql, const std::string& statement);
    // The first column of the first row; empty when there is no row,
    // nothing on failure.
    std::optional<std::string> scalar(Handle mysql, const std::string& statement);
    std::optional<std::vector<std::vector<std::string>>> rows(Handle mysql, const std::string& statement);

    // Ends the innermost transaction level: the transaction itself at the
    // outermost level, else its savepoint (rolled back to first unless committed).
    void endTransactionLevel(Handle mysql, bool commit);
    // Whether the server still has a transaction open on the connection.
    bool serverInTransaction(Handle mysql);
};

// Helpers shared by the stand-in's database files.
namespace dbpart {

struct SchemeColumn {
    std::string title;
    std::string source;
    int width = 100;
    ui::Alignment alignment = ui::Alignment::Left;
};

struct Scheme {
    int pageSize = 20;
    std::vector<SchemeColumn> columns;
    // The order of a list whose statement has none of its own: a column of
    // the result, largest first when `sortDescending`; empty for none.
    std::string sortColumn;
    bool sortDescending = false;
};

// Whether a statement orders its rows itself ("order by" outside quotes).
bool hasOwnOrder(const std::string& statement);
// The statement in the scheme's order, with `id` to settle ties; nothing when
// the scheme has no order, the statement has its own, or the column cannot
// be named safely.
std::optional<std::string> inSchemeOrder(const std::string& bareStatement, const Scheme& scheme);
// One page of it (`rows` from `offset`): the ids sorted first, then their
// rows read; the same conditions as inSchemeOrder.
std::optional<std::string> pageInSchemeOrder(const std::string& bareStatement, const Scheme& scheme, int64_t offset,
                                             int64_t rows);

// A statement with blanks and semicolons removed from its end, so that
// clauses can follow it.
std::string bareStatement(const std::string& statement);

// What a list cell shows of a field: text as it is, a document as text only
// when it is short readable text, otherwise its size.
std::string cellText(const db::RecordSet& rs, int column);

// The statement that counts the rows of a plain "select columns from ..."
// without fetching them: its column list turned into count(*) and its order
// dropped. Nothing for a statement whose row count that would change
// (distinct, grouping, a limit, a function in the column list) or that it
// cannot read safely.
std::optional<std::string> countStatement(const std::string& statement);

// "12 字节", "3.4 KB", "1.2 MB".
std::string byteSizeText(size_t size);

// A statement of a list or tree service failed: the user is told, with the
// database's own error, as a suite does, rather than shown an empty list.
void tellFailed(Handle mysql, const std::string& what);

} // namespace dbpart

} // namespace standin
