// worklog-bench-data: grows the demo database to N work logs for the
// benchmarks: 40 employees, 30 categories each, five years of logs with
// about 1 KB of HTML and 0-5 comments each. The same seed gives the same
// rows; they are loaded in bulk, by several connections at once.
//
//   worklog-bench-data --database NAME [--logs N] [--seed S] [--threads T] [--schema DIR]
//                      [--publishers P] [--days D] [--employees E]
// --publishers and --days narrow the logs to the first P employees and the
// last D days (the demo's own shape: 12 publishers over half a year).
// --employees E (40 to 1000) makes more people, everyone beyond the fortieth
// in 技术中心 and its groups, and spreads the logs over all of them.
//
// Connection settings as the demo host: WORKLOG_DB_HOST, _PORT, _SOCKET,
// _USER, _PASSWORD. A database that already holds the requested rows from
// the same seed is left as it is.
#include <mysql.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "standin/host/demo_data.h"
#include "standin/host/demo_words.h"
#include "standin/host/server_connection.h"

namespace {

// splitmix64: one well-mixed number per input, so every row can be made on
// its own from the seed and its id, in any thread and in any order.
uint64_t mix(uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

class Random {
public:
    explicit Random(uint64_t seed) : m_state(seed) {}
    uint64_t next() { return m_state = mix(m_state); }
    int below(int n) { return static_cast<int>(next() % static_cast<uint64_t>(n)); }

private:
    uint64_t m_state;
};

constexpr int kEmployees = 40;
constexpr int kPeriodDays = 5 * 365 - 9; // 2022-01-01 to 2026-12-23
constexpr int kCategories = 30;
constexpr int kDemoEmployees = 12; // E001-E012 come with the demo data
constexpr int kMaxComments = 5;

const char* const kDepartments[] = {"bm_1", "bm_2", "bm_3", "bm_4", "bm_5", "bm_6", "bm_7", "bm_8", "bm_9"};
// With more than the usual forty employees, the others all join 技术中心
// and its three groups: one department of hundreds of people.
const char* const kLargeDepartment[] = {"bm_2", "bm_5", "bm_6", "bm_7"};
constexpr int kMostEmployees = 1000;
const char* const kSurnames[] = {"赵", "钱", "孙", "李", "周", "吴", "郑", "王", "冯", "陈", "褚", "卫", "蒋", "沈"};
const char* const kGivenNames[] = {"明", "华", "强", "丽", "军", "静", "磊", "洁", "勇", "艳", "杰", "娟", "涛", "超"};
// Counters 1-5 are the demo's own categories; the rest follow them.
const char* const kCategoryNames[kCategories] = {
    "工作日志", "会议纪要", "项目进展", "周总结",   "技术笔记", "月度计划", "客户拜访", "需求分析",
    "设计评审", "测试报告", "上线记录", "故障处理", "培训心得", "采购事项", "合同跟进", "预算执行",
    "招聘面试", "团队建设", "质量检查", "安全巡检", "资产盘点", "差旅报销", "市场调研", "竞品分析",
    "渠道拓展", "售后回访", "文档整理", "流程优化", "年度总结", "其他事项",
};
using demo::words::kCommentTexts;
using demo::words::kCommentTitles;
using demo::words::kPlans;
using demo::words::kProjects;
using demo::words::kTasks;

template <class T, size_t N> const T& pickFrom(Random& r, const T (&items)[N]) {
    return items[r.below(static_cast<int>(N))];
}

std::string employeeNo(int e) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "E%03d", e + 1);
    return buf;
}

std::string hex(const std::string& bytes) {
    static const char digits[] = "0123456789ABCDEF";
    std::string out = "X'";
    out.reserve(bytes.size() * 2 + 3);
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    out += '\'';
    return out;
}

// Generated texts hold no quote or backslash; quoting them is enough.
std::string quoted(const std::string& s) {
    return "'" + s + "'";
}

