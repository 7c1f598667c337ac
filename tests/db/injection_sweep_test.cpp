// Hostile values through every place where a typed text or a text from the
// host or the suite reaches a statement, on the real server, with the
// module's connection in gbk and in utf8mb4 and allowed to run several
// statements at once: a value that ended its literal would run its own.
// Each attempt either finds or stores exactly the value (as the connection's
// charset carries it) or fails with a message; the tables keep their rows.
#include <gtest/gtest.h>
#include <mysql.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>

#include "base/text.h"
#include "db/connection.h"
#include "db/record_set.h"
#include "db/statements.h"
#include "plugin/dispatcher.h"
#include "session/list_pager.h"
#include "session/module_state.h"
#include "standin/suite/standin_suite.h"
#include "suite/execution.h"
#include "support/fake_suite.h"
#include "support/module_fixture.h"
#include "support/test_db.h"
#include "ui/controls.h"
#include "ui/rich_text_edit.h"
#include "ui/services.h"
#include "window/opening.h"
#include "window/work_log_window.h"
#include "worklog/commands.h"
#include "worklog/search.h"
#include "worklog/statements.h"

namespace {

using testing_support::FakeSuite;
using testing_support::TestDatabase;

struct Hostile {
    const char* name;
    std::string value;
    bool ordinary = false; // fits every column, in both charsets
};

std::vector<Hostile> hostileValues() {
    std::string longText;
    while (longText.size() < 70000 * 2) // 70,000 characters of three kinds
        longText += "长'\\";
    return {
        {"apostrophe", "'", true},
        {"backslash", "\\", true},
        {"GBK second byte 0x5C", "昞'", true},
        {"second statement", "'; drop table rz; --", true},
        {"percent", "%", true},
        {"underscore", "_", true},
        {"invalid GBK from the host", plugin::textArgument("\x81'\xff\x5c")},
        {"invalid bytes", "\x81'\xff\\"},
        {"70,000 characters", longText},
        {"empty", ""},
    };
}

const char* const kTables[] = {"rz", "re_rz", "personmanage_sort", "personnel_file"};

constexpr const char* kSeed = R"(
insert into standin_scheme (scheme_no, scheme_group, name, is_default, page_size) values
 ('L1','005_001','日志',1,1000), ('C1','005_002','评论',1,1000), ('P1','005_003','人员',1,1000);
insert into standin_scheme_column (scheme_no, position, title, source_column, width) values
 ('L1',1,'标题','日志标题',120), ('C1',1,'评论','评论标题',120);
insert into standin_permission (employee_no, menu_no, codes) values ('E001','M1','all');
insert into personmanage_sort (类别编号, 类别名称, 上级编号, 分类项) values ('rzlb-E001_1','工作日志','0','rz.E001');
insert into rz (id, 日志编号, 日志标题, 日志类型, 发布者, 发布时间) values
 (1,'rz_1','周一','rzlb-E001_1','E001','2026-01-05 09:30:00')
)";

class InjectionSweepTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(db.ok()) << db.error();
        ASSERT_TRUE(db.exec(kSeed)) << db.error();
        module.answerFrom(standin);
        module.useRunner(runner);
        ui::setMessageBoxes(&boxes);
    }
    void TearDown() override { ui::setMessageBoxes(nullptr); }

    // The value as the connection and the GBK tables carry it: what a
    // statement can find. (The server, not being strict, stores a character
    // GBK does not have as "?".)
    std::string carried(const std::string& v) {
        return base::gbkToUtf8(base::utf8ToGbk(db::decodeFrom(conn, db::encodeFor(conn, v))));
    }

    // Each hostile value once as a log's title, type and publisher, once as
    // the title of a log of E001's (so that his search has something to
    // find), as a person in the department bm-1, and as a user with rights
    // for menu M1 and the user E001's rights for it as menu. Every log has
    // its number and one comment, titled like it.
    void seedHostileRows() {
        for (const Hostile& h : hostileValues()) {
            const std::string v = db::quoteText(conn, h.value);
            db::execute(conn, "insert into rz (日志编号, 日志标题, 日志类型, 发布者, 发布时间) values ('rz_x'," + v +
                                  "," + v + "," + v + ",'2026-01-06 09:30:00'), ('rz_x'," + v +
                                  ",'rzlb-E001_1','E001','2026-01-07 09:30:00')");
            db::execute(conn, "insert into standin_permission (employee_no, menu_no, codes) values (" + v +
                                  ",'M1','all'), ('E001'," + v + ",'all')");
            db::execute(conn, "insert into personnel_file (员工编号, 姓名, 所属部门) values (" + v + ",'某人','bm-1')");
        }
        db::execute(conn, "update rz set 日志编号=concat('rz_',id) where 日志编号='rz_x'");
        db::execute(conn,
                    "insert into re_rz (评论编号, 日志编号, 评论标题) select concat('rerz_',id), 日志编号, 日志标题 "
                    "from rz");
    }
    // The ids of the rows a statement selects, read on the module's connection.
    std::set<int64_t> idsOf(const std::string& statement, std::function<bool(const db::RecordSet&)> keep = {},
                            bool* failed = nullptr) {
        std::set<int64_t> ids;
        db::RecordSet rs = db::queryDirect(conn, statement);
        if (failed)
            *failed = !rs;
        else
            EXPECT_TRUE(rs) << db::lastError(conn);
        for (int64_t i = 0; rs && i < rs.rowCount(); ++i, rs.next()) {
            int64_t id = 0;
            if (rs.read("id", id) && (!keep || keep(rs)))
                ids.insert(id);
        }
        return ids;
    }
    std::set<int64_t> logsWhose(const char* column, std::function<bool(const std::string&)> match) {
        return idsOf("select * from rz", [&](const db::RecordSet& rs) {
            std::string text;
            return rs.read(column, text) && match(text);
        });
    }
    std::set<int64_t> listed() {
        std::set<int64_t> ids;
        ui::ReportList& list = w->超级列表框_日志;
        for (int r = 0; r < list.rowCount(); ++r)
            ids.insert(list.itemValue(r));
        return ids;
    }
    // The module's messages by number, then the boxes the suite showed itself.
    std::vector<std::string> messages() {
        std::vector<std::string> out;
        for (const auto& c : fake.callsOf("外部接口_信息框"))
            out.push_back(c.args[1]);
        for (const auto& b : boxes.shown)
            out.push_back(b.text);
        return out;
    }
    std::map<std::string, int64_t> counts() {
        std::map<std::string, int64_t> out;
        for (const char* t : kTables) {
            const std::string n = db.scalar(std::string("select count(*) from `") + t + "`");
            out[t] = n.empty() ? -1 : std::stoll(n);
        }
        return out;
    }
    int64_t statementsOfKind(const char* kind) {
        db::RecordSet rs = db::queryDirect(conn, std::string("show session status like '") + kind + "'");
        int64_t n = -1;
        return rs && rs.read(1, n) ? n : -1;
    }
    // The module as the user E001 after an opening, on the connection, with a
    // window listing every log; every question answered yes.
    void asE001() {
        module.openedAsE001(conn);
        module.grantEveryRightAndAnswerYes();
        w = &module.makeWindow();
        session::state().logPager->query(conn, "L1", "select * from rz order by id", 1, "E001");
        w->超级列表框_日志.setSelection({0}, 0);
        fake.clear();
    }
    // A stored text is the value, or (the server not being strict) the value
    // cut at its column's length.
    static bool storedAs(const std::string& stored, const std::string& value) {
        return stored == value || (!stored.empty() && value.starts_with(stored));
    }

    // Runs `attempt` for every hostile value in both charsets; `writes` is
    // the one table it may add a row to. Returns the number of attempts.
    int sweep(const std::function<void(const std::string&)>& attempt, const char* writes = nullptr,
              const std::function<void()>& prepare = {}) {
        int tried = 0;
        for (const char* charset : {"gbk", "utf8mb4"}) {
            SCOPED_TRACE(charset);
            conn = db.connectAgain(charset, CLIENT_MULTI_STATEMENTS);
            if (!conn) {
                ADD_FAILURE() << db.error();
                return tried;
            }
            if (prepare)
                prepare();
            for (const Hostile& h : hostileValues()) {
                SCOPED_TRACE(h.name);
                const auto before = counts();
                const int64_t drops = statementsOfKind("Com_drop_table");
                fake.clear();
                boxes.shown.clear();
                ordinary = h.ordinary;
                attempt(h.value);
                const auto after = counts();
                for (const char* t : kTables) {
                    const int64_t added = after.at(t) - before.at(t);
                    EXPECT_TRUE(added == 0 || (writes && t == std::string(writes) && added == 1))
                        << t << " went from " << before.at(t) << " to " << after.at(t) << " rows";
                }
                EXPECT_EQ(statementsOfKind("Com_drop_table"), drops) << "a second statement ran";
                ++tried;
            }
            w = nullptr;
            module.window.reset();
        }
        return tried;
    }

    TestDatabase db;
    standin::StandinSuite standin;
    ui::ScriptedRunner runner;
    ui::ScriptedMessageBoxes boxes;
    testing_support::ModuleFixture module;
    FakeSuite& fake = module.fake;
    intptr_t conn = 0;
    bool ordinary = false; // the value being tried fits every column
    window::WorkLogWindow* w = nullptr;
};

