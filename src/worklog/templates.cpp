/*
 * Provides the templates a new log can start from, and each user's default template and reminder
 * time. Built-in templates live in the code, personal and department ones in `rz_mb`, the settings
 * in `rz_sz`. load sets up the shared Current: openStore finds the department and tests whether
 * both tables can be read, then reload fills the list and the settings from them. When the tables
 * cannot be read, the built-ins and default settings still work. Changes are built as statement
 * texts and sent through one transaction helper; they do not touch Current, so reload has to run
 * before a change shows there.
 */
#include "worklog/templates.h"

#include "base/calendar.h"
#include "base/text.h"
#include "db/statements.h"
#include "suite/execution.h"
#include "suite/provider.h"
#include "suite/server_clock.h"

namespace worklog::templates {
namespace {

// The texts stored in `范围`. templatesFor, mine and the table's default spell them out again inside
// their SQL, so a change here has to be made there as well.
constexpr const char* kDepartmentScope = "部门";
constexpr const char* kPersonalScope = "个人";

std::string q(const std::string& value) {
    return db::EscapeSqlText(value);
}

// Puts an empty one-item list under each heading as a place to type. The headings go into the HTML
// as they are, so they have to be valid HTML text.
std::string sections(std::initializer_list<const char*> headings) {
    std::string html;
    for (const char* h : headings)
        html += std::string("<h3>") + h + "</h3><ul><li>&nbsp;</li></ul>";
    return html;
}

// The ISO week of a date and the year it belongs to: the year of its Thursday.
void isoWeek(const base::Date& date, int& weekYear, int& week) {
    const int64_t days = base::daysFromCivil(date);
    // Weekdays count from Monday as 0, so this lands on the Thursday of the same week. For Friday
    // 2027-01-01 (weekday 4) it is 2026-12-31, 364 days after 2026-01-01, and 364 / 7 + 1 gives
    // week 53 of 2026.
    const int64_t thursday = days - base::weekday(date) + 3;
    weekYear = base::civilFromDays(thursday).year;
    week = static_cast<int>((thursday - base::daysFromCivil({weekYear, 1, 1})) / 7) + 1;
}

// A log's title holds 200 characters; filled placeholders may make more.
constexpr size_t kTitleCharacters = 200;

// Counts UTF-8 characters rather than bytes: continuation bytes (10xxxxxx) are skipped and do not
// raise the count. The cut falls on the first byte of the character after the limit, so no
// character is split: "周报a" limited to 2 is cut at byte 6.
std::string clampCharacters(const std::string& text, size_t characters) {
    size_t count = 0;
    for (size_t i = 0; i < text.size(); ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 && count++ == characters)
            return text.substr(0, i);
    return text;
}

Scope scopeOf(const std::string& text) {
    // Any text other than the department's counts as personal, which leaves the template
    // changeable by its owner alone.
    return text == kDepartmentScope ? Scope::Department : Scope::Personal;
}

// One statement in its own transaction, the commit checked.
bool write(intptr_t mysql, const std::string& statement, std::string& error) {
    // True means that the statement ran and was committed; the number of rows it touched is not
    // looked at.
    suite::SuiteServices& s = suite::services();
    suite::Transaction transaction(s, mysql, "rz_mb,rz_sz");
    if (!suite::runBySuite(s, mysql, statement)) {
        // The error text is taken before the rollback, which works on the same connection and
        // could replace it.
        error = s.外部接口_取mysql错误(mysql);
        transaction.rollbackFailed();
        return false;
    }
    if (!transaction.commit()) {
        error = s.外部接口_取mysql错误(mysql);
        return false;
    }
    return true;
}

} // namespace

const std::vector<Template>& builtIns() {
    // The blank template has to stay first, because byKey falls back to the front of this list.
    // The list is static, so the reference byKey returns to it stays valid. Built-ins use their
    // name as key, while stored templates use their numeric id, which keeps the two apart in one
    // list.
    static const std::vector<Template> all = {
        {kBlank, kBlank, Scope::BuiltIn, "", "", "", ""},
        {"日报", "日报", Scope::BuiltIn, "", "", "{日期}工作日志", sections({"今日完成", "遇到的问题", "明日计划"})},
        {"周报", "周报", Scope::BuiltIn, "", "", "{年}年第{周}周周报", sections({"本周完成", "下周计划", "需要协调"})},
        {"月报", "月报", Scope::BuiltIn, "", "", "{年}年{月}月月报", sections({"本月完成", "下月目标", "问题与建议"})},
    };
    return all;
}

std::string fillTitle(const std::string& pattern, const std::string& now) {
    const std::optional<base::Date> date = base::dateOf(now);
    // Without a readable date the pattern is returned with its placeholders still in it.
    if (!date)
        return pattern;
    int weekYear = date->year, week = 1;
    isoWeek(*date, weekYear, week);
    static const char* const kWeekdays[] = {"一", "二", "三", "四", "五", "六", "日"};
    // A week's report is of the week's year: 2027-01-01 is in 2026's 53rd week.
    const bool weekly = pattern.find("{周}") != std::string::npos;
    std::string title = base::replaceAll(pattern, "{日期}", base::isoText(*date));
    // On 2027-01-01 the weekly pattern gives "2026年第53周周报", while the monthly one, having no week,
    // gives "2027年1月月报". Months, days and weeks are not padded with zeros.
    title = base::replaceAll(title, "{年}", std::to_string(weekly ? weekYear : date->year));
    title = base::replaceAll(title, "{月}", std::to_string(date->month));
    title = base::replaceAll(title, "{日}", std::to_string(date->day));
    title = base::replaceAll(title, "{周}", std::to_string(week));
    title = base::replaceAll(title, "{星期}", kWeekdays[base::weekday(*date)]);
    // Clamped only after filling, since a placeholder and its value differ in length.
    return clampCharacters(title, kTitleCharacters);
}

std::string serverNow(intptr_t mysql) {
    const std::string now = suite::serverTime(suite::services(), mysql);
    // The suite reports a failure as a marker text; turning it into an empty one keeps the marker
    // from being stored as a modification time.
    return now == suite::kWrong ? std::string() : now;
}

namespace statements {

std::string createTemplates() {
    // The content is a LONGBLOB so that its bytes are kept as they are, while the text columns are
    // converted to the table's gbk. The two extra keys serve the two halves of templatesFor's
    // condition.
    return "CREATE TABLE IF NOT EXISTS `rz_mb` (\n"
           "    `id` INT NOT NULL AUTO_INCREMENT,\n"
           "    `模板名称` VARCHAR(100) NOT NULL DEFAULT '',\n"
           "    `范围` VARCHAR(10) NOT NULL DEFAULT '个人',\n"
           "    `所有者` VARCHAR(50) NOT NULL DEFAULT '',\n"
           "    `所属部门` VARCHAR(100) NOT NULL DEFAULT '',\n"
           "    `标题格式` VARCHAR(200) NOT NULL DEFAULT '',\n"
           "    `模板内容` LONGBLOB NULL,\n"
           "    `修改时间` VARCHAR(30) NOT NULL DEFAULT '',\n"
           "    PRIMARY KEY (`id`),\n"
           "    KEY `rz_mb_owner` (`所有者`),\n"
           "    KEY `rz_mb_department` (`所属部门`)\n"
           ") ENGINE=InnoDB DEFAULT CHARSET=gbk";
}

std::string createSettings() {
    // `默认模板` is text because it holds a template key, which is either a built-in's name or a
    // stored id. The employee number as primary key is what lets saveDefault and saveReminder
    // update an existing row.
    return "CREATE TABLE IF NOT EXISTS `rz_sz` (\n"
           "    `员工编号` VARCHAR(50) NOT NULL,\n"
           "    `默认模板` VARCHAR(100) NOT NULL DEFAULT '',\n"
           "    `提醒时间` VARCHAR(10) NOT NULL DEFAULT '17:00',\n"
           "    PRIMARY KEY (`员工编号`)\n"
           ") ENGINE=InnoDB DEFAULT CHARSET=gbk";
}

std::string templatesFor(const std::string& employeeNo, const std::string& department) {
    // The department half is added only when the department is known; with an empty one it would
    // match every department template stored without a department.
    std::string statement = "select * from `rz_mb` where (`范围`='个人' and `所有者`='" + q(employeeNo) + "')";
    if (!department.empty())
        statement += " or (`范围`='部门' and `所属部门`='" + q(department) + "')";
    // The department's first, each kind by name.
    return statement + " order by `范围`='个人',`模板名称`,`id`";
}

std::string departmentOf(const std::string& employeeNo) {
    return "select `所属部门` from personnel_file where `员工编号`='" + q(employeeNo) + "'";
}

std::string insertTemplate(const Template& t, const std::string& now) {
    // The template's key is not used, as the database assigns the id. The content goes in as a
    // byte literal instead of escaped text, and any scope but the department's is stored as
    // personal.
    return "insert into `rz_mb` (`模板名称`,`范围`,`所有者`,`所属部门`,`标题格式`,`模板内容`,`修改时间`) values ('" +
           q(t.name) + "','" + (t.scope == Scope::Department ? kDepartmentScope : kPersonalScope) + "','" + q(t.owner) +
           "','" + q(t.department) + "','" + q(t.titlePattern) + "'," + db::bytesLiteral(t.content) + ",'" + q(now) +
           "')";
}

namespace {
std::string mine(const Template& t, const std::string& employeeNo, const std::string& department) {
    // Repeats the ownership test in the statement itself, so a template that has changed hands
    // since the list was read matches no row. Number and department are the acting user's, passed
    // in separately, not the ones recorded in t.
    const std::string owned = t.scope == Scope::Department ? "`范围`='部门' and `所属部门`='" + q(department) + "'"
                                                           : "`范围`='个人' and `所有者`='" + q(employeeNo) + "'";
    return " where `id`='" + q(t.key) + "' and " + owned;
}
} // namespace

std::string renameTemplate(const Template& t, const std::string& name, const std::string& employeeNo,
                           const std::string& department) {
    return "update `rz_mb` set `模板名称`='" + q(name) + "'" + mine(t, employeeNo, department);
}

std::string deleteTemplate(const Template& t, const std::string& employeeNo, const std::string& department) {
    return "delete from `rz_mb`" + mine(t, employeeNo, department);
}

std::string settingsOf(const std::string& employeeNo) {
    return "select `默认模板`,`提醒时间` from `rz_sz` where `员工编号`='" + q(employeeNo) + "'";
}

std::string saveDefault(const std::string& employeeNo, const std::string& key) {
    // Touches its own column only: a first save leaves `提醒时间` at the table's default, a later one
    // keeps the stored reminder.
    return "insert into `rz_sz` (`员工编号`,`默认模板`) values ('" + q(employeeNo) + "','" + q(key) +
           "') on duplicate key update `默认模板`=values(`默认模板`)";
}

std::string saveReminder(const std::string& employeeNo, const std::string& time) {
    // The counterpart of saveDefault: a first save leaves `默认模板` empty, which readSettings treats
    // as no choice made.
    return "insert into `rz_sz` (`员工编号`,`提醒时间`) values ('" + q(employeeNo) + "','" + q(time) +
           "') on duplicate key update `提醒时间`=values(`提醒时间`)";
}

std::string insertLogFromTemplate(const std::string& title, const std::string& content) {
    // Sets title and content alone; number, author, time and zero counts are what numberNewLog of
    // the work-log statements gives a log by its id.
    return "insert into rz (`日志标题`,`日志内容`) values ('" + q(title) + "'," + db::bytesLiteral(content) + ")";
}

} // namespace statements

Store openStore(intptr_t mysql, const std::string& employeeNo) {
    Store store;
    store.mysql = mysql;
    suite::SuiteServices& s = suite::services();
    // A failed look-up counts as having no department: templatesFor then leaves out department
    // templates and mayChange refuses them.
    const std::string department = suite::querySingleValue(s, mysql, statements::departmentOf(employeeNo), "所属部门");
    store.department = department == suite::kWrong ? std::string() : department;
    // A user without the right to create tables may still read them when an
    // administrator has made them: the reading decides.
    for (const std::string& create : {statements::createTemplates(), statements::createSettings()})
        suite::runBySuite(s, mysql, create);
    // Both tables have to answer before the store counts as available, so later code needs to test
    // just one flag.
    for (const char* probe : {"select count(*) from `rz_mb`", "select count(*) from `rz_sz`"}) {
        db::RecordSet rs = suite::queryBySuite(s, mysql, probe);
        if (!rs) {
            store.why = s.外部接口_取mysql错误(mysql);
            // why is never left empty on failure, so there is something to show even if the
            // connection gives no error text.
            if (store.why.empty())
                store.why = "无法读取模板表";
            return store;
        }
    }
    store.available = true;
    return store;
}

std::vector<Template> listTemplates(const Store& store, const std::string& employeeNo, std::string& error) {
    // The built-ins come first and are returned on every path, so the list is not empty even when
    // the database fails. An unavailable store sets no error here; its reason is in store.why.
    std::vector<Template> all = builtIns();
    if (!store.available)
        return all;
    suite::SuiteServices& s = suite::services();
    db::RecordSet rs = suite::queryBySuite(s, store.mysql, statements::templatesFor(employeeNo, store.department));
    if (!rs) {
        error = s.外部接口_取mysql错误(store.mysql);
        return all;
    }
    for (int64_t r = 0; r < rs.rowCount(); ++r) {
        Template t;
        std::string scope;
        if (!rs.read("id", t.key) || !rs.read("模板名称", t.name) || !rs.read("范围", scope) ||
            !rs.read("所有者", t.owner) || !rs.read("所属部门", t.department) || !rs.read("标题格式", t.titlePattern) ||
            !rs.readBytes("模板内容", t.content)) {
            // Templates read before the failing row stay in the list; the caller learns from error
            // that it is incomplete.
            error = "读取模板失败";
            return all;
        }
        t.scope = scopeOf(scope);
        all.push_back(std::move(t));
        rs.next();
    }
    return all;
}

// Returns a reference into the given list, so that list has to outlive its use; one taken from
// current().all must not be kept across reload. A key that is no longer there, such as a deleted
// default template, gives the blank template.
const Template& byKey(const std::vector<Template>& all, const std::string& key) {
    for (const Template& t : all)
        if (t.key == key)
            return t;
    return builtIns().front();
}

Settings readSettings(const Store& store, const std::string& employeeNo) {
    Settings settings;
    if (!store.available)
        return settings;
    db::RecordSet rs = suite::queryBySuite(suite::services(), store.mysql, statements::settingsOf(employeeNo));
    // A user who has never saved a setting has no row and keeps the initial values of Settings.
    if (!rs || rs.rowCount() == 0)
        return settings;
    std::string key, reminder;
    // An empty key is what a row created by saveReminder holds, so it must not replace the initial
    // default.
    if (rs.read("默认模板", key) && !key.empty())
        settings.defaultKey = key;
    if (rs.read("提醒时间", reminder))
        settings.reminder = reminder;
    return settings;
}

bool saveTemplate(intptr_t mysql, const Template& t, std::string& error) {
    // The server's time is fetched before write opens its transaction, because arguments are
    // evaluated before the call.
    return write(mysql, statements::insertTemplate(t, serverNow(mysql)), error);
}

bool renameTemplate(intptr_t mysql, const Template& t, const std::string& name, const std::string& employeeNo,
                    const std::string& department, std::string& error) {
    return write(mysql, statements::renameTemplate(t, name, employeeNo, department), error);
}

bool deleteTemplate(intptr_t mysql, const Template& t, const std::string& employeeNo, const std::string& department,
                    std::string& error) {
    return write(mysql, statements::deleteTemplate(t, employeeNo, department), error);
}

bool saveDefault(intptr_t mysql, const std::string& employeeNo, const std::string& key, std::string& error) {
    return write(mysql, statements::saveDefault(employeeNo, key), error);
}

bool saveReminder(intptr_t mysql, const std::string& employeeNo, const std::string& time, std::string& error) {
    return write(mysql, statements::saveReminder(employeeNo, time), error);
}

Current& current() {
    // One instance for the whole program, created on the first call; load and reload change it in
    // place, so references to it stay valid.
    static Current c;
    return c;
}

void load(intptr_t mysql, const std::string& employeeNo) {
    Current& c = current();
    // Resets everything first, so nothing of a previously loaded user remains. Employee number and
    // store have to be set before reload, which reads both.
    c = Current{};
    c.employeeNo = employeeNo;
    c.store = openStore(mysql, employeeNo);
    reload();
}

void reload() {
    Current& c = current();
    // listTemplates writes the error only when it fails, so an old message would otherwise outlive
    // a successful reload.
    c.listError.clear();
    c.all = listTemplates(c.store, c.employeeNo, c.listError);
    c.settings = readSettings(c.store, c.employeeNo);
}

// Applies the same ownership rule as mine, but to a template already in memory, and adds the right
// to change department templates, which the statements do not test.
bool mayChange(const Template& t, const std::string& employeeNo, const std::string& department, bool departmentRight) {
    switch (t.scope) {
    case Scope::BuiltIn:
        return false;
    case Scope::Personal:
        return t.owner == employeeNo;
    case Scope::Department:
        // The test for an empty department keeps a user without one from matching a template whose
        // department is empty too.
        return departmentRight && !department.empty() && t.department == department;
    }
    return false;
}

} // namespace worklog::templates
