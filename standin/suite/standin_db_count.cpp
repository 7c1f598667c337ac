// How the list service counts a statement's rows without fetching them.
#include <cctype>

#include "standin/suite/standin_db_part.h"

namespace standin {
namespace dbpart {
namespace {

// Turns a plain select into a count(*) over the same tables, so that the server need not produce
// the rows. topLevelWords finds the words that belong to the statement itself, and countStatement
// uses their places to cut out the part from "from" up to the final "order by". Whatever might
// change the number of rows, or cannot be read with certainty, gives nothing, and the caller must
// count another way.
struct Word {
    size_t at;
    std::string lower;
};

// Bytes from 0x80 up belong to UTF-8 characters, so names such as Chinese column names stay whole.
bool isWordChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || static_cast<unsigned char>(c) >= 0x80;
}

// The words outside quotes, backquotes and parentheses, with their places;
// nothing when the text holds a comment or an unclosed quote, which a
// rewrite must not guess about.
std::optional<std::vector<Word>> topLevelWords(const std::string& s) {
    std::vector<Word> words;
    int depth = 0;
    size_t i = 0;
    while (i < s.size()) {
        const char c = s[i];
        if (c == '\'' || c == '"' || c == '`') {
            size_t j = i + 1;
            for (;; ++j) {
                if (j >= s.size())
                    return std::nullopt;
                // A backslash escapes the next character in texts but not in backquoted names;
                // this step and the loop's own pass over both.
                if (s[j] == '\\' && c != '`') {
                    ++j;
                    continue;
                }
                if (s[j] == c) {
                    // A doubled quote stands for the quote itself: 'a''b' is one text.
                    if (j + 1 < s.size() && s[j + 1] == c) {
                        ++j;
                        continue;
                    }
                    break;
                }
            }
            i = j + 1;
        } else if (c == '#' || (c == '-' && i + 1 < s.size() && s[i + 1] == '-') ||
                   (c == '/' && i + 1 < s.size() && s[i + 1] == '*')) {
            return std::nullopt;
        } else if (c == '(') {
            ++depth;
            ++i;
        } else if (c == ')') {
            if (--depth < 0)
                return std::nullopt;
            ++i;
        } else if (isWordChar(c)) {
            size_t j = i;
            while (j < s.size() && isWordChar(s[j]))
                ++j;
            // Words inside parentheses are passed over, so a subquery's "from" or "limit" is not
            // taken for the statement's own.
            if (depth == 0) {
                std::string lower = s.substr(i, j - i);
                for (char& ch : lower)
                    ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
                words.push_back({i, std::move(lower)});
            }
            i = j;
        } else {
            ++i;
        }
    }
    if (depth != 0)
        return std::nullopt;
    return words;
}

} // namespace

std::optional<std::string> countStatement(const std::string& statement) {
    const std::string bare = bareStatement(statement);
    auto words = topLevelWords(bare);
    if (!words || words->empty() || (*words)[0].lower != "select")
        return std::nullopt;
    // Index 0 holds "select", so 0 can mean that no "from" was found.
    size_t from = 0;
    for (size_t w = 1; w < words->size() && !from; ++w)
        if ((*words)[w].lower == "from")
            from = w;
    if (!from)
        return std::nullopt;
    // Only plain columns may stand before "from": any function could be an
    // aggregate, which would make the statement one row.
    const size_t listStart = (*words)[0].at + 6, listEnd = (*words)[from].at;
    // With no parenthesis find gives npos, which is never below listEnd.
    if (bare.find('(', listStart) < listEnd)
        return std::nullopt;
    size_t orderAt = bare.size();
    for (size_t w = 1; w < words->size(); ++w) {
        const std::string& k = (*words)[w].lower;
        // These merge, cut or combine rows, or end the statement with clauses that a count must
        // not carry. A backquoted column of such a name is no word here and does no harm.
        if (k == "distinct" || k == "distinctrow" || k == "group" || k == "having" || k == "limit" || k == "union" ||
            k == "intersect" || k == "except" || k == "into" || k == "procedure" || k == "for" || k == "lock" ||
            k == "window" || k == "offset" || k == "fetch" || k == "returning")
            return std::nullopt;
        // Sorting does not change the count, so the text is cut here.
        if (k == "order" && w > from && w + 1 < words->size() && (*words)[w + 1].lower == "by")
            orderAt = std::min(orderAt, (*words)[w].at);
    }
    const size_t rest = (*words)[from].at;
    // The 4 is the length of "from". In "select a from t order by a", "from" is at 9 and "order"
    // at 16, so three characters from 13 are kept: "select count(*) from t ".
    return "select count(*) from" + bare.substr(rest + 4, orderAt - rest - 4);
}

} // namespace dbpart
} // namespace standin