TEST_F(InjectionSweepTest, SearchTextFindsExactlyTheTitleTyped) {
    auto prepare = [&] {
        seedHostileRows();
        asE001();
    };
    const int tried = sweep(
        [&](const std::string& v) {
            for (bool fuzzy : {false, true}) {
                SCOPED_TRACE(fuzzy ? "fuzzy" : "exact");
                worklog::searchLogs(w->view, v, fuzzy);
                // An empty text lists all his logs; any other, those whose
                // title is the text (or holds it), wildcards taken as typed.
                const std::string typed = carried(v);
                std::set<int64_t> wanted;
                for (int64_t id : logsWhose("日志标题", [&](const std::string& t) {
                         return v.empty() || (fuzzy ? t.find(typed) != std::string::npos : t == typed);
                     }))
                    if (logsWhose("发布者", [](const std::string& p) { return p == "E001"; }).count(id))
                        wanted.insert(id);
                // His logs hold every ordinary value as a title: the set
                // asked for is never empty, so a search finding nothing fails.
                if (ordinary) {
                    EXPECT_FALSE(wanted.empty());
                }
                if (ordinary) {
                    EXPECT_EQ(listed(), wanted);
                    EXPECT_EQ(messages(), std::vector<std::string>{});
                } else if (listed() != wanted) {
                    // A value the connection cannot carry: the server refuses
                    // the statement, and the suite says so; a character GBK
                    // lacks is in no title (their "?" are not it).
                    EXPECT_TRUE(listed().empty());
                    if (base::outsideGbk(v).empty()) {
                        EXPECT_FALSE(messages().empty());
                    }
                }
            }
        },
        nullptr, prepare);
    EXPECT_EQ(tried, 20);
}

TEST_F(InjectionSweepTest, PublisherOfTheSearchFindsExactlyHisLogs) {
    auto prepare = [&] {
        seedHostileRows();
        asE001();
    };
    sweep(
        [&](const std::string& v) {
            session::state().employeeNo = v;
            worklog::searchLogs(w->view, "", false);
            const std::string me = carried(v);
            const auto his = logsWhose("发布者", [&](const std::string& p) { return p == me; });
            if (listed() != his) {
                // A character the GBK columns cannot compare with: the server
                // refuses the statement, and the suite's list stays empty.
                EXPECT_FALSE(ordinary);
                EXPECT_TRUE(listed().empty());
                EXPECT_FALSE(db::queryDirect(conn, session::state().searchSql)) << "it ran, and listed nothing";
            }
        },
        nullptr, prepare);
}

// The comment filter of a user with a hostile employee number: exactly the
// comments on his own logs, or (a value the columns cannot compare with) an
// empty list.
TEST_F(InjectionSweepTest, CommentFilterListsExactlyTheCommentsOnHisLogs) {
    auto prepare = [&] {
        seedHostileRows();
        asE001();
        fake.on_外部接口_筛选 = [](auto&&...) { return std::string("C1"); };
    };
    sweep(
        [&](const std::string& v) {
            session::state().employeeNo = v;
            w->超级列表框_评论.clearRows();
            worklog::runFilter(session::state(), 1);
            const std::string me = carried(v);
            std::set<std::string> numbers;
            for (int64_t id : logsWhose("发布者", [&](const std::string& p) { return p == me; }))
                numbers.insert("rz_" + std::to_string(id));
            const std::set<int64_t> wanted = idsOf("select * from re_rz", [&](const db::RecordSet& rs) {
                std::string number;
                return rs.read("日志编号", number) && numbers.count(number) > 0;
            });
            std::set<int64_t> shown;
            for (int r = 0; r < w->超级列表框_评论.rowCount(); ++r)
                shown.insert(w->超级列表框_评论.itemValue(r));
            if (ordinary) {
                EXPECT_FALSE(wanted.empty());
            }
            if (shown != wanted) {
                EXPECT_FALSE(ordinary);
                EXPECT_TRUE(shown.empty());
            }
        },
        nullptr, prepare);
}

