#include "standin/host/demo_data.h"
#include "standin/host/demo_words.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <sstream>

#include "base/calendar.h"
#include "base/clock.h"
#include "base/file.h"
#include "base/text.h"
#include "db/connection.h"
#include "db/record_set.h"
#include "standin/suite/standin_ui_part.h"
#include "ui/html_text.h"

namespace demo {
namespace {

using standin::sql::blob;
using standin::sql::text;

// `parent` holds the number of another department, or "0" for one at the top level.
struct Department {
    const char* number;
    const char* name;
    const char* parent;
};

const Department kDepartments[] = {
    {"bm_1", "总经理办公室", "0"}, {"bm_2", "技术中心", "0"},    {"bm_3", "市场部", "0"},
    {"bm_4", "行政人事部", "0"},   {"bm_5", "研发一组", "bm_2"}, {"bm_6", "研发二组", "bm_2"},
    {"bm_7", "测试组", "bm_2"},    {"bm_8", "华东销售", "bm_3"}, {"bm_9", "华北销售", "bm_3"},
};

// The order counts: the author fields of the logs are positions in this list, so author 5 is E006,
// and fill() makes its draws in the same order. Moving or inserting an employee gives logs to
// other people.
const std::vector<Employee> kEmployees = {
    {"E001", "张伟", "bm_1"}, {"E002", "王芳", "bm_5"}, {"E003", "李娜", "bm_5"}, {"E004", "刘洋", "bm_6"},
    {"E005", "陈静", "bm_6"}, {"E006", "杨磊", "bm_7"}, {"E007", "赵敏", "bm_8"}, {"E008", "黄强", "bm_8"},
    {"E009", "周婷", "bm_9"}, {"E010", "吴军", "bm_4"}, {"E011", "徐丽", "bm_4"}, {"E012", "孙浩", "bm_7"},
};

// Categories of every user: counter, name, parent counter (0: top level).
struct CategorySeed {
    int counter;
    const char* name;
    int parent;
};
// The counters must run from 1 to 5 without a gap, because fill() picks a log's category as 1 +
// pick(5) and builds the category number from it.
const CategorySeed kCategories[] = {
    {1, "工作日志", 0}, {2, "会议纪要", 0}, {3, "项目进展", 0}, {4, "周总结", 1}, {5, "技术笔记", 3},
};

using words::kCommentTexts;
using words::kCommentTitles;
using words::kPlans;
using words::kProjects;
using words::kTasks;
// The demo data has always used the first eight projects and fifteen tasks;
// kept so that its logs stay what they were.
constexpr int kDemoProjects = 8;
// Both limits are used as index bounds without a further check, so they must not exceed the arrays
// in demo_words.h, which hold 10 projects and 18 tasks.
constexpr int kDemoTasks = 15;

// Times of the server's calendar, counted in seconds as if it were UTC: the
// data is made on the server's clock, which stamps every log written later,
// whatever this machine's clock or zone says.
std::time_t serverNow(intptr_t mysql) {
    std::optional<base::Date> day;
    int h = 0, m = 0, sec = 0;
    if (db::execute(mysql, "select date_format(now(), '%Y-%m-%d %H:%i:%s')")) {
        db::RecordSet rs = db::RecordSet::take(mysql);
        std::string now;
        if (rs && rs.read(0, now) && (day = base::dateOf(now)))
            std::sscanf(now.c_str() + 11, "%d:%d:%d", &h, &m, &sec);
    }
    if (!day) { // the server does not tell: this machine's local time
        std::tm tm{};
        base::localTime(std::time(nullptr), tm);
        day = base::Date{tm.tm_year + 1900, static_cast<unsigned>(tm.tm_mon + 1), static_cast<unsigned>(tm.tm_mday)};
        h = tm.tm_hour, m = tm.tm_min, sec = tm.tm_sec;
    }
    return static_cast<std::time_t>(base::daysFromCivil(*day) * 86400 + h * 3600 + m * 60 + sec);
}

std::tm brokenDown(std::time_t t) {
    const int64_t days = t / 86400;
    const base::Date d = base::civilFromDays(days);
    std::tm tm{};
    tm.tm_year = d.year - 1900;
    tm.tm_mon = static_cast<int>(d.month) - 1;
    tm.tm_mday = static_cast<int>(d.day);
    tm.tm_hour = static_cast<int>(t % 86400 / 3600);
    tm.tm_min = static_cast<int>(t % 3600 / 60);
    tm.tm_sec = static_cast<int>(t % 60);
    tm.tm_wday = (base::weekday(d) + 1) % 7; // Sunday is 0
    return tm;
}

std::string timeText(std::time_t t) {
    const std::tm tm = brokenDown(t);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tm);
    return buf;
}

std::string dateText(std::time_t t) {
    const std::tm tm = brokenDown(t);
    char buf[32];
    std::strftime(buf, sizeof buf, "%m月%d日", &tm);
    return buf;
}

// 技术中心 on the day the data is made: 王芳 and 杨磊 have written, the
// other four of its groups not yet, so 未写日志 has both to show. Their
// texts, and that of 张伟's latest log, hold words the titles do not, one of
// them split by a tag and one written as an entity, for the content search.
struct DemoLog {
    int author; // index into kEmployees
    int minutesAgo;
    const char* title;
    const char* html;
};
const DemoLog kLatestOfE001 = {
    0, 0, "年终总结准备",
    "<h3>年终总结准备</h3><p><b>今日完成：</b>与各部门负责人商定了<b>季度</b>复盘的安排，收集 Q&amp;A "
    "问题清单。</p><p><b>明日计划：</b>提交年终总结初稿。</p>"};
const DemoLog kTodaysLogs[] = {
    {1, 5, "客户管理系统进展",
     "<h3>客户管理系统进展</h3><p>完成<b>季度</b>复盘报告的数据部分；与测试组确认了 R&amp;D 排期。</p>"},
    {5, 3, "测试组日报", "<h3>测试组日报</h3><ul><li>回归测试通过</li><li>整理缺陷统计&nbsp;周报</li></ul>"},
};

// Goes by employee number, not by position. fill() asks this for day 0 only, so these four still
// have logs on earlier days.
bool silentToday(int employee) {
    const std::string number = kEmployees[static_cast<size_t>(employee)].number;
    return number == "E003" || number == "E004" || number == "E005" || number == "E012";
}

// Runs statements on one connection until one fails. From then on run() returns false without
// sending anything, so the error kept is the first one and not a later consequence of it.
class Loader {
public:
    explicit Loader(intptr_t mysql) : m_mysql(mysql) {}
    // `id`, when given, receives the id of the inserted row; fill() needs it to build the numbers
    // of logs and comments.
    bool run(const std::string& statement, const std::vector<standin::sql::Param>& params, long long* id = nullptr) {
        if (!m_error.empty())
            return false;
        return standin::sql::run(m_mysql, statement, params, m_error, id);
    }
    const std::string& error() const { return m_error; }

private:
    intptr_t m_mysql;
    // Doubles as the state of the loader: run() goes on only while this is empty.
    std::string m_error;
};

bool fill(intptr_t mysql, std::string& error) {
    Loader db(mysql);
    std::mt19937 rng(20240601);
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };

    for (const Department& d : kDepartments)
        db.run("insert into personmanage_sort (`类别编号`,`类别名称`,`上级编号`,`类别备注`,`分类项`) values "
               "(?,?,?,?,'bm')",
               {text(d.number), text(d.name), text(d.parent), text(d.name)});
    for (const Employee& e : kEmployees) {
        db.run("insert into personnel_file (`员工编号`,`姓名`,`所属部门`) values (?,?,?)",
               {text(e.number), text(e.name), text(e.department)});
        std::string item = std::string("rz.") + e.number;
        std::string prefix = std::string("rzlb-") + e.number + "_";
        for (const CategorySeed& c : kCategories)
            db.run("insert into personmanage_sort (`类别编号`,`类别名称`,`上级编号`,`类别备注`,`分类项`) values "
                   "(?,?,?,?,?)",
                   {text(prefix + std::to_string(c.counter)), text(c.name),
                    text(c.parent ? prefix + std::to_string(c.parent) : std::string("0")), text(c.name), text(item)});
    }

    // Rights: E001 everything, E002 a few, E003 only search; the others
    // everything but the department view.
    std::string all, usual;
    for (int i = 1; i <= 14; ++i) {
        char code[4];
        std::snprintf(code, sizeof code, "%02d", i);
        all += (all.empty() ? "" : ",") + std::string(code);
        if (i != 8)
            usual += (usual.empty() ? "" : ",") + std::string(code);
    }
    for (const Employee& e : kEmployees) {
        std::string no = e.number;
        std::string codes = no == "E001" ? all : no == "E002" ? "01,02,04,09" : no == "E003" ? "09" : usual;
        for (const char* menu : {"1001", "1083"})
            db.run("insert into standin_permission (`employee_no`,`menu_no`,`codes`) values (?,?,?)",
                   {text(no), text(menu), text(codes)});
    }

