#include "db/connection.h"

#include "base/text.h"
#include "db/client.h"

namespace db {
namespace {

MYSQL* asMysql(Handle mysql) {
    return reinterpret_cast<MYSQL*>(mysql);
}

// A result nobody took would put the connection out of step with the server
// ("commands out of sync"); the next statement replaces it anyway, so it is
// discarded first. Storing returns nothing, and changes nothing, when no
// result is pending.
void discardPendingResult(const ClientApi& api, MYSQL* m) {
    for (;;) {
        if (MYSQL_RES* r = api.mysql_store_result(m))
            api.mysql_free_result(r);
        if (!api.mysql_more_results(m) || api.mysql_next_result(m) != 0)
            return;
    }
}

} // namespace

bool charsetIsUtf8(std::string_view name) {
    return name.starts_with("utf8");
}

bool connectionIsUtf8(Handle mysql) {
    const ClientApi* api = clientApi();
    if (!mysql || !api)
        return false;
    const char* name = api->mysql_character_set_name(asMysql(mysql));
    return name && charsetIsUtf8(name);
}

std::string encodeFor(Handle mysql, std::string_view utf8) {
    if (connectionIsUtf8(mysql))
        return std::string(utf8);
    return base::utf8ToGbk(utf8);
}

std::string decodeFrom(Handle mysql, std::string_view bytes) {
    if (connectionIsUtf8(mysql))
        return std::string(bytes);
    return base::gbkToUtf8(bytes);
}

bool execute(Handle mysql, std::string_view statement) {
    const ClientApi* api = clientApi();
    if (!mysql || !api)
        return false;
    MYSQL* m = asMysql(mysql);
    discardPendingResult(*api, m);
    std::string encoded = encodeFor(mysql, statement);
    return api->mysql_real_query(m, encoded.data(), static_cast<unsigned long>(encoded.size())) == 0;
}

bool connectionAlive(Handle mysql) {
    const ClientApi* api = clientApi();
    if (!mysql || !api)
        return false;
    MYSQL* m = asMysql(mysql);
    discardPendingResult(*api, m);
    return api->mysql_ping(m) == 0;
}

std::string lastError(Handle mysql) {
    if (!mysql)
        return "没有数据库连接";
    const ClientApi* api = clientApi();
    if (!api)
        return clientProblem();
    return decodeFrom(mysql, api->mysql_error(asMysql(mysql)));
}

unsigned int lastErrorNumber(Handle mysql) {
    const ClientApi* api = clientApi();
    return mysql && api ? api->mysql_errno(asMysql(mysql)) : 0;
}

std::string quoteText(Handle mysql, std::string_view utf8) {
    std::string encoded = encodeFor(mysql, utf8);
    std::string escaped(encoded.size() * 2 + 1, '\0');
    unsigned long length = 0;
    const ClientApi* api = clientApi();
    if (mysql && api) {
        length = api->mysql_real_escape_string(asMysql(mysql), escaped.data(), encoded.data(),
                                               static_cast<unsigned long>(encoded.size()));
    } else {
        // No connection to ask: the escapes that are safe for every charset
        // the module uses, on whole characters of the UTF-8 text.
        escaped.clear();
        for (char c : utf8) {
            if (c == '\'' || c == '\\' || c == '\0')
                escaped.push_back('\\');
            escaped.push_back(c == '\0' ? '0' : c);
        }
        return "'" + escaped + "'";
    }
    escaped.resize(length);
    return "'" + decodeFrom(mysql, escaped) + "'";
}

bool quoteIdentifier(std::string_view name, std::string& quoted) {
    if (name.empty() || name.find('`') != std::string_view::npos || name.find('\0') != std::string_view::npos)
        return false;
    quoted = "`" + std::string(name) + "`";
    return true;
}

} // namespace db
