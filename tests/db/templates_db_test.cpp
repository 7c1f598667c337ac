// The module's own template tables on the real server: made by the module,
// each person's and each department's templates apart, and the built-ins
// alone where the tables cannot be made or read.
#include <gtest/gtest.h>

#include "db_fixture.h"
#include "session/module_state.h"
#include "standin/suite/standin_suite.h"
#include "suite/provider.h"
#include "worklog/templates.h"

namespace {

using testing_support::DbTest;
namespace tp = worklog::templates;

// The tests reach the module's functions through the connection in the session state, which use()
// switches between the full-rights connection and a restricted one. Statements made through `db`
// do not follow that switch.
class TemplatesDbTest : public DbTest {
protected:
    standin::StandinSuite suite{standin::Settings{}};

    // The base class goes first because `mysql` is needed here. E001 and E002 share a department
    // and E003 is in another, which gives the tests both a colleague and an outsider.
    void SetUp() override {
        DbTest::SetUp();
        suite::setServices(&suite);
        use(mysql);
        ASSERT_TRUE(db.exec("insert into personnel_file (`员工编号`,`姓名`,`所属部门`) values "
                            "('E001','张三','bm_2'),('E002','李四','bm_2'),('E003','王五','bm_3')"))
            << db.error();
    }
    // The suite is a member of the fixture and is registered by address, so the registration must
    // end before the fixture is destroyed.
    void TearDown() override {
        session::state().mysqlHandle = 0;
        suite::setServices(nullptr);
    }
    void use(intptr_t connection) { session::state().mysqlHandle = connection; }
    // The connection use() chose.
    static intptr_t conn() { return session::state().mysqlHandle; }

