#pragma once
// Several logs' contents as one document, for printing a week or a month of
// logs at once: each log under its title, author and time, in the order given.
#include <cstdint>
#include <string>
#include <vector>

namespace worklog {

struct LogText {
    std::string title;
    std::string author; // the author's name, else his employee number
    std::string time;
    std::string content; // the stored document: HTML in UTF-8, or plain text
};

// One HTML document (UTF-8) of the logs, one after another.
std::string contentsDocument(const std::vector<LogText>& logs);

namespace statements {
// The logs with these ids, with their authors' names (ids not greater than 0 left out).
std::string contentsOfLogs(const std::vector<long long>& ids);
} // namespace statements

// Reads the logs with these ids and returns them in that order; false, after
// telling the user, when they cannot be read.
bool readLogTexts(intptr_t mysql, const std::vector<long long>& ids, std::vector<LogText>& logs);

} // namespace worklog
