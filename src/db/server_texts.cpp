/*
 * Keeps, per connection handle, the character sets and backslash mode the server reported, in one
 * map behind one mutex. learnServer runs the query, copies the four fields out and passes them to
 * rememberServer, which stores an entry or, for a character set it refuses, drops the old one.
 * Storing also sets the process-wide flag the escaping functions follow, so the connection learnt
 * last decides it.
 */
#include "db/server_texts.h"

#include <map>
#include <mutex>

#include "db/client.h"
#include "db/statements.h"

namespace db {
namespace {

std::mutex g_lock;
std::map<Handle, ServerTexts> g_learnt;

MYSQL* asMysql(Handle mysql) {
    return reinterpret_cast<MYSQL*>(mysql);
}

std::string field(MYSQL_ROW row, unsigned long* lengths, int i) {
    // A NULL character_set_results comes as a null pointer and turns into the empty text, which
    // charsetSpoken refuses and the message shows as NULL.
    return row[i] ? std::string(row[i], lengths[i]) : std::string();
}

} // namespace

bool charsetSpoken(const std::string& name) {
    // utf8 is utf8mb3 on both servers; gb2312 and gb18030 are left out: GBK
    // bytes sent to them are not read as the same characters.
    return name == "utf8" || name == "utf8mb3" || name == "utf8mb4" || name == "gbk";
}

bool rememberServer(Handle mysql, const std::string& client, const std::string& connection, const std::string& results,
                    const std::string& sqlMode, std::string& problem) {
    problem.clear();
    ServerTexts t;
    t.clientCharset = client;
    t.connectionCharset = connection;
    t.resultsCharset = results;
    // The added commas make the search match a whole mode name wherever it stands:
    // "A,NO_BACKSLASH_ESCAPES" is searched as ",A,NO_BACKSLASH_ESCAPES," and turns escapes off,
    // while an empty mode gives ",," and leaves them on.
    t.backslashEscapes = ("," + sqlMode + ",").find(",NO_BACKSLASH_ESCAPES,") == std::string::npos;

    std::string unspoken;
    const std::pair<const char*, const std::string*> sets[] = {{"character_set_client", &t.clientCharset},
                                                               {"character_set_connection", &t.connectionCharset},
                                                               {"character_set_results", &t.resultsCharset}};
    for (const auto& [variable, value] : sets)
        if (!charsetSpoken(*value))
            unspoken += (unspoken.empty() ? "" : "，") + std::string(variable) + "=" +
                        (value->empty() ? std::string("NULL") : *value);
    std::lock_guard<std::mutex> hold(g_lock);
    if (!unspoken.empty()) {
        // An older answer must go too, or learntServer would keep returning it for a connection
        // that was just refused.
        g_learnt.erase(mysql);
        problem = "数据库服务器在此连接上使用的字符集本模块不能使用（" + unspoken + "；可用 utf8、utf8mb4、gbk）。";
        return false;
    }
    // Without the client library the session stays 0, which learntForThisSession never accepts.
    if (const ClientApi* api = clientApi())
        t.session = api->mysql_thread_id(asMysql(mysql));
    g_learnt[mysql] = t;
    setBackslashEscapes(t.backslashEscapes);
    return true;
}

bool learnServer(Handle mysql, std::string& problem) {
    problem.clear();
    const ClientApi* api = clientApi();
    if (!mysql || !api || !execute(mysql, kServerTextsQuery))
        return false;
    MYSQL* m = asMysql(mysql);
    MYSQL_RES* result = api->mysql_store_result(m);
    if (!result)
        return false;
    MYSQL_ROW row = api->mysql_fetch_row(result);
    unsigned long* lengths = row ? api->mysql_fetch_lengths(result) : nullptr;
    if (!row || !lengths || api->mysql_num_fields(result) < 4) {
        api->mysql_free_result(result);
        return false;
    }
    // Copied before the result is freed, because row and lengths point into its memory.
    const std::string client = field(row, lengths, 0), connection = field(row, lengths, 1),
                      results = field(row, lengths, 2), mode = field(row, lengths, 3);
    api->mysql_free_result(result);
    return rememberServer(mysql, client, connection, results, mode, problem);
}

bool learntForThisSession(Handle mysql) {
    const ClientApi* api = clientApi();
    const ServerTexts* t = learntServer(mysql);
    return t && api && t->session != 0 && t->session == api->mysql_thread_id(asMysql(mysql));
}

const ServerTexts* learntServer(Handle mysql) {
    std::lock_guard<std::mutex> hold(g_lock);
    auto it = g_learnt.find(mysql);
    // Adding other handles does not move a map entry, but relearning this handle overwrites it and
    // a refusal erases it, so the pointer should not be kept across rememberServer.
    return it == g_learnt.end() ? nullptr : &it->second;
}

} // namespace db
