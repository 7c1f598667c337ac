/*
 * Checks the text-level helpers below the document parser: entity decoding, colour parsing, the
 * tokenizer and the conversion between UTF-8 and code points. The cases lean towards malformed
 * input, where the rule is to keep going: unknown references stay as written, unreadable colours
 * give no value, and broken bytes become U+FFFD.
 */
#include "ui/html_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace ui::html;

namespace {

struct TextCase {
    const char* input;
    const char* expected;
};

// A reference with no known name or no digits stays as it was typed. A number that is no valid
// character, such as zero, a surrogate or one above 0x10FFFF, still counts as a reference and
// gives U+FFFD.
TEST(HtmlEntities, DecodeNamedNumericAndLeaveTheUnknownAlone) {
    const TextCase cases[] = {
        {"a &amp; b", "a & b"},
        {"&lt;p&gt;", "<p>"},
        {"&quot;x&quot; &apos;y&apos;", "\"x\" 'y'"},
        {"1&nbsp;2", "1\u00A02"},
        {"&#20013;&#x6587;&#X6587;", "中文文"},
        {"&#39;", "'"},
        {"&#128512;", "\U0001F600"},
        {"&#0; &#xD800; &#x110000;", "\uFFFD \uFFFD \uFFFD"},
        {"&copy&amp", "\u00A9&"}, // legacy references without the semicolon
        {"&hellip;&mdash;", "\u2026\u2014"},
        {"&unknown; &amp", "&unknown; &"},
        {"AT&T &", "AT&T &"},
        {"&#;&#x;", "&#;&#x;"},
        {"&ldquo;好&rdquo;", "\u201C好\u201D"},
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(decodeEntities(c.input), c.expected) << c.input;
}

TEST(HtmlColours, ParseTheFormsEditorsWrite) {
    struct Case {
        const char* text;
        std::optional<uint32_t> rgb;
    };
    // A percentage is scaled to 255, so 100% gives FF. Six hex digits pass without the '#', but
    // five are refused. The optional keeps a refused colour apart from black, which is 0.
    const Case cases[] = {
        {"#a33", 0xAA3333},         {"#FF0000", 0xFF0000},         {" red ", 0xFF0000},  {"Navy", 0x000080},
        {"rgb(1, 2, 3)", 0x010203}, {"rgb(100%,0%,0%)", 0xFF0000}, {"00ff00", 0x00FF00}, {"#12345", std::nullopt},
        {"#ggg", std::nullopt},     {"bluish", std::nullopt},      {"", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(parseColour(c.text), c.rgb) << c.text;
}

TEST(HtmlTokenizer, ReadsAttributesInAnyQuoting) {
    auto tokens = tokenize("<FONT Color=red size='4' face=\"宋体\" data-x=a&amp;b hidden>x</Font>");
    ASSERT_EQ(tokens.size(), 3u);
    EXPECT_EQ(tokens[0].kind, Token::Kind::StartTag);
    EXPECT_EQ(tokens[0].name, "font");
    // Tag and attribute names come out in lower case and entities in values are decoded. The
    // vector comparison also fixes the source order, and an attribute without a value gets an
    // empty string.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"color", "red"}, {"size", "4"}, {"face", "宋体"}, {"data-x", "a&b"}, {"hidden", ""}};
    EXPECT_EQ(tokens[0].attributes, expected);
    EXPECT_EQ(tokens[1].text, "x");
    EXPECT_EQ(tokens[2].kind, Token::Kind::EndTag);
    EXPECT_EQ(tokens[2].name, "font");
}

TEST(HtmlTokenizer, ToleratesBrokenMarkup) {
    // A '<' that opens no tag is text; comments, doctype and a script's body are not.
    auto tokens = tokenize("<!DOCTYPE html>a < b <3 <!-- <p>x</p> --><script>if (a<b) x();</script><br/>");
    ASSERT_EQ(tokens.size(), 7u);
    EXPECT_EQ(tokens[0].kind, Token::Kind::Comment);
    // The '<' before a space and the one before a digit open no tag, so the text stays one token.
    EXPECT_EQ(tokens[1].text, "a < b <3 ");
    EXPECT_EQ(tokens[2].kind, Token::Kind::Comment);
    EXPECT_EQ(tokens[3].name, "script");
    // A script's body is raw up to its end tag; otherwise "<b" would start a tag here.
    EXPECT_EQ(tokens[4].text, "if (a<b) x();");
    EXPECT_EQ(tokens[5].kind, Token::Kind::EndTag);
    EXPECT_TRUE(tokens[6].selfClosing);
    // An unterminated tag or comment ends the text without a crash.
    EXPECT_EQ(tokenize("<p class=\"x").size(), 1u);
    EXPECT_EQ(tokenize("a<!-- never closed").size(), 2u);
    EXPECT_EQ(tokenize("<b").front().name, "b");
}

TEST(HtmlText, BrokenUtf8BecomesReplacementCharacters) {
    // One U+FFFD per byte: the cut-off sequence E4 B8 gives two, not one for the whole character.
    EXPECT_EQ(toCodePoints("a\xE4\xB8"), U"a\uFFFD\uFFFD");
    EXPECT_EQ(toCodePoints("\xC0\xAF"), U"\uFFFD\uFFFD");           // overlong
    EXPECT_EQ(toCodePoints("\xED\xA0\x80"), U"\uFFFD\uFFFD\uFFFD"); // a surrogate
    EXPECT_EQ(toUtf8(toCodePoints("中a\U0001F600")), "中a\U0001F600");
}

} // namespace
