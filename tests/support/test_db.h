#pragma once
// A fresh database on the private server for one test (settings from the
// WORKLOG_DB_* environment that tools/check and tools/db set), with the four
// tables and the stand-in's tables loaded; dropped again at the end.
#include <cstdint>
#include <string>
#include <vector>

namespace testing_support {

class TestDatabase {
public:
    // Loads standin/schema/tables.sql, standin.sql and indexes.sql.
    TestDatabase();
    ~TestDatabase();
    TestDatabase(const TestDatabase&) = delete;
    TestDatabase& operator=(const TestDatabase&) = delete;

    // False (with the reason) when no server is configured: tests then fail
    // with that reason rather than pass silently.
    bool ok() const { return m_ok; }
    const std::string& error() const { return m_error; }

    const std::string& name() const { return m_name; }
    // The connection, a MYSQL* with character set gbk, as the host opens it.
    intptr_t handle() const { return m_handle; }
    // Another connection to the same database, closed with this object;
    // `clientFlags` as mysql_real_connect takes them (CLIENT_MULTI_STATEMENTS).
    intptr_t connectAgain(const std::string& charset = "gbk", unsigned long clientFlags = 0);
    // A connection (gbk) of a user who may only read this database, as
    // hosts give a reader; the user is made on first use.
    intptr_t connectAsReader();
    // The same database as another user of the server (charset gbk), closed with this object.
    intptr_t connectAs(const std::string& user, const std::string& password);

    // On a cluster (tools/db cluster, its directory in WORKLOG_CLUSTER_DIR):
    // a connection to the same database through node `node` (1-based),
    // character set gbk, closed with this object; 0 when there is none.
    intptr_t connectToNode(int node);
    // The cluster's nodes; 0 without a cluster.
    static int clusterNodes();

    // A new main connection to the same database (after the server was
    // started again); the old one is closed.
    bool reconnect();

    // Runs UTF-8 statements (several, separated by ";", allowed);
    // false with error() set on failure.
    bool exec(const std::string& sql);
    bool loadFile(const std::string& path);
    // The first column of the first row as UTF-8 text; empty when none.
    std::string scalar(const std::string& sql);
    // Every row, each column as UTF-8 text (NULL as empty).
    std::vector<std::vector<std::string>> rows(const std::string& sql);

private:
    intptr_t connectWith(const std::string& host, unsigned int port, const std::string& socket,
                         const std::string& charset, unsigned long clientFlags, const std::string& asUser = {},
                         const std::string& asPassword = {});

    bool m_ok = false;
    std::string m_error;
    std::string m_name;
    intptr_t m_handle = 0;
    std::vector<intptr_t> m_others;
};

} // namespace testing_support
