#pragma once
// The MySQL C API functions the module uses, reached through one table so
// that the module runs with whichever compatible client library the host
// uses: on Linux the linked client, on Windows the client DLL the host has
// loaded, found at run time. Only documented functions are listed; the
// module never reads a field of the connection's own struct.
#include <mysql.h>

#include <string>

namespace db {

#define WORKLOG_CLIENT_FUNCTIONS(X)                                                                                    \
    X(mysql_real_query)                                                                                                \
    X(mysql_store_result)                                                                                              \
    X(mysql_free_result)                                                                                               \
    X(mysql_field_count)                                                                                               \
    X(mysql_more_results)                                                                                              \
    X(mysql_next_result)                                                                                               \
    X(mysql_num_rows)                                                                                                  \
    X(mysql_num_fields)                                                                                                \
    X(mysql_fetch_row)                                                                                                 \
    X(mysql_fetch_lengths)                                                                                             \
    X(mysql_fetch_fields)                                                                                              \
    X(mysql_data_seek)                                                                                                 \
    X(mysql_character_set_name)                                                                                        \
    X(mysql_real_escape_string)                                                                                        \
    X(mysql_error)                                                                                                     \
    X(mysql_errno)                                                                                                     \
    X(mysql_thread_id)                                                                                                 \
    X(mysql_ping)

struct ClientApi {
#define WORKLOG_CLIENT_MEMBER(name) decltype(&::name) name = nullptr;
    WORKLOG_CLIENT_FUNCTIONS(WORKLOG_CLIENT_MEMBER)
#undef WORKLOG_CLIENT_MEMBER
    // The name of a character set by its number, where the client can say
    // (MariaDB's Connector/C); otherwise the module's own table decides.
    const char* (*charsetName)(unsigned int number) = nullptr;
};

// The process's client functions, bound on first use; null when no client
// library is at hand (the reason is in clientProblem()).
const ClientApi* clientApi();
std::string clientProblem();

// Tests: use `api` in place of the bound functions; null goes back to them.
void overrideClientApi(const ClientApi* api);

// Whether the character set with this number (as a field reports it) is a
// UTF-8 one, by the client's lookup when it has one, else by the numbers
// MySQL and MariaDB servers give their collations.
bool charsetNumberIsUtf8(unsigned int number);
bool charsetNumberIsUtf8ByTable(unsigned int number);

} // namespace db
