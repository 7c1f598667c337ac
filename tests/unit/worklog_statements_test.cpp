/*
 * Pins the SQL texts of the work log to the character, because they are sent to the database
 * exactly as built. The first test compares a table of builder results with literal texts, and the
 * second checks the longer statement that picks one newest log per publisher. No database is
 * involved: only the text is checked, including odd spacing.
 */
#include "worklog/statements.h"

#include <gtest/gtest.h>

namespace {

namespace st = worklog::statements;

// The text is built when the table is initialised; the name labels the row in a failure.
struct Case {
    const char* name;
    std::string built;
    const char* expected;
};

TEST(WorklogStatements, EachTextIsExactlyAsSent) {
    // Rows with a rule behind them: the id list {4, 0, 9} drops the zero and gives two conditions;
    // a quote inside a value is doubled, so bm_'5 becomes bm_''5; a default category uses its name
    // as its remark too and '0' as its parent. The rows counting logs listed before one take newer
    // times, and at an equal time larger ids; an empty day leaves out the like condition.
    const Case cases[] = {
        {"log by id", st::logById("7"), "select * from rz where `id`='7'"},
        {"comments of a log", st::commentsOfLog("rz_7"), "select * from `re_rz` where `日志编号`='rz_7'"},
        {"click increment", st::clickIncrement("7"), "update  rz set `点击次数`=`点击次数`+1 where `id`='7' "},
        {"person logs", st::personLogs("3"),
         "select rz.* from  rz,personnel_file where personnel_file.`员工编号` = rz.`发布者` and "
         "personnel_file.`id`='3' "},
        {"date view", st::dateViewLogs("E001", "2026-12"),
         "select * from `rz` where `发布者` ='E001'and  `发布时间` like '2026-12%%'"},
        {"logs where", st::logsWhere("`日志类型`='a'"), "select * from rz where `日志类型`='a'"},
        {"persons where", st::personsWhere("`所属部门`='b'"), "select * from personnel_file where `所属部门`='b'"},
        {"category number by id", st::categoryNumberById(12),
         "select `类别编号` from `personmanage_sort` where `id`='12'"},
        {"categories of an item", st::categoriesOfItem("rz.E001"),
         "select * from personmanage_sort where `分类项`='rz.E001'"},
        {"work-log categories", st::workLogCategories(),
         "select * from personmanage_sort where substring( `分类项`,1,3)='rz.' ORDER BY `id` "},
        {"largest category counter", st::largestCategoryCounter("rz.E001"),
         "select max(cast(right(`类别编号`,length(`类别编号`)-locate('_',`类别编号`)) as signed)) as `最大编号` from "
         "`personmanage_sort` where `分类项`='rz.E001'"},
        {"default category", st::insertDefaultCategory("rzlb-E001_1", "工作日志", "rz.E001"),
         "insert into personmanage_sort (`类别编号`,`类别名称`,`上级编号`,`类别备注`,`分类项`) values "
         "('rzlb-E001_1','工作日志','0','工作日志','rz.E001') "},
        {"logs by ids", st::logsByIds({4, 0, 9}), "select * from `rz` where `id`=4 or `id`=9"},
        {"publisher of a log", st::publisherOfLog(5),
         "select personnel_file.`id` from rz,personnel_file where rz.`id`=5 and  "
         "personnel_file.`员工编号`=rz.`发布者` "},
        {"place of a log", st::placeOfLog(5),
         "select rz.`发布者`, rz.`发布时间`, personnel_file.`所属部门`, rz.`日志类型` from rz left join "
         "personnel_file on "
         "personnel_file.`员工编号`=rz.`发布者` where rz.`id`=5 limit 1"},
        {"department by number, quotes escaped", st::categoryByNumber("bm", "bm_'5"),
         "select `id`, `上级编号` from personmanage_sort where `分类项`='bm' and `类别编号`='bm_''5' limit 1"},
        {"logs listed before, of a person", st::logsListedBefore("E001", "", "2026-11-27 09:30:00", 311),
         "select count(*) from rz where `发布者`='E001' and (`发布时间`>'2026-11-27 09:30:00' or "
         "(`发布时间`='2026-11-27 09:30:00' and `id`>311))"},
        {"logs listed before, of a day", st::logsListedBefore("E'1", "2026-11-27", "2026-11-27 09:30:00", 311),
         "select count(*) from rz where `发布者`='E''1' and `发布时间` like '2026-11-27%' and (`发布时间`>'2026-11-27 "
         "09:30:00' or (`发布时间`='2026-11-27 09:30:00' and `id`>311))"},
        {"layout only, lists", st::kLayoutOnly, "select"},
        {"layout only, persons", st::kLayoutOnlyPersons, "select "},
        {"layout only, cleared comments", st::kLayoutOnlyCleared, "slect"},
    };
    // A failing row does not stop the loop, so one run shows every text that changed.
    for (const Case& c : cases)
        EXPECT_EQ(c.built, c.expected) << c.name;
}

TEST(WorklogStatements, LatestPerPublisherPicksEachPublishersNewestRow) {
    const std::string s = st::latestLogPerPublisher();
    // The inner select finds each publisher's latest time. Two logs of that same second would both
    // join, so the outer max(id) with its group by keeps just one of them.
    EXPECT_EQ(s, "select max(rz.`id`) as `id` from rz join (select `发布者`, max(`发布时间`) as `最新时间` from rz "
                 "group by `发布者`) as latest on rz.`发布者`=latest.`发布者` and rz.`发布时间`=latest.`最新时间` "
                 "group by rz.`发布者` order by max(rz.`发布时间`) desc limit 100");
}

} // namespace
