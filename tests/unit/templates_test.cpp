/*
 * Checks the log templates and the daily reminder through their plain functions and the SQL text
 * they build, without a database connection. Titles are filled from a pattern and a time text,
 * templates are looked up by key, and changes are limited both by a yes-or-no rule and by the
 * where clause of the statement. The SQL tests compare whole statements, so a change of column
 * order or spacing shows up here. The escaping test switches a mode of the db module and does not
 * switch it back. The reminder cases need only the current time and the set time as texts.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "db/statements.h"
#include "worklog/reminder.h"
#include "worklog/templates.h"

namespace {

namespace tp = worklog::templates;

// The year placeholder depends on the rest of the pattern: beside a week it is the year that week
// belongs to, otherwise the civil year. Monday 2024-12-30 has its Thursday on 2025-01-02, hence
// week 1 of 2025. Unknown or unclosed placeholders stay as they are.
TEST(Templates, TitlesAreFilledFromTheGivenDay) {
    struct Case {
        const char* pattern;
        const char* now;
        const char* title;
    } cases[] = {
        {"{日期}工作日志", "2027-01-02 08:30:00", "2027-01-02工作日志"},
        {"{年}年第{周}周周报", "2027-01-06 17:00:00", "2027年第1周周报"},
        // The week's Thursday decides its year: New Year's Day 2027 is a Friday of 2026's 53rd week.
        {"{年}年第{周}周周报", "2027-01-01 09:00:00", "2026年第53周周报"},
        {"{年}年第{周}周周报", "2024-12-30 09:00:00", "2025年第1周周报"},
        {"{年}年第{周}周周报", "2026-06-15 09:00:00", "2026年第25周周报"},
        {"{年}年{月}月月报", "2027-01-01 09:00:00", "2027年1月月报"}, // no week: the civil year
        {"{月}月{日}日 星期{星期}", "2027-01-03 09:00:00", "1月3日 星期日"},
        {"{月}月{日}日 星期{星期}", "2024-02-29 09:00:00", "2月29日 星期四"},
        {"{未知}{日期", "2027-01-02 08:30:00", "{未知}{日期"},
        {"{日期}", "{wrong}", "{日期}"}, // no time: the pattern as written
        {"", "2027-01-02 08:30:00", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tp::fillTitle(c.pattern, c.now), c.title) << c.pattern << " " << c.now;
    // No more than a log's title holds: 199 ideographs and a date of ten are cut to 200 characters.
    std::string pattern;
    // The limit counts characters, not bytes: 199 ideographs leave room for one more, which is the
    // first digit of the year.
    for (int i = 0; i < 199; ++i)
        pattern += "周";
    EXPECT_EQ(tp::fillTitle(pattern + "{日期}", "2027-01-02 08:30:00"), pattern + "2");
}

TEST(Templates, TheBuiltInsAreBlankDailyWeeklyMonthlyWithTheirSections) {
    const auto& all = tp::builtIns();
    // An ASSERT, because the lines below index up to all[3].
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[0].name, "空白");
    EXPECT_TRUE(all[0].titlePattern.empty() && all[0].content.empty());
    struct Expected {
        const char* name;
        const char* pattern;
        std::vector<const char*> headings;
    } expected[] = {
        {"日报", "{日期}工作日志", {"今日完成", "遇到的问题", "明日计划"}},
        {"周报", "{年}年第{周}周周报", {"本周完成", "下周计划", "需要协调"}},
        {"月报", "{年}年{月}月月报", {"本月完成", "下月目标", "问题与建议"}},
    };
    // Entry 0 is the blank template, so the expected ones start one further on.
    for (size_t i = 0; i < 3; ++i) {
        const tp::Template& t = all[i + 1];
        EXPECT_EQ(t.name, expected[i].name);
        EXPECT_EQ(t.key, t.name);
        EXPECT_EQ(t.titlePattern, expected[i].pattern);
        // Each search starts where the last heading was found, which is what proves the order.
        // Once a heading is missing, the position is npos and the later ones fail as well.
        size_t at = 0;
        for (const char* h : expected[i].headings) {
            at = t.content.find(std::string("<h3>") + h + "</h3>", at);
            EXPECT_NE(at, std::string::npos) << t.name << " " << h; // each heading, in order
        }
    }
    // Comparing addresses shows that byKey returns a reference into the given list and not a copy,
    // so that list must outlive the result.
    EXPECT_EQ(&tp::byKey(all, "周报"), &all[2]);
    EXPECT_EQ(&tp::byKey(all, "42"), &all[0]); // gone: 空白
}

TEST(Templates, TheShippedFileHoldsTheModulesOwnStatements) {
    std::ifstream in(WORKLOG_SOURCE_DIR "/sql/rz_mb.sql");
    // Stops here with the file's name if it cannot be opened; otherwise the searches below would
    // fail for a less obvious reason.
    ASSERT_TRUE(in) << "sql/rz_mb.sql";
    std::stringstream text;
    text << in.rdbuf();
    const std::string file = text.str();
    EXPECT_NE(file.find(tp::statements::createTemplates() + ";\n"), std::string::npos);
    EXPECT_NE(file.find(tp::statements::createSettings() + ";\n"), std::string::npos);
    EXPECT_NE(tp::statements::createTemplates().find("CHARSET=gbk"), std::string::npos);
}

TEST(Templates, EveryTextIsEscapedAndTheOwnerIsPartOfEveryChange) {
    db::setBackslashEscapes(true);
    tp::Template t;
    t.key = "7";
    t.name = "周报'\\";
    t.scope = tp::Scope::Personal;
    t.owner = "E0'1";
    t.titlePattern = "{年}'";
    t.content = "<p>A</p>";
    // The quote in the name is doubled, and so is the backslash in this mode. The content goes in
    // as a hex literal, where 3C703E is <p> and 41 is A, so it needs no escaping.
    EXPECT_EQ(tp::statements::insertTemplate(t, "2027-01-02 08:00:00"),
              "insert into `rz_mb` (`模板名称`,`范围`,`所有者`,`所属部门`,`标题格式`,`模板内容`,`修改时间`) values "
              "('周报''\\\\','个人','E0''1','','{年}''',x'3C703E413C2F703E','2027-01-02 08:00:00')");
    // For a personal template the where clause names the owner, and the department passed in plays
    // no part. A statement for somebody else's template matches no row.
    EXPECT_EQ(tp::statements::renameTemplate(t, "新'", "E0'1", "bm_2"),
              "update `rz_mb` set `模板名称`='新''' where `id`='7' and `范围`='个人' and `所有者`='E0''1'");
    // Now the scope asks for the department instead. The template itself has none set, so the
    // value in the statement comes from the argument.
    t.scope = tp::Scope::Department;
    EXPECT_EQ(tp::statements::deleteTemplate(t, "E001", "bm'2"),
              "delete from `rz_mb` where `id`='7' and `范围`='部门' and `所属部门`='bm''2'");
    // With no department the condition for department templates is left out altogether. In the
    // ordering the comparison yields 0 or 1, which puts department templates before personal ones.
    EXPECT_EQ(tp::statements::templatesFor("E'1", ""),
              "select * from `rz_mb` where (`范围`='个人' and `所有者`='E''1') order by `范围`='个人',`模板名称`,`id`");
    EXPECT_EQ(tp::statements::insertLogFromTemplate("t'", ""),
              "insert into rz (`日志标题`,`日志内容`) values ('t''','')");
}

// The right does not open another employee's personal template. A department template needs both
// the right and the same department, and a built-in one is refused even with the right.
TEST(Templates, OnlyTheOwnerOrTheDepartmentRightChangesATemplate) {
    tp::Template mine{"1", "a", tp::Scope::Personal, "E001", "bm_2", "", ""};
    tp::Template department{"2", "b", tp::Scope::Department, "E001", "bm_2", "", ""};
    struct Case {
        const tp::Template& t;
        const char* employee;
        const char* department;
        bool right;
        bool may;
    } cases[] = {
        {mine, "E001", "bm_2", false, true},
        {mine, "E002", "bm_2", true, false},
        {department, "E002", "bm_2", true, true},
        {department, "E002", "bm_2", false, false},
        {department, "E003", "bm_3", true, false},
        {department, "E003", "", true, false},
        {tp::builtIns()[1], "E001", "bm_2", true, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tp::mayChange(c.t, c.employee, c.department, c.right), c.may) << c.t.name << c.employee;
}

} // namespace

namespace {

namespace rm = worklog::reminder;

// Due from the set minute until midnight: 17:00 is minute 1020, 16:59:59 is still in minute 1019,
// and 00:00 of the next day starts again at 0. A time that cannot be read is not due, even against
// 00:00.
TEST(Reminder, IsDueFromItsTimeOfDayAndNeverWhenOff) {
    struct Case {
        const char* now;
        const char* at;
        bool due;
    } cases[] = {
        {"2027-01-02 16:59:59", "17:00", false},
        {"2027-01-02 17:00:00", "17:00", true},
        {"2027-01-02 23:59:00", "17:00", true},
        {"2027-01-03 00:00:00", "17:00", false},
        {"2027-01-02 09:05:00", "9:05", true},
        {"2027-01-02 09:04:59", "9:05", false},
        {"2027-01-02 17:00:00", "", false}, // off
        {"2027-01-02 17:00:00", "24:00", false},
        {"2027-01-02 17:00:00", "17:60", false},
        {"2027-01-02 17:00:00", "17", false},
        {"2027-01-02 17:00:00", "1a:00", false},
        {"{wrong}", "17:00", false},
        {"", "00:00", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rm::due(c.now, c.at), c.due) << c.now << " " << c.at;
    EXPECT_EQ(rm::minutesOf("17:00"), 17 * 60);
    EXPECT_EQ(rm::minutesOf("0:00"), 0);
    // The day is the date part of the given time, matched as a prefix of the stored publishing
    // time, so any hour of that day counts.
    EXPECT_EQ(rm::logsOfTheDay("E0'1", "2027-01-02 17:00:00"),
              "select count(*) as `n` from rz where `发布者`='E0''1' and `发布时间` like '2027-01-02%' escape '!'");
}

} // namespace
