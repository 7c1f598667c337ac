/*
 * Converts text between GBK, UTF-8 and wide characters, reads numbers off the front of text and
 * does small string work such as trimming and splitting. The two GBK conversions return ASCII as
 * it is and hand the rest to a converter chosen by platform, which puts a replacement where a
 * character does not convert instead of reporting an error. The last functions build on that
 * replacement: forEachOutsideGbk finds the characters GBK lacks by converting them and looking for
 * "?", and its callers collect them or write them as HTML references.
 */
#include "base/text.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <limits>

#ifdef _WIN32
#include <windows.h>
#else
#include <iconv.h>
#endif

namespace base {
namespace {

#ifdef _WIN32

constexpr UINT kGbk = 936;

// Character by character through the code-page API, so that one bad byte
// becomes one U+FFFD and the rest still converts, as with iconv.
std::string gbkToUtf8Windows(std::string_view gbk) {
    std::string out;
    // Two bytes of GBK commonly become three of UTF-8, hence half as much again.
    out.reserve(gbk.size() * 3 / 2 + 8);
    size_t i = 0;
    while (i < gbk.size()) {
        unsigned char c = static_cast<unsigned char>(gbk[i]);
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
            ++i;
            continue;
        }
        // A byte from 0x81 to 0xFE takes the next byte with it; at the very end of the text it has
        // no partner and is tried alone.
        int len = (c >= 0x81 && c <= 0xFE && i + 1 < gbk.size()) ? 2 : 1;
        wchar_t wide[2];
        int n = MultiByteToWideChar(kGbk, MB_ERR_INVALID_CHARS, gbk.data() + i, len, wide, 2);
        // The pair is no character, so the first byte is tried alone and the second is read again
        // in the next round. An ASCII letter after a stray lead byte is kept that way.
        if (n <= 0 && len == 2) {
            len = 1;
            n = MultiByteToWideChar(kGbk, MB_ERR_INVALID_CHARS, gbk.data() + i, 1, wide, 2);
        }
        out += n > 0 ? wideToUtf8(std::wstring_view(wide, static_cast<size_t>(n))) : std::string("\xEF\xBF\xBD");
        i += len;
    }
    return out;
}

std::string utf8ToGbkWindows(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size() + 8);
    size_t i = 0;
    while (i < utf8.size()) {
        unsigned char lead = static_cast<unsigned char>(utf8[i]);
        if (lead < 0x80) {
            out.push_back(static_cast<char>(lead));
            ++i;
            continue;
        }
        size_t len = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        // A character cut off by the end of the text is passed on short, fails to convert and
        // becomes one "?".
        if (len > utf8.size() - i)
            len = utf8.size() - i;
        // Two units are enough: on Windows a four-byte UTF-8 character becomes a surrogate pair,
        // and shorter ones take one unit.
        wchar_t wide[2];
        int n = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data() + i, static_cast<int>(len), wide, 2);
        char bytes[8];
        BOOL usedDefault = FALSE;
        int m =
            n > 0 ? WideCharToMultiByte(kGbk, WC_NO_BEST_FIT_CHARS, wide, n, bytes, sizeof bytes, nullptr, &usedDefault)
                  : 0;
        // WC_NO_BEST_FIT_CHARS stops the system from choosing a look-alike, and usedDefault tells
        // when it put in its default character, so a character GBK lacks ends in the "?" below.
        if (m > 0 && !usedDefault)
            out.append(bytes, m);
        else
            out.push_back('?');
        i += len;
    }
    return out;
}

#else

// How much of the source a failed conversion skips: one byte of GBK; of
// UTF-8 the whole character (its lead and the continuation bytes after it),
// so a character the target lacks becomes one replacement.
enum class Skip { Byte, Utf8Character };

