#pragma once
// The fifteen arguments of the suite's record form, for the four records the
// window edits: a new or an existing log, a new or an existing comment.
#include <string>

#include "suite/suite_services.h"

namespace worklog {

struct RecordForm {
    suite::Handle mysql = 0;
    std::string caption;
    std::string buttonCaption;
    std::string heading;
    std::string table;
    std::string titleColumn;
    std::string categoryColumn;
    std::string contentColumn;
    std::string keyColumn;
    std::string keyValue;
    int mode = 1; // 1 new record, 2 update
    std::string categoryTable;
    std::string classItem;
    std::string employeeNo;
    suite::Handle parentWindow = 0;
};

RecordForm newLogForm(suite::Handle mysql, const std::string& classItem, const std::string& employeeNo,
                      suite::Handle parent);
RecordForm editLogForm(suite::Handle mysql, const std::string& logId, const std::string& classItem,
                       const std::string& employeeNo, suite::Handle parent);
RecordForm postCommentForm(suite::Handle mysql, const std::string& employeeNo, suite::Handle parent);
RecordForm editCommentForm(suite::Handle mysql, const std::string& commentId, const std::string& employeeNo,
                           suite::Handle parent);

// Opens the form: the row's id when it saved, 0 or -1 (cancelled) otherwise.
int openRecordForm(suite::SuiteServices& suite, const RecordForm& form);

} // namespace worklog
