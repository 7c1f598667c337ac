#pragma once
// Who read a log and the comments a person has not yet seen on his logs,
// kept in the module's own tables: `rz_yd` (a log's readers: first and last
// reading, how often; never its author) and `rz_plyd` (when each person last
// looked at the comments on his logs).
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "suite/suite_services.h"

namespace worklog::readings {

namespace statements {
std::string createReadings();
std::string createCommentsSeen();
// One reading of the log by `reader`: nothing when he wrote it.
std::string recordReading(const std::string& logId, const std::string& reader);
// The people of the author's department but the author, each with his first
// reading of the log (NULL: unread): readers first, by their first reading.
std::string readersOf(const std::string& logId);
// Of these logs, those `reader` did not write and has not read.
std::string unreadAmong(const std::vector<int64_t>& logIds, const std::string& reader);
// Comments of others on the person's logs since he last looked.
std::string newComments(const std::string& employeeNo);
std::string newCommentCount(const std::string& employeeNo);
std::string newCommentIds(const std::string& employeeNo, const std::vector<int64_t>& commentIds);
std::string allNewCommentIds(const std::string& employeeNo);
// The person has looked: now by the server's clock (the first time too, so
// comments written before the module kept this are not all new at once).
std::string commentsSeen(const std::string& employeeNo, bool onlyFirstTime);
} // namespace statements

// Whether the tables can be used, and why not, for the window now open.
struct Store {
    bool available = false;
    std::string why;
};
// Creates the tables where the connection may and reads them once; never fails the window.
Store openStore(suite::Handle mysql);
Store& current();

// Inside the click's own transaction: the reading, or nothing when the
// tables are not there. False when the statement failed (the transaction
// then goes the way of its other statements).
bool record(suite::SuiteServices& s, suite::Handle mysql, const std::string& logId, const std::string& reader);

struct Reader {
    std::string employeeNo;
    std::string name;
    std::string firstRead; // empty: not read
};
struct Readers {
    bool ok = false;
    std::string error;
    std::vector<Reader> read;
    std::vector<Reader> unread;
};
Readers readersOf(suite::Handle mysql, const std::string& logId);
// "已读 5 人 · 未读 3 人"
std::string summary(const Readers& r);
// The names, readers with their first reading's time, then those who have not read.
std::string listing(const Readers& r);

// Who may see a log's readers: its author, and with the department right ("08") anyone.
bool maySeeReaders(const std::string& author, const std::string& employeeNo, bool departmentRight);

// Of these logs (their ids), the ones the reader did not write and has not read.
std::set<int64_t> unread(suite::Handle mysql, const std::vector<int64_t>& logIds, const std::string& reader);

// New comments on the person's logs; -1 when they cannot be counted.
int64_t newCommentCount(suite::Handle mysql, const std::string& employeeNo);
// Every new comment's id.
std::set<int64_t> newCommentIds(suite::Handle mysql, const std::string& employeeNo);
// Of these comments (their ids), the new ones.
std::set<int64_t> newAmong(suite::Handle mysql, const std::string& employeeNo, const std::vector<int64_t>& ids);
// The person has seen the comments on his logs up to now.
bool markCommentsSeen(suite::Handle mysql, const std::string& employeeNo, std::string& error);
// At the window's opening: the first look is now.
void startCommentsSeen(suite::Handle mysql, const std::string& employeeNo);

// "有 3 条新评论", empty for none.
std::string newCommentsText(int64_t count);

} // namespace worklog::readings