class Connection {
public:
    bool open(const std::string& database, std::string& error) {
        m_mysql = demo::connectToServer("utf8mb4", "", error);
        if (!m_mysql)
            return false;
        if (!database.empty() && !run("create database if not exists `" + database + "` character set gbk"))
            return fail(error);
        if (!database.empty() && mysql_select_db(m_mysql, database.c_str()) != 0)
            return fail(error);
        return true;
    }
    ~Connection() {
        if (m_mysql)
            mysql_close(m_mysql);
    }
    bool run(const std::string& sql) {
        if (mysql_real_query(m_mysql, sql.data(), sql.size()) != 0)
            return false;
        if (MYSQL_RES* r = mysql_store_result(m_mysql))
            mysql_free_result(r);
        return true;
    }
    // The first column of the first row, or "" when there is none.
    std::string value(const std::string& sql) {
        std::string out;
        if (mysql_real_query(m_mysql, sql.data(), sql.size()) != 0)
            return out;
        if (MYSQL_RES* r = mysql_store_result(m_mysql)) {
            if (MYSQL_ROW row = mysql_fetch_row(r); row && row[0])
                out = row[0];
            mysql_free_result(r);
        }
        return out;
    }
    bool fail(std::string& error) {
        error = mysql_error(m_mysql);
        return false;
    }
    MYSQL* handle() const { return m_mysql; }

private:
    MYSQL* m_mysql = nullptr;
};

struct Plan {
    int64_t logs = 0; // logs to add
    int64_t firstLogId = 0;
    int64_t firstCommentId = 0;
    uint64_t seed = 0;
    std::time_t start = 0; // first day of the period
    int days = 0;
    int publishers = kEmployees;
    int employees = kEmployees;
    std::vector<int64_t> commentStart; // per chunk: the first comment id
};

constexpr int64_t kChunk = 1000;

int commentsOf(const Plan& plan, int64_t log) {
    return static_cast<int>(mix(plan.seed ^ (0xC0FFEEull + static_cast<uint64_t>(log))) % (kMaxComments + 1));
}

std::string timeText(std::time_t t) {
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tm);
    return buf;
}

std::string content(Random& r, const std::string& title) {
    std::string html = "<html><body><h3>" + title + "</h3><p><b>今日完成：</b></p><ul>";
    const size_t target = 900 + static_cast<size_t>(r.below(250));
    while (html.size() < target)
        html += std::string("<li>") + pickFrom(r, kTasks) + "（" + pickFrom(r, kProjects) + "）</li>";
    html += std::string("</ul><p><b>明日计划：</b>") + pickFrom(r, kPlans) + "。</p>";
    if (r.below(3) == 0)
        html += std::string("<p style=\"color:#a33\">需要协调：") + pickFrom(r, kProjects) + "的资源安排。</p>";
    return html + "</body></html>";
}

// One chunk of logs and their comments as two multi-row inserts.
bool loadChunk(Connection& db, const Plan& plan, int64_t chunk, std::string& error) {
    std::string logs = "insert into rz (`id`,`日志编号`,`日志标题`,`日志类型`,`日志内容`,`发布者`,`发布时间`,"
                       "`点击次数`,`评论次数`) values ";
    std::string comments = "insert into re_rz (`id`,`评论编号`,`日志编号`,`评论者`,`评论时间`,`评论标题`,"
                           "`评论内容`) values ";
    bool anyComment = false;
    int64_t commentId = plan.commentStart[static_cast<size_t>(chunk)];
    const int64_t first = chunk * kChunk, last = std::min<int64_t>(plan.logs, first + kChunk);
    for (int64_t i = first; i < last; ++i) {
        Random r(plan.seed * 1000003ull + static_cast<uint64_t>(i));
        const int64_t id = plan.firstLogId + i;
        const int author = r.below(plan.publishers);
        const int category = 1 + r.below(kCategories);
        const int day = static_cast<int>(i * plan.days / std::max<int64_t>(plan.logs, 1));
        const std::time_t when =
            plan.start + static_cast<std::time_t>(day) * 86400 + (8 + r.below(10)) * 3600 + r.below(3600);
        const std::string project = pickFrom(r, kProjects);
        const std::string title = project + kCategoryNames[category - 1] + "（" + timeText(when).substr(5, 5) + "）";
        const std::string number = "rz_" + std::to_string(id);
        const int n = commentsOf(plan, i);
        if (i > first)
            logs += ',';
        logs += "(" + std::to_string(id) + "," + quoted(number) + "," + quoted(title) + "," +
                quoted("rzlb-" + employeeNo(author) + "_" + std::to_string(category)) + "," + hex(content(r, title)) +
                "," + quoted(employeeNo(author)) + "," + quoted(timeText(when)) + "," +
                std::to_string(n + r.below(200)) + "," + std::to_string(n) + ")";
        std::time_t at = when;
        for (int c = 0; c < n; ++c) {
            int by = r.below(plan.employees);
            if (by == author)
                by = (by + 1) % plan.employees;
            at += 600 + r.below(7200);
            const std::string body = std::string("<html><body><p>") + pickFrom(r, kCommentTexts) + "</p></body></html>";
            if (anyComment)
                comments += ',';
            anyComment = true;
            comments += "(" + std::to_string(commentId) + "," + quoted("rerz_" + std::to_string(commentId)) + "," +
                        quoted(number) + "," + quoted(employeeNo(by)) + "," + quoted(timeText(at)) + "," +
                        quoted(pickFrom(r, kCommentTitles)) + "," + hex(body) + ")";
            ++commentId;
        }
    }
    if (!db.run(logs) || (anyComment && !db.run(comments)))
        return db.fail(error);
    return true;
}

