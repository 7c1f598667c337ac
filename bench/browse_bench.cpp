// worklog-bench-browse: the log list's first and last page, the portal feed
// and a fuzzy search, through the module's pager and feed and the stand-in's
// list service over real Qt widgets (offscreen), each against the same
// statements through the mariadb command-line client. Both run in turn, round
// by round, and the ratio is taken per round.
//
//   worklog-bench-browse --database NAME [--rounds R] [--repeat K] [--target S] [--client PATH]
//                        [--only TEXT]
// Each figure runs at least K times a round, and for about S seconds.
//
// Prints one line per figure: "figure<TAB>name<TAB>module s<TAB>client s".
#include <mysql.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "db/record_set.h"
#include "db/statements.h"
#include "session/list_pager.h"
#include "session/module_state.h"
#include "standin/host/server_connection.h"
#include "standin/suite/standin_db_part.h"
#include "suite/provider.h"
#include "ui/controls.h"
#include "ui/qt/qt_ui.h"
#include "ui/report_list.h"
#include "ui/window.h"
#include "worklog/feeds.h"
#include "worklog/search.h"
#include "worklog/statements.h"
#include "worklog/statistics.h"
#include "worklog/unwritten.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point t) {
    return std::chrono::duration<double>(Clock::now() - t).count();
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// The command-line client over the same server, reading statements from a file.
class Client {
public:
    Client(std::string program, std::string database, std::string dir)
        : m_program(std::move(program)), m_database(std::move(database)), m_dir(std::move(dir)) {
        // The password goes in a file only we can read, not on a command line.
        m_options = m_dir + "/client.cnf";
        std::ofstream out(m_options);
        out << "[client]\nhost=" << demo::setting("WORKLOG_DB_HOST", "127.0.0.1")
            << "\nport=" << demo::setting("WORKLOG_DB_PORT", "3306")
            << "\nuser=" << demo::setting("WORKLOG_DB_USER", "worklog")
            << "\npassword=" << demo::setting("WORKLOG_DB_PASSWORD") << "\ndefault-character-set=utf8mb4\n";
        out.close();
        chmod(m_options.c_str(), 0600);
    }
    // Seconds the client takes for the statements, its start-up and
    // connection (timed on an empty file just before) taken off.
    double time(const std::vector<std::string>& statements) {
        const double empty = run({});
        return std::max(0.0, run(statements) - empty);
    }

private:
    double run(const std::vector<std::string>& statements) {
        const std::string file = m_dir + "/statements.sql";
        {
            std::ofstream out(file);
            for (const std::string& s : statements)
                out << s << ";\n";
        }
        const std::string command = "exec '" + m_program + "' --defaults-file='" + m_options + "' '" + m_database +
                                    "' < '" + file + "' > /dev/null";
        const char* argv[] = {"sh", "-c", command.c_str(), nullptr};
        const auto began = Clock::now();
        pid_t pid = 0;
        if (posix_spawn(&pid, "/bin/sh", nullptr, nullptr, const_cast<char**>(argv), environ) != 0)
            return 0;
        int status = 0;
        waitpid(pid, &status, 0);
        const double seconds = secondsSince(began);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            std::fprintf(stderr, "worklog-bench-browse: the client failed on %s\n", file.c_str());
        return seconds;
    }
    std::string m_program, m_database, m_dir, m_options;
};

// The log pager with its controls on a window, as the work-log window has them.
struct PagerWindow {
    ui::Window window{"BenchWindow", "bench"};
    ui::Button first{"超级按钮_首页", &window, "首页"};
    ui::Button last{"超级按钮_尾页", &window, "尾页"};
    ui::Button previous{"超级按钮_上页", &window, "上页"};
    ui::Button next{"超级按钮_下页", &window, "下页"};
    ui::ComboBox jump{"组合框_跳到", &window};
    ui::Label rows{"标签_行", &window};
    ui::Label page{"标签_页", &window};
    ui::ReportList list{"超级列表框_日志", &window};
    session::ListPager pager;
    PagerWindow() {
        window.setRect({0, 0, 900, 600});
        list.setRect({0, 0, 900, 540});
        ui::qt::bind(window);
        pager.bind(&first, &last, &previous, &next, &jump, &rows, &page, &list);
    }
};

