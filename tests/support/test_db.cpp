/*
 * Gives a test a database of its own on a real server: construction connects, creates a gbk
 * database and loads the schema files, destruction drops it. SQL arrives as UTF-8, is sent as gbk,
 * and text results are turned back into UTF-8. Connections are opened through connectWith, which
 * lists them in m_others for the destructor to close; the main one, m_handle, is taken off that
 * list and closed last. Failures come back as false, 0 or an empty result, with the reason of a
 * failed connection or statement in m_error.
 */
#include "support/test_db.h"

#include <atomic>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <mysql.h>
#include <sstream>
#include <unistd.h>

#include "base/text.h"
#include "db/server_texts.h"

namespace testing_support {
namespace {

std::string env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

MYSQL* asMysql(intptr_t h) {
    return reinterpret_cast<MYSQL*>(h);
}

// A database name from the running test's name, the process and a counter,
// so parallel test processes never meet.
std::string uniqueName() {
    static std::atomic<int> counter{0};
    std::string test = "db";
    if (const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info())
        test = std::string(info->test_suite_name()) + "_" + info->name();
    std::string clean;
    for (char c : test)
        clean.push_back(std::isalnum(static_cast<unsigned char>(c)) ? static_cast<char>(std::tolower(c)) : '_');
    // The server allows 64 characters in a database name, so the test's part is cut to leave room
    // for prefix, process id and counter. Test Log.Adds in process 4711 gives
    // "wl_log_adds_4711_1".
    if (clean.size() > 40)
        clean.resize(40);
    return "wl_" + clean + "_" + std::to_string(getpid()) + "_" + std::to_string(++counter);
}

// Statements end with ";" outside quotes and comments; a text without
// statements (blank, comments only) gives none.
std::vector<std::string> splitStatements(const std::string& sql) {
    std::vector<std::string> out;
    std::string current;
    // Set by the first character that is neither blank nor in a comment, so "; ;" yields no empty
    // statement, which the server would reject.
    bool hasCode = false;
    char quote = 0;
    for (size_t i = 0; i < sql.size(); ++i) {
        char c = sql[i];
        if (quote) {
            current.push_back(c);
            // A backslash takes the next character along, so the quote in 'a\';b' does not end the
            // text; inside backticks it is an ordinary character. A doubled quote needs no case:
            // it closes the text and opens it again at once.
            if (c == '\\' && quote != '`' && i + 1 < sql.size())
                current.push_back(sql[++i]);
            else if (c == quote)
                quote = 0;
            continue;
        }
        // Two dashes start a comment only before white space or at the end, as on the server; 5--3
        // stays an expression.
        if (c == '-' && i + 1 < sql.size() && sql[i + 1] == '-' &&
            (i + 2 == sql.size() || std::isspace(static_cast<unsigned char>(sql[i + 2])))) {
            while (i < sql.size() && sql[i] != '\n')
                ++i;
            // The loop's own step passes over the line break, so one is put back to keep the words
            // on both sides apart.
            current.push_back('\n');
            continue;
        }
        if (c == ';') {
            if (hasCode)
                out.push_back(current);
            current.clear();
            hasCode = false;
            continue;
        }
        if (c == '\'' || c == '"' || c == '`')
            quote = c;
        if (!std::isspace(static_cast<unsigned char>(c)))
            hasCode = true;
        current.push_back(c);
    }
    // The last statement may lack its semicolon.
    if (hasCode)
        out.push_back(current);
    return out;
}

std::string decodeField(const MYSQL_FIELD& f, const char* data, unsigned long length) {
    std::string_view bytes(data, length);
    // 63 is the client library's number for the binary character set, as on BLOB columns;
    // converting such bytes would damage them.
    return f.charsetnr == 63 ? std::string(bytes) : base::gbkToUtf8(bytes);
}

} // namespace

TestDatabase::TestDatabase() {
    std::string host = env("WORKLOG_DB_HOST");
    std::string socket = env("WORKLOG_DB_SOCKET");
    std::string user = env("WORKLOG_DB_USER");
    // Either a host or a socket is enough, but a user is required; an empty password is accepted.
    if ((host.empty() && socket.empty()) || user.empty()) {
        m_error = "no database server configured: WORKLOG_DB_HOST/PORT/SOCKET/USER/PASSWORD are not set "
                  "(start one with tools/db start DIR and source DIR/env)";
        return;
    }
    m_name = uniqueName();
    intptr_t h = connectAgain("gbk");
    if (!h)
        return;
    m_others.clear(); // the main connection is closed apart from the others
    // From here on connectWith selects m_name on new connections, and exec and rows have a
    // connection to work on.
    m_handle = h;
    MYSQL* m = asMysql(h);
    std::string create = "CREATE DATABASE `" + m_name + "` CHARACTER SET gbk";
    if (mysql_real_query(m, create.data(), create.size()) != 0 || mysql_select_db(m, m_name.c_str()) != 0) {
        m_error = std::string("cannot create the test database: ") + mysql_error(m);
        return;
    }
    std::string dir = env("WORKLOG_SCHEMA_DIR");
    if (dir.empty())
        dir = WORKLOG_SOURCE_DIR "/standin/schema";
    m_ok = true;
    // Loading stops at the first file that fails, and m_error then tells which statement or file
    // it was.
    m_ok = loadFile(dir + "/tables.sql") && loadFile(dir + "/standin.sql") && loadFile(dir + "/indexes.sql");
}

TestDatabase::~TestDatabase() {
    // The others go first: an open transaction on one of them could hold a lock on a table and
    // keep DROP DATABASE waiting.
    for (intptr_t h : m_others)
        mysql_close(asMysql(h));
    if (m_handle) {
        MYSQL* m = asMysql(m_handle);
        if (!m_name.empty()) {
            std::string drop = "DROP DATABASE IF EXISTS `" + m_name + "`";
            mysql_real_query(m, drop.data(), drop.size());
        }
        mysql_close(m);
    }
}

intptr_t TestDatabase::connectAsReader() {
    const std::string user = "wl_reader_" + std::to_string(getpid());
    const std::string password = "reader-" + std::to_string(getpid());
    // The server prefers an account with an exact host to one with '%', so an anonymous localhost
    // account could otherwise take a local login. The account is named after the process, so a
    // second database of the same process finds it existing and only adds its grant.
    for (const char* host : {"%", "localhost"})
        if (!exec("create user if not exists '" + user + "'@'" + host + "' identified by '" + password +
                  "'; grant select on `" + m_name + "`.* to '" + user + "'@'" + host + "'"))
            return 0;
    return connectAs(user, password);
}

intptr_t TestDatabase::connectAgain(const std::string& charset, unsigned long clientFlags) {
    // An unset port becomes 0, which the client library takes as its default port.
    return connectWith(env("WORKLOG_DB_HOST"), static_cast<unsigned int>(std::atoi(env("WORKLOG_DB_PORT").c_str())),
                       env("WORKLOG_DB_SOCKET"), charset, clientFlags);
}

intptr_t TestDatabase::connectAs(const std::string& user, const std::string& password) {
    return connectWith(env("WORKLOG_DB_HOST"), static_cast<unsigned int>(std::atoi(env("WORKLOG_DB_PORT").c_str())),
                       env("WORKLOG_DB_SOCKET"), "gbk", 0, user, password);
}

namespace {

// One node's settings, as tools/db cluster writes them to DIR/envN.
std::map<std::string, std::string> nodeSettings(int node) {
    std::map<std::string, std::string> out;
    const std::string dir = env("WORKLOG_CLUSTER_DIR");
    if (dir.empty())
        return out;
    std::ifstream in(dir + "/env" + std::to_string(node));
    std::string line;
    while (std::getline(in, line)) {
        // "export WORKLOG_DB_PORT=3307" becomes the key WORKLOG_DB_PORT with the value 3307. The
        // split is at the first equals sign, so a value may hold more of them.
        if (line.starts_with("export "))
            line.erase(0, 7);
        const size_t eq = line.find('=');
        if (eq != std::string::npos)
            out[line.substr(0, eq)] = line.substr(eq + 1);
    }
    return out;
}

} // namespace

int TestDatabase::clusterNodes() {
    int n = 0;
    // Nodes count from 1 without gaps: with env1, env2 and env4 present the answer is 2.
    while (!nodeSettings(n + 1).empty())
        ++n;
    return n;
}

intptr_t TestDatabase::connectToNode(int node) {
    auto s = nodeSettings(node);
    if (s.empty()) {
        m_error = "no cluster node " + std::to_string(node) + " (WORKLOG_CLUSTER_DIR)";
        return 0;
    }
    // The database made on another node arrives here a moment later.
    for (int attempt = 0; attempt < 50; ++attempt) {
        // Tried up to 50 times with 100 ms between, about 5 seconds plus the time of the attempts.
        // Any failure is retried, and the last one stays in m_error. User and password come from
        // this process's environment, not from the node's file.
        if (intptr_t h =
                connectWith(s["WORKLOG_DB_HOST"], static_cast<unsigned int>(std::atoi(s["WORKLOG_DB_PORT"].c_str())),
                            s["WORKLOG_DB_SOCKET"], "gbk", 0))
            return h;
        usleep(100 * 1000);
    }
    return 0;
}

intptr_t TestDatabase::connectWith(const std::string& host, unsigned int port, const std::string& socket,
                                   const std::string& charset, unsigned long clientFlags, const std::string& asUser,
                                   const std::string& asPassword) {
    MYSQL* m = mysql_init(nullptr);
    if (!m) {
        m_error = "mysql_init failed";
        return 0;
    }
    // Has to be set before connecting, since the character set is agreed on during the handshake.
    mysql_options(m, MYSQL_SET_CHARSET_NAME, charset.c_str());
    // Without asUser the configured account is used and asPassword is ignored.
    std::string user = asUser.empty() ? env("WORKLOG_DB_USER") : asUser;
    std::string password = asUser.empty() ? env("WORKLOG_DB_PASSWORD") : asPassword;
    // The database exists only once the first connection has created it.
    const char* database = m_handle ? m_name.c_str() : nullptr;
    if (!mysql_real_connect(m, host.empty() ? nullptr : host.c_str(), user.c_str(), password.c_str(), database, port,
                            socket.empty() ? nullptr : socket.c_str(), clientFlags)) {
        // The error text belongs to the connection object, so it is copied before the close. A
        // failed connect still leaves that object to be freed.
        m_error = std::string("cannot connect to the test server: ") + mysql_error(m);
        mysql_close(m);
        return 0;
    }
    intptr_t h = reinterpret_cast<intptr_t>(m);
    m_others.push_back(h);
    // As the module does when a host hands it a connection.
    std::string problem;
    db::learnServer(h, problem);
    return h;
}

bool TestDatabase::reconnect() {
    if (!m_handle)
        return false;
    // The new connection is opened before the old one is closed, so a failure leaves the database
    // usable. After success the old handle is dead, and a caller that kept it must fetch the new
    // one.
    intptr_t h = connectAgain("gbk");
    if (!h)
        return false;
    // Relies on connectWith having appended the new handle last.
    m_others.pop_back(); // it becomes the main connection
    mysql_close(asMysql(m_handle));
    m_handle = h;
    return true;
}

bool TestDatabase::exec(const std::string& sql) {
    if (!m_handle) {
        if (m_error.empty())
            m_error = "no test database";
        return false;
    }
    MYSQL* m = asMysql(m_handle);
    // Statements are sent one by one and the first failure ends the run; those before it are not
    // undone here.
    for (const std::string& statement : splitStatements(sql)) {
        std::string gbk = base::utf8ToGbk(statement);
        if (mysql_real_query(m, gbk.data(), gbk.size()) != 0) {
            m_error = base::gbkToUtf8(mysql_error(m)) + " in: " + statement;
            return false;
        }
        // A result left unread would make the next query on this connection fail as out of sync.
        if (MYSQL_RES* r = mysql_store_result(m))
            mysql_free_result(r);
    }
    return true;
}

bool TestDatabase::loadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        m_error = "cannot read " + path;
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    return exec(text.str());
}

