/*
 * Builds the SQL for logs (`rz`), comments (`re_rz`), persons (`personnel_file`) and categories
 * (`personmanage_sort`) as text; running it is left to the caller. Rows have an `id` and, for logs
 * and comments, a number made of a fixed prefix and that id; comments point to their log by the
 * log's number, not its id. A new row is therefore inserted first and numbered afterwards. Some
 * statements depend on order: comment counts must be lowered while the comments still exist, and
 * the counting statements tell whether a change took effect.
 */
#include "worklog/statements.h"

#include "base/text.h"
#include "db/names.h"
#include "db/statements.h"
#include "worklog/content_search.h"

namespace worklog::statements {
namespace {

// Every value a statement is built from is quoted where it lands: the
// host's employee number, the suite's numbers and the rows' own texts as
// much as what the user typed, so none of them can end its literal.
std::string q(const std::string& value) {
    return db::EscapeSqlText(value);
}

} // namespace

std::string logById(const std::string& id) {
    return "select * from rz where `id`='" + q(id) + "'";
}

// Takes the log's number, prefix included, because `re_rz` does not refer to the log's `id`.
std::string commentsOfLog(const std::string& logNumber) {
    return "select * from `re_rz` where `日志编号`='" + q(logNumber) + "'";
}

// The database adds the 1 itself, so two people clicking at once are both counted; reading and
// writing back a value could lose one.
std::string clickIncrement(const std::string& id) {
    return "update  rz set `点击次数`=`点击次数`+1 where `id`='" + q(id) + "' ";
}

// Starts from the person's row id and reaches the logs through the employee number, which is what
// `发布者` holds.
std::string personLogs(const std::string& personId) {
    return "select rz.* from  rz,personnel_file where personnel_file.`员工编号` = rz.`发布者` and "
           "personnel_file.`id`='" +
           q(personId) + "' ";
}

std::string dateViewLogs(const std::string& employeeNo, const std::string& pattern) {
    // "%%" matches like "%": the suite's list service has always received it
    // so. The year, month or day begins the stored time ("2026-11-05
    // 09:30:00"), where the date tree takes it from: matched as the prefix,
    // the (发布者, 发布时间) index seeks that period's logs instead of testing
    // every log of the publisher.
    return "select * from `rz` where `发布者` ='" + q(employeeNo) + "'and  `发布时间` like '" + q(pattern) + "%%'";
}

// The condition is inserted as it stands, without q(): the caller must have quoted the values in
// it. personsWhere works the same way.
std::string logsWhere(const std::string& condition) {
    return "select * from rz where " + condition;
}

std::string personsWhere(const std::string& condition) {
    return "select * from personnel_file where " + condition;
}

std::string categoryNumberById(int64_t id) {
    return "select `类别编号` from `personmanage_sort` where `id`='" + std::to_string(id) + "'";
}

std::string categoriesOfItem(const std::string& classItem) {
    return "select * from personmanage_sort where `分类项`='" + q(classItem) + "'";
}

std::string workLogCategories() {
    return "select * from personmanage_sort where substring( `分类项`,1,3)='rz.' ORDER BY `id` ";
}

// Takes what follows the first underscore as a number: "ab_12" has length 5 and the underscore at
// 3, so the last 2 characters give 12. The cast makes the maximum numeric, so 10 ranks above 9,
// which text order would reverse. An item without categories yields NULL.
std::string largestCategoryCounter(const std::string& classItem) {
    return "select max(cast(right(`类别编号`,length(`类别编号`)-locate('_',`类别编号`)) as signed)) as `最大编号` from "
           "`personmanage_sort` where `分类项`='" +
           q(classItem) + "'";
}

// The category is entered at the top level, with '0' as its parent, and its name serves as its
// remark too.
std::string insertDefaultCategory(const std::string& number, const std::string& name, const std::string& classItem) {
    return "insert into personmanage_sort (`类别编号`,`类别名称`,`上级编号`,`类别备注`,`分类项`) values ('" +
           q(number) + "','" + q(name) + "','0','" + q(name) + "','" + q(classItem) + "') ";
}

std::string categoryCount(const std::string& number, const std::string& classItem) {
    return "select count(*) from personmanage_sort where `类别编号`='" + q(number) + "' and `分类项`='" + q(classItem) +
           "'";
}

// The inner select finds each publisher's newest time and the join returns to the logs with that
// time. Two logs of one publisher in the same second both match, so the outer max(`id`) keeps one
// of them. The result is at most 100 ids, newest first.
std::string latestLogPerPublisher() {
    // Grouping by publisher alone would leave the representing row to the
    // database, which picks an arbitrary one (in practice the oldest).
    return "select max(rz.`id`) as `id` from rz join (select `发布者`, max(`发布时间`) as `最新时间` from rz group by "
           "`发布者`) as latest on rz.`发布者`=latest.`发布者` and rz.`发布时间`=latest.`最新时间` group by "
           "rz.`发布者` "
           "order by max(rz.`发布时间`) desc limit 100";
}

// Without an "order by" the rows need not come in the order of `ids`; a caller who needs that
// order must restore it.
std::string logsByIds(const std::vector<long long>& ids) {
    return "select * from `rz` where " + db::idOrList(ids);
}

std::string publisherOfLog(int32_t logId) {
    return "select personnel_file.`id` from rz,personnel_file where rz.`id`=" + std::to_string(logId) +
           " and  personnel_file.`员工编号`=rz.`发布者` ";
}

// The left join keeps a log whose publisher has no personnel row: its department is then NULL. The
// inner join in publisherOfLog would return no row for it.
std::string placeOfLog(int64_t logId) {
    return "select rz.`发布者`, rz.`发布时间`, personnel_file.`所属部门`, rz.`日志类型` from rz left join "
           "personnel_file on "
           "personnel_file.`员工编号`=rz.`发布者` where rz.`id`=" +
           std::to_string(logId) + " limit 1";
}

std::string categoryByNumber(const std::string& classItem, const std::string& number) {
    return "select `id`, `上级编号` from personmanage_sort where `分类项`='" + q(classItem) + "' and `类别编号`='" +
           q(number) + "' limit 1";
}

// Counts the publisher's logs that stand above this one in a list sorted newest first, with the
// larger `id` first at equal times. For log 7 at 09:30:00, a log at 10:00:00 and log 9 at 09:30:00
// count, log 3 at 09:30:00 does not: 2, so log 7 is third. An empty `day` counts over all the
// publisher's logs.
std::string logsListedBefore(const std::string& publisher, const std::string& day, const std::string& time,
                             int64_t id) {
    const std::string t = q(time);
    std::string statement = "select count(*) from rz where `发布者`='" + q(publisher) + "'";
    if (!day.empty())
        statement += " and `发布时间` like '" + q(day) + "%'"; // as the date view matches it
    return statement + " and (`发布时间`>'" + t + "' or (`发布时间`='" + t + "' and `id`>" + std::to_string(id) + "))";
}

std::string publisherNumberLookup(const std::string& personId) {
    return "select `员工编号`from personnel_file where `id`='" + q(personId) + "'";
}

std::string publisherNameLookup(const std::string& personId) {
    return "select `姓名`from personnel_file where `id`='" + q(personId) + "'";
}

// Cuts the text at blanks and keeps a quoted phrase whole: `a "b c" d` gives a, b c and d. A
// phrase also ends the word before it, so `ab"c d"` gives ab and c d. The search and the
// highlighting both use this split, so the same words are found and marked.
std::vector<std::string> searchWords(const std::string& typed) {
    constexpr std::string_view kIdeographicSpace = "\xE3\x80\x80";
    std::vector<std::string> words;
    std::string word;
    auto finish = [&] {
        if (!word.empty())
            words.push_back(std::move(word));
        // After std::move the string's content is unspecified; clear() makes it empty for the next
        // word.
        word.clear();
    };
    for (size_t i = 0; i < typed.size();) {
        const char c = typed[i];
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            finish();
            // The ideographic space is three bytes in UTF-8, so it is compared and skipped as a
            // whole.
            ++i;
        } else if (typed.compare(i, kIdeographicSpace.size(), kIdeographicSpace) == 0) {
            finish();
            i += kIdeographicSpace.size();
        } else if (c == '"' && typed.find('"', i + 1) != std::string::npos) {
            finish();
            const size_t close = typed.find('"', i + 1);
            // The text between the quotes is taken without splitting; `""` leaves it empty and
            // finish() adds nothing.
            word = typed.substr(i + 1, close - i - 1);
            finish();
            i = close + 1;
        } else {
            word += c;
            ++i;
        }
    }
    finish();
    return words;
}

