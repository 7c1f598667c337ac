#include "base/text.h"

#include <cerrno>
#include <cmath>
#include <iconv.h>
#include <limits>

namespace base {
namespace {

// One iconv conversion over the whole text; `replacement` stands in for each
// byte that cannot be converted, and conversion resumes after it.
std::string convert(const char* to, const char* from, std::string_view in, std::string_view replacement) {
    std::string out;
    if (in.empty())
        return out;
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return std::string(in);
    out.reserve(in.size() * 3 / 2 + 8);
    char* src = const_cast<char*>(in.data());
    size_t srcLeft = in.size();
    char buffer[1024];
    while (srcLeft > 0) {
        char* dst = buffer;
        size_t dstLeft = sizeof buffer;
        size_t rc = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
        out.append(buffer, dst - buffer);
        if (rc != static_cast<size_t>(-1))
            continue;
        if (errno == E2BIG)
            continue;
        // EILSEQ or EINVAL (a truncated sequence at the end): skip one byte.
        out.append(replacement);
        ++src;
        --srcLeft;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    char* dst = buffer;
    size_t dstLeft = sizeof buffer;
    iconv(cd, nullptr, nullptr, &dst, &dstLeft);
    out.append(buffer, dst - buffer);
    iconv_close(cd);
    return out;
}

bool isAscii(std::string_view text) {
    for (unsigned char c : text)
        if (c >= 0x80)
            return false;
    return true;
}

} // namespace

std::string gbkToUtf8(std::string_view gbk) {
    if (isAscii(gbk))
        return std::string(gbk);
    return convert("UTF-8", "GBK", gbk, "\xEF\xBF\xBD");
}

std::string utf8ToGbk(std::string_view utf8) {
    if (isAscii(utf8))
        return std::string(utf8);
    // A UTF-8 character that GBK lacks is skipped byte by byte by convert();
    // collapse it into one "?" by skipping its continuation bytes here.
    std::string out;
    std::string_view rest = utf8;
    while (!rest.empty()) {
        size_t i = 0;
        while (i < rest.size() && static_cast<unsigned char>(rest[i]) < 0x80)
            ++i;
        out.append(rest.substr(0, i));
        rest.remove_prefix(i);
        if (rest.empty())
            break;
        unsigned char lead = static_cast<unsigned char>(rest[0]);
        size_t len = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        if (len > rest.size())
            len = rest.size();
        std::string piece = convert("GBK", "UTF-8", rest.substr(0, len), "");
        out.append(piece.empty() ? std::string("?") : piece);
        rest.remove_prefix(len);
    }
    return out;
}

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
    if (!any)
        return 0;
    return negative ? -value : value;
}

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

int32_t leadingInteger(std::string_view text) {
    return truncateToInt(leadingNumber(text));
}

std::string trim(std::string_view text) {
    static constexpr std::string_view fullWidthSpace = "\xE3\x80\x80";
    bool changed = true;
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
    if (from.empty())
        return std::string(text);
    size_t pos = 0;
    while (true) {
        size_t hit = text.find(from, pos);
        if (hit == std::string_view::npos)
            break;
        out.append(text.substr(pos, hit - pos));
        out.append(to);
        pos = hit + from.size();
    }
    out.append(text.substr(pos));
    return out;
}

} // namespace base