// Stops at the first byte that does not continue the character, so a broken one does not swallow
// its neighbour: for E4 B8 41 it gives 2, and the letter 41 is converted next. With bytes left the
// result is at least 1, which keeps the loop in convert moving.
size_t skipLength(const char* at, size_t left, Skip skip) {
    if (skip == Skip::Byte || left == 0)
        return left == 0 ? 0 : 1;
    const unsigned char lead = static_cast<unsigned char>(at[0]);
    const size_t len = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    size_t n = 1;
    while (n < len && n < left && (static_cast<unsigned char>(at[n]) & 0xC0) == 0x80)
        ++n;
    return n;
}

// One iconv conversion over the whole text (one descriptor for the call);
// `replacement` stands in for what cannot be converted, and conversion
// resumes after it.
std::string convert(const char* to, const char* from, std::string_view in, std::string_view replacement,
                    Skip skip = Skip::Byte) {
    std::string out;
    if (in.empty())
        return out;
    iconv_t cd = iconv_open(to, from);
    // When the platform offers no such conversion, the text comes back unconverted.
    if (cd == reinterpret_cast<iconv_t>(-1))
        return std::string(in);
    // Through a small buffer appended to the result as it fills: the
    // converter's tables and the bytes it writes then share the cache.
    out.reserve(in.size() + 16);
    char buffer[32768];
    char* src = const_cast<char*>(in.data());
    size_t srcLeft = in.size();
    // Each call starts with an empty buffer and appends what was written even when iconv reports
    // an error, because the characters before the bad one are already converted and the source
    // pointer has moved past them.
    auto step = [&](char** source, size_t* sourceLeft) {
        char* dst = buffer;
        size_t dstLeft = sizeof buffer;
        size_t rc = iconv(cd, source, sourceLeft, &dst, &dstLeft);
        out.append(buffer, static_cast<size_t>(dst - buffer));
        return rc;
    };
    while (srcLeft > 0) {
        // E2BIG only means that the buffer is full; the next round goes on from where the source
        // pointer stands.
        if (step(&src, &srcLeft) != static_cast<size_t>(-1) || errno == E2BIG)
            continue;
        // EILSEQ or EINVAL (a truncated sequence at the end).
        out.append(replacement);
        const size_t n = skipLength(src, srcLeft, skip);
        src += n;
        srcLeft -= n;
        // Puts the converter back in its initial state, so nothing of the broken sequence affects
        // what follows.
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    // A null source makes the converter write out anything it still holds back at the end.
    step(nullptr, nullptr);
    iconv_close(cd);
    return out;
}

#endif

bool isAscii(std::string_view text) {
    for (unsigned char c : text)
        if (c >= 0x80)
            return false;
    return true;
}

} // namespace

std::string gbkToUtf8(std::string_view gbk) {
    // Bytes below 0x80 mean the same in GBK and UTF-8, so such text needs no converter.
    if (isAscii(gbk))
        return std::string(gbk);
#ifdef _WIN32
    return gbkToUtf8Windows(gbk);
#else
    return convert("UTF-8", "GBK", gbk, "\xEF\xBF\xBD");
#endif
}

std::string utf8ToGbk(std::string_view utf8) {
    if (isAscii(utf8))
        return std::string(utf8);
#ifdef _WIN32
    return utf8ToGbkWindows(utf8);
#else
    // A character GBK lacks, or a broken one, becomes one "?".
    // iconv drops the tag characters U+E0000 to U+E007F without a word; GBK
    // has none of them, so each becomes "?" like any other character it lacks.
    constexpr std::string_view kTagPrefix = "\xF3\xA0";
    // The copy below is made only for text that holds this prefix; other text goes straight to the
    // converter.
    if (utf8.find(kTagPrefix) == std::string_view::npos)
        return convert("GBK", "UTF-8", utf8, "?", Skip::Utf8Character);
    std::string untagged;
    untagged.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        // Beyond the end both bytes read as 0, which fails the tests below, so a cut-off tag
        // character is copied as it stands and left to convert. A whole one, such as U+E0041 in
        // the bytes F3 A0 81 81, becomes a single "?".
        auto third = i + 2 < utf8.size() ? static_cast<unsigned char>(utf8[i + 2]) : 0;
        auto fourth = i + 3 < utf8.size() ? static_cast<unsigned char>(utf8[i + 3]) : 0;
        if (utf8.substr(i, 2) == kTagPrefix && (third == 0x80 || third == 0x81) && (fourth & 0xC0) == 0x80) {
            untagged.push_back('?');
            i += 4;
        } else {
            untagged.push_back(utf8[i++]);
        }
    }
    return convert("GBK", "UTF-8", untagged, "?", Skip::Utf8Character);
