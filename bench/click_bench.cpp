// worklog-bench-clicks: the click path (a log opened: its content read, its
// comments listed, its click counted in a transaction) from several hosts at
// once, each a process of its own on its own connection, all on one log:
// throughput and the share of attempts lost to conflicts and run again.
//
//   worklog-bench-clicks --opens N --env FILE [--env FILE ...] [--schema DIR]
// One host per --env: the settings file tools/db writes (DIR/env, or a
// cluster node's DIR/envN). The database is made on the first host's server.
//
// Prints "clicks<TAB>opens/s<TAB>attempts<TAB>conflicts<TAB>failed<TAB>exact<TAB>most"
// where exact is 1 when the counter rose by exactly the opens of all hosts
// and most is the most attempts one click took.
#include <mysql.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "session/module_state.h"
#include "standin/host/demo_data.h"
#include "standin/host/server_connection.h"
#include "standin/suite/standin_suite.h"
#include "suite/commit_check.h"
#include "suite/provider.h"
#include "window/window_events.h"
#include "window/work_log_window.h"
#include "worklog/browsing.h"
#include "worklog/readings.h"

namespace {

constexpr const char* kDatabase = "bench_clicks";

// The settings of a tools/db env file put into this process's environment.
void useSettings(const std::string& file) {
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        if (line.starts_with("export "))
            line.erase(0, 7);
        const size_t eq = line.find('=');
        if (eq != std::string::npos)
            setenv(line.substr(0, eq).c_str(), line.substr(eq + 1).c_str(), 1);
    }
}

// The stand-in, its messages counted instead of shown.
class QuietSuite : public standin::StandinSuite {
public:
    int 外部接口_信息框(suite::Handle, const std::string&, const std::string&) override {
        ++messages;
        return 1;
    }
    int messages = 0;
};

bool run(MYSQL* m, const std::string& sql) {
    if (mysql_real_query(m, sql.data(), sql.size()) == 0)
        return true;
    std::fprintf(stderr, "worklog-bench-clicks: %s: %s\n", sql.c_str(), mysql_error(m));
    return false;
}

long long clicksNow(MYSQL* m) {
    if (!run(m, "select `点击次数` from rz where id=1"))
        return -1;
    MYSQL_RES* r = mysql_store_result(m);
    MYSQL_ROW row = r ? mysql_fetch_row(r) : nullptr;
    const long long n = row && row[0] ? std::atoll(row[0]) : -1;
    if (r)
        mysql_free_result(r);
    return n;
}

