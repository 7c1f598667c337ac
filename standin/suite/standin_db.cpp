// The stand-in's basic services: trace and operation log, nesting
// transactions, statement execution and queries for the module.
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <mysql.h>

#include "base/clock.h"
#include "base/file.h"
#include "db/connection.h"
#include "db/server_texts.h"
#include "standin/suite/standin_db_part.h"
#include "suite/execution.h"

namespace standin {
namespace {

// To the millisecond: a trace then shows where the time of an opening goes.
std::string localTimeText() {
    const auto clock = std::chrono::system_clock::now();
    std::time_t now = std::chrono::system_clock::to_time_t(clock);
    std::tm tm{};
    base::localTime(now, tm);
    char buffer[40];
    size_t n = std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M:%S", &tm);
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(clock.time_since_epoch()).count() % 1000;
    std::snprintf(buffer + n, sizeof buffer - n, ".%03d", static_cast<int>(ms));
    return buffer;
}

std::string savepointName(int depth) {
    return "standin_savepoint_" + std::to_string(depth);
}

} // namespace

// --- per-connection state -------------------------------------------------

StandinSuite::DbPart::Connection& StandinSuite::DbPart::connection(Handle mysql) {
    Connection& c = connections[mysql];
    // A connection closed and another opened at the same address is a new
    // session: nothing of the old one's transactions applies to it.
    unsigned long thread = mysql ? mysql_thread_id(reinterpret_cast<MYSQL*>(mysql)) : 0;
    if (c.threadId != thread) {
        c = Connection();
        c.threadId = thread;
        // As a suite does with each session it is given: what the server
        // really reads and sends on it, whatever the client declared.
        std::string problem;
        if (mysql)
            db::learnServer(mysql, problem);
    }
    return c;
}

bool StandinSuite::DbPart::runForModule(Handle mysql, const std::string& statement) {
    settleFailedStatement(mysql);
    Connection& c = connection(mysql);
    c.ownSinceModule = false;
    c.refused = false;
    ++c.moduleStatements;
    if (c.depth > 0 && c.aborted) {
        c.refused = true;
        return false;
    }
    if (db::execute(mysql, statement))
        return true;
    if (c.depth > 0) {
        // A deadlock's victim (a cluster's conflict too) has lost the whole
        // transaction. Whether another error ended it is asked only at the
        // next call: until then the connection keeps the statement's error
        // number for the module, which decides on it whether to try again.
        if (db::lastErrorNumber(mysql) == 1213) {
            c.aborted = true;
            c.abortError = db::lastError(mysql);
        } else {
            c.failedInTransaction = true;
        }
    }
    return false;
}

void StandinSuite::DbPart::settleFailedStatement(Handle mysql) {
    Connection& c = connection(mysql);
    if (!c.failedInTransaction)
        return;
    c.failedInTransaction = false;
    const std::string error = moduleError(mysql);
    if (c.depth > 0 && !serverInTransaction(mysql)) {
        c.aborted = true;
        c.abortError = error;
    }
}

bool StandinSuite::DbPart::serverInTransaction(Handle mysql) {
    // An error packet carries no status: a statement that succeeds brings it up to date.
    if (!run(mysql, "DO 0"))
        return true;
    return (reinterpret_cast<MYSQL*>(mysql)->server_status & SERVER_STATUS_IN_TRANS) != 0;
}

std::string StandinSuite::DbPart::moduleError(Handle mysql) {
    if (!mysql)
        return db::lastError(mysql);
    Connection& c = connection(mysql);
    if (c.refused)
        return "事务已被数据库回滚，语句没有执行：" + c.abortError;
    std::string live = db::lastError(mysql);
    // Only when nothing but the stand-in's own statements ran since the
    // module's last one does the kept text stand in for the live one.
    if (c.ownSinceModule && live == c.errorAfterOwn)
        return c.moduleError;
    return live;
}

bool StandinSuite::DbPart::run(Handle mysql, const std::string& statement) {
    if (!mysql)
        return false;
    // The stand-in's own statements run in the transaction as the server has it.
    settleFailedStatement(mysql);
    Connection& c = connection(mysql);
    if (!c.ownSinceModule) {
        c.moduleError = db::lastError(mysql);
        c.ownSinceModule = true;
    }
    bool ok = db::execute(mysql, statement);
    c.errorAfterOwn = db::lastError(mysql);
    return ok;
}

db::RecordSet StandinSuite::DbPart::query(Handle mysql, const std::string& statement) {
    if (!run(mysql, statement))
        return {};
    db::RecordSet rs = db::RecordSet::take(mysql);
    connection(mysql).errorAfterOwn = db::lastError(mysql);
    return rs;
}

std::optional<std::string> StandinSuite::DbPart::scalar(Handle mysql, const std::string& statement) {
    db::RecordSet rs = query(mysql, statement);
    std::string value;
    if (!rs || !rs.read(0, value))
        return std::nullopt;
    return value;
}

std::optional<std::vector<std::vector<std::string>>> StandinSuite::DbPart::rows(Handle mysql,
                                                                                const std::string& statement) {
    db::RecordSet rs = query(mysql, statement);
    if (!rs)
        return std::nullopt;
    std::vector<std::vector<std::string>> out;
    int columns = rs.columnCount();
    for (int64_t r = 0; r < rs.rowCount(); ++r) {
        std::vector<std::string> row(columns);
        for (int c = 0; c < columns; ++c)
            if (!rs.read(c, row[c]))
                return std::nullopt;
        out.push_back(std::move(row));
        rs.next();
    }
    return out;
}

void StandinSuite::DbPart::endTransactionLevel(Handle mysql, bool commit) {
    if (!mysql)
        return;
    settleFailedStatement(mysql);
    Connection& c = connection(mysql);
    if (c.depth <= 0)
        return;
    if (c.aborted) {
        // Nothing of the transaction is left to keep, and its savepoints are gone.
        if (c.depth == 1) {
            run(mysql, "ROLLBACK");
            c.aborted = false;
        }
    } else if (c.depth == 1) {
        // A commit that fails (a cluster's conflict, a lost server) is the
        // module's own failure: its error is what the module is told.
        if (!run(mysql, commit ? "COMMIT" : "ROLLBACK") && commit)
            c.ownSinceModule = false;
    } else {
        if (!commit)
            run(mysql, "ROLLBACK TO SAVEPOINT " + savepointName(c.depth));
        run(mysql, "RELEASE SAVEPOINT " + savepointName(c.depth));
    }
    --c.depth;
}

// --- dll_基本接口 ------------------------------------------------------------

void StandinSuite::外部接口_错误报告(const std::string& errorNo, const std::string& context,
                                     const std::string& version) {
    if (m_settings.traceFile.empty())
        return;
    std::ofstream out(base::filePath(m_settings.traceFile), std::ios::app | std::ios::binary);
    if (out)
        out << localTimeText() << '\t' << errorNo << '\t' << context << '\t' << version << '\n';
}

void StandinSuite::外部接口_日志报告(Handle mysql, const std::string& employeeNo, const std::string& module,
                                     const std::string& code, const std::string& text) {
    if (!mysql)
        return;
    m_db->run(mysql, "insert into `standin_operation_log` (`employee_no`,`module`,`code`,`content`) values (" +
                         db::quoteText(mysql, employeeNo) + "," + db::quoteText(mysql, module) + "," +
                         db::quoteText(mysql, code) + "," + db::quoteText(mysql, text) + ")");
}

// Transactions nest per connection: the outer begin starts a transaction, an
// inner one sets a savepoint, so an inner commit cannot end the outer work.
void StandinSuite::外部接口_开始事务(Handle mysql, const std::string& /*tables*/) {
    if (!mysql)
        return;
    m_db->settleFailedStatement(mysql);
    DbPart::Connection& c = m_db->connection(mysql);
    if (c.depth == 0) {
        if (m_db->run(mysql, "START TRANSACTION"))
            c.depth = 1;
    } else if (c.aborted || m_db->run(mysql, "SAVEPOINT " + savepointName(c.depth + 1))) {
        ++c.depth;
    }
}

void StandinSuite::外部接口_回滚事务(Handle mysql, const std::string& /*tables*/) {
    m_db->endTransactionLevel(mysql, false);
}

void StandinSuite::外部接口_保存事务(Handle mysql, const std::string& /*tables*/) {
    m_db->endTransactionLevel(mysql, true);
}

// --- dll_公共接口: statements and queries -------------------------------------

int StandinSuite::外部接口_执行语句(Handle mysql, const std::string& statement) {
    if (!mysql)
        return 0;
    return m_db->runForModule(mysql, statement) ? 1 : 0;
}

std::string StandinSuite::外部接口_取mysql错误(Handle mysql) {
    return m_db->moduleError(mysql);
}

Handle StandinSuite::外部接口_多项查询(Handle mysql, const std::string& statement) {
    if (!mysql || !m_db->runForModule(mysql, statement))
        return 0;
    db::RecordSet rs = db::RecordSet::take(mysql);
    return rs ? rs.detach() : 0;
}

std::string StandinSuite::外部接口_单项查询(Handle mysql, const std::string& statement, const std::string& column) {
    if (!mysql || !m_db->runForModule(mysql, statement))
        return suite::kWrong;
    db::RecordSet rs = db::RecordSet::take(mysql);
    std::string value;
    if (!rs || !rs.read(column, value))
        return suite::kWrong;
    return rs.rowCount() > 0 ? value : std::string();
}

std::string StandinSuite::外部接口_取服务器时间(Handle mysql) {
    std::optional<std::string> now = m_db->scalar(mysql, "select DATE_FORMAT(NOW(), '%Y-%m-%d %H:%i:%s')");
    return now && !now->empty() ? *now : std::string(suite::kWrong);
}

} // namespace standin