// Each form is limited to the publisher. An empty text lists all his logs, an exact search
// compares the whole title and ignores `content`, and a fuzzy one requires every word, in whatever
// order: "a b" finds "b and a".
std::string search(const std::string& typed, bool fuzzy, const std::string& publisher, bool content) {
    const std::string ofPublisher = "`发布者`='" + q(publisher) + "'";
    if (typed.empty())
        return "select * from `rz` where " + ofPublisher;
    // A title holds GBK only: a text with a character GBK lacks is in no
    // title (its "?" on the connection would find every title with a "?").
    if (!fuzzy)
        return base::outsideGbk(typed).empty()
                   ? "select * from `rz` where `日志标题`='" + q(typed) + "' and " + ofPublisher
                   : "select * from `rz` where 0 and " + ofPublisher;
    std::vector<std::string> words = searchWords(typed);
    // Only blanks, or an empty phrase: the text as typed, as before words.
    if (words.empty())
        words.push_back(typed);
    std::string condition;
    for (const std::string& word : words) {
        // LIKE wildcards are escaped before the SQL quoting, so a typed % stands for itself. A
        // word GBK lacks turns the title test into 0, which still leaves the content test to find
        // it.
        const std::string title = base::outsideGbk(word).empty() ? "`日志标题` like '%%" + q(db::EscapeLikeText(word)) +
                                                                       "%%'" + db::kLikeEscapeClause
                                                                 : std::string("0");
        const std::string one = content ? "(" + title + " or (" + contentContains(word) + "))" : title;
        // The brackets in `one` matter: "and" binds tighter than "or", so without them one word's
        // content match could override the other words.
        condition += condition.empty() ? one : " and " + one;
    }
    return "select * from `rz` where " + condition + " and " + ofPublisher;
}