// The stand-in with the filter dialog answered at once: the chosen scheme.
class FilterAnswered : public standin::StandinSuite {
public:
    std::string chosen;
    std::string 外部接口_筛选(suite::Handle, const std::string&, const std::string&, const std::string&) override {
        return chosen;
    }
};

struct Figure {
    std::string name;
    std::function<void()> module;
    std::vector<std::string> client;
};

int pageSize(intptr_t mysql, const std::string& scheme) {
    if (!db::execute(mysql, "select `page_size` from `standin_scheme` where `scheme_no`='" + scheme + "'"))
        return 20;
    db::RecordSet rs = db::RecordSet::take(mysql);
    int64_t size = 20;
    if (rs && rs.rowCount() > 0)
        rs.read(0, size);
    return size > 0 ? static_cast<int>(size) : 20;
}

// A page of the statement as the list service reads it: in the display
// scheme's order, the page's ids first.
std::string pageOf(intptr_t mysql, const std::string& scheme, const std::string& statement, int64_t offset,
                   int64_t rows) {
    standin::dbpart::Scheme order;
    if (db::execute(mysql,
                    "select `sort_column`,`sort_descending` from `standin_scheme` where `scheme_no`='" + scheme + "'"))
        if (db::RecordSet rs = db::RecordSet::take(mysql); rs && rs.rowCount() > 0) {
            int64_t descending = 0;
            rs.read(0, order.sortColumn);
            rs.read(1, descending);
            order.sortDescending = descending != 0;
        }
    return standin::dbpart::pageInSchemeOrder(statement, order, offset, rows)
        .value_or(statement + " limit " + std::to_string(offset) + "," + std::to_string(rows));
}

int64_t count(intptr_t mysql, const std::string& statement) {
    auto c = standin::dbpart::countStatement(statement);
    if (!c || !db::execute(mysql, *c))
        return 0;
    db::RecordSet rs = db::RecordSet::take(mysql);
    int64_t n = 0;
    if (rs)
        rs.read(0, n);
    return n;
}

std::vector<long long> latestIds(intptr_t mysql) {
    std::vector<long long> ids;
    if (!db::execute(mysql, worklog::statements::latestLogPerPublisher()))
        return ids;
    db::RecordSet rs = db::RecordSet::take(mysql);
    for (int64_t r = 0; rs && r < rs.rowCount(); ++r) {
        int64_t id = 0;
        rs.read(0, id);
        ids.push_back(id);
        rs.next();
    }
    return ids;
}

} // namespace

