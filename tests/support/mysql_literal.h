#pragma once
// Reads a single-quoted literal back the way the server's lexer does, so a
// test can tell what a statement's value really is and where the literal
// really ends. In gbk a lead byte takes its second byte with it, so a second
// byte 0x5C is never an escape; a backslash takes the next byte, whatever it is.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace testing_support {

enum class LiteralCharset { Utf8, Gbk };

struct LiteralRead {
    std::string value; // the bytes the server stores
    size_t end = 0;    // index just after the closing quote
};

inline bool gbkPairAt(std::string_view s, size_t i) {
    auto lead = static_cast<unsigned char>(s[i]);
    if (lead < 0x81 || lead > 0xFE || i + 1 >= s.size())
        return false;
    auto trail = static_cast<unsigned char>(s[i + 1]);
    return (trail >= 0x40 && trail <= 0x7E) || (trail >= 0x80 && trail <= 0xFE);
}

// The literal whose opening quote is at `start`; nothing when there is no
// quote there or the text ends before the literal is closed.
inline std::optional<LiteralRead> readQuotedLiteral(std::string_view s, size_t start, LiteralCharset charset) {
    if (start >= s.size() || s[start] != '\'')
        return std::nullopt;
    LiteralRead out;
    size_t i = start + 1;
    while (i < s.size()) {
        if (charset == LiteralCharset::Gbk && gbkPairAt(s, i)) {
            out.value.append(s.substr(i, 2));
            i += 2;
            continue;
        }
        char c = s[i];
        if (c == '\\') {
            if (i + 1 >= s.size())
                return std::nullopt;
            char e = s[i + 1];
            switch (e) {
            case '0':
                out.value.push_back('\0');
                break;
            case 'b':
                out.value.push_back('\b');
                break;
            case 'n':
                out.value.push_back('\n');
                break;
            case 'r':
                out.value.push_back('\r');
                break;
            case 't':
                out.value.push_back('\t');
                break;
            case 'Z':
                out.value.push_back('\x1A');
                break;
            // Kept with their backslash, for LIKE patterns.
            case '%':
            case '_':
                out.value.push_back('\\');
                out.value.push_back(e);
                break;
            default:
                out.value.push_back(e);
                break;
            }
            i += 2;
            continue;
        }
        if (c == '\'') {
            if (i + 1 < s.size() && s[i + 1] == '\'') {
                out.value.push_back('\'');
                i += 2;
                continue;
            }
            out.end = i + 1;
            return out;
        }
        out.value.push_back(c);
        ++i;
    }
    return std::nullopt;
}

} // namespace testing_support
