#pragma once
// The private server for the tests under Wine: a database of their own on it,
// over TCP, and the few reads the tests compare the screen with.
#include <mysql.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace wine_db {

inline std::string env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

// With `multi`, one query may hold several statements (the schema scripts).
inline MYSQL* connect(const char* charset, const char* database, bool multi = true) {
    MYSQL* m = mysql_init(nullptr);
    mysql_options(m, MYSQL_SET_CHARSET_NAME, charset);
    unsigned int tcp = MYSQL_PROTOCOL_TCP;
    mysql_options(m, MYSQL_OPT_PROTOCOL, &tcp);
    const std::string host = env("WORKLOG_DB_HOST").empty() ? "127.0.0.1" : env("WORKLOG_DB_HOST");
    if (!mysql_real_connect(m, host.c_str(), env("WORKLOG_DB_USER").c_str(), env("WORKLOG_DB_PASSWORD").c_str(),
                            database, static_cast<unsigned>(std::atoi(env("WORKLOG_DB_PORT").c_str())), nullptr,
                            multi ? CLIENT_MULTI_STATEMENTS : 0)) {
        std::printf("FAIL connect: %s\n", mysql_error(m));
        mysql_close(m);
        return nullptr;
    }
    return m;
}

inline bool run(MYSQL* m, const std::string& sql) {
    if (mysql_real_query(m, sql.data(), static_cast<unsigned long>(sql.size())) != 0) {
        std::printf("FAIL %s: %s\n", sql.substr(0, 80).c_str(), mysql_error(m));
        return false;
    }
    do {
        if (MYSQL_RES* r = mysql_store_result(m))
            mysql_free_result(r);
    } while (mysql_next_result(m) == 0);
    return mysql_errno(m) == 0;
}

// Every row as texts (NULL as empty), on a connection in utf8mb4.
inline std::vector<std::vector<std::string>> rows(MYSQL* m, const std::string& sql) {
    std::vector<std::vector<std::string>> out;
    if (mysql_real_query(m, sql.data(), static_cast<unsigned long>(sql.size())) != 0) {
        std::printf("FAIL %s: %s\n", sql.substr(0, 80).c_str(), mysql_error(m));
        return out;
    }
    MYSQL_RES* r = mysql_store_result(m);
    if (!r)
        return out;
    const unsigned n = mysql_num_fields(r);
    while (MYSQL_ROW row = mysql_fetch_row(r)) {
        unsigned long* lengths = mysql_fetch_lengths(r);
        std::vector<std::string> texts;
        for (unsigned i = 0; i < n; ++i)
            texts.emplace_back(row[i] ? std::string(row[i], lengths[i]) : std::string());
        out.push_back(std::move(texts));
    }
    mysql_free_result(r);
    return out;
}

inline std::string scalar(MYSQL* m, const std::string& sql) {
    auto r = rows(m, sql);
    return r.empty() || r[0].empty() ? std::string() : r[0][0];
}

} // namespace wine_db