std::string ownLogs(const std::string& employeeNo) {
    return "select * from rz where `发布者`='" + q(employeeNo) + "'";
}

// Serves only to learn whether a log exists, so one row is enough.
std::string anyOwnLog(const std::string& employeeNo) {
    return "select `id` from rz where `发布者`='" + q(employeeNo) + "' limit 1";
}

std::string commentsOnLogsOf(const std::string& employeeNo) {
    return "select * from re_rz where `日志编号` in (select `日志编号` from rz where `发布者`='" + q(employeeNo) +
           "') ";
}

std::string commentById(int64_t commentId) {
    return "select * from re_rz where `id`=" + std::to_string(commentId);
}

// "for update" locks the log's row until the transaction ends, so it needs an open transaction to
// hold while the comment is numbered and the count raised.
std::string commentedLog(const std::string& logId) {
    return "select `日志编号`,`评论次数` from rz where `id`='" + q(logId) + "' for update";
}

// The comment number is the prefix plus the row's own `id`, so the row must already be inserted.
std::string numberComment(const std::string& commentId, const std::string& logNumber, const std::string& employeeNo,
                          const std::string& time) {
    return std::string("update re_rz set `评论编号`='") + db::names::commentNumberPrefix + q(commentId) +
           "',`日志编号`='" + q(logNumber) + "',`评论者`='" + q(employeeNo) + "',`评论时间`='" + q(time) +
           "' where `id`='" + q(commentId) + "'  ";
}

std::string commentCountIncrement(const std::string& logId) {
    return "update rz set `评论次数`=`评论次数`+1 where `id`='" + q(logId) + "' ";
}

