#pragma once
// Every statement text the work-log operations send, built from its values
// and nothing else, so each can be checked word for word.
#include <cstdint>
#include <string>
#include <vector>

namespace worklog::statements {

// Statements that a list refresh with flag 0 never runs: it only lays out the
// list's columns. Each list has always been given its own spelling, and the
// suite's traces show them, so they are kept apart rather than unified.
inline constexpr const char* kLayoutOnly = "select";         // log and comment lists at creation
inline constexpr const char* kLayoutOnlyPersons = "select "; // person list at creation
inline constexpr const char* kLayoutOnlyCleared = "slect";   // comment list emptied with the content

// The log with this id, every column.
std::string logById(const std::string& id);
// The comments of one log, by its log number.
std::string commentsOfLog(const std::string& logNumber);
// Raises the click counter in the database itself, so two readers opening the
// same log at once both count. The double blank after "update" is the text
// the suite's traces have always recorded; it is kept on purpose.
std::string clickIncrement(const std::string& id);
// The logs of the person with this personnel_file id. The double blank after
// "from" is kept on purpose, as above.
std::string personLogs(const std::string& personId);
// The date view: the user's logs whose `发布时间` begins with the pattern, a
// year, month or day (its blanks, "'and  `", as the traces have always
// shown them).
std::string dateViewLogs(const std::string& employeeNo, const std::string& pattern);
// The logs, or the persons, matching a condition on one of their columns.
std::string logsWhere(const std::string& condition);
std::string personsWhere(const std::string& condition);
// The category number of the category tree's item with this id.
std::string categoryNumberById(int64_t id);
// The categories under one class item ("rz.E001").
std::string categoriesOfItem(const std::string& classItem);
// Every work-log category, oldest first: tells whether any exists yet.
std::string workLogCategories();
// The largest counter after the "_" of a category number under one class item.
std::string largestCategoryCounter(const std::string& classItem);
// The user's default category, its own root.
std::string insertDefaultCategory(const std::string& number, const std::string& name, const std::string& classItem);
// What the insert checks after its commit: the category with that number.
std::string categoryCount(const std::string& number, const std::string& classItem);
// Each publisher's newest log id, newest publishers first, at most 100.
std::string latestLogPerPublisher();
// The logs with these ids (ids not greater than 0 left out).
std::string logsByIds(const std::vector<long long>& ids);
// The personnel_file id of a log's publisher (the double blank after "and"
// kept on purpose, as above).
std::string publisherOfLog(int32_t logId);
// Where a log is listed: its publisher, its time, the publisher's department
// number (empty without a person row) and its category number.
std::string placeOfLog(int64_t logId);
// A category's id and its parent's number, by its number and classification
// item ("bm" for departments).
std::string categoryByNumber(const std::string& classItem, const std::string& number);
// How many logs of one publisher (of one day, when `day` is not empty) a list
// in newest-first order shows before the log published at `time` with `id`.
std::string logsListedBefore(const std::string& publisher, const std::string& day, const std::string& time, int64_t id);

// Search -------------------------------------------------------------------

// The department view's look-ups of the chosen person (a personnel_file id).
std::string publisherNumberLookup(const std::string& personId);
std::string publisherNameLookup(const std::string& personId);

// The words of a fuzzy search: separated by blanks (an ideographic one too),
// a part between double quotes kept whole as a phrase; a quote without its
// closing one is a character of its word.
std::vector<std::string> searchWords(const std::string& typed);

// The search over one publisher's logs by the typed title: all of them for
// an empty text, titles containing every word of it when fuzzy, the whole
// title otherwise. Inside LIKE the typed "%", "_" and "\" stand for
// themselves. With `content`, a fuzzy search finds each word in the title or
// in what the log says.
std::string search(const std::string& typed, bool fuzzy, const std::string& publisher, bool content = false);

// Filter -------------------------------------------------------------------

std::string ownLogs(const std::string& employeeNo);
// Whether the user has published any log at all.
std::string anyOwnLog(const std::string& employeeNo);
// All comments on the user's own logs, as one subquery over his logs: the
// server finds them through the indexes of both tables, where a list of
// every log number would make a statement of megabytes and a full scan.
std::string commentsOnLogsOf(const std::string& employeeNo);

// Comments -----------------------------------------------------------------

std::string commentById(int64_t commentId);
// The log a comment is being posted on, locked until the comment's
// transaction ends: a host deleting the log meanwhile waits, and takes the
// new comment with the log, or has deleted it already and the post fails.
std::string commentedLog(const std::string& logId);
// Gives a comment the form has just inserted its number, log, author and time.
std::string numberComment(const std::string& commentId, const std::string& logNumber, const std::string& employeeNo,
                          const std::string& time);
// The database adds one itself, so comments posted at once all count.
std::string commentCountIncrement(const std::string& logId);
std::string deleteComment(const std::string& commentId);
// What a write checks after its commit (1 when it went through): the posted
// comment with its number, or its log gone, as another host may have deleted
// it with its comments right after; the comments deleted are gone (0 left).
std::string commentPosted(const std::string& commentId, const std::string& logId);
std::string commentsLeftCount(const std::vector<std::string>& commentIds);
// Lowers the count of every log by the number of its comments among these
// rows, never below 0; run before they are deleted, in the same transaction.
std::string commentCountDecrease(const std::vector<std::string>& commentIds);
// The ids among these comments that another employee wrote.
std::string othersComments(const std::vector<std::string>& commentIds, const std::string& employeeNo);

// Logs ---------------------------------------------------------------------

// Gives a log the form has just inserted its number, author, time and zero counts.
std::string numberNewLog(const std::string& logId, const std::string& employeeNo, const std::string& time);
std::string deleteLog(const std::string& logId);
// A log's comments, found by the log number its id gives.
std::string deleteLogComments(const std::string& logId);
// The same after a log's commit: the new log with its number; the logs
// deleted and their comments are gone.
std::string numberedLogCount(const std::string& logId);
std::string logsLeftCount(const std::vector<std::string>& logIds);
// The ids among these logs that another employee published.
std::string othersLogs(const std::vector<std::string>& logIds, const std::string& employeeNo);
// The titles of the logs, by id.
std::string titlesOfLogs(const std::vector<std::string>& logIds);

} // namespace worklog::statements