int main(int argc, char** argv) {
    std::string database, client = "mariadb", only;
    int rounds = 5, repeat = 1;
    double target = 0.3;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string a = argv[i], v = argv[i + 1];
        if (a == "--database")
            database = v;
        else if (a == "--rounds")
            rounds = std::max(1, std::atoi(v.c_str()));
        else if (a == "--repeat")
            repeat = std::max(1, std::atoi(v.c_str()));
        else if (a == "--client")
            client = v;
        else if (a == "--target")
            target = std::atof(v.c_str());
        else if (a == "--only")
            only = v;
    }
    if (database.empty()) {
        std::fprintf(stderr, "usage: worklog-bench-browse --database NAME [--rounds R] [--repeat K] [--client PATH]\n");
        return 2;
    }
    char dirTemplate[] = "/tmp/worklog-bench-browse.XXXXXX";
    const char* dir = mkdtemp(dirTemplate);
    if (!dir)
        return 1;

    QApplication app(argc, argv);
    ui::qt::ensureInstalled();
    // Over TCP like the client it is compared with, not the socket.
    MYSQL* m = mysql_init(nullptr);
    mysql_options(m, MYSQL_SET_CHARSET_NAME, "gbk");
    unsigned port = static_cast<unsigned>(std::atoi(demo::setting("WORKLOG_DB_PORT", "3306").c_str()));
    if (!mysql_real_connect(m, demo::setting("WORKLOG_DB_HOST", "127.0.0.1").c_str(),
                            demo::setting("WORKLOG_DB_USER", "worklog").c_str(),
                            demo::setting("WORKLOG_DB_PASSWORD").c_str(), database.c_str(), port, nullptr, 0)) {
        std::fprintf(stderr, "worklog-bench-browse: %s\n", mysql_error(m));
        return 1;
    }
    const intptr_t mysql = reinterpret_cast<intptr_t>(m);
    FilterAnswered standin;
    suite::setServices(&standin);
    const std::string employee = "E001";
    const std::string scheme = standin.外部接口_取默认方案编号(mysql, "005_001", employee);
    const int size = pageSize(mysql, scheme);
    PagerWindow w;
    Client bare(client, database, dir);

    // The person id of E001 for the department view's person list.
    std::string personId = "1";
    if (db::execute(mysql, "select `id` from personnel_file where `员工编号`='E001'"))
        if (db::RecordSet rs = db::RecordSet::take(mysql); rs && rs.rowCount() > 0)
            rs.read(0, personId);

    struct ListCase {
        std::string name;
        std::string statement;
    };
    std::vector<ListCase> lists = {
        {"one employee", worklog::statements::personLogs(personId)},
        {"one month", worklog::statements::dateViewLogs(employee, "2026-11")},
        {"one category", worklog::statements::logsWhere(db::orList("日志类型", {"rzlb-E001_2"}))},
        {"fuzzy search", worklog::statements::logsWhere("`日志标题` like '%" + db::EscapeSqlText("迁移") + "%'")},
        // One employee's logs by what they say: a phrase of about half of
        // them, and one of none, whose every candidate is read to the end.
        {"content search", worklog::statements::search("沟通", true, employee, true)},
        {"content search, no match", worklog::statements::search("报销审批", true, employee, true)},
        // Two words, each in the title or the text: every one of them read.
        {"content search, two words", worklog::statements::search("沟通 客户", true, employee, true)},
    };
    // 未写日志 for 技术中心 with its groups, where the data has made it a
    // large department (the generator's --employees beyond forty).
    {
        const std::vector<std::string> departments = {"bm_2", "bm_5", "bm_6", "bm_7"};
        const std::string condition = db::orList("所属部门", departments);
        std::string people = "0";
        if (db::execute(mysql, "select count(*) from personnel_file where " + condition))
            if (db::RecordSet rs = db::RecordSet::take(mysql); rs && rs.rowCount() > 0)
                rs.read(0, people);
        if (auto periods = worklog::periodsOf(standin.外部接口_取服务器时间(mysql)); periods && std::stoi(people) > 100)
            lists.push_back(
                {"unwritten, " + people + " people", worklog::statements::unwrittenLogs(condition, *periods)});
    }
    std::vector<Figure> figures;
    // 提交统计 for 技术中心 with its groups over last month, where the data
    // has made it a large department: its three statements.
    {
        const std::string condition = db::orList("所属部门", {"bm_2", "bm_5", "bm_6", "bm_7"});
        std::string people = "0";
        if (db::execute(mysql, "select count(*) from personnel_file where " + condition))
            if (db::RecordSet rs = db::RecordSet::take(mysql); rs && rs.rowCount() > 0)
                rs.read(0, people);
        const auto today = base::dateOf(standin.外部接口_取服务器时间(mysql));
        if (today && std::stoi(people) > 100) {
            namespace ss = worklog::statistics;
            ss::prepareCalendar(mysql);
            const ss::Range month = ss::rangeOf(ss::Period::LastMonth, *today, {});
            const base::Date day = *today;
            figures.push_back({"submission statistics, " + people + " people, a month",
                               [mysql, condition, month, day] { ss::compute(mysql, condition, month, day); },
                               {ss::statements::calendarOf(month), ss::statements::daysWithLogs(condition, month),
                                ss::statements::people(condition)}});
        }
    }
    for (const ListCase& c : lists) {
        // As the list service counts a statement it cannot turn into a count.
        const std::string countSql = standin::dbpart::countStatement(c.statement)
                                         .value_or("select count(*) from (" + c.statement + ") as `standin_count`");
        const int64_t rows = count(mysql, c.statement);
        const int64_t pages = std::max<int64_t>(1, (rows + size - 1) / size);
        const std::string statement = c.statement;
        figures.push_back(
            {c.name + ", page 1",
             [&w, mysql, scheme, statement, employee] { w.pager.query(mysql, scheme, statement, 1, employee); },
             {countSql, pageOf(mysql, scheme, statement, 0, size)}});
        if (c.name.find("search") == std::string::npos && c.name.find("unwritten") == std::string::npos)
            figures.push_back({c.name + ", last page",
                               [&w] { w.pager.lastPage(); },
                               {countSql, pageOf(mysql, scheme, statement, (pages - 1) * size, size)}});
    }
    {
        std::vector<long long> ids = latestIds(mysql);
        const std::string byIds = worklog::statements::logsByIds(ids);
        ui::ReportList* feed = &w.list;
        figures.push_back(
            {"portal feed",
             [mysql, employee, feed] { worklog::refreshLatestFeed(mysql, employee, feed->handle()); },
             {worklog::statements::latestLogPerPublisher(), standin::dbpart::countStatement(byIds).value_or(""),
              pageOf(mysql, scheme, byIds, 0, size)}});
    }

    // The comment filter: every comment on E001's logs, in the comment
    // list's scheme, as the filter builds and the list service runs it.
    PagerWindow comments;
    {
        auto& st = session::state();
        st.mysqlHandle = mysql;
        st.employeeNo = employee;
        st.commentScheme = standin.外部接口_取默认方案编号(mysql, "005_002", employee);
        standin.chosen = st.commentScheme;
        const std::string statement = worklog::statements::commentsOnLogsOf(employee);
        const int commentPage = pageSize(mysql, st.commentScheme);
        // The filter fills the state's comment pager, on a list of its own.
        st.commentPager = std::make_unique<session::ListPager>();
        st.commentPager->bind(&comments.first, &comments.last, &comments.previous, &comments.next, &comments.jump,
                              &comments.rows, &comments.page, &comments.list);
        figures.push_back({"comment filter",
                           [] { worklog::runFilter(session::state(), 1); },
                           {standin::dbpart::countStatement(statement).value_or(""),
                            pageOf(mysql, st.commentScheme, statement, 0, commentPage)}});
    }

    // Each side repeats a figure until it has run for about `target` seconds
    // a round, so the client's start-up, timed apart and taken off, is small
    // beside what it measures.
    for (const Figure& f : figures) {
        if (f.name.find(only) == std::string::npos)
            continue;
        const bool lastPage = f.name.find(", last page") != std::string::npos;
        if (lastPage) // a last page is reached from its list's page 1
            for (const Figure& g : figures)
                if (g.name == f.name.substr(0, f.name.find(", last page")) + ", page 1")
                    g.module();
        f.module(); // warm-up: the server's caches and the widgets
        auto began = Clock::now();
        f.module();
        const double estimate = std::max(secondsSince(began), 1e-6);
        const int n = static_cast<int>(std::clamp(target / estimate, static_cast<double>(repeat), 5000.0));
        std::vector<std::string> statements;
        for (int k = 0; k < n; ++k)
            statements.insert(statements.end(), f.client.begin(), f.client.end());
        std::vector<double> module, bareTimes, ratios;
        for (int r = 0; r < rounds; ++r) {
            began = Clock::now();
            for (int k = 0; k < n; ++k)
                f.module();
            const double moduleTime = secondsSince(began) / n;
            const double clientTime = bare.time(statements) / n;
            module.push_back(moduleTime);
            bareTimes.push_back(clientTime);
            ratios.push_back(clientTime > 0 ? moduleTime / clientTime : 0);
        }
        std::printf("figure\t%s\t%.6f\t%.6f\t%.3f\n", f.name.c_str(), median(module), median(bareTimes),
                    median(ratios));
        std::fflush(stdout);
    }
    session::state().release();
    suite::setServices(nullptr);
    mysql_close(m);
    unlink((std::string(dir) + "/statements.sql").c_str());
    unlink((std::string(dir) + "/client.cnf").c_str());
    rmdir(dir);
    return 0;
}
