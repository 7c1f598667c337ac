/*
 * Builds pieces of SQL text from values and splits comma-separated lists. The escaping mode is one
 * flag for the whole process, so it has to be set before text is escaped for a server in the other
 * mode. The list builder for text values follows that flag through the one-argument EscapeSqlText,
 * while the two-argument form takes the mode from its caller.
 */
#include "db/statements.h"

#include <algorithm>

namespace db {
namespace {

bool g_backslashEscapes = true;

} // namespace

void setBackslashEscapes(bool on) {
    g_backslashEscapes = on;
}

bool backslashEscapes() {
    return g_backslashEscapes;
}

std::string EscapeSqlText(std::string_view typed) {
    return EscapeSqlText(typed, g_backslashEscapes);
}

std::string EscapeSqlText(std::string_view typed, bool backslashEscapes) {
    // Quotes (and backslashes) doubled, each on whole UTF-8 characters: a
    // byte 0x5C is only ever the backslash itself in UTF-8. One pass, into
    // a result of the final size.
    const auto doubled = [backslashEscapes](char c) { return c == '\'' || (backslashEscapes && c == '\\'); };
    // The count fixes the buffer's size, so the raw writes below stay inside it only while both
    // passes use the same test: "it's" counts 1 and needs 5 bytes.
    const size_t extra = static_cast<size_t>(std::count_if(typed.begin(), typed.end(), doubled));
    if (extra == 0)
        return std::string(typed);
    std::string out(typed.size() + extra, '\0');
    char* o = out.data();
    for (char c : typed) {
        *o++ = c;
        if (doubled(c))
            *o++ = c;
    }
    return out;
}

std::string bytesLiteral(std::string_view bytes) {
    if (bytes.empty())
        return "''";
    static const char digits[] = "0123456789ABCDEF";
    std::string out = "x'";
    out.reserve(bytes.size() * 2 + 3);
    // The bytes must be unsigned: a negative char would index outside the digits. 0xE4 gives "E4".
    for (unsigned char b : bytes) {
        out += digits[b >> 4];
        out += digits[b & 0xF];
    }
    return out + "'";
}

std::string EscapeLikeText(std::string_view typed) {
    std::string out;
    out.reserve(typed.size() + 8);
    for (char c : typed) {
        // "5%!" becomes "5!%!!".
        if (c == kLikeEscape || c == '%' || c == '_')
            out.push_back(kLikeEscape);
        out.push_back(c);
    }
    return out;
}

std::string orList(std::string_view column, const std::vector<std::string>& values) {
    std::string out;
    for (const std::string& v : values) {
        out += "`";
        out += column;
        out += "`='";
        out += EscapeSqlText(v);
        out += "' or ";
    }
    // Each value leaves a trailing " or " of four characters, so only an empty list skips the cut
    // and gives empty text.
    if (out.size() >= 4)
        out.resize(out.size() - 4);
    return out;
}

std::string idOrList(const std::vector<long long>& ids) {
    std::string out;
    for (long long id : ids)
        if (id > 0)
            out += "`id`=" + std::to_string(id) + " or ";
    // The ids 5, 0, 7 give "`id`=5 or `id`=7"; with no positive id the result is empty.
    if (out.ends_with(" or "))
        out.resize(out.size() - 4);
    return out;
}

// Empty parts are kept and blanks are not trimmed: "a,,b" gives three parts, and an empty list
// gives one empty part.
std::vector<std::string> splitList(std::string_view list) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        size_t comma = list.find(',', start);
        parts.emplace_back(
            list.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        if (comma == std::string_view::npos)
            break;
        start = comma + 1;
    }
    return parts;
}

} // namespace db