// Employees beyond the demo's twelve, and thirty categories for everyone.
bool addPeople(Connection& db, int employees, std::string& error) {
    std::string permissions;
    for (int i = 1; i <= 14; ++i)
        if (i != 8) {
            char code[4];
            std::snprintf(code, sizeof code, "%02d", i);
            permissions += (permissions.empty() ? "" : ",") + std::string(code);
        }
    for (int e = kDemoEmployees; e < employees; ++e) {
        const std::string no = employeeNo(e);
        const char* department = employees > kEmployees ? kLargeDepartment[e % 4] : kDepartments[e % 9];
        std::string name = std::string(kSurnames[e % 14]) + kGivenNames[(e * 5) % 14] + kGivenNames[(e * 3) % 14];
        if (!db.run("insert into personnel_file (`员工编号`,`姓名`,`所属部门`) values (" + quoted(no) + "," +
                    quoted(name) + "," + quoted(department) + ")") ||
            !db.run("insert into standin_permission (`employee_no`,`menu_no`,`codes`) values (" + quoted(no) +
                    ",'1001'," + quoted(permissions) + "),(" + quoted(no) + ",'1083'," + quoted(permissions) + ")"))
            return db.fail(error);
    }
    for (int e = 0; e < employees; ++e) {
        const std::string prefix = "rzlb-" + employeeNo(e) + "_";
        std::string values;
        for (int c = e < kDemoEmployees ? 6 : 1; c <= kCategories; ++c) {
            // Under the first three of the demo's tree: a few levels, as people file them.
            const int parent = c == 4 ? 1 : c == 5 ? 3 : c <= 5 ? 0 : c % 4 == 0 ? 1 : c % 4 == 1 ? 3 : 0;
            const std::string parentNo = parent ? prefix + std::to_string(parent) : std::string("0");
            values += (values.empty() ? "(" : ",(") + quoted(prefix + std::to_string(c)) + "," +
                      quoted(kCategoryNames[c - 1]) + "," + quoted(parentNo) + "," + quoted(kCategoryNames[c - 1]) +
                      "," + quoted("rz." + employeeNo(e)) + ")";
        }
        if (!db.run("insert into personmanage_sort (`类别编号`,`类别名称`,`上级编号`,`类别备注`,`分类项`) values " +
                    values))
            return db.fail(error);
    }
    return true;
}

