#pragma once
// What the server really does with the texts on a connection, which may not
// be what the client declared: a server started to ignore the client's
// character set reads statements in its own, and a server in the
// NO_BACKSLASH_ESCAPES mode takes "\" in a literal as a plain character.
// Learnt once when the module is given the connection; statements are then
// encoded, escaped and decoded for what the server does.
#include <string>

#include "db/connection.h"

namespace db {

struct ServerTexts {
    std::string clientCharset;     // statements are read in it
    std::string connectionCharset; // literals are converted to it
    std::string resultsCharset;    // results and messages come in it
    bool backslashEscapes = true;
    unsigned long session = 0; // the connection's session when learnt
};

// The statement that asks for them: its four columns in this order. Its
// names are ASCII, read the same in every character set.
inline constexpr const char* kServerTextsQuery =
    "select @@character_set_client, @@character_set_connection, @@character_set_results, @@sql_mode";

// Keeps what the server answered for this connection. False when the module
// cannot speak one of the character sets: `problem` then names them, and the
// connection must not be used.
bool rememberServer(Handle mysql, const std::string& client, const std::string& connection, const std::string& results,
                    const std::string& sqlMode, std::string& problem);

// Asks the server directly and remembers the answer. False when the
// statement fails (lastError says why, `problem` stays empty) or as above.
bool learnServer(Handle mysql, std::string& problem);

// What was learnt for this connection; null when nothing was.
const ServerTexts* learntServer(Handle mysql);

// Whether what was learnt is of the connection's present session (not of a
// connection closed since at the same address, nor of the session before a
// reconnect). Asks the client only, not the server.
bool learntForThisSession(Handle mysql);

// The character sets the module can encode its texts in, and escape in
// without a byte of a character being read as a quote or a backslash.
bool charsetSpoken(const std::string& name);

} // namespace db
