#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace db {

// Text the user typed, made safe inside a single-quoted literal: every "'"
// doubled, then every "\" doubled. Works on characters (UTF-8), so the second
// byte of a two-byte GBK character is never taken for a backslash.
std::string EscapeSqlText(std::string_view typed);

// Text the user typed, made to match itself inside a LIKE pattern: "\", "%"
// and "_" each get a "\" in front, LIKE's own escape character. The result
// still goes through EscapeSqlText to become a literal, which doubles those
// backslashes once more, as the string literal needs.
std::string EscapeLikeText(std::string_view typed);

// "`column`='v1' or `column`='v2'": each value quoted, the trailing " or " removed.
std::string orList(std::string_view column, const std::vector<std::string>& values);

// The feed's id list: "`id`=1 or `id`=2", bare values; ids not greater than 0
// are left out and the trailing " or " goes only when present.
std::string idOrList(const std::vector<long long>& ids);

// Splits a suite list such as "a,b,c" at ",".
std::vector<std::string> splitList(std::string_view list);

} // namespace db
