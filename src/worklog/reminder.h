#pragma once
// The reminder to write: from a time of day by the server's clock, while the
// person has written no log that day.
#include <cstdint>
#include <optional>
#include <string>

namespace worklog::reminder {

inline constexpr const char* kText = "今天还没有写日志";
inline constexpr const char* kDefaultTime = "17:00";

// "H:MM" or "HH:MM" as minutes of the day; nothing for anything else.
std::optional<int> minutesOf(const std::string& time);

// Whether `now` ("YYYY-MM-DD HH:MM:SS") has reached `at`; never for an
// empty (turned off) or unreadable time.
bool due(const std::string& now, const std::string& at);

// The person's logs of the day of `now`, counted through the index on `发布时间`.
std::string logsOfTheDay(const std::string& employeeNo, const std::string& now);

// Whether the person is to be reminded now: the time reached (read from the
// server's clock) and no log of his today. False when either cannot be read.
bool remindNow(intptr_t mysql, const std::string& employeeNo, const std::string& at);

} // namespace worklog::reminder
