#include <gtest/gtest.h>

#include "base/text.h"

namespace {

TEST(TextTest, GbkRoundTrip) {
    const std::string utf8 = "工作日志 O'Neil 昞";
    std::string gbk = base::utf8ToGbk(utf8);
    EXPECT_EQ(gbk, std::string("\xB9\xA4\xD7\xF7\xC8\xD5\xD6\xBE O'Neil \x95\x5C"));
    EXPECT_EQ(base::gbkToUtf8(gbk), utf8);
}

TEST(TextTest, InvalidGbkBecomesReplacementCharacters) {
    // 0xFF is no GBK lead byte; a lone lead byte at the end is truncated.
    EXPECT_EQ(base::gbkToUtf8(std::string("a\xFF"
                                          "b\xB9")),
              "a\xEF\xBF\xBD"
              "b\xEF\xBF\xBD");
}

TEST(TextTest, CharacterOutsideGbkBecomesQuestionMark) {
    EXPECT_EQ(base::utf8ToGbk("a\xF0\x9F\x98\x80z"), "a?z"); // an emoji
    // A broken sequence is one "?"; what follows it converts again.
    EXPECT_EQ(base::utf8ToGbk("\xE5\xB7"
                              "AB\xE5\xB7\xA5"),
              "?AB\xB9\xA4");
    EXPECT_EQ(base::utf8ToGbk("\x80日\xE5"), "?\xC8\xD5?");
    // A tag character, which iconv would drop silently.
    EXPECT_EQ(base::utf8ToGbk("a\xF3\xA0\x80\x80"
                              "b"),
              "a?b");
}

TEST(TextTest, LongTextsConvertWholeWithTheirFaultsInPlace) {
    // Longer than any buffer of the conversion, with a character GBK lacks
    // and a broken byte far inside.
    std::string utf8, gbk;
    for (int i = 0; i < 20000; ++i) {
        utf8 += "日志";
        gbk += "\xC8\xD5\xD6\xBE";
        if (i == 12345) {
            utf8 += "\xF0\x9F\x98\x80";
            gbk += "?";
        }
    }
    EXPECT_EQ(base::utf8ToGbk(utf8), gbk);
    // A byte no character starts with, at the first byte of 日 half way:
    // all before it converts, one replacement, and the text after it again.
    std::string broken = gbk;
    broken[40000] = '\xFF';
    const std::string back = base::gbkToUtf8(broken);
    EXPECT_EQ(back.substr(0, 60003), utf8.substr(0, 60000) + "\xEF\xBF\xBD");
    EXPECT_EQ(back.substr(back.size() - 6000), utf8.substr(utf8.size() - 6000));
    EXPECT_EQ(base::gbkToUtf8(base::utf8ToGbk(utf8.substr(0, 60000))), utf8.substr(0, 60000));
}

TEST(TextTest, LeadingNumber) {
    struct Case {
        const char* text;
        double number;
        int integer;
    } cases[] = {
        {"7.9", 7.9, 7},    {"5", 5, 5},        {"x", 0, 0},     {"", 0, 0},
        {" 12abc", 12, 12}, {"-3.7", -3.7, -3}, {"50%", 50, 50}, {".5", 0.5, 0},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(base::leadingNumber(c.text), c.number) << c.text;
        EXPECT_EQ(base::leadingInteger(c.text), c.integer) << c.text;
    }
}

TEST(TextTest, Trim) {
    EXPECT_EQ(base::trim("  40% \t"), "40%");
    EXPECT_EQ(base::trim("\xE3\x80\x80"
                         "a"
                         "\xE3\x80\x80"),
              "a");
    EXPECT_EQ(base::trim("   "), "");
}

} // namespace