#endif
}

// Splits the code into groups of six bits from the low end, with the lead byte telling how many
// bytes there are: U+4E2D gives E4 B8 AD. Surrogates and values past U+10FFFF are not tested here;
// wideToUtf8 replaces them before it calls.
void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// The character at `i`, moving `i` past it; one bad byte is one U+FFFD.
char32_t nextUtf8(std::string_view text, size_t& i) {
    // The index passes the lead byte at once and the continuation bytes only on success, so after
    // a failure the next call starts at the byte right behind the lead.
    const auto lead = static_cast<unsigned char>(text[i++]);
    if (lead < 0x80)
        return lead;
    int extra = lead >= 0xF0 && lead <= 0xF4 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC2 && lead < 0xE0 ? 1 : 0;
    if (extra == 0 || i + extra > text.size())
        return kReplacement;
    // Keeps the lead's own bits of the code: a mask of 0x1F with one byte to follow, 0x0F with two
    // and 0x07 with three.
    char32_t c = lead & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        const auto next = static_cast<unsigned char>(text[i + k]);
        if ((next & 0xC0) != 0x80)
            return kReplacement;
        c = (c << 6) | (next & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not characters.
    const char32_t least[] = {0, 0x80, 0x800, 0x10000};
    // The table is indexed by the number of continuation bytes: E0 80 80 decodes to 0, below the
    // 0x800 that two of them require, and is refused.
    if (c < least[extra] || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF)
        return kReplacement;
    i += extra;
    return c;
}

} // namespace

std::wstring utf8ToWide(std::string_view utf8) {
    std::wstring out;
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        const char32_t c = nextUtf8(utf8, i);
        // Where wchar_t has two bytes, a character from U+10000 up needs a surrogate pair: U+1F600
        // leaves 0xF600 after the subtraction and gives D83D DE00. A four-byte wchar_t holds it
        // whole.
        if constexpr (sizeof(wchar_t) == 2) {
            if (c >= 0x10000) {
                out.push_back(static_cast<wchar_t>(0xD800 + ((c - 0x10000) >> 10)));
                out.push_back(static_cast<wchar_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
                continue;
            }
        }
        out.push_back(static_cast<wchar_t>(c));
    }
    return out;
}

std::string wideToUtf8(std::wstring_view wide) {
    std::string out;
    out.reserve(wide.size() * 3);
    for (size_t i = 0; i < wide.size(); ++i) {
        auto c = static_cast<char32_t>(wide[i]);
        if constexpr (sizeof(wchar_t) == 2) {
            c &= 0xFFFF;
            // A high surrogate is joined only with a low one directly after it. A half without its
            // partner falls through to the last line of the loop and becomes U+FFFD.
            if (c >= 0xD800 && c < 0xDC00 && i + 1 < wide.size()) {
                const auto low = static_cast<char32_t>(wide[i + 1]) & 0xFFFF;
                if (low >= 0xDC00 && low <= 0xDFFF) {
                    appendUtf8(out, 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00));
                    ++i;
                    continue;
                }
            }
        }
        appendUtf8(out, (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF ? kReplacement : c);
    }
    return out;
}

