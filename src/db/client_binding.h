#pragma once
// How this platform finds the MySQL client's functions: Linux links the
// system's client, Windows looks the functions up at run time in the client
// DLL the host has loaded. Each platform's file defines bindClient().
#include <string>

#include "db/client.h"

namespace db {

#ifdef MARIADB_PACKAGE_VERSION_ID
using CharsetByNumber = MARIADB_CHARSET_INFO*(STDCALL*)(unsigned int);
#else
using CharsetByNumber = void*;
#endif

struct ClientBinding {
    ClientApi api;
    // MariaDB's look-up of a character set by its number; not every client has it.
    CharsetByNumber charsetByNumber = nullptr;
    bool ok = false;
    std::string problem;
};

ClientBinding bindClient();

} // namespace db
