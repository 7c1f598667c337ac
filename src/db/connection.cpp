#include "db/connection.h"

#include "base/text.h"
#include "db/client.h"
#include "db/server_texts.h"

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

namespace {

// The character set the client library declared for the connection.
std::string declaredCharset(Handle mysql) {
    const ClientApi* api = clientApi();
    if (!mysql || !api)
        return {};
    const char* name = api->mysql_character_set_name(asMysql(mysql));
    return name ? name : "";
}

// What the server reads statements in, and what it sends results in: as
// learnt from the server when it was, else as the client declared.
bool statementsAreUtf8(Handle mysql) {
    if (const ServerTexts* t = learntServer(mysql))
        return charsetIsUtf8(t->clientCharset);
    return charsetIsUtf8(declaredCharset(mysql));
}

} // namespace

bool connectionIsUtf8(Handle mysql) {
    if (const ServerTexts* t = learntServer(mysql))
        return charsetIsUtf8(t->resultsCharset);
    return charsetIsUtf8(declaredCharset(mysql));
}

std::string encodeFor(Handle mysql, std::string_view utf8) {
    if (statementsAreUtf8(mysql))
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
    const ClientApi* api = clientApi();
    const ServerTexts* learnt = learntServer(mysql);
    // The client escapes by the character set it declared, and knows the
    // server's escaping mode; where the server reads another character set
    // than declared, its escaping could split a character, so the text is
    // escaped on its characters instead, for the mode learnt.
    const bool clientKnows =
        mysql && api && (!learnt || charsetIsUtf8(learnt->clientCharset) == charsetIsUtf8(declaredCharset(mysql)));
    if (!clientKnows) {
        const bool backslashes = learnt ? learnt->backslashEscapes : true;
        std::string escaped;
        escaped.reserve(utf8.size() + 8);
        for (char c : utf8) {
            if (!backslashes) {
                escaped.push_back(c);
                if (c == '\'')
                    escaped.push_back(c);
                continue;
            }
            if (c == '\'' || c == '\\' || c == '\0')
                escaped.push_back('\\');
            escaped.push_back(c == '\0' ? '0' : c);
        }
        return "'" + escaped + "'";
    }
    std::string encoded = encodeFor(mysql, utf8);
    std::string escaped(encoded.size() * 2 + 1, '\0');
    const unsigned long length = api->mysql_real_escape_string(asMysql(mysql), escaped.data(), encoded.data(),
                                                               static_cast<unsigned long>(encoded.size()));
    escaped.resize(length);
    return "'" + (statementsAreUtf8(mysql) ? escaped : base::gbkToUtf8(escaped)) + "'";
}

bool quoteIdentifier(std::string_view name, std::string& quoted) {
    if (name.empty() || name.find('`') != std::string_view::npos || name.find('\0') != std::string_view::npos)
        return false;
    quoted = "`" + std::string(name) + "`";
    return true;
}

} // namespace db
