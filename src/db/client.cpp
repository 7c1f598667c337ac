/*
 * Binds the MySQL client functions into one table and tells which character set numbers mean
 * UTF-8. The first clientApi() call without an override runs bind() through the static in bound(),
 * and later calls reuse that outcome, success or failure, for the life of the process. On Windows
 * the addresses are looked up in a DLL; elsewhere they are those of the linked client. A table set
 * by overrideClientApi() goes before the bound one.
 */
#include "db/client.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
#endif

#include <string_view>

namespace db {
namespace {

#ifdef MARIADB_PACKAGE_VERSION_ID
using CharsetByNumber = MARIADB_CHARSET_INFO*(STDCALL*)(unsigned int);
#else
using CharsetByNumber = void*;
#endif
// Set by bind() and read by charsetNameByNumber: a plain function pointer in the table can carry
// no state of its own, so the lookup is kept here.
CharsetByNumber g_charsetByNumber = nullptr;

const char* charsetNameByNumber(unsigned int number) {
#ifdef MARIADB_PACKAGE_VERSION_ID
    if (g_charsetByNumber)
        if (const MARIADB_CHARSET_INFO* cs = g_charsetByNumber(number))
            return cs->csname;
#else
    (void)number;
#endif
    // Null, for an unknown number or a build without MariaDB's headers, makes charsetNumberIsUtf8
    // fall back to the number table.
    return nullptr;
}

struct Bound {
    ClientApi api;
    bool ok = false;
    std::string problem;
};

#ifdef _WIN32

std::wstring hostDirectory() {
    wchar_t path[MAX_PATH];
    DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring dir(path, n);
    size_t slash = dir.find_last_of(L"\\/");
    return slash == std::wstring::npos ? std::wstring() : dir.substr(0, slash + 1);
}

// The client the host has loaded, else the first one found beside the host.
// A library found here stays loaded for the life of the process.
HMODULE findClientLibrary() {
    const wchar_t* const names[] = {L"libmariadb.dll", L"libmysql.dll"};
    // Both names are tried among the loaded modules before anything is loaded, so that the host's
    // connections are handled by the library that made them and not by a second copy.
    for (const wchar_t* name : names)
        if (HMODULE h = GetModuleHandleW(name))
            return h;
    const std::wstring dir = hostDirectory();
    for (const wchar_t* name : names)
        if (HMODULE h = LoadLibraryW((dir + name).c_str()))
            return h;
    return nullptr;
}

Bound bind() {
    Bound b;
    HMODULE library = findClientLibrary();
    if (!library) {
        b.problem = "找不到 MySQL 客户端库（libmariadb.dll 或 libmysql.dll）";
        return b;
    }
    std::string missing;
// Missing names are gathered instead of stopping at the first, so the problem text lists them all,
// as in "mysql_errno, mysql_ping".
#define WORKLOG_CLIENT_BIND(name)                                                                                      \
    b.api.name = reinterpret_cast<decltype(b.api.name)>(reinterpret_cast<void*>(GetProcAddress(library, #name)));      \
    if (!b.api.name)                                                                                                   \
        missing += missing.empty() ? #name : ", " #name;
    WORKLOG_CLIENT_FUNCTIONS(WORKLOG_CLIENT_BIND)
#undef WORKLOG_CLIENT_BIND
    if (!missing.empty()) {
        b.problem = "MySQL 客户端库缺少函数：" + missing;
        return b;
    }
    // This lookup is optional: without it the binding still succeeds.
    g_charsetByNumber = reinterpret_cast<CharsetByNumber>(
        reinterpret_cast<void*>(GetProcAddress(library, "mariadb_get_charset_by_nr")));
    b.api.charsetName = g_charsetByNumber ? charsetNameByNumber : nullptr;
    b.ok = true;
    return b;
}

#else

Bound bind() {
    Bound b;
#define WORKLOG_CLIENT_BIND(name) b.api.name = &::name;
    WORKLOG_CLIENT_FUNCTIONS(WORKLOG_CLIENT_BIND)
#undef WORKLOG_CLIENT_BIND
    // Not every client has MariaDB's lookup: ask the linked library for it.
    Dl_info info{};
    // RTLD_NOLOAD only yields a handle to a library already in the process. The dlclose below
    // gives back just that reference, so the address found stays valid.
    if (dladdr(reinterpret_cast<void*>(&::mysql_real_query), &info) && info.dli_fname) {
        if (void* library = dlopen(info.dli_fname, RTLD_NOW | RTLD_NOLOAD)) {
            g_charsetByNumber = reinterpret_cast<CharsetByNumber>(dlsym(library, "mariadb_get_charset_by_nr"));
            dlclose(library);
        }
    }
    b.api.charsetName = g_charsetByNumber ? charsetNameByNumber : nullptr;
    b.ok = true;
    return b;
}

#endif

const Bound& bound() {
    static const Bound b = bind();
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

// Only numbers below 256 are carried over from the "nopad" range: 1069 becomes 45 and is UTF-8,
// while 1324 would become 300 and is refused.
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
    // A name from the client settles the answer even where the table would differ; the prefix
    // covers utf8, utf8mb3 and utf8mb4.
    if (const ClientApi* api = clientApi(); api && api->charsetName)
        if (const char* name = api->charsetName(nr))
            return std::string_view(name).starts_with("utf8");
    return charsetNumberIsUtf8ByTable(nr);
}

} // namespace db
