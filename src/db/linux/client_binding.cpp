#include "db/client_binding.h"

#include "base/shared_library.h"

namespace db {

ClientBinding bindClient() {
    ClientBinding b;
#define WORKLOG_CLIENT_BIND(name) b.api.name = &::name;
    WORKLOG_CLIENT_FUNCTIONS(WORKLOG_CLIENT_BIND)
#undef WORKLOG_CLIENT_BIND
    // Not every client has MariaDB's lookup: ask the linked library for it.
    const base::SharedLibrary library =
        base::SharedLibrary::containing(reinterpret_cast<const void*>(&::mysql_real_query));
    b.charsetByNumber = reinterpret_cast<CharsetByNumber>(library.exported("mariadb_get_charset_by_nr"));
    b.ok = true;
    return b;
}

} // namespace db
