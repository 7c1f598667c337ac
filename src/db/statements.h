#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace db {

// Whether the server of the module's connection takes "\" in a literal as
// an escape (the default) or as a plain character (NO_BACKSLASH_ESCAPES).
// Learnt with the connection; every escaping below follows it.
void setBackslashEscapes(bool on);
bool backslashEscapes();

// Text the user typed, made safe inside a single-quoted literal: every "'"
// doubled, then, where the server takes "\" as an escape, every "\"
// doubled. Works on characters (UTF-8), so the second byte of a two-byte GBK
// character is never taken for a backslash.
std::string EscapeSqlText(std::string_view typed);
std::string EscapeSqlText(std::string_view typed, bool backslashEscapes);

// The escape character of every LIKE pattern built from typed text, named
// in the statement's ESCAPE clause: a "\" there would mean different things
// on servers in different modes, and MySQL gives LIKE no escape character at
// all in the NO_BACKSLASH_ESCAPES mode. "!" needs no escaping in a literal.
inline constexpr char kLikeEscape = '!';
inline constexpr const char* kLikeEscapeClause = " escape '!'";

// Text the user typed, made to match itself inside a LIKE pattern: "%", "_"
// and the escape character itself each get kLikeEscape in front. The result
// still goes through EscapeSqlText to become a literal.
std::string EscapeLikeText(std::string_view typed);

// Bytes as a hexadecimal literal (x'…', '' when empty): documents are bytes,
// and such a literal reads the same on a connection of any character set.
std::string bytesLiteral(std::string_view bytes);

// "`column`='v1' or `column`='v2'": each value quoted, the trailing " or " removed.
std::string orList(std::string_view column, const std::vector<std::string>& values);

// The feed's id list: "`id`=1 or `id`=2", bare values; ids not greater than 0
// are left out and the trailing " or " goes only when present.
std::string idOrList(const std::vector<long long>& ids);

// Splits a suite list such as "a,b,c" at ",".
std::vector<std::string> splitList(std::string_view list);

} // namespace db
