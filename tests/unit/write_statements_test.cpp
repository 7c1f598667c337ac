// The exact texts of the statements that write and find.
#include "worklog/statements.h"

#include <gtest/gtest.h>

#include "db/statements.h"

namespace {

namespace st = worklog::statements;

// The escape character is '!', so '%', '_' and '!' itself each get one in front, while quotes and
// backslashes pass through for the later SQL escaping. For example %_\! becomes !%!_\!!.
TEST(LikeEscape, MarksEveryWildcardAndTheEscapeCharacter) {
    struct Case {
        const char* typed;
        const char* escaped;
    } cases[] = {
        {"", ""},         {"plain 标题", "plain 标题"}, {"50%", "50!%"}, {"a_b", "a!_b"}, {R"(a\b)", R"(a\b)"},
        {"it's", "it's"}, {R"(%_\!)", R"(!%!_\!!)"},
    };
    // The typed text is printed on failure, as the rows have no names.
    for (const Case& c : cases)
        EXPECT_EQ(db::EscapeLikeText(c.typed), c.escaped) << c.typed;
}

// A quote is doubled in both modes. A backslash is doubled only when the server treats it as an
// escape character; doubling it in the other mode would store two. So a\b becomes a\\b or stays
// a\b.
TEST(SqlTextEscape, FollowsTheServersBackslashMode) {
    struct Case {
        const char* typed;
        const char* withBackslashEscapes;
        const char* withoutThem;
    } cases[] = {
        {"", "", ""},
        {"plain 标题", "plain 标题", "plain 标题"},
        {"it's", "it''s", "it''s"},
        {R"(a\b)", R"(a\\b)", R"(a\b)"},
        {R"(昞\')", R"(昞\\'')", R"(昞\'')"},
        {R"(E\1)", R"(E\\1)", R"(E\1)"},
    };
    // Both modes are checked for each row. The row starting with 昞 has a multi-byte character
    // directly before the backslash and the quote, which must come out whole with the escapes
    // after it.
    for (const Case& c : cases) {
        EXPECT_EQ(db::EscapeSqlText(c.typed, true), c.withBackslashEscapes) << c.typed;
        EXPECT_EQ(db::EscapeSqlText(c.typed, false), c.withoutThem) << c.typed;
    }
}

// The search builders take the backslash mode from a setting shared by the whole process, not from
// an argument.
class SearchStatements : public testing::Test {
protected:
    // Puts back the mode with backslash escapes, so a test that switched it off does not change
    // the texts expected by later ones.
    void TearDown() override { db::setBackslashEscapes(true); }
};

// An empty title drops the title condition, but a single blank counts as a title. A fuzzy search
// escapes the wildcards first and the SQL text second, then wraps the result in %% on both sides:
// 50% becomes '%%50!%%%', where the last two percent signs are the closing wildcard.
TEST_F(SearchStatements, ByteForByte) {
    struct Case {
        const char* typed;
        // True asks for a "like" match, false for equality. In an equality the wildcards stay as
        // typed, because they mean nothing there.
        bool fuzzy;
        const char* statement;
    } cases[] = {
        {"", false, "select * from `rz` where `发布者`='E001'"},
        {"", true, "select * from `rz` where `发布者`='E001'"},
        {" ", false, "select * from `rz` where `日志标题`=' ' and `发布者`='E001'"},
        {"周报", true, "select * from `rz` where `日志标题` like '%%周报%%' escape '!' and `发布者`='E001'"},
        {R"(a'b\c%d_e)", false, R"(select * from `rz` where `日志标题`='a''b\\c%d_e' and `发布者`='E001')"},
        {R"(a'b\c%d_e!)", true,
         R"(select * from `rz` where `日志标题` like '%%a''b\\c!%d!_e!!%%' escape '!' and `发布者`='E001')"},
        {"50%", true, R"(select * from `rz` where `日志标题` like '%%50!%%%' escape '!' and `发布者`='E001')"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(st::search(c.typed, c.fuzzy, "E001"), c.statement) << c.typed << " " << c.fuzzy;
}

TEST_F(SearchStatements, WithoutBackslashEscapesABackslashStaysOne) {
    // From here a backslash is an ordinary character in SQL text, so it must appear once in the
    // title and in the publisher number alike.
    db::setBackslashEscapes(false);
    EXPECT_EQ(st::search(R"(a'b\c)", false, R"(E\1)"),
              R"(select * from `rz` where `日志标题`='a''b\c' and `发布者`='E\1')");
    // The two escapes stay independent: the percent sign still gets its '!' while the backslash is
    // left as it is.
    EXPECT_EQ(st::search(R"(5\0%)", true, "E001"),
              R"(select * from `rz` where `日志标题` like '%%5\0!%%%' escape '!' and `发布者`='E001')");
}

// The column name runs straight into "from"; the closing backquote separates the two, so the
// statement still parses.
TEST_F(SearchStatements, PublisherLookupsHaveNoBlankBeforeFrom) {
    EXPECT_EQ(st::publisherNumberLookup("7"), "select `员工编号`from personnel_file where `id`='7'");
    EXPECT_EQ(st::publisherNameLookup("7"), "select `姓名`from personnel_file where `id`='7'");
}

// The comments are found through the log numbers of the publisher's logs, so the publisher is
// escaped inside the subquery too: E'01 becomes E''01.
TEST(FilterStatements, OwnLogsAndTheirComments) {
    EXPECT_EQ(st::ownLogs("E001"), "select * from rz where `发布者`='E001'");
    EXPECT_EQ(st::anyOwnLog("E001"), "select `id` from rz where `发布者`='E001' limit 1");
    EXPECT_EQ(st::commentsOnLogsOf("E'01"),
              "select * from re_rz where `日志编号` in (select `日志编号` from rz where `发布者`='E''01') ");
}

// The numbers stored in the tables are derived from the row id with a prefix: comment 15 becomes
// rerz_15 and log 3 becomes rz_3. The same prefixes recur in the updates, the deletes and the
// read-back queries, so they have to change together.
TEST(CommandStatements, ByteForByte) {
    struct Case {
        std::string built;
        const char* expected;
    } cases[] = {
        {st::commentById(15), "select * from re_rz where `id`=15"},
        {st::commentedLog("3"), "select `日志编号`,`评论次数` from rz where `id`='3' for update"},
        {st::numberComment("15", "rz_3", "E001", "2026-01-05 09:30:00"),
         "update re_rz set `评论编号`='rerz_15',`日志编号`='rz_3',`评论者`='E001',`评论时间`='2026-01-05 09:30:00' "
         "where `id`='15'  "},
        {st::commentCountIncrement("3"), "update rz set `评论次数`=`评论次数`+1 where `id`='3' "},
        {st::deleteComment("15"), "delete from re_rz where `id`='15'"},
        {st::numberNewLog("9", "E001", "2026-01-05 09:30:00"),
         "update rz set `日志编号`='rz_9',`发布者`='E001',`发布时间`='2026-01-05 09:30:00',`点击次数`='0',"
         "`评论次数`='0' where `id`='9'"},
        {st::deleteLog("9"), "delete from rz where `id`='9' "},
        {st::deleteLogComments("9"), "delete from re_rz where `日志编号`='rz_9'"},
        // What the writes read back after their commit.
        {st::commentPosted("15", "3"), "select exists (select 1 from re_rz where `id`='15' and `评论编号`='rerz_15') "
                                       "or not exists (select 1 from rz where `id`='3')"},
        {st::commentsLeftCount({"15", "16"}), "select count(*) from re_rz where `id`='15' or `id`='16'"},
        {st::numberedLogCount("9"), "select count(*) from rz where `id`='9' and `日志编号`='rz_9'"},
        {st::logsLeftCount({"9"}),
         "select (select count(*) from rz where `id`='9')+(select count(*) from re_rz where `日志编号`='rz_9')"},
        {st::categoryCount("rzlb-E001_", "rz.E001"),
         "select count(*) from personmanage_sort where `类别编号`='rzlb-E001_' and `分类项`='rz.E001'"},
    };
    // No label is streamed here; the statements differ enough for the printed text to tell which
    // row failed.
    for (const Case& c : cases)
        EXPECT_EQ(c.built, c.expected);
}

} // namespace
