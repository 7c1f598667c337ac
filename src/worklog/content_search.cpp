#include "worklog/content_search.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <set>
#include <vector>

#include "base/text.h"
#include "db/statements.h"

namespace worklog::statements {
namespace {

// Tags after which a reader sees a new line: a blank goes in front of each,
// so the words either side of it stay apart once the tags are gone.
constexpr const char* kBreakingTags[] = {"<br", "</p>", "</li>", "</td>", "</th>", "</div>", "</tr>"};

// What goes whole: the head (with the style sheet a rich-text editor writes
// there), style and script elements, comments, then every tag. No "\" in it:
// the pattern reads the same whatever the server's backslash mode.
constexpr const char* kMarkup = "(?is)<head[ >].*?</head>|<style.*?</style>|<script.*?</script>|<!--.*?-->|<[^>]*>";

// The markup a text of no ASCII character is looked for without: the line-
// breaking tags stay as they are (all ASCII, so they still keep the words
// either side apart), every other tag and invisible part goes. Entities can
// stay too: they are ASCII, and so is what they stand for. One pass instead
// of sixteen.
std::string markupKeepingBreaks() {
    std::string keep;
    for (const char* tag : kBreakingTags) {
        const std::string name = std::string(tag).substr(1);
        keep += (keep.empty() ? "" : "|") + (name.back() == '>' ? name : name + "[ />]");
    }
    return "(?is)<head[ >].*?</head>|<style.*?</style>|<script.*?</script>|<!--.*?-->|<(?!" + keep + ")[^>]*>";
}

bool hasAscii(const std::string& text) {
    return std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// The entities an HTML writer uses for the characters it must not write
// plainly; "&amp;" last, so that "&amp;lt;" stays "&lt;".
struct Entity {
    const char* name;
    const char* character;
};
constexpr Entity kEntities[] = {{"&nbsp;", " "}, {"&lt;", "<"},    {"&gt;", ">"},   {"&quot;", "\""},
                                {"&#39;", "''"}, {"&apos;", "''"}, {"&#160;", " "}, {"&amp;", "&"}};

bool isIdeograph(uint32_t c) {
    return (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0x20000 && c <= 0x3FFFF);
}

// Calls f with each character of a UTF-8 text and its bytes; `whole` turns
// false, and the walk stops, at the first byte that is not UTF-8.
template <class F> void forEachCharacter(const std::string& text, bool& whole, F f) {
    whole = true;
    for (size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        const size_t n = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
        if (n == 0 || i + n > text.size()) {
            whole = false;
            return;
        }
        uint32_t c = n == 1 ? b : b & (0x7F >> n);
        for (size_t k = 1; k < n; ++k) {
            const auto cont = static_cast<unsigned char>(text[i + k]);
            if ((cont & 0xC0) != 0x80) {
                whole = false;
                return;
            }
            c = (c << 6) | (cont & 0x3F);
        }
        f(c, text.substr(i, n));
        i += n;
    }
}

// The UTF-8 sequences of the ideographs of a text, each once, in order of
// first appearance. A text that is not whole UTF-8 gives none.
std::vector<std::string> ideographs(const std::string& text) {
    std::vector<std::string> out;
    std::set<std::string> seen;
    bool whole = true;
    forEachCharacter(text, whole, [&](uint32_t c, const std::string& bytes) {
        if (isIdeograph(c) && seen.insert(bytes).second)
            out.push_back(bytes);
    });
    return whole ? out : std::vector<std::string>{};
}

// Whether a text's characters have no other case the search would also
// find: ASCII signs and digits, ideographs and the CJK and full-width signs.
bool caseless(const std::string& text) {
    bool whole = true;
    bool any = false;
    forEachCharacter(text, whole, [&any](uint32_t c, const std::string&) {
        const bool sign = c < 0x80 ? !std::isalpha(static_cast<int>(c)) : false;
        const bool fullWidthSign =
            c >= 0xFF01 && c <= 0xFF65 && !(c >= 0xFF21 && c <= 0xFF3A) && !(c >= 0xFF41 && c <= 0xFF5A);
        if (!(sign || isIdeograph(c) || (c >= 0x3000 && c <= 0x303F) || fullWidthSign))
            any = true;
    });
    return whole && !any;
}

std::string hex(const std::string& bytes) {
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char b : bytes) {
        out += digits[b >> 4];
        out += digits[b & 0xF];
    }
    return out;
}

} // namespace

std::string visibleBytes() {
    // The markup goes on the bytes, which is faster than on characters and
    // the same, since "<", ">", "&" and ";" never occur inside a UTF-8
    // sequence.
    std::string text = "`日志内容`";
    for (const char* tag : kBreakingTags)
        text = "replace(" + text + ",'" + tag + "',' " + tag + "')";
    text = "regexp_replace(" + text + ",'" + kMarkup + "','')";
    for (const Entity& e : kEntities)
        text = "replace(" + text + ",'" + e.name + "','" + e.character + "')";
    return text;
}

std::string visibleContent() {
    return "convert(" + visibleBytes() + " using utf8mb4)";
}

std::string visibleTextRuns() {
    return "regexp_replace(`日志内容`,'" + markupKeepingBreaks() + "','')";
}

std::string contentPrefilter(const std::string& typed) {
    // The bytes as they are stored, compared as bytes: a hexadecimal pattern
    // is the same on a connection of any character set.
    std::string condition;
    for (const std::string& c : ideographs(typed)) {
        if (!condition.empty())
            condition += " and ";
        condition += "`日志内容` like x'25" + hex(c) + "25'";
    }
    return condition;
}

namespace {

std::string containsHeldByGbk(const std::string& typed);

// The typed text with each character GBK lacks written as a reference, as
// the record form stores it (decimal) or other writers do (hexadecimal).
std::string asReferences(const std::string& typed, bool hexadecimal) {
    std::string out;
    const std::u32string lacking = base::outsideGbk(typed);
    for (size_t at = 0; at < typed.size();) {
        const auto lead = static_cast<unsigned char>(typed[at]);
        const size_t n = lead < 0x80           ? 1
                         : (lead >> 5) == 0x6  ? 2
                         : (lead >> 4) == 0xE  ? 3
                         : (lead >> 3) == 0x1E ? 4
                                               : 1;
        char32_t c = n == 1 ? lead : lead & (0x7F >> n);
        for (size_t k = 1; k < n && at + k < typed.size(); ++k)
            c = (c << 6) | (static_cast<unsigned char>(typed[at + k]) & 0x3F);
        if (n > 1 && lacking.find(c) != std::u32string::npos) {
            char code[16];
            std::snprintf(code, sizeof code, hexadecimal ? "&#x%x;" : "&#%u;", static_cast<unsigned>(c));
            out += code;
        } else {
            out.append(typed, at, n);
        }
        at += n;
    }
    return out;
}

} // namespace

std::string contentContains(const std::string& typed) {
    if (base::outsideGbk(typed).empty())
        return containsHeldByGbk(typed);
    // The characters themselves go as bytes (the connection's GBK would make
    // them "?"), compared by binary collation (the general one takes every
    // character beyond the basic plane for the same); or their references.
    const std::string itself = "lower(" + visibleContent() + ") collate utf8mb4_bin like lower(convert(x'25" +
                               hex(db::EscapeLikeText(typed)) + "25' using utf8mb4)) collate utf8mb4_bin" +
                               db::kLikeEscapeClause;
    return "(" + itself + ") or (" + containsHeldByGbk(asReferences(typed, false)) + ") or (" +
           containsHeldByGbk(asReferences(typed, true)) + ")";
}

namespace {

std::string containsHeldByGbk(const std::string& typed) {
    // A text without letters has no other case to find: its bytes are
    // compared, which spares the server reading every document as text.
    const std::string bytes = "x'25" + hex(db::EscapeLikeText(typed)) + "25'" + db::kLikeEscapeClause;
    const std::string pattern = !caseless(typed)
                                    ? visibleContent() + " like '%" + db::EscapeSqlText(db::EscapeLikeText(typed)) +
                                          "%'" + db::kLikeEscapeClause
                                : hasAscii(typed) ? visibleBytes() + " like " + bytes
                                                  : visibleTextRuns() + " like " + bytes;
    const std::string prefilter = contentPrefilter(typed);
    return prefilter.empty() ? pattern : prefilter + " and " + pattern;
}

} // namespace

} // namespace worklog::statements
