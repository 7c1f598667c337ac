/*
 * Turns markup into a flat list of tokens, and holds the text helpers that this and the style code
 * share. tokenize goes from one '<' to the next: the text before it is decoded and added through
 * pushText, and a tag is handed to readTag, which fills the token and returns the position to go
 * on from. Nothing here reports an error: malformed input is kept as text, replaced by U+FFFD, or
 * answered with an empty result. No state is kept between calls.
 */
#include "ui/html_text.h"

#include "base/text.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace ui::html {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Written out instead of using isspace, so the locale plays no part and bytes above 0x7F, which
// belong to UTF-8 sequences, are not taken for blanks.
bool isAsciiSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

struct NamedEntity {
    const char* name;
    char32_t value;
};
// The references everyday text and editors write.
constexpr NamedEntity kEntities[] = {
    {"amp", '&'},      {"lt", '<'},       {"gt", '>'},        {"quot", '"'},      {"apos", '\''},    {"nbsp", 0xA0},
    {"copy", 0xA9},    {"reg", 0xAE},     {"trade", 0x2122},  {"hellip", 0x2026}, {"mdash", 0x2014}, {"ndash", 0x2013},
    {"lsquo", 0x2018}, {"rsquo", 0x2019}, {"ldquo", 0x201C},  {"rdquo", 0x201D},  {"middot", 0xB7},  {"bull", 0x2022},
    {"times", 0xD7},   {"divide", 0xF7},  {"deg", 0xB0},      {"plusmn", 0xB1},   {"laquo", 0xAB},   {"raquo", 0xBB},
    {"yen", 0xA5},     {"euro", 0x20AC},  {"pound", 0xA3},    {"cent", 0xA2},     {"sect", 0xA7},    {"para", 0xB6},
    {"shy", 0xAD},     {"ensp", 0x2002},  {"emsp", 0x2003},   {"thinsp", 0x2009}, {"larr", 0x2190},  {"rarr", 0x2192},
    {"uarr", 0x2191},  {"darr", 0x2193},  {"permil", 0x2030}, {"micro", 0xB5},    {"frac12", 0xBD},  {"sup2", 0xB2},
    {"sup3", 0xB3},    {"iexcl", 0xA1},   {"iquest", 0xBF},   {"zwsp", 0x200B},   {"check", 0x2713}, {"hearts", 0x2665},
    {"star", 0x2606},
};
// Browsers also take these without the semicolon.
constexpr const char* kLegacyEntities[] = {"amp", "lt", "gt", "quot", "nbsp", "copy", "reg"};

// One reference at text[at] == '&': its code point and length, or 0 length.
std::pair<char32_t, size_t> readEntity(std::string_view text, size_t at) {
    // The returned length counts from the '&', so the caller can skip the whole reference: "&#65;"
    // gives 'A' and 5. Length 0 tells it to keep the '&' as text.
    size_t i = at + 1;
    if (i < text.size() && text[i] == '#') {
        ++i;
        bool hex = i < text.size() && (text[i] == 'x' || text[i] == 'X');
        if (hex)
            ++i;
        size_t digits = i;
        unsigned long value = 0;
        while (i < text.size() && (hex ? std::isxdigit(static_cast<unsigned char>(text[i]))
                                       : std::isdigit(static_cast<unsigned char>(text[i])))) {
            unsigned char c = static_cast<unsigned char>(text[i]);
            int d = std::isdigit(c) ? c - '0' : std::tolower(c) - 'a' + 10;
            // The cap is one past the last code point. It keeps a long run of digits from
            // overflowing while still marking the value as out of range.
            value = std::min<unsigned long>(value * (hex ? 16 : 10) + static_cast<unsigned long>(d), 0x110000);
            ++i;
        }
        // "&#;" and "&#x;" have no digits and stay as text.
        if (i == digits)
            return {0, 0};
        // The semicolon is optional after a number, and is part of the length when present.
        if (i < text.size() && text[i] == ';')
            ++i;
        char32_t c = static_cast<char32_t>(value);
        // Zero, surrogates and values out of range aren't characters that can be written as UTF-8
        // text, so they become the replacement character.
        if (c == 0 || c >= 0x110000 || (c >= 0xD800 && c <= 0xDFFF))
            c = kReplacement;
        return {c, i - at};
    }
    size_t start = i;
    // The limit of 12 keeps the scan short after a stray '&'; the longest name in the table has 6
    // characters.
    while (i < text.size() && std::isalnum(static_cast<unsigned char>(text[i])) && i - start < 12)
        ++i;
    std::string_view name = text.substr(start, i - start);
    if (name.empty())
        return {0, 0};
    bool semicolon = i < text.size() && text[i] == ';';
    // Names match exactly and in full, case included. "&lt b" gives '<' with length 3 because "lt"
    // is a legacy name, while "&ltb" is read as the name "ltb" and stays text.
    for (const NamedEntity& e : kEntities)
        if (name == e.name) {
            if (semicolon)
                return {e.value, i + 1 - at};
            for (const char* legacy : kLegacyEntities)
                if (name == legacy)
                    return {e.value, i - at};
        }
    return {0, 0};
}