    db.run("insert into standin_title (`menu_no`,`title`) values ('','协同办公平台'),('1001','工作日志'),"
           "('1083','工作日志')",
           {});

    struct Column {
        const char* title;
        const char* source;
        int width;
        int alignment;
    };
    struct Scheme {
        const char* number;
        const char* group;
        const char* name;
        int isDefault;
        std::vector<Column> columns;
    };
    const Scheme schemes[] = {
        {"005_001_01",
         "005_001",
         "日志列表",
         1,
         {{"日志标题", "日志标题", 260, 0},
          {"发布者", "发布者", 70, 1},
          {"发布时间", "发布时间", 140, 1},
          {"点击次数", "点击次数", 70, 2},
          {"评论次数", "评论次数", 70, 2}}},
        {"005_001_02",
         "005_001",
         "日志列表（简洁）",
         0,
         {{"日志标题", "日志标题", 300, 0}, {"发布时间", "发布时间", 140, 1}}},
        {"005_002_01",
         "005_002",
         "评论列表",
         1,
         {{"评论标题", "评论标题", 260, 0}, {"评论者", "评论者", 70, 1}, {"评论时间", "评论时间", 140, 1}}},
        {"005_002_02",
         "005_002",
         "评论列表（按时间）",
         0,
         {{"评论时间", "评论时间", 140, 1}, {"评论标题", "评论标题", 260, 0}}},
        {"005_003_01", "005_003", "人员列表", 1, {{"员工编号", "员工编号", 70, 0}, {"姓名", "姓名", 90, 0}}},
    };
    for (const Scheme& s : schemes) {
        db.run("insert into standin_scheme (`scheme_no`,`scheme_group`,`name`,`employee_no`,`is_default`,`page_size`) "
               "values (?,?,?,'',?,20)",
               {text(s.number), text(s.group), text(s.name), text(std::to_string(s.isDefault))});
        int position = 0;
        for (const Column& c : s.columns)
            db.run("insert into standin_scheme_column (`scheme_no`,`position`,`title`,`source_column`,`width`,"
                   "`alignment`) values (?,?,?,?,?,?)",
                   {text(s.number), text(std::to_string(++position)), text(c.title), text(c.source),
                    text(std::to_string(c.width)), text(std::to_string(c.alignment))});
    }

    // Logs over the last four months, on working days, in time order.
    struct Log {
        std::time_t when;
        int author;
        const DemoLog* own = nullptr; // a log of its own words, not made up
    };
    std::vector<Log> logs;
    const std::time_t now = serverNow(mysql);
    for (int day = 120; day >= 0; --day) {
        std::time_t t = now - static_cast<std::time_t>(day) * 86400;
        std::tm tm = brokenDown(t);
        if (tm.tm_wday == 0 || tm.tm_wday == 6)
            continue;
        for (int e = 0; e < static_cast<int>(kEmployees.size()); ++e) {
            if (pick(100) >= 30)
                continue;
            const int hour = 8 + pick(10);
            const int minute = pick(60);
            const int second = pick(60);
            const std::time_t when = t - t % 86400 + hour * 3600 + minute * 60 + second;
            if (when > now || (day == 0 && silentToday(e)))
                continue;
            logs.push_back({when, e});
        }
    }
    // 张伟's latest log says its own words (his logs stay as many as they were).
    for (auto log = logs.rbegin(); log != logs.rend(); ++log)
        if (log->author == kLatestOfE001.author) {
            log->own = &kLatestOfE001;
            break;
        }
    // Today's own logs, the last minutes before the data was made.
    for (const DemoLog& own : kTodaysLogs) {
        const std::time_t midnight = now - now % 86400;
        const std::time_t when = std::max(midnight, now - own.minutesAgo * 60);
        logs.push_back({when, own.author, &own});
    }

