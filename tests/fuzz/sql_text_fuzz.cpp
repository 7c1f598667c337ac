// Typed text inside a quoted literal: whatever is typed, the server reads the
// literal back as exactly that text and the literal ends at its own closing
// quote, on a utf8 connection and on a gbk one (where the statement is
// encoded to GBK first, as the database adapter does). As a LIKE pattern
// between two "%", the typed part holds no wildcard and matches only itself.
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/text.h"
#include "db/statements.h"
#include "fuzz_support.h"
#include "support/mysql_literal.h"

namespace {

using testing_support::LiteralCharset;

// `statement` holds one literal followed by " x"; the literal must stop
// right before it and hold `expected`.
void readsBackAs(const std::string& statement, LiteralCharset charset, const std::string* expected) {
    auto read = testing_support::readQuotedLiteral(statement, 0, charset);
    fuzz::require(read.has_value(), "the literal is closed");
    fuzz::require(read->end + 2 == statement.size(), "the literal ends at its own closing quote");
    if (expected)
        fuzz::require(read->value == *expected, "the literal reads back as the typed text");
}

// The pattern as LIKE reads it with its escape "!": a "%" at each end and,
// between them, the plain characters of `expected` with no wildcard.
bool likeMatchesOnly(const std::string& pattern, LiteralCharset charset, const std::string& expected) {
    if (pattern.size() < 2 || pattern.front() != '%' || pattern.back() != '%')
        return false;
    std::string plain;
    size_t i = 1;
    const size_t end = pattern.size() - 1;
    while (i < end) {
        if (charset == LiteralCharset::Gbk && testing_support::gbkPairAt(pattern, i) && i + 2 <= end) {
            plain.append(pattern, i, 2);
            i += 2;
            continue;
        }
        char c = pattern[i];
        if (c == '%' || c == '_')
            return false;
        if (c == db::kLikeEscape) {
            if (i + 1 >= end)
                return false; // would escape the closing "%"
            ++i;
            if (charset == LiteralCharset::Gbk && testing_support::gbkPairAt(pattern, i) && i + 2 <= end) {
                plain.append(pattern, i, 2);
                i += 2;
                continue;
            }
        }
        plain.push_back(pattern[i]);
        ++i;
    }
    return plain == expected;
}

void checkLike(const std::string& typed) {
    const std::string statement = "'%" + db::EscapeSqlText(db::EscapeLikeText(typed)) + "%' x";
    auto utf8 = testing_support::readQuotedLiteral(statement, 0, LiteralCharset::Utf8);
    fuzz::require(utf8 && utf8->end + 2 == statement.size(), "the pattern's literal ends at its own quote");
    fuzz::require(likeMatchesOnly(utf8->value, LiteralCharset::Utf8, typed), "the pattern matches what was typed");
    if (!fuzz::validUtf8(typed))
        return;
    const std::string gbkStatement = base::utf8ToGbk(statement);
    auto gbk = testing_support::readQuotedLiteral(gbkStatement, 0, LiteralCharset::Gbk);
    fuzz::require(gbk && gbk->end + 2 == gbkStatement.size(), "the GBK pattern's literal ends at its own quote");
    fuzz::require(likeMatchesOnly(gbk->value, LiteralCharset::Gbk, base::utf8ToGbk(typed)),
                  "the GBK pattern matches what was typed");
}

void check(const std::string& typed) {
    const std::string statement = "'" + db::EscapeSqlText(typed) + "' x";
    const bool wellFormed = fuzz::validUtf8(typed);
    // A utf8 connection gets the bytes as they are.
    readsBackAs(statement, LiteralCharset::Utf8, &typed);
    // A gbk connection gets the GBK form; text GBK lacks is "?" on both sides.
    const std::string gbkTyped = base::utf8ToGbk(typed);
    readsBackAs(base::utf8ToGbk(statement), LiteralCharset::Gbk, wellFormed ? &gbkTyped : nullptr);
    checkLike(typed);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    // The input as typed (UTF-8 inside the module) and as a host's GBK text
    // decoded on entry, which always gives well-formed UTF-8.
    check(std::string(bytes));
    check(base::gbkToUtf8(bytes));
    return 0;
}