// ---- tokenizer

bool isNameStart(char c) {
    return std::isalpha(static_cast<unsigned char>(c));
}

// Elements whose content is text up to their own end tag.
bool isRawText(const std::string& name) {
    return name == "script" || name == "style" || name == "title" || name == "textarea" || name == "xmp";
}

// Only the text is lowered, so `what` has to be lower case already. The bound is written as a sum
// because text.size() - what.size() would wrap round when the text is the shorter one.
size_t findNoCase(std::string_view text, std::string_view what, size_t from) {
    for (size_t i = from; i + what.size() <= text.size(); ++i) {
        size_t k = 0;
        while (k < what.size() &&
               std::tolower(static_cast<unsigned char>(text[i + k])) == static_cast<unsigned char>(what[k]))
            ++k;
        if (k == what.size())
            return i;
    }
    return std::string_view::npos;
}

void pushText(std::vector<Token>& tokens, std::string text) {
    if (text.empty())
        return;
    // Joins text to a text token just before it. "a < b" arrives in three pieces, "a ", "<" and "
    // b", and leaves as one token.
    if (!tokens.empty() && tokens.back().kind == Token::Kind::Text)
        tokens.back().text += text;
    else
        tokens.push_back(Token{Token::Kind::Text, {}, {}, false, std::move(text)});
}

// A tag from html[at] == '<' with a letter (or '/' and a letter) after it.
size_t readTag(std::string_view html, size_t at, Token& token) {
    // The caller has checked that a letter follows the '<' or "</", so reading html[i] here stays
    // in range. The result is the index just after the tag, or html.size() when no '>' closes it.
    size_t i = at + 1;
    token.kind = Token::Kind::StartTag;
    if (html[i] == '/') {
        token.kind = Token::Kind::EndTag;
        ++i;
    }
    size_t start = i;
    while (i < html.size() && !isAsciiSpace(html[i]) && html[i] != '>' && html[i] != '/')
        ++i;
    token.name = base::asciiLower(html.substr(start, i - start));
    while (i < html.size()) {
        while (i < html.size() && isAsciiSpace(html[i]))
            ++i;
        if (i >= html.size())
            break;
        if (html[i] == '>')
            return i + 1;
        // "/>" ends the tag and marks it self-closing; a slash elsewhere between attributes is
        // skipped.
        if (html[i] == '/') {
            if (i + 1 < html.size() && html[i + 1] == '>') {
                token.selfClosing = true;
                return i + 2;
            }
            ++i;
            continue;
        }
        size_t nameStart = i;
        while (i < html.size() && !isAsciiSpace(html[i]) && html[i] != '>' && html[i] != '=' &&
               !(html[i] == '/' && i + 1 < html.size() && html[i + 1] == '>'))
            ++i;
        // Without this step neither the name loop nor the value code might move i, and a stray '='
        // could hold the loop in place. The name "=" it produces is discarded below.
        if (i == nameStart) // a stray '='
            ++i;
        std::string name = base::asciiLower(html.substr(nameStart, i - nameStart));
        // Looks past blanks for an '=' without moving i, so `a = "b"` reads as one attribute, and
        // `disabled checked` as two with empty values.
        size_t look = i;
        while (look < html.size() && isAsciiSpace(html[look]))
            ++look;
        std::string value;
        if (look < html.size() && html[look] == '=') {
            i = look + 1;
            while (i < html.size() && isAsciiSpace(html[i]))
                ++i;
            if (i < html.size() && (html[i] == '"' || html[i] == '\'')) {
                char quote = html[i++];
                // A '>' between quotes belongs to the value. Without a closing quote the value
                // runs to the end of the input, and the min below keeps i from passing it.
                size_t end = html.find(quote, i);
                if (end == std::string_view::npos)
                    end = html.size();
                value = decodeEntities(html.substr(i, end - i));
                i = std::min(end + 1, html.size());
            } else {
                size_t vs = i;
                // A slash doesn't end an unquoted value, so href=a/b stays whole; in "x/>" the
                // slash is taken into the value too, and the tag isn't self-closing.
                while (i < html.size() && !isAsciiSpace(html[i]) && html[i] != '>')
                    ++i;
                value = decodeEntities(html.substr(vs, i - vs));
            }
        }
        // Attributes of an end tag are still read, since that is how its real '>' is found, but
        // they aren't kept. Repeated names are all stored, in order.
        if (token.kind == Token::Kind::StartTag && !name.empty() && name != "=")
            token.attributes.emplace_back(std::move(name), std::move(value));
    }
    return html.size();
}

} // namespace