    for (const Log& log : logs) {
        const Employee& author = kEmployees[static_cast<size_t>(log.author)];
        int category = 1 + pick(5);
        std::string project = kProjects[pick(kDemoProjects)];
        std::string title;
        switch (category) {
        case 2:
            title = project + "周例会纪要";
            break;
        case 3:
            title = "关于" + project + "的进展";
            break;
        case 4:
            title = "本周工作总结（" + dateText(log.when) + "）";
            break;
        case 5:
            title = project + "技术要点";
            break;
        default:
            title = dateText(log.when) + "工作日志";
        }
        std::string html = "<html><body><h3>" + ui::html::escape(title) + "</h3><p><b>今日完成：</b></p><ul>";
        int tasks = 2 + pick(3);
        for (int i = 0; i < tasks; ++i)
            html += "<li>" + ui::html::escape(kTasks[pick(kDemoTasks)]) + "</li>";
        html += "</ul><p><b>明日计划：</b>" + ui::html::escape(kPlans[pick(static_cast<int>(std::size(kPlans)))]) +
                "。</p>";
        if (pick(3) == 0)
            html += "<p style=\"color:#a33\">需要协调：" + ui::html::escape(project) + "的资源安排。</p>";
        // Some logs carry the rest of what the form's toolbar makes: italic,
        // underline, a numbered list. Chosen by the title, so the random
        // sequence (and every other row) stays as it was.
        if (title.size() % 3 == 0)
            html += "<p><i>复盘：</i><u>按计划推进</u></p><ol><li>" +
                    ui::html::escape(kTasks[title.size() % kDemoTasks]) + "</li><li>" +
                    ui::html::escape(kTasks[(title.size() + 1) % kDemoTasks]) + "</li></ol>";
        html += "</body></html>";
        if (log.own) {
            title = log.own->title;
            html = std::string("<html><body>") + log.own->html + "</body></html>";
        }

        // Comments by colleagues, after the log.
        int comments = pick(10) < 4 ? 1 + pick(3) : 0;
        int clicks = comments + pick(30);
        long long id = 0;
        std::string number = std::string("rzlb-") + author.number + "_" + std::to_string(category);
        if (!db.run("insert into rz (`日志标题`,`日志类型`,`日志内容`,`发布者`,`发布时间`,`点击次数`,`评论次数`) "
                    "values (?,?,?,?,?,?,?)",
                    {text(title), text(number), blob(html), text(author.number), text(timeText(log.when)),
                     text(std::to_string(clicks)), text(std::to_string(comments))},
                    &id))
            break;
        std::string logNumber = "rz_" + std::to_string(id);
        db.run("update rz set `日志编号`=? where `id`=?", {text(logNumber), text(std::to_string(id))});
        std::time_t at = log.when;
        for (int c = 0; c < comments; ++c) {
            int by = pick(static_cast<int>(kEmployees.size()));
            if (by == log.author)
                by = (by + 1) % static_cast<int>(kEmployees.size());
            at += 600 + pick(7200);
            if (at > now)
                at = now;
            std::string body = std::string("<html><body><p>") +
                               kCommentTexts[pick(static_cast<int>(std::size(kCommentTexts)))] + "</p></body></html>";
            long long cid = 0;
            if (!db.run("insert into re_rz (`日志编号`,`评论者`,`评论时间`,`评论标题`,`评论内容`) values (?,?,?,?,?)",
                        {text(logNumber), text(kEmployees[static_cast<size_t>(by)].number), text(timeText(at)),
                         text(kCommentTitles[pick(static_cast<int>(std::size(kCommentTitles)))]), blob(body)},
                        &cid))
                break;
            db.run("update re_rz set `评论编号`=? where `id`=?",
                   {text("rerz_" + std::to_string(cid)), text(std::to_string(cid))});
        }
    }
    error = db.error();
    return error.empty();
}

} // namespace

const std::vector<Employee>& employees() {
    return kEmployees;
}

bool loadSqlFile(intptr_t mysql, const std::string& path, std::string& error) {
    std::ifstream in(base::filePath(path));
    if (!in) {
        error = "cannot read " + path;
        return false;
    }
    std::string line, statement;
    while (std::getline(in, line)) {
        std::string t = base::trim(line);
        if (t.empty() || t.rfind("--", 0) == 0)
            continue;
        statement += line + "\n";
        if (t.back() == ';') {
            statement = base::trim(statement);
            statement.pop_back();
            if (!db::execute(mysql, statement)) {
                error = path + ": " + db::lastError(mysql);
                return false;
            }
            statement.clear();
        }
    }
    return true;
}