// Takes blanks, a sign, digits and a fraction off the front and ignores the rest: " -12.5kg" gives
// -12.5. Exponents and thousands separators are not read, so "1e3" and "1,234" both give 1.
double leadingNumber(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    double value = 0;
    bool any = false;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
        value = value * 10 + (text[i] - '0');
        any = true;
        ++i;
    }
    if (i < text.size() && text[i] == '.') {
        ++i;
        double scale = 0.1;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
            value += (text[i] - '0') * scale;
            scale /= 10;
            any = true;
            ++i;
        }
    }
    // A text without a digit, such as "-" or ".", gives 0, while ".5" counts as a number.
    if (!any)
        return 0;
    return negative ? -value : value;
}

// Cuts toward zero, so -3.9 gives -3. C++ leaves the cast undefined for a value int32_t cannot
// hold, so both limits are tested before it; NaN compares false with either limit and needs its
// own test.
int32_t truncateToInt(double value) {
    if (std::isnan(value))
        return 0;
    double t = std::trunc(value);
    if (t >= static_cast<double>(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    if (t <= static_cast<double>(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(t);
}

// A number too large for the type ends at its limit and does not wrap: "9999999999" gives
// 2147483647.
int32_t leadingInteger(std::string_view text) {
    return truncateToInt(leadingNumber(text));
}

std::string trim(std::string_view text) {
    // The ideographic space U+3000, three bytes in UTF-8. It is matched and removed whole, since
    // single bytes of it also occur inside other characters.
    static constexpr std::string_view fullWidthSpace = "\xE3\x80\x80";
    bool changed = true;
    // Each round removes one blank of either kind, so mixed runs go too; the loop ends on the
    // first round that removes nothing.
    while (changed && !text.empty()) {
        changed = false;
        char c = text.front();
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            text.remove_prefix(1);
            changed = true;
        } else if (text.starts_with(fullWidthSpace)) {
            text.remove_prefix(fullWidthSpace.size());
            changed = true;
        }
    }
    changed = true;
    while (changed && !text.empty()) {
        changed = false;
        char c = text.back();
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            text.remove_suffix(1);
            changed = true;
        } else if (text.ends_with(fullWidthSpace)) {
            text.remove_suffix(fullWidthSpace.size());
            changed = true;
        }
    }
    return std::string(text);
}

std::string toText(int64_t value) {
    return std::to_string(value);
}

std::string replaceAll(std::string_view text, std::string_view from, std::string_view to) {
    std::string out;
    // An empty pattern is found at every position without moving on, so the loop below would never
    // end.
    if (from.empty())
        return std::string(text);
    size_t pos = 0;
    while (true) {
        size_t hit = text.find(from, pos);
        if (hit == std::string_view::npos)
            break;
        out.append(text.substr(pos, hit - pos));
        out.append(to);
        // The search goes on behind the match in the source and does not look at inserted text, so
        // replacing "a" with "aa" ends; matches do not overlap, and "aaa" with "aa" replaced by
        // "b" gives "ba".
        pos = hit + from.size();
    }
    out.append(text.substr(pos));
    return out;
}

bool isValidUtf8(std::string_view s) {
    size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // The high bits of the first byte announce the length; 0 marks a byte that cannot start a
        // character. An empty text is valid.
        size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        if (len == 0 || i + len > s.size())
            return false;
        for (size_t k = 1; k < len; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80)
                return false;
        i += len;
    }
    return true;
}

// Changes only A to Z; bytes of multi-byte UTF-8 characters lie outside that range and stay
// intact.
std::string asciiLower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// Gives one line more than there are line feeds: "a\r\nb\n" yields "a", "b" and an empty line, and
// an empty text yields one empty line.
std::vector<std::string> splitLines(std::string_view text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (;;) {
        size_t nl = text.find('\n', start);
        std::string line(text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start));
        // Only one carriage return is taken off, the one that belongs to the line ending.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(std::move(line));
        if (nl == std::string_view::npos)
            return lines;
        start = nl + 1;
    }
}

} // namespace base

