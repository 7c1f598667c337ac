/*
 * Builds the SQL texts for finding, numbering and deleting logs and comments; nothing here touches
 * the database. Logs are in rz and comments in re_rz, linked by `日志编号`, which is a fixed prefix
 * followed by the log's id. Numbering therefore has to follow the insert that yields the id.
 */
#include "worklog/command_statements.h"

#include "db/names.h"
#include "db/statements.h"

namespace worklog {

std::string PublisherNumberLookup(const std::string& personId) {
    return "select `员工编号`from personnel_file where `id`='" + personId + "'";
}

std::string PublisherNameLookup(const std::string& personId) {
    return "select `姓名`from personnel_file where `id`='" + personId + "'";
}

std::string SearchStatement(const std::string& typed, bool fuzzy, const std::string& publisher) {
    const std::string ofPublisher = "`发布者`='" + publisher + "'";
    if (typed.empty())
        return "select * from `rz` where " + ofPublisher;
    // Pattern escaping comes first and literal escaping second, because the server undoes them in
    // the reverse order. Typed "50%" thus finds titles containing "50%" itself; the doubled "%%"
    // at each end matches just as one "%" would.
    if (fuzzy)
        return "select * from `rz` where `日志标题` like '%%" + db::EscapeSqlText(db::EscapeLikeText(typed)) +
               "%%' and " + ofPublisher;
    return "select * from `rz` where `日志标题`='" + db::EscapeSqlText(typed) + "' and " + ofPublisher;
}

std::string OwnLogsStatement(const std::string& employeeNo) {
    return "select * from rz where `发布者`='" + employeeNo + "'";
}

std::string CommentFilterStatement(const std::vector<std::string>& logNumbers) {
    if (logNumbers.empty())
        return {};
    std::string condition;
    // For the numbers A and B the text ends in "='B' or ", and cutting three characters leaves
    // "='B' ". The early return for an empty list keeps that cut from going below zero.
    for (const std::string& number : logNumbers)
        condition += "`日志编号`='" + number + "' or ";
    // The closing "or " goes; the blank before it stays.
    condition.resize(condition.size() - 3);
    return "select * from re_rz where " + condition;
}

std::string CommentContentStatement(const std::string& commentId) {
    return "select * from re_rz where `id`=" + commentId;
}

std::string CommentedLogStatement(const std::string& logId) {
    return "select `日志编号`,`评论次数` from rz where `id`='" + logId + "' ";
}

std::string NumberCommentStatement(const std::string& commentId, const std::string& logNumber,
                                   const std::string& employeeNo, const std::string& time) {
    // The id serves twice, as the row to update and as the tail of the comment's number: id 7
    // gives the prefix followed by 7.
    return std::string("update re_rz set `评论编号`='") + db::names::commentNumberPrefix + commentId +
           "',`日志编号`='" + logNumber + "',`评论者`='" + employeeNo + "',`评论时间`='" + time + "' where `id`='" +
           commentId + "'  ";
}

std::string RaiseCommentCountStatement(const std::string& logId) {
    return "update rz set `评论次数`=`评论次数`+1 where `id`='" + logId + "' ";
}

std::string DeleteCommentStatement(const std::string& commentId) {
    return "delete from re_rz where `id`='" + commentId + "'";
}

std::string NumberNewLogStatement(const std::string& logId, const std::string& employeeNo, const std::string& time) {
    // The counts start at '0' because adding one to NULL in RaiseCommentCountStatement would leave
    // NULL.
    return std::string("update rz set `日志编号`='") + db::names::logNumberPrefix + logId + "',`发布者`='" +
           employeeNo + "',`发布时间`='" + time + "',`点击次数`='0',`评论次数`='0' where `id`='" + logId + "'";
}

std::string DeleteLogStatement(const std::string& logId) {
    return "delete from rz where `id`='" + logId + "' ";
}

std::string DeleteLogCommentsStatement(const std::string& logId) {
    // The number is rebuilt from the id without a look at rz, so the comments are found even after
    // the log's row is deleted. The prefix must stay the one NumberNewLogStatement writes.
    return std::string("delete from re_rz where `日志编号`='") + db::names::logNumberPrefix + logId + "'";
}

} // namespace worklog