namespace {

// How the demo's schemes order their lists: logs newest first, comments in
// the order they were written, people by number.
struct SchemeOrder {
    const char* number;
    const char* column;
    int descending;
};
const SchemeOrder kSchemeOrders[] = {
    {"005_001_01", "发布时间", 1}, {"005_001_02", "发布时间", 1}, {"005_002_01", "评论时间", 0},
    {"005_002_02", "评论时间", 0}, {"005_003_01", "员工编号", 0},
};

// The demo's configuration, added where it is missing (also to demo data made
// before it existed) and never overwriting a value someone has set: the log
// list, the pane a person reads from, gets most of the panes' height, and
// the lists come in time order.
// The 未写日志 list's scheme: who, and how much each has written. Its
// statement brings its own order (no log today first).
struct DemoColumn {
    // Serves both as the heading and as the name of the source column, so it must match a column
    // name in the list's result.
    const char* title;
    int width;
    int alignment;
};
const DemoColumn kUnwrittenColumns[] = {
    {"员工编号", 70, 0}, {"姓名", 80, 0},     {"部门", 100, 0},         {"今日日志", 70, 2},
    {"本周日志", 70, 2}, {"本月日志", 70, 2}, {"最后日志时间", 150, 1},
};

// Each insert selects its values from `dual` under a "not exists" condition, so it adds one row or
// none. The columns are checked one by one by position: a missing one is added while a changed one
// stays.
void addUnwrittenScheme(Loader& db) {
    const char* number = "005_004_01";
    db.run("insert into standin_scheme (`scheme_no`,`scheme_group`,`name`,`employee_no`,`is_default`,`page_size`) "
           "select ?,'005_004','未写日志','',1,20 from dual where not exists (select 1 from standin_scheme where "
           "`scheme_no`=?)",
           {text(number), text(number)});
    int position = 0;
    for (const DemoColumn& c : kUnwrittenColumns) {
        const std::string at = std::to_string(++position);
        db.run("insert into standin_scheme_column (`scheme_no`,`position`,`title`,`source_column`,`width`,"
               "`alignment`) select ?,?,?,?,?,? from dual where not exists (select 1 from standin_scheme_column "
               "where `scheme_no`=? and `position`=?)",
               {text(number), text(at), text(c.title), text(c.title), text(std::to_string(c.width)),
                text(std::to_string(c.alignment)), text(number), text(at)});
    }
}

// Can be run repeatedly. "insert ignore" passes over a row whose key exists, and the update
// reaches only schemes whose sort column is still empty.
bool addDemoSettings(intptr_t mysql, std::string& error) {
    Loader db(mysql);
    addUnwrittenScheme(db);
    db.run("insert ignore into `standin_config` (`section`,`config_key`,`config_value`) values "
           "('010','两超一办高度1','60%'),('010','两超一办高度2','18%')",
           {});
    for (const SchemeOrder& o : kSchemeOrders)
        db.run("update `standin_scheme` set `sort_column`=?, `sort_descending`=? where `scheme_no`=? and "
               "`sort_column`=''",
               {text(o.column), text(std::to_string(o.descending)), text(o.number)});
    error = db.error();
    return error.empty();
}

} // namespace

// The module's own template tables, as an administrator makes them from the
// shipped file, with a department template for 总经理办公室 (E001 manages it)
// and one for 研发二组, and 刘洋 (E004, who has not written today) reminded
// from midnight on 日报, so the reminder shows whenever the demo runs.
bool addDemoTemplates(intptr_t mysql, const std::string& schemaDir, std::string& error) {
    if (!loadSqlFile(mysql, schemaDir + "/../../sql/rz_mb.sql", error))
        return false;
    Loader db(mysql);
    struct DepartmentTemplate {
        const char* name;
        const char* owner;
        const char* department;
        const char* pattern;
        const char* html;
    } templates[] = {
        {"办公室周报", "E001", "bm_1", "{年}年第{周}周 办公室周报",
         "<h3>本周重点工作</h3><ul><li>&nbsp;</li></ul><h3>各部门协调事项</h3><ul><li>&nbsp;</li></ul>"
         "<h3>下周安排</h3><ol><li>&nbsp;</li></ol>"},
        {"研发二组日报", "E004", "bm_6", "{日期} 研发二组日报",
         "<h3>今日完成</h3><ul><li>&nbsp;</li></ul><h3>代码评审</h3><ul><li>&nbsp;</li></ul>"
         "<h3>风险与阻塞</h3><p><span style=\"color:#c00000;\">无</span></p>"},
    };
    for (const DepartmentTemplate& t : templates)
        db.run("insert into `rz_mb` (`模板名称`,`范围`,`所有者`,`所属部门`,`标题格式`,`模板内容`,`修改时间`) select "
               "?,'部门',?,?,?,?,date_format(now(),'%Y-%m-%d %H:%i:%s') from dual where not exists (select 1 from "
               "`rz_mb` where `模板名称`=? and `所属部门`=?)",
               {text(t.name), text(t.owner), text(t.department), text(t.pattern), standin::sql::blob(t.html),
                text(t.name), text(t.department)});
    db.run("insert ignore into `rz_sz` (`员工编号`,`默认模板`,`提醒时间`) values ('E004','日报','00:00')", {});
    error = db.error();
    return error.empty();
}