namespace base {
namespace {

// The next character of a UTF-8 text and its length; 0 for a byte that
// starts no whole character.
char32_t nextCharacter(std::string_view text, size_t at, size_t& length) {
    const auto lead = static_cast<unsigned char>(text[at]);
    length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || at + length > text.size()) {
        // A length of 1 lets the caller step over the bad byte and try again at the next one.
        length = 1;
        return 0;
    }
    char32_t c = length == 1 ? lead : lead & (0x7F >> length);
    for (size_t k = 1; k < length; ++k) {
        const auto cont = static_cast<unsigned char>(text[at + k]);
        if ((cont & 0xC0) != 0x80) {
            length = 1;
            return 0;
        }
        c = (c << 6) | (cont & 0x3F);
    }
    return c;
}

// Each character whose GBK form is "?" (what the conversion puts for a
// character it lacks), `f` called with it and its place.
template <class F> void forEachOutsideGbk(std::string_view text, F f) {
    const std::string whole = utf8ToGbk(text);
    // Every character GBK holds: the '?' of the conversion are the text's own.
    if (std::count(whole.begin(), whole.end(), '?') == std::count(text.begin(), text.end(), '?'))
        return;
    // The verdict on each distinct character is kept, so it is converted once however often it
    // occurs.
    std::u32string held, lacking;
    for (size_t at = 0, length = 0; at < text.size(); at += length) {
        const char32_t c = nextCharacter(text, at, length);
        // ASCII is part of GBK and needs no test. The 0 that stands for a broken byte is passed
        // over here as well, so f is not called for it.
        if (c < 0x80)
            continue;
        if (held.find(c) != std::u32string::npos)
            continue;
        if (lacking.find(c) == std::u32string::npos) {
            // The character is not ASCII at this point, so a result of "?" can only be the
            // replacement.
            if (utf8ToGbk(text.substr(at, length)) != "?") {
                held += c;
                continue;
            }
            lacking += c;
        }
        // Reached for each occurrence, repeats included, in text order; referencesOutsideGbk
        // relies on that order for its copying.
        f(c, at, length);
    }
}

} // namespace

std::u32string outsideGbk(std::string_view utf8) {
    std::u32string out;
    forEachOutsideGbk(utf8, [&](char32_t c, size_t, size_t) {
        // Repeats are dropped, so the result lists each character once in order of first
        // appearance.
        if (out.find(c) == std::u32string::npos)
            out += c;
    });
    return out;
}

std::string nameOfCharacter(char32_t c) {
    static const char digits[] = "0123456789ABCDEF";
    std::string code;
    // Digits come out lowest first and are put in front; the loop runs on to at least four, so
    // 0xE9 gives 00E9 and 0x1F600 gives 1F600.
    for (char32_t v = c; v > 0 || code.size() < 4; v >>= 4)
        code.insert(code.begin(), digits[v & 0xF]);
    code = "U+" + code;
    // Blanks, joiners and marks of direction show nothing by themselves.
    const bool invisible = c < 0x20 || (c >= 0x2000 && c <= 0x200F) || (c >= 0x2028 && c <= 0x202F) ||
                           (c >= 0x2060 && c <= 0x206F) || c == 0xFEFF;
    if (invisible)
        return code;
    std::string text;
    appendUtf8(text, c);
    return "“" + text + "”（" + code + "）";
}

std::string referencesOutsideGbk(std::string_view html) {
    std::string out;
    size_t copied = 0;
    forEachOutsideGbk(html, [&](char32_t c, size_t at, size_t length) {
        // Copies the untouched stretch since the last replaced character, then writes the decimal
        // reference: U+1F600 between "a" and "b" gives "a&#128512;b".
        out.append(html.substr(copied, at - copied));
        out += "&#" + std::to_string(static_cast<uint32_t>(c)) + ";";
        copied = at + length;
    });
    // Any replaced character would have moved this past its own bytes, so 0 means that none was
    // found.
    if (copied == 0)
        return std::string(html);
    out.append(html.substr(copied));
    return out;
}

} // namespace base