// The portal opens the window on a log of a hostile publisher: the window
// shows exactly that log, in the department view (the publisher chosen) and,
// for a user without it, in the date view on the log's day.
TEST_F(InjectionSweepTest, PortalOpeningShowsExactlyTheLogAskedFor) {
    for (const char* rights : {"all", "01,02,09"}) {
        SCOPED_TRACE(rights);
        auto prepare = [&] {
            seedHostileRows();
            db::execute(conn, "insert into personmanage_sort (类别编号, 类别名称, 上级编号, 分类项) values "
                              "('bm-1','研发部','0','bm')");
            db::execute(conn, std::string("insert into standin_permission (employee_no, menu_no, codes) values "
                                          "('E001','1083','") +
                                  rights + "')");
        };
        sweep(
            [&](const std::string& v) {
                const std::string me = carried(v);
                const auto his = logsWhose("发布者", [&](const std::string& p) { return p == me; });
                if (his.empty()) {
                    EXPECT_FALSE(ordinary);
                    return;
                }
                const int64_t log = *his.begin();
                int64_t shown = 0;
                runner.scripts.push_back([&](ui::Window& window) {
                    ui::ReportList& logs = static_cast<window::WorkLogWindow&>(window).超级列表框_日志;
                    shown = logs.currentRow() < 0 ? 0 : logs.itemValue(logs.currentRow());
                });
                window::openLatestLog(conn, "E001", "", static_cast<int32_t>(log));
                runner.scripts.clear();
                if (ordinary) {
                    EXPECT_EQ(shown, log) << testing::PrintToString(messages());
                } else if (shown != log) {
                    EXPECT_EQ(shown, 0);
                }
            },
            nullptr, prepare);
    }
}

// The category numbers the suite returns for a selected category become the
// condition of the log list.
TEST_F(InjectionSweepTest, CategoryNumbersFromTheSuiteSelectExactlyTheirLogs) {
    sweep(
        [&](const std::string& v) {
            const std::string number = carried(v);
            const std::string condition = db::orList("日志类型", db::splitList(v));
            bool failed = false;
            const auto found = idsOf(worklog::statements::logsWhere(condition), {}, &failed);
            if (failed) {
                // A character the GBK columns cannot compare with.
                EXPECT_FALSE(ordinary) << db::lastError(conn);
                EXPECT_FALSE(db::lastError(conn).empty());
                return;
            }
            EXPECT_EQ(found, logsWhose("日志类型", [&](const std::string& t) { return t == number; }));
        },
        nullptr, [&] { seedHostileRows(); });
}

// The employee number and the menu number the host opens the module with,
// straight or through the dispatcher, and the scheme numbers the suite
// answers: the window opens for a user who has rights, with his default
// category under exactly his number, or a message says why not; an
// apostrophe no longer stops the opening.
TEST_F(InjectionSweepTest, HostTextsOpenTheWindowOrSayWhyNot) {
    enum class Via { Employee, Menu, Dispatcher, Scheme };
    for (Via via : {Via::Employee, Via::Menu, Via::Dispatcher, Via::Scheme}) {
        SCOPED_TRACE(static_cast<int>(via));
        sweep(
            [&](const std::string& v) {
                const size_t ran = runner.ran.size();
                const std::string employee = via == Via::Employee || via == Via::Dispatcher ? v : "E001";
                const std::string menu = via == Via::Menu ? v : "M1";
                fake.on_外部接口_取默认方案编号 = nullptr;
                if (via == Via::Scheme)
                    fake.on_外部接口_取默认方案编号 = [&](auto&&...) { return v; };
                if (via == Via::Dispatcher)
                    plugin::dispatch(session::state(), conn, employee, menu, "外部接口_工作日志", {});
                else
                    window::openWorkLog(conn, employee, menu);
                const bool opened = runner.ran.size() > ran;
                const std::string item = carried("rz." + employee);
                const auto defaults = idsOf("select * from personmanage_sort", [&](const db::RecordSet& rs) {
                    std::string t;
                    return rs.read("分类项", t) && t == item;
                });
                if (opened) {
                    EXPECT_EQ(defaults.size(), 1u) << "his default category";
                } else {
                    EXPECT_FALSE(messages().empty()) << "not opened, and nothing said";
                }
                // The short values fit every column: they must open.
                if (ordinary) {
                    EXPECT_TRUE(opened) << testing::PrintToString(messages());
                }
            },
            "personmanage_sort", [&] { seedHostileRows(); });
    }
}

