/*
 * Fills a table of client functions from a MySQL client library found at run time. bindClient gets
 * the library from findClientLibrary, then looks up each name in WORKLOG_CLIENT_FUNCTIONS. A
 * failure comes back as text in problem; ok becomes true only once all those names are found, so
 * check it before using api.
 */
#include "db/client_binding.h"

#include "base/shared_library.h"

namespace db {
namespace {

// The client the host has loaded, else the first one found beside the host.
// A library found here stays loaded for the life of the process.
base::SharedLibrary findClientLibrary() {
    const char* const names[] = {"libmariadb.dll", "libmysql.dll"};
    // Both names are tried among the loaded libraries first, so a loaded libmysql.dll wins over a
    // libmariadb.dll on disk.
    for (const char* name : names)
        if (base::SharedLibrary library = base::SharedLibrary::loaded(name))
            return std::move(library.keepLoaded());
    const std::string dir = base::executableDirectory();
    for (const char* name : names)
        if (base::SharedLibrary library = base::SharedLibrary::load(base::joinPath(dir, name)))
            return std::move(library.keepLoaded());
    return {};
}

} // namespace

ClientBinding bindClient() {
    ClientBinding b;
    const base::SharedLibrary library = findClientLibrary();
    if (!library) {
        b.problem = "找不到 MySQL 客户端库（libmariadb.dll 或 libmysql.dll）";
        return b;
    }
    // Gathers all absent names, so one message reports them together.
    std::string missing;
#define WORKLOG_CLIENT_BIND(name)                                                                                      \
    b.api.name = reinterpret_cast<decltype(b.api.name)>(library.exported(#name));                                      \
    if (!b.api.name)                                                                                                   \
        missing += missing.empty() ? #name : ", " #name;
    WORKLOG_CLIENT_FUNCTIONS(WORKLOG_CLIENT_BIND)
#undef WORKLOG_CLIENT_BIND
    if (!missing.empty()) {
        b.problem = "MySQL 客户端库缺少函数：" + missing;
        return b;
    }
    // Optional: its absence neither fills missing nor clears ok, so test this pointer before
    // calling it.
    b.charsetByNumber = reinterpret_cast<CharsetByNumber>(library.exported("mariadb_get_charset_by_nr"));
    b.ok = true;
    return b;
}

} // namespace db
