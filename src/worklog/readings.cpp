/*
 * Keeps which reader has opened which log, and when each employee last looked at the comments on
 * his own logs, in two tables beside the suite's. The functions in `statements` only build SQL
 * text; the ones after them run it through the suite and turn the rows into sets, counts or
 * display text. openStore creates and probes the tables, and the Store held by current() decides
 * whether the functions that test it touch the database. New comments are found by comparing with
 * an employee's stored time, so he needs a row in `rz_plyd` before any can be found.
 */
#include "worklog/readings.h"

#include "db/statements.h"
#include "suite/execution.h"
#include "suite/provider.h"

namespace worklog::readings {
namespace {

std::string q(const std::string& value) {
    return db::EscapeSqlText(value);
}

// The server's clock as fixed-width text, year first, so comparing two such strings also compares
// the times.
constexpr const char* kNow = "date_format(now(),'%Y-%m-%d %H:%i:%s')";

// Ids 3 and 7 give "3,7". An empty list would give "in ()", which MySQL rejects, so callers must
// rule it out first.
std::string idList(const std::vector<int64_t>& ids) {
    std::string list;
    for (int64_t id : ids)
        list += (list.empty() ? "" : ",") + std::to_string(id);
    return list;
}

// A failed query gives an empty set, just like a query without rows; the caller cannot tell them
// apart.
std::set<int64_t> idsOf(suite::Handle mysql, const std::string& statement) {
    std::set<int64_t> ids;
    db::RecordSet rs = suite::queryBySuite(suite::services(), mysql, statement);
    if (!rs)
        return ids;
    for (int64_t r = 0; r < rs.rowCount(); ++r) {
        int64_t id = 0;
        if (rs.read(0, id))
            ids.insert(id);
        rs.next();
    }
    return ids;
}

// The other comments' writers: the person's own comments are never new to him.
std::string newCondition(const std::string& employeeNo) {
    // Without a row in `rz_plyd` the time subquery is NULL, the comparison is not true, and no
    // comment is new. The comparison is strict: a comment written in the same second as the last
    // look counts as seen. The statement around this must name re_rz as `c`.
    return "c.`日志编号` in (select `日志编号` from rz where `发布者`='" + q(employeeNo) +
           "' and `日志编号`<>'') and " + "c.`评论者`<>'" + q(employeeNo) +
           "' and c.`评论时间`>(select `查看时间` from `rz_plyd` where `员工编号`='" + q(employeeNo) + "')";
}

} // namespace

namespace statements {

// The primary key allows one row per log and reader; recordReading's "on duplicate key" depends on
// it.
std::string createReadings() {
    return "CREATE TABLE IF NOT EXISTS `rz_yd` (\n"
           "    `日志id` INT NOT NULL,\n"
           "    `读者` VARCHAR(50) NOT NULL,\n"
           "    `首次阅读` VARCHAR(30) NOT NULL DEFAULT '',\n"
           "    `最后阅读` VARCHAR(30) NOT NULL DEFAULT '',\n"
           "    `阅读次数` INT NOT NULL DEFAULT 0,\n"
           "    PRIMARY KEY (`日志id`, `读者`),\n"
           "    KEY `rz_yd_reader` (`读者`, `日志id`)\n"
           ") ENGINE=InnoDB DEFAULT CHARSET=gbk";
}

std::string createCommentsSeen() {
    return "CREATE TABLE IF NOT EXISTS `rz_plyd` (\n"
           "    `员工编号` VARCHAR(50) NOT NULL,\n"
           "    `查看时间` VARCHAR(30) NOT NULL DEFAULT '',\n"
           "    PRIMARY KEY (`员工编号`)\n"
           ") ENGINE=InnoDB DEFAULT CHARSET=gbk";
}

// Selecting from rz means a log that does not exist, or the reader's own, inserts nothing and is
// still no error. A first reading stores both times equal and count 1; a second changes only the
// last time and makes the count 2.
std::string recordReading(const std::string& logId, const std::string& reader) {
    return std::string("insert into `rz_yd` (`日志id`,`读者`,`首次阅读`,`最后阅读`,`阅读次数`) select `id`,'") +
           q(reader) + "'," + kNow + "," + kNow + ",1 from rz where `id`='" + q(logId) + "' and `发布者`<>'" +
           q(reader) + "' on duplicate key update `最后阅读`=values(`最后阅读`),`阅读次数`=`阅读次数`+1";
}

// Lists the author's department without the author; the left join keeps people who have not read
// the log, with an empty time. Readers from other departments do not appear, and an author without
// a person row gives no rows.
std::string readersOf(const std::string& logId) {
    const std::string author = "(select `发布者` from rz where `id`='" + q(logId) + "')";
    // The order uses y's own column, not the alias of the same name: the alias is never NULL, so
    // it could not put the readers first and the others after them.
    return "select p.`员工编号`,p.`姓名`,ifnull(y.`首次阅读`,'') as `首次阅读` from personnel_file p left join "
           "`rz_yd` y on y.`日志id`='" +
           q(logId) +
           "' and y.`读者`=p.`员工编号` where p.`所属部门`=(select `所属部门` from personnel_file where "
           "`员工编号`=" +
           author + " limit 1) and p.`员工编号`<>" + author +
           " order by y.`首次阅读` is null,y.`首次阅读`,p.`姓名`,p.`员工编号`";
}

std::string unreadAmong(const std::vector<int64_t>& logIds, const std::string& reader) {
    return "select r.`id` from rz r where r.`id` in (" + idList(logIds) + ") and r.`发布者`<>'" + q(reader) +
           "' and not exists (select 1 from `rz_yd` y where y.`日志id`=r.`id` and y.`读者`='" + q(reader) + "')";
}

std::string newComments(const std::string& employeeNo) {
    return "select c.* from re_rz c where " + newCondition(employeeNo);
}

std::string newCommentCount(const std::string& employeeNo) {
    return "select count(*) from re_rz c where " + newCondition(employeeNo);
}

std::string newCommentIds(const std::string& employeeNo, const std::vector<int64_t>& commentIds) {
    return "select c.`id` from re_rz c where c.`id` in (" + idList(commentIds) + ") and " + newCondition(employeeNo);
}

std::string allNewCommentIds(const std::string& employeeNo) {
    return "select c.`id` from re_rz c where " + newCondition(employeeNo);
}

// With onlyFirstTime an existing row is assigned its own key, which leaves its time alone and
// avoids a duplicate-key error; otherwise the time moves to now.
std::string commentsSeen(const std::string& employeeNo, bool onlyFirstTime) {
    const std::string insert =
        std::string("insert into `rz_plyd` (`员工编号`,`查看时间`) values ('") + q(employeeNo) + "'," + kNow + ")";
    return onlyFirstTime ? insert + " on duplicate key update `员工编号`=`员工编号`"
                         : insert + " on duplicate key update `查看时间`=values(`查看时间`)";
}

} // namespace statements

Store openStore(suite::Handle mysql) {
    Store store;
    suite::SuiteServices& s = suite::services();
    // A user who may not create tables may still use them once an administrator has.
    for (const std::string& create : {statements::createReadings(), statements::createCommentsSeen()})
        suite::runBySuite(s, mysql, create);
    // "where 1=0" counts no rows, so the probe is cheap, yet it still fails when the table is
    // missing or may not be read.
    for (const char* probe : {"select count(*) from `rz_yd` where 1=0", "select count(*) from `rz_plyd` where 1=0"}) {
        db::RecordSet rs = suite::queryBySuite(s, mysql, probe);
        if (!rs) {
            store.why = s.外部接口_取mysql错误(mysql);
            // An unavailable store thus has a reason to show even when the server gives no
            // message.
            if (store.why.empty())
                store.why = "无法读取阅读记录表";
            return store;
        }
    }
    store.available = true;
    return store;
}

// One Store shared by all callers. openStore only returns its finding; it takes effect here once a
// caller assigns it.
Store& current() {
    static Store store;
    return store;
}

bool record(suite::SuiteServices& s, suite::Handle mysql, const std::string& logId, const std::string& reader) {
    // True here means "nothing failed", not that a reading was written.
    if (!current().available)
        return true;
    return suite::runBySuite(s, mysql, statements::recordReading(logId, reader));
}

Readers readersOf(suite::Handle mysql, const std::string& logId) {
    Readers readers;
    suite::SuiteServices& s = suite::services();
    db::RecordSet rs = suite::queryBySuite(s, mysql, statements::readersOf(logId));
    if (!rs) {
        readers.error = s.外部接口_取mysql错误(mysql);
        return readers;
    }
    for (int64_t r = 0; r < rs.rowCount(); ++r) {
        Reader reader;
        // The statement turns a missing reading into "", and that empty time sorts the person into
        // the unread list.
        if (!rs.read("员工编号", reader.employeeNo) || !rs.read("姓名", reader.name) ||
            !rs.read("首次阅读", reader.firstRead)) {
            readers.error = "读取阅读记录失败";
            return readers;
        }
        (reader.firstRead.empty() ? readers.unread : readers.read).push_back(std::move(reader));
        rs.next();
    }
    // Set only after every row was read; on a failure midway the lists may be partly filled, so
    // check this first.
    readers.ok = true;
    return readers;
}

std::string summary(const Readers& r) {
    return "已读 " + std::to_string(r.read.size()) + " 人 · 未读 " + std::to_string(r.unread.size()) + " 人";
}

// Readers get a line each with their first reading time; the unread names share one line, joined
// by "、".
std::string listing(const Readers& r) {
    std::string text = "已读（" + std::to_string(r.read.size()) + " 人）：";
    for (const Reader& reader : r.read)
        text += "\n" + reader.name + "　" + reader.firstRead;
    text += "\n\n未读（" + std::to_string(r.unread.size()) + " 人）：";
    std::string names;
    for (const Reader& reader : r.unread)
        names += (names.empty() ? "" : "、") + reader.name;
    return text + "\n" + names;
}

bool maySeeReaders(const std::string& author, const std::string& employeeNo, bool departmentRight) {
    // The empty check keeps an unknown author from matching an empty employee number.
    return departmentRight || (!author.empty() && author == employeeNo);
}

std::set<int64_t> unread(suite::Handle mysql, const std::vector<int64_t>& logIds, const std::string& reader) {
    if (!current().available || logIds.empty())
        return {};
    return idsOf(mysql, statements::unreadAmong(logIds, reader));
}

// -1 means the count is unknown, 0 that there are no new comments.
int64_t newCommentCount(suite::Handle mysql, const std::string& employeeNo) {
    if (!current().available)
        return -1;
    db::RecordSet rs = suite::queryBySuite(suite::services(), mysql, statements::newCommentCount(employeeNo));
    int64_t count = 0;
    if (!rs || rs.rowCount() == 0 || !rs.read(0, count))
        return -1;
    return count;
}

std::set<int64_t> newCommentIds(suite::Handle mysql, const std::string& employeeNo) {
    if (!current().available)
        return {};
    return idsOf(mysql, statements::allNewCommentIds(employeeNo));
}

// Uses statements::newCommentIds, limited to the given ids, whereas the function newCommentIds
// runs allNewCommentIds.
std::set<int64_t> newAmong(suite::Handle mysql, const std::string& employeeNo, const std::vector<int64_t>& ids) {
    if (!current().available || ids.empty())
        return {};
    return idsOf(mysql, statements::newCommentIds(employeeNo, ids));
}

bool markCommentsSeen(suite::Handle mysql, const std::string& employeeNo, std::string& error) {
    if (!current().available)
        return true;
    suite::SuiteServices& s = suite::services();
    suite::Transaction transaction(s, mysql, "rz_plyd");
    if (!suite::runBySuite(s, mysql, statements::commentsSeen(employeeNo, false))) {
        // Fetched before the rollback, since a later statement on the connection can replace the
        // last error.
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

// Gives the employee a starting time if he has none, so comments up to now count as seen and later
// ones as new. A failure is not reported.
void startCommentsSeen(suite::Handle mysql, const std::string& employeeNo) {
    if (!current().available)
        return;
    suite::SuiteServices& s = suite::services();
    suite::Transaction transaction(s, mysql, "rz_plyd");
    if (suite::runBySuite(s, mysql, statements::commentsSeen(employeeNo, true)))
        transaction.commit();
    else
        transaction.rollbackFailed();
}

// Both 0 and the -1 of an unknown count give an empty text.
std::string newCommentsText(int64_t count) {
    return count > 0 ? "有 " + std::to_string(count) + " 条新评论" : std::string();
}

} // namespace worklog::readings
