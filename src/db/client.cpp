/*
 * Binds the client library's functions on the first call that needs them and hands out that one
 * table unless an override is set. The lookup of a character set by number goes through a global
 * pointer, because the table holds plain function pointers that carry no state; binding fills both
 * together. The UTF-8 test asks that lookup first and falls back to fixed number ranges when it
 * gives no name.
 */
#include "db/client.h"

#include "db/client_binding.h"

#include <string_view>

namespace db {
namespace {

CharsetByNumber g_charsetByNumber = nullptr;

const char* charsetNameByNumber(unsigned int number) {
#ifdef MARIADB_PACKAGE_VERSION_ID
    if (g_charsetByNumber)
        if (const MARIADB_CHARSET_INFO* cs = g_charsetByNumber(number))
            return cs->csname;
#else
    (void)number;
#endif
    return nullptr;
}

ClientBinding bind() {
    ClientBinding b = bindClient();
    g_charsetByNumber = b.charsetByNumber;
    b.api.charsetName = g_charsetByNumber ? charsetNameByNumber : nullptr;
    return b;
}

const ClientBinding& bound() {
    // A failed binding is kept as well, so later calls report the same problem without trying
    // again.
    static const ClientBinding b = bind();
    return b;
}

const ClientApi* g_override = nullptr;

} // namespace

const ClientApi* clientApi() {
    if (g_override)
        return g_override;
    return bound().ok ? &bound().api : nullptr;
}

std::string clientProblem() {
    return clientApi() ? std::string() : bound().problem;
}

void overrideClientApi(const ClientApi* api) {
    g_override = api;
}

// 1069 is reduced to 45 and accepted; 1324 is refused, since its remainder 300 is not below 256.
bool charsetNumberIsUtf8ByTable(unsigned int nr) {
    // MariaDB numbers its "nopad" collations 1024 above the padded ones.
    if (nr >= 1024 && nr < 2048)
        return nr - 1024 < 256 && charsetNumberIsUtf8ByTable(nr - 1024);
    return nr == 33 || nr == 45 || nr == 46 || nr == 76 || nr == 83 || (nr >= 192 && nr <= 215) ||
           (nr >= 223 && nr <= 247) || (nr >= 255 && nr <= 323) || // MySQL 8's utf8mb4 collations
           (nr >= 576 && nr <= 578) || (nr >= 608 && nr <= 610) ||
           (nr >= 2048 && nr < 2560); // MariaDB's UCA 14 collations of utf8mb3 and utf8mb4
}

bool charsetNumberIsUtf8(unsigned int nr) {
    if (const ClientApi* api = clientApi(); api && api->charsetName)
        if (const char* name = api->charsetName(nr))
            return std::string_view(name).starts_with("utf8");
    return charsetNumberIsUtf8ByTable(nr);
}

} // namespace db