// The one conversion to the wide text of the W functions: characters beyond
// the 16-bit range as surrogate pairs where wchar_t is 16 bits.
TEST(WideTextTest, RoundTripsEveryRange) {
    for (const std::string text : {"", "ascii", "工作日志", "é ñ", "表情\xF0\x9F\x98\x80", "\xE2\x80\x8B한국"})
        EXPECT_EQ(base::wideToUtf8(base::utf8ToWide(text)), text) << text;
    const std::wstring emoji = base::utf8ToWide("\xF0\x9F\x98\x80");
    ASSERT_EQ(emoji.size(), sizeof(wchar_t) == 2 ? 2u : 1u);
    if constexpr (sizeof(wchar_t) == 2) {
        EXPECT_EQ(emoji, (std::wstring{wchar_t(0xD83D), wchar_t(0xDE00)}));
    }
    EXPECT_EQ(base::utf8ToWide("日志"), (std::wstring{wchar_t(0x65E5), wchar_t(0x5FD7)}));
}

TEST(WideTextTest, BrokenInputBecomesReplacementCharacters) {
    const struct {
        std::string utf8;
        std::wstring wide;
    } cases[] = {
        {"a\xFF"
         "b",
         {L'a', wchar_t(0xFFFD), L'b'}},                                       // a byte that starts nothing
        {"\xE6\x97", {wchar_t(0xFFFD), wchar_t(0xFFFD)}},                      // cut short
        {"\xC0\xAF", {wchar_t(0xFFFD), wchar_t(0xFFFD)}},                      // overlong "/"
        {"\xED\xA0\x80", {wchar_t(0xFFFD), wchar_t(0xFFFD), wchar_t(0xFFFD)}}, // a surrogate
    };
    for (const auto& c : cases)
        EXPECT_EQ(base::utf8ToWide(c.utf8), c.wide) << c.utf8;
    if constexpr (sizeof(wchar_t) == 2) {
        EXPECT_EQ(base::wideToUtf8(std::wstring{wchar_t(0xD83D), L'x'}), "\xEF\xBF\xBDx"); // a lone surrogate
    }
}

TEST(IsValidUtf8Test, WholeSequencesOnly) {
    struct Case {
        std::string text;
        bool valid;
    } cases[] = {
        {"", true},          {"abc", true},   {"日志", true},   {"\xF0\x9F\x98\x80", true},
        {"\xE6\x97", false}, {"\x80", false}, {"a\xC3", false}, {"\xB0\xA1", false /* GBK 啊 */},
    };
    for (const Case& c : cases)
        EXPECT_EQ(base::isValidUtf8(c.text), c.valid) << c.text;
}

TEST(SplitLinesTest, EndingsDropped) {
    using Lines = std::vector<std::string>;
    EXPECT_EQ(base::splitLines(""), Lines{""});
    EXPECT_EQ(base::splitLines("a\r\nb\nc"), (Lines{"a", "b", "c"}));
    EXPECT_EQ(base::splitLines("日志\n"), (Lines{"日志", ""}));
}

TEST(AsciiLowerTest, OnlyAsciiLetters) {
    EXPECT_EQ(base::asciiLower("<BODY Style=\"X\">"), "<body style=\"x\">");
    EXPECT_EQ(base::asciiLower("\xC3\x89TAT 日志"), "\xC3\x89tat 日志");
}

TEST(TextOutsideGbk, FindsNamesAndReferencesTheCharactersGbkLacks) {
    EXPECT_EQ(base::outsideGbk("普通的文字 ? abc"), U"");
    EXPECT_EQ(base::outsideGbk("表情😀与한국😀\u200B"), U"\U0001F600한국\u200B");
    EXPECT_EQ(base::nameOfCharacter(U'\U0001F600'), "“😀”（U+1F600）");
    EXPECT_EQ(base::nameOfCharacter(0x200B), "U+200B");
    EXPECT_EQ(base::referencesOutsideGbk("<p>笑😀?&amp;한</p>"), "<p>笑&#128512;?&amp;&#54620;</p>");
    EXPECT_EQ(base::referencesOutsideGbk("<p>全是 GBK</p>"), "<p>全是 GBK</p>");
}
