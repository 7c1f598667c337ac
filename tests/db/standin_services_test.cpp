#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <regex>
#include <sstream>
#include <unistd.h>

#include "db_fixture.h"
#include "standin/suite/standin_suite.h"
#include "suite/execution.h"

namespace {

using testing_support::DbTest;

class StandinServicesTest : public DbTest {
protected:
    standin::StandinSuite suite{standin::Settings{}};

    // Goes through the suite, so the row falls into whatever transaction the suite has open. The
    // title is put into the statement as it is and must hold no quote.
    void insert(const std::string& title) {
        ASSERT_EQ(suite.外部接口_执行语句(mysql, "insert into `rz` (`日志标题`) values ('" + title + "')"), 1);
    }
};

TEST_F(StandinServicesTest, InnerRollbackKeepsTheOuterWork) {
    suite.外部接口_开始事务(mysql, "rz");
    insert("outer");
    suite.外部接口_开始事务(mysql, "rz");
    insert("inner");
    suite.外部接口_回滚事务(mysql, "rz");
    // The inner work is undone, but the outer transaction is still open, so nothing is committed
    // yet. Only the outer commit brings out "outer".
    EXPECT_EQ(committedTitles(), "");
    suite.外部接口_保存事务(mysql, "rz");
    EXPECT_EQ(committedTitles(), "outer");
}

TEST_F(StandinServicesTest, InnerCommitWaitsForTheOuterOne) {
    suite.外部接口_开始事务(mysql, "rz");
    insert("outer");
    suite.外部接口_开始事务(mysql, "rz");
    insert("inner");
    suite.外部接口_保存事务(mysql, "rz");
    // An inner commit ends only its own level. Both rows wait until the second commit closes the
    // outer one.
    EXPECT_EQ(committedTitles(), "");
    suite.外部接口_保存事务(mysql, "rz");
    EXPECT_EQ(committedTitles(), "outer,inner");
}

TEST_F(StandinServicesTest, OuterRollbackUndoesBothAndUnmatchedEndsAreIgnored) {
    // These two ends have no begin. They must not disturb the nesting, or the begin that follows
    // would not count as the outermost.
    suite.外部接口_保存事务(mysql, "rz");
    suite.外部接口_回滚事务(mysql, "rz");
    suite.外部接口_开始事务(mysql, "rz");
    insert("outer");
    suite.外部接口_开始事务(mysql, "rz");
    insert("inner");
    suite.外部接口_保存事务(mysql, "rz");
    // The inner level was already committed, so this rollback is the outer one and takes both rows
    // with it.
    suite.外部接口_回滚事务(mysql, "rz");
    EXPECT_EQ(db.scalar("select count(*) from `rz`"), "0");
    suite.外部接口_回滚事务(mysql, "rz");
    // After one more unmatched rollback no transaction may be left open, so this insert is
    // committed at once.
    insert("autocommitted");
    EXPECT_EQ(committedTitles(), "autocommitted");
}

TEST_F(StandinServicesTest, ErrorTextSurvivesTheRollback) {
    suite.外部接口_开始事务(mysql, "rz");
    EXPECT_EQ(suite.外部接口_执行语句(mysql, "update `rz` set `没有的列`='1'"), 0);
    suite.外部接口_回滚事务(mysql, "rz");
    // The rollback is a successful statement of its own and would clear the connection's error, so
    // the suite has to keep the text. The next statement that succeeds empties it.
    EXPECT_NE(suite.外部接口_取mysql错误(mysql).find("没有的列"), std::string::npos);
    insert("fine");
    EXPECT_EQ(suite.外部接口_取mysql错误(mysql), "");
}

TEST_F(StandinServicesTest, QueriesForTheModule) {
    ASSERT_TRUE(db.exec("insert into `rz` (`日志标题`,`点击次数`) values ('甲',3),('乙',4)"));
    ASSERT_EQ(suite.外部接口_执行语句(mysql, "select `日志标题` from `rz` order by `id`"), 1);
    // The select left its result waiting on the connection. It has to be taken before the next
    // query, as MySQL refuses a new statement while a result is unread.
    db::RecordSet pending = db::RecordSet::take(mysql);
    ASSERT_TRUE(pending);
    EXPECT_EQ(pending.rowCount(), 2);

    db::RecordSet multi = db::RecordSet::adopt(suite.外部接口_多项查询(mysql, "select * from `rz` order by `id`"));
    ASSERT_TRUE(multi);
    std::string title;
    EXPECT_TRUE(multi.read("日志标题", title));
    EXPECT_EQ(title, "甲");
    EXPECT_EQ(suite.外部接口_多项查询(mysql, "select * from `没有的表`"), 0);

    EXPECT_EQ(suite.外部接口_单项查询(mysql, "select * from `rz` order by `id` desc", "日志标题"), "乙");
    // No matching row gives an empty text, while a failed statement or an unknown column gives
    // "{wrong}", so a caller can tell nothing found from an error.
    EXPECT_EQ(suite.外部接口_单项查询(mysql, "select * from `rz` where `id`=0", "日志标题"), "");
    EXPECT_EQ(suite.外部接口_单项查询(mysql, "select * from `没有的表`", "日志标题"), "{wrong}");
    EXPECT_EQ(suite.外部接口_单项查询(mysql, "select * from `rz`", "没有的列"), "{wrong}");
    EXPECT_TRUE(
        std::regex_match(suite.外部接口_取服务器时间(mysql), std::regex(R"(\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2})")));
    EXPECT_EQ(suite.外部接口_取服务器时间(0), "{wrong}");
}

TEST_F(StandinServicesTest, PermissionsUsersTitlesAndConfiguration) {
    ASSERT_TRUE(db.exec("insert into `standin_permission` values ('E001','005','01,02, 09'),('E001''x','005','14');\n"
                        "insert into `personnel_file` (`员工编号`,`姓名`) values ('E001','张三');\n"
                        "insert into `standin_title` values ('','办公自动化系统'),('005','工作日志');\n"
                        "insert into `standin_config` values ('009','树型框高度','40%');"));
    EXPECT_EQ(suite.外部接口_取权限(mysql, "E001", "005"), "01,02, 09");
    EXPECT_EQ(suite.外部接口_取权限(mysql, "E001", "006"), "");
    // The employee number is compared as plain text, quotes included: this one matches nobody,
    // while the stored E001'x below is found.
    EXPECT_EQ(suite.外部接口_取权限(mysql, "E001' or '1'='1", "005"), "");
    EXPECT_EQ(suite.外部接口_取权限(mysql, "E001'x", "005"), "14");
    struct Case {
        const char* permissions;
        const char* code;
        int granted;
    } cases[] = {{"01,02, 09", "09", 1}, {"01,02, 09", "02", 1}, {"01,02, 09", "03", 0},
                 {"01,02,09", "0", 0},   {"", "01", 0},          {"01", "", 0}};
    for (const Case& c : cases)
        EXPECT_EQ(suite.外部接口_是否有某权限(c.permissions, c.code), c.granted) << c.permissions << " " << c.code;
    EXPECT_EQ(suite.外部接口_取登陆用户(mysql, "E001"), "张三");
    // An unknown employee is shown by number, not as an empty name.
    EXPECT_EQ(suite.外部接口_取登陆用户(mysql, "E404"), "E404");
    EXPECT_EQ(suite.外部接口_取主标题(mysql), "办公自动化系统");
    EXPECT_EQ(suite.外部接口_取副标题(mysql, "005"), "工作日志");
    EXPECT_EQ(suite.外部接口_取配置(mysql, "树型框高度", "009"), "40%");
    EXPECT_EQ(suite.外部接口_取配置(mysql, "树型框高度", "010"), "");
}

TEST_F(StandinServicesTest, OperationLogAndTraceFile) {
    // The content has quotes and a bar in it and must be stored exactly as given.
    suite.外部接口_日志报告(mysql, "E001", "005", "00007", "personmanage_sort|select 'x'");
    EXPECT_EQ(db.rows("select `employee_no`,`module`,`code`,`content` from `standin_operation_log`"),
              (std::vector<std::vector<std::string>>{{"E001", "005", "00007", "personmanage_sort|select 'x'"}}));

    // The process id keeps test runs at the same time from sharing a file, and a leftover from an
    // earlier run is removed first.
    std::string path = "/tmp/worklog_trace_" + std::to_string(getpid()) + ".txt";
    std::remove(path.c_str());
    standin::Settings settings;
    settings.traceFile = path;
    standin::StandinSuite traced(settings);
    traced.外部接口_错误报告("001_005_2001_002", "E001", "2.0.00.06.1229");
    suite.外部接口_错误报告("001_005_2001_003", "E001", "2.0.00.06.1229"); // no file: nothing
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    std::remove(path.c_str());
    EXPECT_TRUE(
        std::regex_match(text.str(), std::regex(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3}\t001_005_2001_002\tE001\t)"
                                                R"(2\.0\.00\.06\.1229\n)")))
        << text.str();
}

} // namespace
