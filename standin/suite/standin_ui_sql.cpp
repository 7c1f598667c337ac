// Prepared statements for the stand-in's dialogs: what a person types never
// becomes part of the statement text.
#include <mysql.h>

#include <algorithm>
#include <functional>
#include <memory>

#include "db/connection.h"
#include "standin/suite/standin_ui_part.h"

namespace standin::sql {
namespace {

// Runs statement texts with separately bound values on a MySQL connection that is passed around as
// an integer handle. Both run and query clear the error text and go through execute, which
// prepares, checks the parameter count, binds and executes; run then reads the insert id and the
// affected rows, while query stores the result and copies it out row by row. Text is encoded for
// the connection on the way in and decoded on the way out, except where the caller marks it as
// bytes. Identifiers cannot be bound as values, so they have a quoting function of their own.
MYSQL* connectionOf(Handle mysql) {
    return reinterpret_cast<MYSQL*>(mysql);
}

struct StmtCloser {
    void operator()(MYSQL_STMT* s) const {
        if (s)
            mysql_stmt_close(s);
    }
};
using StmtPtr = std::unique_ptr<MYSQL_STMT, StmtCloser>;

// Prefers the message kept on the statement, where prepare, bind and fetch failures are recorded,
// and falls back to the connection's last error when there is no statement or its message is
// empty.
std::string stmtError(Handle mysql, MYSQL_STMT* stmt) {
    const char* e = stmt ? mysql_stmt_error(stmt) : nullptr;
    if (e && *e)
        return db::decodeFrom(mysql, e);
    return db::lastError(mysql);
}

std::function<void(const std::string&)>& statementObserver() {
    static std::function<void(const std::string&)> observer;
    return observer;
}

// Prepares, binds and executes; nullptr with `error` set on failure. The
// parameters' bytes are only needed until the statement has run.

StmtPtr execute(Handle mysql, const std::string& statement, const std::vector<Param>& params, std::string& error) {
    // The observer gets the text before the connection check, so it also sees statements that then
    // fail with "no connection". It is not given the parameter values.
    if (statementObserver())
        statementObserver()(statement);
    if (mysql == 0) {
        error = "no connection";
        return nullptr;
    }
    StmtPtr stmt(mysql_stmt_init(connectionOf(mysql)));
    if (!stmt) {
        error = db::lastError(mysql);
        return nullptr;
    }
    std::string encoded = db::encodeFor(mysql, statement);
    if (mysql_stmt_prepare(stmt.get(), encoded.data(), encoded.size()) != 0) {
        error = stmtError(mysql, stmt.get());
        return nullptr;
    }
    // mysql_stmt_bind_param takes an array without a length, so with more markers than values it
    // would read past the end of binds. Two markers and one value stop here, before anything runs.
    if (mysql_stmt_param_count(stmt.get()) != params.size()) {
        error = "parameter count mismatch";
        return nullptr;
    }
    std::vector<std::string> storage;
    // The binds below keep raw pointers into these strings, so all of them are in place before the
    // first pointer is taken.
    storage.reserve(params.size());
    for (const Param& p : params)
        storage.push_back(p.bytes ? p.value : db::encodeFor(mysql, p.value));
    std::vector<MYSQL_BIND> binds(params.size(), MYSQL_BIND{});
    for (size_t i = 0; i < params.size(); ++i) {
        MYSQL_BIND& b = binds[i];
        b.buffer_type = params[i].bytes ? MYSQL_TYPE_BLOB : MYSQL_TYPE_STRING;
        b.buffer = storage[i].data();
        b.buffer_length = storage[i].size();
        b.length_value = storage[i].size();
        // length points into the bind itself. That holds because binds has its final size from the
        // start; growing it would move the elements and leave the pointers behind.
        b.length = &b.length_value;
    }
    if ((!binds.empty() && mysql_stmt_bind_param(stmt.get(), binds.data()) != 0) ||
        mysql_stmt_execute(stmt.get()) != 0) {
        error = stmtError(mysql, stmt.get());
        return nullptr;
    }
    return stmt;
}

// Frees a statement's stored result on every way out of the fetch loop.
struct StoredResult {
    MYSQL_STMT* stmt;
    ~StoredResult() { mysql_stmt_free_result(stmt); }
};

} // namespace

} // namespace standin::sql