std::string escape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    // Each input character is looked at once, so the '&' of a reference just written isn't escaped
    // again. Apostrophes pass unchanged, so an attribute value needs double quotes around it.
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

std::string_view trimAscii(std::string_view text) {
    while (!text.empty() && isAsciiSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isAsciiSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

std::u32string toCodePoints(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // The high bits of the first byte give the length; 0 stands for a byte that can't begin a
        // sequence, such as a continuation byte.
        size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        bool ok = len > 0 && i + len <= s.size();
        char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
        // Each further byte adds six bits: E4 B8 AD starts as 0x4, becomes 0x138 and ends as
        // 0x4E2D.
        for (size_t k = 1; ok && k < len; ++k) {
            unsigned char n = static_cast<unsigned char>(s[i + k]);
            ok = (n & 0xC0) == 0x80;
            cp = (cp << 6) | (n & 0x3F);
        }
        // Overlong forms and surrogates are as wrong as a broken sequence.
        constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
        // kLeast holds the smallest value that needs each length, so C0 80, a two-byte zero, fails
        // against 0x80.
        if (ok && (cp < kLeast[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)))
            ok = false;
        // Moves on by one byte and not by len, so a valid character right after a broken sequence
        // isn't swallowed. E2 82 at the end of the text gives two replacement characters.
        if (!ok) {
            out += kReplacement;
            ++i;
            continue;
        }
        out += cp;
        i += len;
    }
    return out;
}

std::string toUtf8(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t c : text)
        appendUtf8(out, c);
    return out;
}

std::string decodeEntities(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&') {
            auto [c, length] = readEntity(text, i);
            if (length) {
                appendUtf8(out, c);
                // One less than the length, because the loop adds the last step. The result isn't
                // read again, so "&amp;lt;" becomes "&lt;" and not '<'.
                i += length - 1;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

std::optional<uint32_t> parseColour(std::string_view text) {
    std::string v = base::asciiLower(trimAscii(text));
    if (!v.empty() && v[0] == '#') {
        // The digits are checked first because strtoul would quietly stop at a bad one. "#abc" is
        // doubled to "aabbcc"; other lengths, a lone '#' among them, give nothing.
        std::string hex = v.substr(1);
        if (!std::all_of(hex.begin(), hex.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); }))
            return std::nullopt;
        if (hex.size() == 3)
            hex = {hex[0], hex[0], hex[1], hex[1], hex[2], hex[2]};
        if (hex.size() != 6)
            return std::nullopt;
        return static_cast<uint32_t>(std::strtoul(hex.c_str(), nullptr, 16));
    }
    if (v.rfind("rgb(", 0) == 0 || v.rfind("rgba(", 0) == 0) {
        size_t open = v.find('(');
        uint32_t rgb = 0;
        const char* p = v.c_str() + open + 1;
        // Reads three components and ignores whatever follows, such as the alpha of rgba(). Blanks
        // and commas both separate them, and fewer than three numbers give nothing.
        for (int k = 0; k < 3; ++k) {
            char* end = nullptr;
            double c = std::strtod(p, &end);
            if (end == p)
                return std::nullopt;
            if (*end == '%') {
                c = c * 255 / 100;
                ++end;
            }
            // The first component ends up in the highest byte. "rgb(100%, 50%, 0)" gives 255, then
            // 127.5 rounded to 128, then 0: 0xFF8000.
            rgb = (rgb << 8) | static_cast<uint32_t>(std::clamp(c, 0.0, 255.0) + 0.5);
            p = end;
            while (*p == ' ' || *p == ',')
                ++p;
        }
        return rgb;
    }
    constexpr std::pair<const char*, uint32_t> kNames[] = {
        {"black", 0x000000},    {"white", 0xFFFFFF},  {"red", 0xFF0000},     {"green", 0x008000},
        {"blue", 0x0000FF},     {"yellow", 0xFFFF00}, {"gray", 0x808080},    {"grey", 0x808080},
        {"silver", 0xC0C0C0},   {"maroon", 0x800000}, {"purple", 0x800080},  {"fuchsia", 0xFF00FF},
        {"magenta", 0xFF00FF},  {"lime", 0x00FF00},   {"olive", 0x808000},   {"navy", 0x000080},
        {"teal", 0x008080},     {"aqua", 0x00FFFF},   {"cyan", 0x00FFFF},    {"orange", 0xFFA500},
        {"brown", 0xA52A2A},    {"pink", 0xFFC0CB},   {"darkred", 0x8B0000}, {"darkblue", 0x00008B},
        {"darkgreen", 0x006400}};
    for (const auto& [name, rgb] : kNames)
        if (v == name)
            return rgb;
    // Legacy colour attributes are often written without the '#'.
    if (v.size() == 6 &&
        std::all_of(v.begin(), v.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); }))
        return static_cast<uint32_t>(std::strtoul(v.c_str(), nullptr, 16));
    return std::nullopt;
}