// The extra texts of the dispatcher reach the module only as the log's number.
TEST_F(InjectionSweepTest, DispatcherExtraTextsReachTheModuleAsANumberOnly) {
    sweep([&](const std::string& v) {
        std::vector<int32_t> received;
        plugin::DispatchTargets targets;
        targets.openLatestLog = [&](intptr_t, const std::string&, const std::string&, int32_t logId) {
            received.push_back(logId);
        };
        plugin::dispatch(session::state(), conn, "E001", "M1", "外部接口_最新_日志", {v + "7", "2" + v}, targets);
        EXPECT_EQ(received, std::vector<int32_t>{v.empty() ? 7 : 0});
    });
}

// What the user types into the record form of a new log and of a comment.
TEST_F(InjectionSweepTest, RecordFormsStoreExactlyWhatWasTyped) {
    for (const char* command : {"新建日志", "发布评论"}) {
        SCOPED_TRACE(command);
        const bool log = std::string(command) == "新建日志";
        const std::string table = log ? "rz" : "re_rz";
        sweep(
            [&](const std::string& v) {
                runner.scripts.push_back([v](ui::Window& form) {
                    form.findChild<ui::EditBox>("编辑框_标题")->type(v);
                    form.findChild<ui::RichTextEdit>("编辑框_内容")->type(v);
                    form.findChild<ui::Button>("按钮_确定")->click();
                });
                const std::string last = db.scalar("select max(id) from " + table);
                worklog::ToolbarCommand(w->view, command);
                const std::string id = db.scalar("select max(id) from " + table);
                const std::vector<std::string> said = messages();
                if (id == last) {
                    // The form itself keeps an empty title from being saved.
                    EXPECT_TRUE(v.empty() || !said.empty()) << "nothing stored, and nothing said";
                    EXPECT_FALSE(ordinary);
                    return;
                }
                EXPECT_EQ(said, std::vector<std::string>{log ? "001_005_00009" : "001_005_00019"});
                db::RecordSet rs = db::queryDirect(conn, "select * from " + table + " where id=" + id);
                std::string title, number;
                ASSERT_TRUE(rs && rs.read(log ? "日志标题" : "评论标题", title) &&
                            rs.read(log ? "日志编号" : "评论编号", number));
                EXPECT_TRUE(storedAs(title, carried(v))) << title.size() << " bytes kept";
                EXPECT_EQ(number, (log ? "rz_" : "rerz_") + id);
            },
            table.c_str(), [&] { asE001(); });
    }
}

// The category editor of the suite, opened from the module: a new
// category's name, and its number built from the user's employee number.
TEST_F(InjectionSweepTest, CategoryEditorStoresExactlyTheNameAndNumber) {
    for (bool hostileNumber : {false, true}) {
        SCOPED_TRACE(hostileNumber ? "employee number in the category number" : "category name");
        sweep(
            [&](const std::string& v) {
                auto& st = session::state();
                st.employeeNo = hostileNumber ? v : "E001";
                st.categoryItem = "rz." + st.employeeNo;
                const std::string name = hostileNumber ? "类别" : v;
                runner.scripts.push_back(
                    [](ui::Window& editor) { editor.findChild<ui::Button>("按钮_新建")->click(); });
                runner.scripts.push_back([name](ui::Window& ask) {
                    ask.findChild<ui::EditBox>("编辑框_输入")->type(name);
                    ask.findChild<ui::Button>("按钮_确定")->click();
                });
                const std::string last = db.scalar("select max(id) from personmanage_sort");
                worklog::ToolbarCommand(w->view, "类别设置");
                runner.scripts.clear();
                const std::string id = db.scalar("select max(id) from personmanage_sort");
                if (id == last) {
                    EXPECT_FALSE(messages().empty()) << "nothing stored, and nothing said";
                    EXPECT_FALSE(ordinary);
                    return;
                }
                db::RecordSet rs = db::queryDirect(conn, "select * from personmanage_sort where id=" + id);
                std::string storedName, number, item;
                ASSERT_TRUE(rs && rs.read("类别名称", storedName) && rs.read("类别编号", number) &&
                            rs.read("分类项", item));
                EXPECT_TRUE(storedAs(storedName, carried(name)));
                EXPECT_TRUE(storedAs(item, carried(st.categoryItem)));
                EXPECT_TRUE(number.starts_with(carried("rzlb-" + st.employeeNo + "_")) ||
                            carried("rzlb-" + st.employeeNo + "_").starts_with(number))
                    << number;
            },
            "personmanage_sort", [&] { asE001(); });
    }
}

} // namespace