namespace standin {

void setDialogStatementObserver(std::function<void(const std::string&)> observer) {
    sql::statementObserver() = std::move(observer);
}

} // namespace standin

namespace standin::sql {

std::optional<std::string> quoteIdentifier(const std::string& name) {
    std::string quoted;
    if (!db::quoteIdentifier(name, quoted))
        return std::nullopt;
    return quoted;
}

// insertId and affected may be null when the caller has no use for them, and they are left
// untouched on failure.
bool run(Handle mysql, const std::string& statement, const std::vector<Param>& params, std::string& error,
         long long* insertId, long long* affected) {
    error.clear();
    StmtPtr stmt = execute(mysql, statement, params, error);
    if (!stmt)
        return false;
    if (insertId)
        *insertId = static_cast<long long>(mysql_stmt_insert_id(stmt.get()));
    if (affected)
        *affected = static_cast<long long>(mysql_stmt_affected_rows(stmt.get()));
    return true;
}

// byteColumns holds zero-based column positions. If a fetch fails midway the function returns
// false with the earlier rows still in rows, so the return value must be checked first.
bool query(Handle mysql, const std::string& statement, const std::vector<Param>& params,
           std::vector<std::vector<std::string>>& rows, std::string& error, const std::vector<int>& byteColumns) {
    rows.clear();
    error.clear();
    StmtPtr stmt = execute(mysql, statement, params, error);
    if (!stmt)
        return false;
    MYSQL_RES* meta = mysql_stmt_result_metadata(stmt.get());
    if (!meta)
        return true; // not a query
    unsigned columns = mysql_num_fields(meta);
    mysql_free_result(meta);

    // Each column is fetched into a small buffer first and re-read whole
    // when it is longer.
    std::vector<MYSQL_BIND> out(columns, MYSQL_BIND{});
    std::vector<std::string> buffers(columns, std::string(256, '\0'));
    std::vector<unsigned long> lengths(columns, 0);
    std::vector<my_bool> nulls(columns, 0);
    for (unsigned c = 0; c < columns; ++c) {
        out[c].buffer_type = MYSQL_TYPE_STRING;
        out[c].buffer = buffers[c].data();
        out[c].buffer_length = buffers[c].size();
        out[c].length = &lengths[c];
        out[c].is_null = &nulls[c];
    }
    if (mysql_stmt_bind_result(stmt.get(), out.data()) != 0 || mysql_stmt_store_result(stmt.get()) != 0) {
        error = stmtError(mysql, stmt.get());
        return false;
    }
    // Declared after stmt and therefore destroyed before it: the result is freed while the
    // statement is still open.
    StoredResult stored{stmt.get()};
    auto isBytes = [&](unsigned c) {
        return std::find(byteColumns.begin(), byteColumns.end(), static_cast<int>(c)) != byteColumns.end();
    };
    for (;;) {
        int r = mysql_stmt_fetch(stmt.get());
        if (r == MYSQL_NO_DATA)
            break;
        // Only 1 means an error. A cut-off column makes the fetch return MYSQL_DATA_TRUNCATED,
        // which passes on purpose, as the loop below reads that column again.
        if (r == 1) {
            error = stmtError(mysql, stmt.get());
            return false;
        }
        std::vector<std::string> row(columns);
        for (unsigned c = 0; c < columns; ++c) {
            // NULL leaves the cell as an empty string, so callers cannot tell it from a stored
            // empty text.
            if (nulls[c])
                continue;
            std::string value;
            // The length is that of the whole value even when the buffer held only part of it. 256
            // bytes still fit; 300 bytes lead to a 300-byte string and a second fetch of this
            // column from offset 0.
            if (lengths[c] <= buffers[c].size()) {
                value.assign(buffers[c].data(), lengths[c]);
            } else {
                value.assign(lengths[c], '\0');
                MYSQL_BIND whole{};
                unsigned long len = 0;
                whole.buffer_type = MYSQL_TYPE_STRING;
                whole.buffer = value.data();
                whole.buffer_length = value.size();
                whole.length = &len;
                if (mysql_stmt_fetch_column(stmt.get(), &whole, c, 0) != 0) {
                    error = stmtError(mysql, stmt.get());
                    return false;
                }
            }
            row[c] = isBytes(c) ? std::move(value) : db::decodeFrom(mysql, value);
        }
        rows.push_back(std::move(row));
    }
    return true;
}

} // namespace standin::sql