std::string deleteComment(const std::string& commentId) {
    return "delete from re_rz where `id`='" + q(commentId) + "'";
}

// Gives 1 when the comment carries the number numberComment writes, or when the log no longer
// exists. It is 0 only while the log is there and the comment is missing or unnumbered.
std::string commentPosted(const std::string& commentId, const std::string& logId) {
    return std::string("select exists (select 1 from re_rz where `id`='") + q(commentId) + "' and `评论编号`='" +
           db::names::commentNumberPrefix + q(commentId) + "') or not exists (select 1 from rz where `id`='" +
           q(logId) + "')";
}

// 0 means that none of these comments remains.
std::string commentsLeftCount(const std::vector<std::string>& commentIds) {
    return "select count(*) from re_rz where " + db::orList("id", commentIds);
}

// Must run before the comments are deleted, since it counts them in `re_rz`. With two of them on
// one log and one on another, the first log's count falls by 2 and the second's by 1.
// greatest(…,0) sets the floor: a stored 1 with 2 gone becomes 0.
std::string commentCountDecrease(const std::vector<std::string>& commentIds) {
    return "update rz join (select `日志编号`, count(*) as n from re_rz where " +
           db::orList(db::names::id, commentIds) +
           " group by `日志编号`) as gone on rz.`日志编号`=gone.`日志编号` set "
           "rz.`评论次数`=greatest(rz.`评论次数`-gone.n,0)";
}

// Rows returned here are comments the employee did not write. The brackets keep the list of ids
// together, so that the author test applies to the whole list.
std::string othersComments(const std::vector<std::string>& commentIds, const std::string& employeeNo) {
    return "select `id` from re_rz where (" + db::orList(db::names::id, commentIds) + ") and `评论者`<>'" +
           q(employeeNo) + "'";
}

// Both counters start at '0' because the later increments add to the stored value, and NULL plus 1
// would stay NULL.
std::string numberNewLog(const std::string& logId, const std::string& employeeNo, const std::string& time) {
    return std::string("update rz set `日志编号`='") + db::names::logNumberPrefix + q(logId) + "',`发布者`='" +
           q(employeeNo) + "',`发布时间`='" + q(time) + "',`点击次数`='0',`评论次数`='0' where `id`='" + q(logId) + "'";
}

std::string deleteLog(const std::string& logId) {
    return "delete from rz where `id`='" + q(logId) + "' ";
}

// Rebuilds the log's number from its id instead of reading it from `rz`, so it works whether or
// not the log's row still exists.
std::string deleteLogComments(const std::string& logId) {
    return std::string("delete from re_rz where `日志编号`='") + db::names::logNumberPrefix + q(logId) + "'";
}

// 1 once numberNewLog has taken effect, 0 when the row is missing or has another number.
std::string numberedLogCount(const std::string& logId) {
    return std::string("select count(*) from rz where `id`='") + q(logId) + "' and `日志编号`='" +
           db::names::logNumberPrefix + q(logId) + "'";
}

// Adds the remaining logs and the remaining comments on them, so 0 means that both are gone. The
// comments are sought by number, hence the prefix before each id.
std::string logsLeftCount(const std::vector<std::string>& logIds) {
    std::vector<std::string> numbers;
    for (const std::string& id : logIds)
        numbers.push_back(db::names::logNumberPrefix + id);
    return "select (select count(*) from rz where " + db::orList("id", logIds) +
           ")+(select count(*) from re_rz where " + db::orList("日志编号", numbers) + ")";
}

std::string othersLogs(const std::vector<std::string>& logIds, const std::string& employeeNo) {
    return "select `id` from rz where (" + db::orList(db::names::id, logIds) + ") and `发布者`<>'" + q(employeeNo) +
           "'";
}

std::string titlesOfLogs(const std::vector<std::string>& logIds) {
    return "select `id`,`日志标题` from rz where " + db::orList(db::names::id, logIds);
}

} // namespace worklog::statements
