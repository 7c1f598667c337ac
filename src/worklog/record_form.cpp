/*
 * Builds the argument set of the suite's record form and hands it over unchanged. A builder fills
 * one RecordForm for a log or a comment, new or existing, and openRecordForm spreads its fields
 * over the suite call. Fields a builder doesn't set keep the struct's defaults, so the form
 * receives them empty or 0.
 */
#include "worklog/record_form.h"

#include "db/names.h"

namespace worklog {
namespace {

constexpr int kNew = 1;
constexpr int kUpdate = 2;

// Fills what the new and the edit form of a log share. The mode is still the struct's default of 1
// here, so an edit has to set it to kUpdate itself.
RecordForm logForm(suite::Handle mysql, const std::string& classItem, const std::string& employeeNo,
                   suite::Handle parent) {
    RecordForm f;
    f.mysql = mysql;
    f.caption = "日志";
    f.heading = "日志";
    f.table = db::names::rz;
    f.titleColumn = db::names::日志标题;
    f.categoryColumn = db::names::日志类型;
    f.contentColumn = db::names::日志内容;
    f.categoryTable = db::names::personmanage_sort;
    f.classItem = classItem;
    f.employeeNo = employeeNo;
    f.parentWindow = parent;
    return f;
}

} // namespace

RecordForm newLogForm(suite::Handle mysql, const std::string& classItem, const std::string& employeeNo,
                      suite::Handle parent) {
    RecordForm f = logForm(mysql, classItem, employeeNo, parent);
    f.buttonCaption = "确定";
    f.mode = kNew;
    return f;
}

RecordForm editLogForm(suite::Handle mysql, const std::string& logId, const std::string& classItem,
                       const std::string& employeeNo, suite::Handle parent) {
    RecordForm f = logForm(mysql, classItem, employeeNo, parent);
    f.buttonCaption = "更新";
    // Column and value together name the row to update; the forms for new records leave both
    // empty.
    f.keyColumn = db::names::id;
    f.keyValue = logId;
    f.mode = kUpdate;
    return f;
}

RecordForm postCommentForm(suite::Handle mysql, const std::string& employeeNo, suite::Handle parent) {
    RecordForm f;
    f.mysql = mysql;
    f.caption = "日志评论";
    f.buttonCaption = "确定";
    f.heading = "日志评论";
    f.table = db::names::re_rz;
    f.titleColumn = db::names::评论标题;
    f.contentColumn = db::names::评论内容;
    f.mode = kNew;
    f.categoryTable = db::names::personmanage_sort;
    // Fixed here, while the log forms take the class item from their caller.
    f.classItem = "rz";
    f.employeeNo = employeeNo;
    f.parentWindow = parent;
    return f;
}

RecordForm editCommentForm(suite::Handle mysql, const std::string& commentId, const std::string& employeeNo,
                           suite::Handle parent) {
    RecordForm f;
    f.mysql = mysql;
    f.caption = "评论";
    f.buttonCaption = "更新";
    f.heading = "评论内容";
    f.table = db::names::re_rz;
    f.titleColumn = db::names::评论标题;
    f.contentColumn = db::names::评论内容;
    f.keyColumn = db::names::id;
    f.keyValue = commentId;
    f.mode = kUpdate;
    f.employeeNo = employeeNo;
    f.parentWindow = parent;
    return f;
}

int openRecordForm(suite::SuiteServices& suite, const RecordForm& f) {
    // The arguments go by position and many neighbours are strings, so two swapped ones would
    // still compile.
    return suite.外部接口_数据库操作(f.mysql, f.caption, f.buttonCaption, f.heading, f.table, f.titleColumn,
                                     f.categoryColumn, f.contentColumn, f.keyColumn, f.keyValue, f.mode,
                                     f.categoryTable, f.classItem, f.employeeNo, f.parentWindow);
}

} // namespace worklog
