#pragma once
// A connection to the server named by the settings tools/db writes:
// WORKLOG_DB_HOST, _PORT, _SOCKET, _USER and _PASSWORD. The demo host and
// the benchmarks connect the same way.
#include <mysql.h>

#include <cstdlib>
#include <string>

namespace demo {

inline std::string setting(const char* name, const char* fallback = "") {
    const char* v = std::getenv(name);
    return v && *v ? v : fallback;
}

// Connected in `charset`, to `database` (none when empty); null with the
// client's error otherwise.
inline MYSQL* connectToServer(const char* charset, const std::string& database, std::string& error) {
    MYSQL* m = mysql_init(nullptr);
    if (!m) {
        error = "mysql_init failed";
        return nullptr;
    }
    mysql_options(m, MYSQL_SET_CHARSET_NAME, charset);
#ifdef _WIN32
    // The server's socket is a file of the other system: TCP only.
    unsigned int tcp = MYSQL_PROTOCOL_TCP;
    mysql_options(m, MYSQL_OPT_PROTOCOL, &tcp);
    const std::string socket;
#else
    const std::string socket = setting("WORKLOG_DB_SOCKET");
#endif
    const std::string host = setting("WORKLOG_DB_HOST", "127.0.0.1"), user = setting("WORKLOG_DB_USER", "worklog"),
                      password = setting("WORKLOG_DB_PASSWORD");
    const unsigned port = static_cast<unsigned>(std::atoi(setting("WORKLOG_DB_PORT", "3306").c_str()));
    if (!mysql_real_connect(m, host.c_str(), user.c_str(), password.c_str(),
                            database.empty() ? nullptr : database.c_str(), port,
                            socket.empty() ? nullptr : socket.c_str(), 0)) {
        error = mysql_error(m);
        mysql_close(m);
        return nullptr;
    }
    return m;
}

// The demo's own database (WORKLOG_DB_NAME, else worklog_demo), made in GBK
// when missing, on a connection in GBK as the suite's host keeps it.
inline MYSQL* connectToDemoDatabase(std::string& error) {
    MYSQL* m = connectToServer("gbk", "", error);
    if (!m)
        return nullptr;
    // The name is ours, not the user's, but quote it all the same.
    std::string name = setting("WORKLOG_DB_NAME", "worklog_demo");
    if (name.find('`') != std::string::npos) {
        error = "invalid database name";
        mysql_close(m);
        return nullptr;
    }
    std::string create = "create database if not exists `" + name + "` character set gbk";
    if (mysql_query(m, create.c_str()) != 0 || mysql_select_db(m, name.c_str()) != 0) {
        error = mysql_error(m);
        mysql_close(m);
        return nullptr;
    }
    return m;
}

} // namespace demo
