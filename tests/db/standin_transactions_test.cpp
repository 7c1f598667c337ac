#include <gtest/gtest.h>

#include <thread>

#include "db_fixture.h"
#include "standin/suite/standin_suite.h"
#include "suite/execution.h"

namespace {

using testing_support::DbTest;

// Two people at once, each with his own suite over his own connection.
class StandinDeadlockTest : public DbTest {
protected:
    standin::StandinSuite mine{standin::Settings{}};
    standin::StandinSuite theirs{standin::Settings{}};
};

// The server picks the lighter transaction as the deadlock's victim and
// rolls all of it back; what the outer command runs afterwards must not be
// committed piece by piece.
TEST_F(StandinDeadlockTest, WorkAfterTheServerRolledBackTheTransactionIsRefused) {
    ASSERT_TRUE(db.exec("insert into `rz` (`id`,`日志标题`) values (1,'一'),(2,'二')"));
    intptr_t other = db.connectAgain();

    mine.外部接口_开始事务(mysql, "rz,re_rz");
    ASSERT_EQ(mine.外部接口_执行语句(mysql, "insert into `rz` (`日志标题`) values ('之前')"), 1);
    mine.外部接口_开始事务(mysql, "rz");
    ASSERT_EQ(mine.外部接口_执行语句(mysql, "update `rz` set `点击次数`=`点击次数`+1 where `id`='1'"), 1);

    theirs.外部接口_开始事务(other, "rz");
    for (int i = 0; i < 5; ++i)
        ASSERT_EQ(theirs.外部接口_执行语句(other, "insert into `rz` (`日志标题`) values ('他人')"), 1);
    ASSERT_EQ(theirs.外部接口_执行语句(other, "update `rz` set `点击次数`=`点击次数`+1 where `id`='2'"), 1);

    const std::string mine_session = db.scalar("select connection_id()");
    int blocked = -1;
    std::thread waiter(
        [&] { blocked = mine.外部接口_执行语句(mysql, "update `rz` set `点击次数`=`点击次数`+1 where `id`='2'"); });
    // The deadlock needs my update to wait for their row first.
    EXPECT_TRUE(waitUntilWaitingForALock(mine_session));
    EXPECT_EQ(theirs.外部接口_执行语句(other, "update `rz` set `点击次数`=`点击次数`+1 where `id`='1'"), 1);
    waiter.join();
    ASSERT_EQ(blocked, 0);
    theirs.外部接口_保存事务(other, "rz");

    // The inner command rolls back and reports; the outer one goes on.
    mine.外部接口_回滚事务(mysql, "rz");
    EXPECT_EQ(mine.外部接口_执行语句(mysql, "insert into `rz` (`日志标题`) values ('之后')"), 0);
    EXPECT_NE(mine.外部接口_取mysql错误(mysql).find("Deadlock"), std::string::npos);
    mine.外部接口_保存事务(mysql, "rz,re_rz");
    EXPECT_EQ(committedTitles(), "一,二,他人,他人,他人,他人,他人");

    // The next transaction starts afresh.
    mine.外部接口_开始事务(mysql, "rz");
    EXPECT_EQ(mine.外部接口_执行语句(mysql, "insert into `rz` (`日志标题`) values ('再来')"), 1);
    mine.外部接口_保存事务(mysql, "rz");
    EXPECT_EQ(committedTitles(), "一,二,他人,他人,他人,他人,他人,再来");
}

} // namespace