int usage() {
    std::fprintf(stderr, "usage: worklog-bench-data --database NAME [--logs N] [--seed S] [--threads T] "
                         "[--publishers P] [--days D] [--employees E] [--schema DIR]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    std::string database, schemaDir = demo::setting("WORKLOG_SCHEMA_DIR", WORKLOG_STANDIN_DIR "/schema");
    int64_t total = 1000000;
    uint64_t seed = 1;
    int threads = static_cast<int>(std::thread::hardware_concurrency());
    int publishers = kEmployees, days = kPeriodDays, employees = kEmployees;
    bool publishersGiven = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (i + 1 >= argc)
            return usage();
        if (a == "--database")
            database = argv[++i];
        else if (a == "--logs")
            total = std::atoll(argv[++i]);
        else if (a == "--seed")
            seed = std::strtoull(argv[++i], nullptr, 10);
        else if (a == "--threads")
            threads = std::atoi(argv[++i]);
        else if (a == "--publishers") {
            publishers = std::atoi(argv[++i]);
            publishersGiven = true;
        } else if (a == "--employees")
            employees = std::atoi(argv[++i]);
        else if (a == "--days")
            days = std::atoi(argv[++i]);
        else if (a == "--schema")
            schemaDir = argv[++i];
        else
            return usage();
    }
    // Everyone writes, unless fewer publishers are asked for.
    if (!publishersGiven)
        publishers = employees;
    if (database.empty() || database.find('`') != std::string::npos || total < 0 || employees < kEmployees ||
        employees > kMostEmployees || publishers < 1 || publishers > employees || days < 1 || days > kPeriodDays)
        return usage();
    threads = std::max(1, std::min(threads, 16));

    std::string error;
    Connection db;
    if (!db.open(database, error)) {
        std::fprintf(stderr, "worklog-bench-data: %s\n", error.c_str());
        return 1;
    }
    // The usual forty employees keep the signature that databases made before had.
    const std::string wanted = std::to_string(total) + " " + std::to_string(seed) + " " + std::to_string(publishers) +
                               " " + std::to_string(days) +
                               (employees == kEmployees ? "" : " " + std::to_string(employees));
    // The schema, and its indexes for a database made before them.
    if (!demo::prepareDatabase(reinterpret_cast<intptr_t>(db.handle()), schemaDir, error)) {
        std::fprintf(stderr, "worklog-bench-data: %s\n", error.c_str());
        return 1;
    }
    db.run("create table if not exists `bench_info` (`made` varchar(100) not null) engine=InnoDB");
    if (db.value("select `made` from `bench_info`") == wanted) {
        std::printf("%s already holds these %lld logs\n", database.c_str(), static_cast<long long>(total));
        return 0;
    }
    // Anything else starts over, from the demo's own data.
    for (const char* table : {"rz", "re_rz", "personmanage_sort", "personnel_file", "standin_permission", "bench_info"})
        db.run(std::string("delete from `") + table + "`");
    if (!demo::prepareDatabase(reinterpret_cast<intptr_t>(db.handle()), schemaDir, error) ||
        !addPeople(db, employees, error)) {
        std::fprintf(stderr, "worklog-bench-data: %s\n", error.c_str());
        return 1;
    }

    Plan plan;
    plan.seed = seed;
    plan.logs = std::max<int64_t>(0, total - std::atoll(db.value("select count(*) from rz").c_str()));
    plan.firstLogId = std::atoll(db.value("select coalesce(max(`id`),0)+1 from rz").c_str());
    plan.firstCommentId = std::atoll(db.value("select coalesce(max(`id`),0)+1 from re_rz").c_str());
    std::tm startDay{};
    startDay.tm_year = 2022 - 1900;
    startDay.tm_mon = 0;
    startDay.tm_mday = 1;
    plan.start = timegm(&startDay);
    plan.start += static_cast<std::time_t>(kPeriodDays - days) * 86400;
    plan.days = days;
    plan.publishers = publishers;
    plan.employees = employees;
    const int64_t chunks = (plan.logs + kChunk - 1) / kChunk;
    int64_t next = plan.firstCommentId;
    for (int64_t c = 0; c < chunks; ++c) {
        plan.commentStart.push_back(next);
        for (int64_t i = c * kChunk; i < std::min<int64_t>(plan.logs, (c + 1) * kChunk); ++i)
            next += commentsOf(plan, i);
    }

    const auto began = std::chrono::steady_clock::now();
    std::atomic<int64_t> nextChunk{0};
    std::mutex errorLock;
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t)
        workers.emplace_back([&] {
            Connection worker;
            std::string e;
            if (!worker.open(database, e)) {
                std::lock_guard<std::mutex> g(errorLock);
                error = e;
                return;
            }
            for (int64_t c = nextChunk++; c < chunks; c = nextChunk++) {
                if (!loadChunk(worker, plan, c, e)) {
                    std::lock_guard<std::mutex> g(errorLock);
                    error = e;
                    nextChunk = chunks;
                    return;
                }
            }
        });
    for (auto& w : workers)
        w.join();
    if (!error.empty()) {
        std::fprintf(stderr, "worklog-bench-data: %s\n", error.c_str());
        return 1;
    }
    db.run("insert into `bench_info` values (" + quoted(wanted) + ")");
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    std::printf("%s: %lld logs and %lld comments added in %.1f s (%d connections)\n", database.c_str(),
                static_cast<long long>(plan.logs), static_cast<long long>(next - plan.firstCommentId), seconds,
                threads);
    return 0;
}
