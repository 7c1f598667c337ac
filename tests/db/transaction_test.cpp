#include <gtest/gtest.h>

#include "db_fixture.h"
#include "standin/suite/standin_suite.h"
#include "suite/execution.h"
#include "support/fake_suite.h"

namespace {

using testing_support::DbTest;
using testing_support::FakeSuite;

class TransactionTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        fake.fallback = &standin;
    }
    // Declared before the fake, which keeps a pointer to it, and therefore destroyed after it.
    standin::StandinSuite standin{standin::Settings{}};
    FakeSuite fake;
};

TEST_F(TransactionTest, FailureIsRolledBackBeforeTheMessageWhichCarriesTheServersText) {
    bool shown = false;
    fake.on_外部接口_信息框 = [&](intptr_t, const std::string& messageNo, const std::string& extra) {
        shown = true;
        EXPECT_EQ(messageNo, "001_005_00006");
        // Seen on the same connection: its own uncommitted row would show.
        EXPECT_EQ(db.scalar("select count(*) from `rz`"), "0");
        EXPECT_NE(extra.find("没有的列"), std::string::npos) << extra;
        return 1;
    };
    // The first insert succeeds and the second statement names a missing column, so there is real
    // work to undo when the failure comes.
    bool ok = suite::runInTransaction(
        fake, mysql, "rz",
        {"insert into `rz` (`日志标题`) values ('kept?')", "update  rz set `没有的列`='1'where `id`='1' "},
        "001_005_00006");
    EXPECT_FALSE(ok);
    EXPECT_TRUE(shown);
    // The error text is fetched after the rollback, so it has to outlast it; the message to the
    // user comes last.
    EXPECT_EQ(fake.names(), (std::vector<std::string>{"外部接口_开始事务", "外部接口_执行语句", "外部接口_执行语句",
                                                      "外部接口_回滚事务", "外部接口_取mysql错误", "外部接口_信息框"}));
    EXPECT_EQ(fake.callsOf("外部接口_回滚事务").at(0).args.at(1), "rz");
    EXPECT_EQ(db.scalar("select count(*) from `rz`"), "0");
}

TEST_F(TransactionTest, SuccessCommitsWithTheSameTableList) {
    bool ok = suite::runInTransaction(
        fake, mysql, "rz,re_rz",
        {"insert into `rz` (`日志标题`) values ('a')", "insert into `re_rz` (`评论标题`) values ('b')"},
        "001_005_00018");
    EXPECT_TRUE(ok);
    EXPECT_EQ(fake.callsOf("外部接口_开始事务").at(0).args.at(1), "rz,re_rz");
    EXPECT_EQ(fake.callsOf("外部接口_保存事务").at(0).args.at(1), "rz,re_rz");
    EXPECT_TRUE(fake.callsOf("外部接口_信息框").empty());
    // A second connection sees committed rows only. The two tables are joined without a condition,
    // so one row in each gives 1 and an empty table on either side gives 0.
    intptr_t other = db.connectAgain();
    ASSERT_NE(other, 0);
    db::RecordSet rs = db::queryDirect(other, "select * from `rz`,`re_rz`");
    ASSERT_TRUE(rs);
    EXPECT_EQ(rs.rowCount(), 1);
}

TEST_F(TransactionTest, ScopeRollsBackUnlessCommitted) {
    {
        // No commit() follows: leaving the block is what rolls the insert back.
        suite::Transaction t(fake, mysql, "rz");
        ASSERT_TRUE(suite::runBySuite(fake, mysql, "insert into `rz` (`日志标题`) values ('gone')"));
    }
    EXPECT_EQ(db.scalar("select count(*) from `rz`"), "0");
    EXPECT_EQ(fake.callsOf("外部接口_回滚事务").size(), 1u);
    {
        suite::Transaction t(fake, mysql, "rz");
        ASSERT_TRUE(suite::runBySuite(fake, mysql, "insert into `rz` (`日志标题`) values ('kept')"));
        t.commit();
    }
    EXPECT_EQ(db.scalar("select `日志标题` from `rz`"), "kept");
    // Still the one rollback from the first block: after commit() the destructor must not send
    // another.
    EXPECT_EQ(fake.callsOf("外部接口_回滚事务").size(), 1u);
}

} // namespace
