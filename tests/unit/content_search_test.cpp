#include <gtest/gtest.h>

#include "worklog/content_search.h"
#include "worklog/statements.h"

namespace {

namespace st = worklog::statements;

TEST(ContentSearch, PrefiltersOnEachIdeographOnceAsStoredBytes) {
    struct Case {
        const char* typed;
        const char* prefilter;
    } cases[] = {
        {"沟通", "`日志内容` like x'25E6B29F25' and `日志内容` like x'25E9809A25'"},
        {"通 R&D 通", "`日志内容` like x'25E9809A25'"}, // letters and signs have cases or entities: not filtered
        {"linux", ""},
        {"", ""},
        {"\xE6\xB2", ""}, // cut short: no UTF-8, no prefilter
    };
    for (const Case& c : cases)
        EXPECT_EQ(st::contentPrefilter(c.typed), c.prefilter) << c.typed;
}

TEST(ContentSearch, TheSearchReadsTheContentOnlyWhenFuzzy) {
    const std::string withContent = st::search("沟通", true, "E001", true);
    EXPECT_EQ(
        withContent.rfind("select * from `rz` where (`日志标题` like '%%沟通%%' escape '!' or (`日志内容` like", 0), 0u)
        << withContent;
    // Without letters the bytes are compared (without ASCII at all, in the
    // text that only loses its tags); with them, the text, in either case.
    EXPECT_NE(withContent.find(st::visibleTextRuns() + " like x'25E6B29FE9809A25' escape '!')) and `发布者`='E001'"),
              std::string::npos)
        << withContent;
    const std::string signs = st::search("\"沟通 50%\"", true, "E001", true);
    EXPECT_NE(signs.find(st::visibleBytes() + " like x'25E6B29FE9809A203530212525' escape '!'))"), std::string::npos)
        << signs;
    const std::string letters = st::search("\"Qt 5%\"", true, "E001", true);
    EXPECT_NE(letters.find("or (" + st::visibleContent() + " like '%Qt 5!%%' escape '!')) and"), std::string::npos)
        << letters;
    EXPECT_EQ(st::search("沟通", false, "E001", true), st::search("沟通", false, "E001"));
    EXPECT_EQ(st::search("", true, "E001", true), st::search("", true, "E001"));
    // No "\" anywhere: the expression reads the same in every backslash mode.
    EXPECT_EQ(st::visibleContent().find('\\'), std::string::npos);
}

TEST(ContentSearch, SplitsTheTypedTextIntoWordsAndQuotedPhrases) {
    using Words = std::vector<std::string>;
    struct Case {
        const char* typed;
        Words words;
    } cases[] = {
        {"季度 复盘", {"季度", "复盘"}},
        {"  季度\t复盘  ", {"季度", "复盘"}},
        {"季度\xE3\x80\x80复盘", {"季度", "复盘"}}, // the ideographic blank of a Chinese keyboard
        {"\"季度 复盘\"", {"季度 复盘"}},
        {"周报 \"季度 复盘\" 50%", {"周报", "季度 复盘", "50%"}},
        {"a\"b c\"d", {"a", "b c", "d"}},
        {"say \"hi", {"say", "\"hi"}}, // no closing quote: a character
        {"\"\"", {}},
        {"", {}},
        {"a_b it's \\", {"a_b", "it's", "\\"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(st::searchWords(c.typed), c.words) << c.typed;
}

TEST(ContentSearch, EveryWordMustMatchEachEscapedOnItsOwn) {
    EXPECT_EQ(st::search("季度 复盘", true, "E001"),
              "select * from `rz` where `日志标题` like '%%季度%%' escape '!' and `日志标题` like '%%复盘%%' escape "
              "'!' and `发布者`='E001'");
    EXPECT_EQ(st::search("50% it's", true, "E001"),
              "select * from `rz` where `日志标题` like '%%50!%%%' escape '!' and `日志标题` like '%%it''s%%' "
              "escape '!' and `发布者`='E001'");
    const std::string content = st::search("季度 复盘", true, "E001", true);
    EXPECT_EQ(content, "select * from `rz` where (`日志标题` like '%%季度%%' escape '!' or (" +
                           st::contentContains("季度") + ")) and (`日志标题` like '%%复盘%%' escape '!' or (" +
                           st::contentContains("复盘") + ")) and `发布者`='E001'");
    // A phrase is one word; an exact search takes the text whole.
    EXPECT_EQ(st::search("\"季度 复盘\"", true, "E001", true), st::search("\"季度 复盘\"", true, "E001", true));
    EXPECT_NE(st::search("\"季度 复盘\"", true, "E001").find("like '%%季度 复盘%%'"), std::string::npos);
    EXPECT_EQ(st::search("季度 复盘", false, "E001"),
              "select * from `rz` where `日志标题`='季度 复盘' and `发布者`='E001'");
}

} // namespace
