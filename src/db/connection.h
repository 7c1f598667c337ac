#pragma once
// The MySQL client library over a connection the host owns. Statements are
// UTF-8 inside the module and are encoded for the connection's character set
// here (utf8/utf8mb4: as is; any other, gbk above all: GBK).
#include <cstdint>
#include <string>
#include <string_view>

namespace db {

using Handle = intptr_t; // a MYSQL* as an integer

bool connectionIsUtf8(Handle mysql);
std::string encodeFor(Handle mysql, std::string_view utf8);
std::string decodeFrom(Handle mysql, std::string_view bytes);

// Direct execution on the client library; a query's result stays pending on
// the connection for RecordSet::take.
bool execute(Handle mysql, std::string_view statement);

// Whether the server still answers on the connection (false for a null one,
// or one the server or the host has closed); lastError then says why.
bool connectionAlive(Handle mysql);

// The text of the last error on the connection, decoded.
std::string lastError(Handle mysql);
unsigned int lastErrorNumber(Handle mysql);

// Whether a character set name (as the client library spells it) is UTF-8.
bool charsetIsUtf8(std::string_view name);

// A value from outside as a single-quoted SQL literal, escaped by the client
// library on the bytes the connection's character set gives it.
std::string quoteText(Handle mysql, std::string_view utf8);

// A table or column name in backquotes; false for a name that could leave
// them (a backquote or NUL inside) or an empty one.
bool quoteIdentifier(std::string_view name, std::string& quoted);

} // namespace db