std::string TestDatabase::scalar(const std::string& sql) {
    // No row, a NULL, an empty value and a failed query all give the empty text.
    auto all = rows(sql);
    return !all.empty() && !all.front().empty() ? all.front().front() : std::string();
}

std::vector<std::vector<std::string>> TestDatabase::rows(const std::string& sql) {
    std::vector<std::vector<std::string>> out;
    if (!m_handle)
        return out;
    MYSQL* m = asMysql(m_handle);
    // Sent whole, without splitting, so pass a single statement.
    std::string gbk = base::utf8ToGbk(sql);
    if (mysql_real_query(m, gbk.data(), gbk.size()) != 0) {
        m_error = base::gbkToUtf8(mysql_error(m)) + " in: " + sql;
        return out;
    }
    MYSQL_RES* r = mysql_store_result(m);
    // A statement without a result set, such as an UPDATE, ends here with no rows.
    if (!r)
        return out;
    unsigned int n = mysql_num_fields(r);
    MYSQL_FIELD* fields = mysql_fetch_fields(r);
    while (MYSQL_ROW row = mysql_fetch_row(r)) {
        // Values may contain zero bytes, so their lengths come from the library; they hold for the
        // current row only.
        unsigned long* lengths = mysql_fetch_lengths(r);
        std::vector<std::string> values;
        // NULL turns into an empty text; a test that must tell the two apart has to ask for IS
        // NULL in its SQL.
        for (unsigned int i = 0; i < n; ++i)
            values.push_back(row[i] ? decodeField(fields[i], row[i], lengths[i]) : std::string());
        out.push_back(std::move(values));
    }
    mysql_free_result(r);
    return out;
}

} // namespace testing_support
