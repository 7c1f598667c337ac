// A server that reads statements in its own character set whatever the
// client declared (--skip-character-set-client-handshake), and connections
// whose character sets the module cannot speak: the module encodes and
// escapes for what the server really does, or says which sets it cannot use.
#include <gtest/gtest.h>
#include <mysql.h>

#include "db/connection.h"
#include "db/record_set.h"
#include "db/server_texts.h"
#include "db/statements.h"
#include "session/module_state.h"
#include "standin/suite/standin_suite.h"
#include "support/module_fixture.h"
#include "support/private_server.h"
#include "support/test_db.h"
#include "ui/services.h"
#include "window/opening.h"

namespace {

using testing_support::PrivateServer;
using testing_support::TestDatabase;

constexpr const char* kSeed = R"(
insert into standin_scheme (scheme_no, scheme_group, name, is_default, page_size) values
 ('L1','005_001','日志',1,1000), ('C1','005_002','评论',1,1000), ('P1','005_003','人员',1,1000);
insert into standin_scheme_column (scheme_no, position, title, source_column, width) values
 ('L1',1,'标题','日志标题',120), ('C1',1,'评论','评论标题',120);
insert into standin_permission (employee_no, menu_no, codes) values ('E001','M1','all');
insert into personnel_file (员工编号, 姓名) values ('E001','张三')
)";

int64_t dropsOf(intptr_t conn) {
    db::RecordSet rs = db::queryDirect(conn, "show session status like 'Com_drop_table'");
    int64_t n = -1;
    return rs && rs.read(1, n) ? n : -1;
}

TEST(ServerCharsetTest, AServerIgnoringTheDeclaredCharsetIsSpokenInItsOwn) {
    PrivateServer server("--skip-character-set-client-handshake");
    ASSERT_TRUE(server.ok()) << server.error();
    TestDatabase db;
    ASSERT_TRUE(db.ok()) << db.error();
    ASSERT_TRUE(db.exec(kSeed)) << db.error();

    // The host declares utf8mb4; the server reads gbk, its own.
    const intptr_t conn = db.connectAgain("utf8mb4", CLIENT_MULTI_STATEMENTS);
    ASSERT_NE(conn, 0) << db.error();
    const db::ServerTexts* learnt = db::learntServer(conn);
    ASSERT_NE(learnt, nullptr);
    EXPECT_EQ(learnt->clientCharset, "gbk");

    // A write with Chinese names and values, read back by a gbk session.
    ASSERT_TRUE(
        db::execute(conn, "insert into rz (`日志标题`,`发布者`) values (" + db::quoteText(conn, "周报") + ",'E001')"))
        << db::lastError(conn);
    EXPECT_EQ(db.scalar("select `日志标题` from rz"), "周报");

    // 昞 ends in the byte 0x5C in GBK: read as GBK, escaping made for UTF-8
    // bytes would let the quote after it close the literal.
    const std::string crafted = "昞\\'; drop table rz; -- ";
    const int64_t drops = dropsOf(conn);
    for (const std::string& literal : {db::quoteText(conn, crafted), "'" + db::EscapeSqlText(crafted) + "'"}) {
        SCOPED_TRACE(literal);
        db::RecordSet rs = db::queryDirect(conn, "select count(*), " + literal + " from rz where id = 0");
        ASSERT_TRUE(rs) << db::lastError(conn);
        std::string echoed;
        EXPECT_TRUE(rs.read(1, echoed));
        EXPECT_EQ(echoed, crafted);
    }
    EXPECT_EQ(dropsOf(conn), drops);
    EXPECT_EQ(db.scalar("select count(*) from rz"), "1");

    // The module opens for the user on it, his rights read as they stand.
    testing_support::ModuleFixture module;
    standin::StandinSuite standin;
    ui::ScriptedRunner runner;
    ui::ScriptedMessageBoxes boxes;
    ui::setMessageBoxes(&boxes);
    module.answerFrom(standin);
    module.useRunner(runner);
    window::openWorkLog(conn, "E001", "M1");
    EXPECT_EQ(runner.ran.size(), 1u);
    EXPECT_TRUE(module.fake.callsOf("外部接口_信息框").empty())
        << module.fake.callsOf("外部接口_信息框")[0].args[1] << " "
        << module.fake.callsOf("外部接口_信息框")[0].args[2];
    ui::setMessageBoxes(nullptr);
}

TEST(ServerCharsetTest, ACharsetTheModuleCannotSpeakIsNamedAndNothingIsSent) {
    TestDatabase db;
    ASSERT_TRUE(db.ok()) << db.error();
    const intptr_t conn = db.connectAgain("gbk");
    ASSERT_NE(conn, 0) << db.error();
    ASSERT_TRUE(db::execute(conn, "set character_set_results = latin1"));
    std::string problem;
    EXPECT_FALSE(db::learnServer(conn, problem));
    EXPECT_NE(problem.find("character_set_results=latin1"), std::string::npos) << problem;
    EXPECT_EQ(db::learntServer(conn), nullptr);

    testing_support::ModuleFixture module;
    standin::StandinSuite standin;
    ui::ScriptedRunner runner;
    module.answerFrom(standin);
    module.useRunner(runner);
    window::openWorkLog(conn, "E001", "M1");
    EXPECT_TRUE(runner.ran.empty());
    const auto said = module.fake.callsOf("外部接口_信息框");
    ASSERT_EQ(said.size(), 1u);
    EXPECT_EQ(said[0].args[1], "001_002_00001");
    EXPECT_NE(said[0].args[2].find("latin1"), std::string::npos);
    EXPECT_TRUE(module.fake.callsOf("外部接口_版本需求检查").empty());
}

} // namespace
