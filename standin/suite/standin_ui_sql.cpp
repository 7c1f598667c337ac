// Prepared statements for the stand-in's dialogs: what a person types never
// becomes part of the statement text.
#include <mysql.h>

#include <cstring>
#include <memory>

#include "db/connection.h"
#include "standin/suite/standin_ui_part.h"

namespace standin::sql {
namespace {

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

std::string stmtError(Handle mysql, MYSQL_STMT* stmt) {
    const char* e = stmt ? mysql_stmt_error(stmt) : nullptr;
    if (e && *e)
        return db::decodeFrom(mysql, e);
    return db::lastError(mysql);
}

// Prepares and binds; the encoded parameter bytes live in `storage`.
StmtPtr prepare(Handle mysql, const std::string& statement, const std::vector<Param>& params,
                std::vector<std::string>& storage, std::vector<MYSQL_BIND>& binds, std::string& error) {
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
    if (mysql_stmt_param_count(stmt.get()) != params.size()) {
        error = "parameter count mismatch";
        return nullptr;
    }
    storage.clear();
    storage.reserve(params.size());
    for (const Param& p : params)
        storage.push_back(p.bytes ? p.value : db::encodeFor(mysql, p.value));
    binds.assign(params.size(), MYSQL_BIND{});
    for (size_t i = 0; i < params.size(); ++i) {
        MYSQL_BIND& b = binds[i];
        b.buffer_type = params[i].bytes ? MYSQL_TYPE_BLOB : MYSQL_TYPE_STRING;
        b.buffer = storage[i].data();
        b.buffer_length = storage[i].size();
        b.length_value = storage[i].size();
        b.length = &b.length_value;
        static my_bool isNull = 1;
        if (params[i].isNull)
            b.is_null = &isNull;
    }
    if (!binds.empty() && mysql_stmt_bind_param(stmt.get(), binds.data()) != 0) {
        error = stmtError(mysql, stmt.get());
        return nullptr;
    }
    return stmt;
}

} // namespace

std::optional<std::string> quoteIdentifier(const std::string& name) {
    if (name.empty() || name.find('`') != std::string::npos)
        return std::nullopt;
    return "`" + name + "`";
}

bool run(Handle mysql, const std::string& statement, const std::vector<Param>& params, std::string& error,
         long long* insertId, long long* affected) {
    error.clear();
    if (mysql == 0) {
        error = "no connection";
        return false;
    }
    std::vector<std::string> storage;
    std::vector<MYSQL_BIND> binds;
    StmtPtr stmt = prepare(mysql, statement, params, storage, binds, error);
    if (!stmt)
        return false;
    if (mysql_stmt_execute(stmt.get()) != 0) {
        error = stmtError(mysql, stmt.get());
        return false;
    }
    if (insertId)
        *insertId = static_cast<long long>(mysql_stmt_insert_id(stmt.get()));
    if (affected)
        *affected = static_cast<long long>(mysql_stmt_affected_rows(stmt.get()));
    return true;
}

bool query(Handle mysql, const std::string& statement, const std::vector<Param>& params,
           std::vector<std::vector<std::string>>& rows, std::string& error, const std::vector<int>& byteColumns) {
    rows.clear();
    error.clear();
    if (mysql == 0) {
        error = "no connection";
        return false;
    }
    std::vector<std::string> storage;
    std::vector<MYSQL_BIND> binds;
    StmtPtr stmt = prepare(mysql, statement, params, storage, binds, error);
    if (!stmt)
        return false;
    if (mysql_stmt_execute(stmt.get()) != 0) {
        error = stmtError(mysql, stmt.get());
        return false;
    }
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
    auto isBytes = [&](unsigned c) {
        for (int b : byteColumns)
            if (b == static_cast<int>(c))
                return true;
        return false;
    };
    for (;;) {
        int r = mysql_stmt_fetch(stmt.get());
        if (r == MYSQL_NO_DATA)
            break;
        if (r == 1) {
            error = stmtError(mysql, stmt.get());
            mysql_stmt_free_result(stmt.get());
            return false;
        }
        std::vector<std::string> row(columns);
        for (unsigned c = 0; c < columns; ++c) {
            if (nulls[c])
                continue;
            std::string value;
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
                    mysql_stmt_free_result(stmt.get());
                    return false;
                }
            }
            row[c] = isBytes(c) ? std::move(value) : db::decodeFrom(mysql, value);
        }
        rows.push_back(std::move(row));
    }
    mysql_stmt_free_result(stmt.get());
    return true;
}

} // namespace standin::sql