    // The first field stays empty for a template not yet saved; tests that rename or delete take
    // theirs from stored() instead.
    static tp::Template make(const std::string& name, tp::Scope scope, const std::string& owner,
                             const std::string& department, const std::string& content = "<p>内容</p>") {
        return {"", name, scope, owner, department, "{日期}" + name, content};
    }
    // Opens the store afresh on each call and keeps the order of the listing, so comparisons with
    // the result check the order as well as the names.
    std::vector<std::string> names(const std::string& employee) {
        const tp::Store store = tp::openStore(conn(), employee);
        EXPECT_TRUE(store.available) << store.why;
        std::string error;
        std::vector<std::string> out;
        for (const tp::Template& t : tp::listTemplates(store, employee, error))
            out.push_back(t.name);
        EXPECT_EQ(error, "");
        return out;
    }
    // Finds a template by name in what this employee is shown, so a department's template can be
    // fetched through a colleague. A missing name fails the test without stopping it and yields an
    // empty template.
    tp::Template stored(const std::string& employee, const std::string& name) {
        const tp::Store store = tp::openStore(conn(), employee);
        std::string error;
        for (const tp::Template& t : tp::listTemplates(store, employee, error))
            if (t.name == name)
                return t;
        ADD_FAILURE() << name << " is listed for " << employee;
        return {};
    }
};

using Names = std::vector<std::string>;

TEST_F(TemplatesDbTest, EachPersonSeesHisOwnAndHisDepartmentsAfterTheBuiltIns) {
    const tp::Store store = tp::openStore(conn(), "E001");
    ASSERT_TRUE(store.available) << store.why;
    EXPECT_EQ(store.department, "bm_2");
    EXPECT_EQ(db.scalar("select table_collation from information_schema.tables where table_schema=database() and "
                        "table_name='rz_mb'"),
              "gbk_chinese_ci");
    // Quotes, backslashes and wildcards stay themselves; the document keeps its bytes.
    const std::string odd = "O'Neil\\周报_50%";
    // The four escaped bytes are one UTF-8 character that GBK cannot hold, although the table's
    // collation is a GBK one. The content must therefore come back without having passed through
    // that character set.
    const std::string document = "<h3>本周完成</h3><ul><li>\xF0\x9F\x98\x80 a\\b</li></ul>";
    std::string error;
    ASSERT_TRUE(tp::saveTemplate(conn(), make(odd, tp::Scope::Personal, "E001", "bm_2", document), error)) << error;
    ASSERT_TRUE(tp::saveTemplate(conn(), make("技术周报", tp::Scope::Department, "E001", "bm_2"), error)) << error;
    ASSERT_TRUE(tp::saveTemplate(conn(), make("李四的", tp::Scope::Personal, "E002", "bm_2"), error)) << error;
    ASSERT_TRUE(tp::saveTemplate(conn(), make("市场周报", tp::Scope::Department, "E003", "bm_3"), error)) << error;

    // The built-ins come first, then the department's templates, then the person's own.
    EXPECT_EQ(names("E001"), (Names{"空白", "日报", "周报", "月报", "技术周报", odd}));
    EXPECT_EQ(names("E002"), (Names{"空白", "日报", "周报", "月报", "技术周报", "李四的"}));
    EXPECT_EQ(names("E003"), (Names{"空白", "日报", "周报", "月报", "市场周报"}));
    EXPECT_EQ(names("E999"), (Names{"空白", "日报", "周报", "月报"})); // no department, nothing of his own

    const tp::Template mine = stored("E001", odd);
    EXPECT_EQ(mine.content, document);
    EXPECT_EQ(mine.titlePattern, "{日期}" + odd);
    EXPECT_EQ(mine.scope, tp::Scope::Personal);
}

TEST_F(TemplatesDbTest, RenamedAndDeletedOnlyByThoseWhoMay) {
    std::string error;
    // Only the opening matters here: the tables have to be in place before the saves below, and
    // the store itself is not needed.
    ASSERT_TRUE(tp::openStore(conn(), "E001").available);
    ASSERT_TRUE(tp::saveTemplate(conn(), make("我的", tp::Scope::Personal, "E001", "bm_2"), error)) << error;
    ASSERT_TRUE(tp::saveTemplate(conn(), make("部门的", tp::Scope::Department, "E001", "bm_2"), error)) << error;
    const tp::Template mine = stored("E001", "我的");
    // E001 made this one, but it is fetched as E002 and later renamed and deleted by E002: for a
    // department's template, belonging to the department is enough.
    const tp::Template department = stored("E002", "部门的");

    // The statement itself holds the owner: another person's rename changes nothing.
    ASSERT_TRUE(tp::renameTemplate(conn(), mine, "改'名", "E002", "bm_2", error)) << error;
    // The refused rename still returned true, as a statement that matches no row is no error; only
    // the unchanged list shows that nothing happened.
    EXPECT_EQ(names("E001"), (Names{"空白", "日报", "周报", "月报", "部门的", "我的"}));
    ASSERT_TRUE(tp::renameTemplate(conn(), mine, "改'名", "E001", "bm_2", error)) << error;
    ASSERT_TRUE(tp::renameTemplate(conn(), department, "部门周报", "E002", "bm_2", error)) << error;
    EXPECT_EQ(names("E001"), (Names{"空白", "日报", "周报", "月报", "部门周报", "改'名"}));

    ASSERT_TRUE(tp::deleteTemplate(conn(), department, "E003", "bm_3", error)) << error; // another department's
    EXPECT_EQ(db.scalar("select count(*) from rz_mb"), "2");
    // Both copies were read before the renames and still carry the old names, so the deletion must
    // not depend on the name.
    ASSERT_TRUE(tp::deleteTemplate(conn(), department, "E002", "bm_2", error)) << error;
    ASSERT_TRUE(tp::deleteTemplate(conn(), mine, "E001", "bm_2", error)) << error;
    EXPECT_EQ(db.scalar("select count(*) from rz_mb"), "0");
}

TEST_F(TemplatesDbTest, TheDefaultTemplateAndTheReminderAreEachPersonsOwn) {
    const tp::Store store = tp::openStore(conn(), "E001");
    ASSERT_TRUE(store.available) << store.why;
    // Nothing is saved yet, so these are the defaults. The store opened for E001 also serves E002
    // below, because the employee is passed with each read.
    EXPECT_EQ(tp::readSettings(store, "E001").defaultKey, "空白");
    EXPECT_EQ(tp::readSettings(store, "E001").reminder, "17:00");
    std::string error;
    ASSERT_TRUE(tp::saveDefault(conn(), "E001", "周报", error)) << error;
    ASSERT_TRUE(tp::saveReminder(conn(), "E001", "", error)) << error; // off
    ASSERT_TRUE(tp::saveReminder(conn(), "E002", "18:30", error)) << error;
    ASSERT_TRUE(tp::saveDefault(conn(), "E001", "日报", error)) << error; // the reminder stays as set
    EXPECT_EQ(tp::readSettings(store, "E001").defaultKey, "日报");
    // An empty reminder is a stored choice and must not fall back to 17:00, nor may the second
    // saveDefault reset it.
    EXPECT_EQ(tp::readSettings(store, "E001").reminder, "");
    // E002 has saved only a reminder, so the template setting still reads as the default.
    EXPECT_EQ(tp::readSettings(store, "E002").defaultKey, "空白");
    EXPECT_EQ(tp::readSettings(store, "E002").reminder, "18:30");
}

TEST_F(TemplatesDbTest, WithoutTheRightToMakeOrReadTheTablesTheBuiltInsRemain) {
    // Keeps at most the last 20 characters of the database name, so the user name has at most 26,
    // within MySQL's limit of 32. A name of 27 characters, for example, is cut from position 7.
    const std::string user = "wl_ro_" + db.name().substr(db.name().size() > 20 ? db.name().size() - 20 : 0);
    // The server prefers the more specific host when it matches an account, so both forms are made
    // and later given the same rights, whichever way the connection arrives.
    ASSERT_TRUE(db.exec("create or replace user '" + user + "'@'%' identified by 'ro'; create or replace user '" +
                        user + "'@'localhost' identified by 'ro'"))
        << db.error();
    // Rights are given table by table, not on the whole database, so the template tables stay out
    // of reach until they are granted below.
    for (const char* host : {"%", "localhost"})
        for (const char* table : {"rz", "personnel_file", "personmanage_sort"})
            ASSERT_TRUE(db.exec("grant select on `" + db.name() + "`.`" + table + "` to '" + user + "'@'" + host + "'"))
                << db.error();
    const intptr_t readOnly = db.connectAs(user, "ro");
    ASSERT_NE(readOnly, 0) << db.error();
    use(readOnly);

    // Missing, and not to be made by this user.
    tp::Store store = tp::openStore(conn(), "E001");
    EXPECT_FALSE(store.available);
    EXPECT_NE(store.why.find("rz_mb"), std::string::npos) << store.why;
    std::string error;
    // Even an unavailable store can be listed and read: it gives the four built-ins and the
    // default settings.
    EXPECT_EQ(tp::listTemplates(store, "E001", error).size(), 4u);
    EXPECT_EQ(tp::readSettings(store, "E001").defaultKey, "空白");

    // Made by an administrator from the shipped file: read, but not written.
    use(mysql);
    ASSERT_TRUE(db.loadFile(WORKLOG_SOURCE_DIR "/sql/rz_mb.sql")) << db.error();
    ASSERT_TRUE(tp::saveTemplate(conn(), make("部门的", tp::Scope::Department, "E002", "bm_2"), error)) << error;
    for (const char* host : {"%", "localhost"})
        for (const char* table : {"rz_mb", "rz_sz"})
            ASSERT_TRUE(db.exec("grant select on `" + db.name() + "`.`" + table + "` to '" + user + "'@'" + host + "'"))
                << db.error();
    // Table grants apply from the next statement of an open connection, so this one need not be
    // reopened. The store must be, since the earlier one still says unavailable.
    use(readOnly);
    store = tp::openStore(conn(), "E001");
    EXPECT_TRUE(store.available) << store.why;
    // The four built-ins and the department template that E002 saved, which E001 sees as a
    // colleague.
    EXPECT_EQ(tp::listTemplates(store, "E001", error).size(), 5u) << error;
    EXPECT_FALSE(tp::saveTemplate(conn(), make("我的", tp::Scope::Personal, "E001", "bm_2"), error));
    EXPECT_NE(error.find("denied"), std::string::npos) << error;
    use(mysql);
    // Accounts belong to the server, not to the test's database, so they have to be dropped
    // separately.
    db.exec("drop user '" + user + "'@'%'; drop user '" + user + "'@'localhost'");
}

} // namespace