// One host: `opens` openings of the log; writes its counts to `out`.
// With `reader`, the host is a colleague of the author, whose clicks are readings too.
int host(int opens, const std::string& out, const std::string& reader) {
    std::string error;
    MYSQL* m = demo::connectToServer("gbk", kDatabase, error);
    if (!m) {
        std::fprintf(stderr, "worklog-bench-clicks: %s\n", error.c_str());
        return 1;
    }
    QuietSuite standin;
    suite::setServices(&standin);
    auto& st = session::state();
    st.mysqlHandle = reinterpret_cast<intptr_t>(m);
    st.employeeNo = reader.empty() ? "E001" : reader;
    // Without readers, the click path as it was before the readings: their tables are not there.
    if (!reader.empty())
        worklog::readings::current() = worklog::readings::openStore(st.mysqlHandle);
    st.logScheme = "L1";
    st.commentScheme = "C1";
    window::WorkLogWindow w(session::state());
    window::createPagers(w);
    w.超级列表框_日志.addRow({"周报"}, 1);
    w.超级列表框_日志.setSelected(0, true);
    suite::resetWriteCounts();
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < opens; ++i)
        worklog::ShowSelectedLog(w.view);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const suite::WriteCounts& n = suite::writeCounts();
    std::ofstream(out) << seconds << ' ' << n.attempts << ' ' << n.conflicts << ' ' << n.failed << ' '
                       << standin.messages << ' ' << n.mostAttempts << '\n';
    session::state().release();
    suite::setServices(nullptr);
    mysql_close(m);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    int opens = 500;
    bool readers = false;
    std::vector<std::string> envs;
    std::string schema = WORKLOG_STANDIN_DIR "/schema";
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i];
        if (a == "--opens")
            opens = std::atoi(argv[i + 1]);
        else if (a == "--env")
            envs.push_back(argv[i + 1]);
        else if (a == "--schema")
            schema = argv[i + 1];
        else if (a == "--readers")
            readers = std::string(argv[i + 1]) == "1";
    }
    if (envs.empty() || opens <= 0) {
        std::fprintf(stderr, "usage: worklog-bench-clicks --opens N --env FILE [--env FILE ...]\n");
        return 2;
    }

    useSettings(envs[0]);
    std::string error;
    MYSQL* m = demo::connectToServer("utf8mb4", "", error);
    if (!m) {
        std::fprintf(stderr, "worklog-bench-clicks: %s\n", error.c_str());
        return 1;
    }
    if (!run(m, std::string("drop database if exists ") + kDatabase) ||
        !run(m, std::string("create database ") + kDatabase + " character set gbk") || mysql_select_db(m, kDatabase))
        return 1;
    if (!demo::loadSqlFile(reinterpret_cast<intptr_t>(m), schema + "/tables.sql", error) ||
        !demo::loadSqlFile(reinterpret_cast<intptr_t>(m), schema + "/standin.sql", error)) {
        std::fprintf(stderr, "worklog-bench-clicks: %s\n", error.c_str());
        return 1;
    }
    if (!run(m, "insert into standin_scheme (scheme_no, scheme_group, name, is_default) values "
                "('L1','005_001','L',1), ('C1','005_002','C',1)") ||
        !run(m, "insert into rz (id, `日志编号`, `日志标题`, `日志内容`, `发布者`, `发布时间`, `点击次数`, `评论次数`) "
                "values (1,'rz_1','w','<p>x</p>','E001','2026-01-05 09:30:00',0,0)"))
        return 1;

    // The module's reading tables, made once before the hosts start.
    if (readers && (!run(m, worklog::readings::statements::createReadings()) ||
                    !run(m, worklog::readings::statements::createCommentsSeen())))
        return 1;
    std::vector<std::pair<pid_t, std::string>> hosts;
    for (size_t i = 0; i < envs.size(); ++i) {
        const std::string out = "/tmp/worklog-bench-clicks." + std::to_string(getpid()) + "." + std::to_string(i);
        const pid_t child = fork();
        if (child == 0) {
            useSettings(envs[i]);
            _exit(host(opens, out, readers ? "E10" + std::to_string(i) : std::string()));
        }
        hosts.emplace_back(child, out);
    }
    double slowest = 0;
    int mostAttempts = 0;
    unsigned long long attempts = 0, conflicts = 0, failed = 0;
    int status = 0;
    for (auto& [child, out] : hosts) {
        int s = 0;
        if (child < 0 || waitpid(child, &s, 0) != child || !WIFEXITED(s) || WEXITSTATUS(s) != 0)
            status = 1;
        std::ifstream in(out);
        double seconds = 0;
        unsigned long long a = 0, c = 0, f = 0, messages = 0;
        int most = 0;
        if (in >> seconds >> a >> c >> f >> messages >> most) {
            mostAttempts = std::max(mostAttempts, most);
            slowest = std::max(slowest, seconds);
            attempts += a;
            conflicts += c;
            failed += f;
        } else {
            status = 1;
        }
        std::remove(out.c_str());
    }
    const long long total = static_cast<long long>(opens) * static_cast<long long>(hosts.size());
    bool exact = clicksNow(m) == total;
    // Each reader's clicks make one reading row, every one of them counted.
    if (readers) {
        if (run(m, "select count(*), coalesce(min(`阅读次数`),0), coalesce(max(`阅读次数`),0) from rz_yd")) {
            MYSQL_RES* r = mysql_store_result(m);
            MYSQL_ROW row = r ? mysql_fetch_row(r) : nullptr;
            const long long rows = row && row[0] ? std::atoll(row[0]) : -1;
            const long long least = row && row[1] ? std::atoll(row[1]) : -1;
            const long long most = row && row[2] ? std::atoll(row[2]) : -1;
            exact = exact && rows == static_cast<long long>(hosts.size()) && least == opens && most == opens;
            if (r)
                mysql_free_result(r);
        } else {
            exact = false;
        }
    }
    run(m, std::string("drop database if exists ") + kDatabase);
    mysql_close(m);
    std::printf("clicks\t%.0f\t%llu\t%llu\t%llu\t%d\t%d\n", slowest > 0 ? total / slowest : 0.0, attempts, conflicts,
                failed, exact ? 1 : 0, mostAttempts);
    return status;
}
