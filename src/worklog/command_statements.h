#pragma once
// The statements of writing and finding: comments, the toolbar's log
// commands, search and filter. Each takes values and returns the text sent,
// so the exact texts can be read and tested on their own.
#include <string>
#include <vector>

namespace worklog {

// Search -------------------------------------------------------------------

// The department view's look-ups of the chosen person (a personnel_file id).
std::string PublisherNumberLookup(const std::string& personId);
std::string PublisherNameLookup(const std::string& personId);

// The search over one publisher's logs by the typed title: all of them for
// an empty text, titles containing it when fuzzy, the whole title otherwise.
// Inside LIKE the typed "%", "_" and "\" stand for themselves.
std::string SearchStatement(const std::string& typed, bool fuzzy, const std::string& publisher);

// Filter -------------------------------------------------------------------

std::string OwnLogsStatement(const std::string& employeeNo);
// All comments on the given logs; empty when there is no log, since
// "select * from re_rz where " with nothing after it is no statement.
std::string CommentFilterStatement(const std::vector<std::string>& logNumbers);

// Comments -----------------------------------------------------------------

std::string CommentContentStatement(const std::string& commentId);
std::string CommentedLogStatement(const std::string& logId);
// Gives a comment the form has just inserted its number, log, author and time.
std::string NumberCommentStatement(const std::string& commentId, const std::string& logNumber,
                                   const std::string& employeeNo, const std::string& time);
// The database adds one itself, so comments posted at once all count.
std::string RaiseCommentCountStatement(const std::string& logId);
std::string DeleteCommentStatement(const std::string& commentId);

// Logs ---------------------------------------------------------------------

// Gives a log the form has just inserted its number, author, time and zero counts.
std::string NumberNewLogStatement(const std::string& logId, const std::string& employeeNo, const std::string& time);
std::string DeleteLogStatement(const std::string& logId);
// A log's comments, found by the log number its id gives.
std::string DeleteLogCommentsStatement(const std::string& logId);

} // namespace worklog