std::vector<Token> tokenize(std::string_view html) {
    std::vector<Token> tokens;
    size_t i = 0;
    while (i < html.size()) {
        size_t lt = html.find('<', i);
        if (lt == std::string_view::npos)
            lt = html.size();
        if (lt > i)
            pushText(tokens, decodeEntities(html.substr(i, lt - i)));
        i = lt;
        if (i >= html.size())
            break;
        // Comments are tested before other "<!" markup, because they end at "-->" and may contain
        // a '>' that would cut them short.
        std::string_view rest = html.substr(i);
        if (rest.rfind("<!--", 0) == 0) {
            size_t end = html.find("-->", i + 4);
            Token t{Token::Kind::Comment, {}, {}, false, {}};
            t.text =
                std::string(html.substr(i + 4, end == std::string_view::npos ? std::string_view::npos : end - i - 4));
            tokens.push_back(std::move(t));
            i = end == std::string_view::npos ? html.size() : end + 3;
            continue;
        }
        // Gives a comment token without text, which the tree builder passes over.
        if (rest.size() > 1 && (rest[1] == '!' || rest[1] == '?')) { // <!DOCTYPE …>, <?xml …?>
            size_t end = html.find('>', i);
            tokens.push_back(Token{Token::Kind::Comment, {}, {}, false, {}});
            i = end == std::string_view::npos ? html.size() : end + 1;
            continue;
        }
        bool tag =
            rest.size() > 1 && (isNameStart(rest[1]) || (rest[1] == '/' && rest.size() > 2 && isNameStart(rest[2])));
        // The '<' alone becomes text and scanning resumes right after it, so each turn of the loop
        // moves forward.
        if (!tag) {
            pushText(tokens, "<");
            ++i;
            continue;
        }
        Token t;
        i = readTag(html, i, t);
        bool raw = t.kind == Token::Kind::StartTag && !t.selfClosing && isRawText(t.name);
        // Copied because the token is moved into the list before the name is needed again.
        std::string name = t.name;
        tokens.push_back(std::move(t));
        if (raw) {
            // Up to its end tag the content is plain text, so a '<' in a script starts no tag. The
            // loop then goes on at the "</" and reads the end tag in the ordinary way; without
            // one, the content runs to the end.
            size_t end = findNoCase(html, "</" + name, i);
            if (end == std::string_view::npos)
                end = html.size();
            std::string_view content = html.substr(i, end - i);
            // References are decoded in title and textarea only; script, style and xmp keep theirs
            // as written.
            pushText(tokens, name == "title" || name == "textarea" ? decodeEntities(content) : std::string(content));
            i = end;
        }
    }
    return tokens;
}

} // namespace ui::html