// The module's own reading tables from the shipped file, with readings to see
// at once: 李娜 (E003) read 王芳's newest log, 陈静 (E005) 刘洋's, and 张伟
// (E001) 王芳's, so in the department view the rest of 研发一组's logs are
// bold for him; and 张伟 last looked before the three newest comments of
// colleagues on his logs, so "有 3 条新评论" shows when he opens the window.
bool addDemoReadings(intptr_t mysql, const std::string& schemaDir, std::string& error) {
    if (!loadSqlFile(mysql, schemaDir + "/../../sql/rz_yd.sql", error))
        return false;
    Loader db(mysql);
    struct Reading {
        const char* reader;
        const char* author;
    } readings[] = {{"E003", "E002"}, {"E005", "E004"}, {"E001", "E002"}};
    for (const Reading& r : readings)
        db.run("insert ignore into `rz_yd` (`日志id`,`读者`,`首次阅读`,`最后阅读`,`阅读次数`) select `id`,?,"
               "date_format(now(),'%Y-%m-%d %H:%i:%s'),date_format(now(),'%Y-%m-%d %H:%i:%s'),1 from rz where "
               "`发布者`=? order by `发布时间` desc,`id` desc limit 1",
               {text(r.reader), text(r.author)});
    db.run("insert ignore into `rz_plyd` (`员工编号`,`查看时间`) select 'E001',ifnull((select c.`评论时间` from re_rz "
           "c join rz r on r.`日志编号`=c.`日志编号` where r.`发布者`='E001' and c.`评论者`<>'E001' order by "
           "c.`评论时间` desc limit 3,1),'') from dual where exists (select 1 from rz)",
           {});
    error = db.error();
    return error.empty();
}

bool prepareDatabase(intptr_t mysql, const std::string& schemaDir, std::string& error) {
    // indexes.sql also brings a database made before its indexes up to date.
    if (!loadSqlFile(mysql, schemaDir + "/tables.sql", error) ||
        !loadSqlFile(mysql, schemaDir + "/standin.sql", error) ||
        !loadSqlFile(mysql, schemaDir + "/indexes.sql", error))
        return false;
    if (!addDemoSettings(mysql, error) || !addDemoTemplates(mysql, schemaDir, error))
        return false;
    if (!db::execute(mysql, "select count(*) from rz")) {
        error = db::lastError(mysql);
        return false;
    }
    db::RecordSet count = db::RecordSet::take(mysql);
    int64_t rows = 0;
    if (!count || !count.read(0, rows)) {
        error = db::lastError(mysql);
        return false;
    }
    count.release();
    if (rows > 0)
        return true;

    // First use: start from empty tables so a half-filled earlier attempt
    // leaves nothing behind.
    for (const char* table : {"re_rz", "personmanage_sort", "personnel_file", "standin_scheme", "standin_scheme_column",
                              "standin_scheme_choice", "standin_permission", "standin_title"})
        if (!db::execute(mysql, std::string("delete from `") + table + "`")) {
            error = db::lastError(mysql);
            return false;
        }
    db::execute(mysql, "start transaction");
    if (!fill(mysql, error)) {
        db::execute(mysql, "rollback");
        return false;
    }
    if (!db::execute(mysql, "commit")) {
        error = db::lastError(mysql);
        return false;
    }
    return addDemoSettings(mysql, error) && addDemoReadings(mysql, schemaDir, error);
}

} // namespace demo
