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
    const std::string signs = st::search("沟通 50%", true, "E001", true);
    EXPECT_NE(signs.find(st::visibleBytes() + " like x'25E6B29FE9809A203530212525' escape '!'))"), std::string::npos)
        << signs;
    const std::string letters = st::search("Qt 5%", true, "E001", true);
    EXPECT_NE(letters.find("or (" + st::visibleContent() + " like '%Qt 5!%%' escape '!')) and"), std::string::npos)
        << letters;
    EXPECT_EQ(st::search("沟通", false, "E001", true), st::search("沟通", false, "E001"));
    EXPECT_EQ(st::search("", true, "E001", true), st::search("", true, "E001"));
    // No "\" anywhere: the expression reads the same in every backslash mode.
    EXPECT_EQ(st::visibleContent().find('\\'), std::string::npos);
}

} // namespace
