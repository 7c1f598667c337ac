// Typed text inside a quoted literal: whatever is typed, the server reads the
// literal back as exactly that text and the literal ends at its own closing
// quote, on a utf8 connection and on a gbk one (where the statement is
// encoded to GBK first, as the database adapter does).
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

void check(const std::string& typed) {
    const std::string statement = "'" + db::EscapeSqlText(typed) + "' x";
    const bool wellFormed = fuzz::validUtf8(typed);
    // A utf8 connection gets the bytes as they are.
    readsBackAs(statement, LiteralCharset::Utf8, &typed);
    // A gbk connection gets the GBK form; text GBK lacks is "?" on both sides.
    const std::string gbkTyped = base::utf8ToGbk(typed);
    readsBackAs(base::utf8ToGbk(statement), LiteralCharset::Gbk, wellFormed ? &gbkTyped : nullptr);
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
