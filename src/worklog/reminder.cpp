/*
 * Decides whether a person should be told to write today's log. remindNow takes the time from the
 * server, lets due compare it with the set time through minutesOf, and only then asks the database
 * for the day's logs. Without a readable time on both sides it ends before that count.
 */
#include "worklog/reminder.h"

#include "db/statements.h"
#include "suite/execution.h"
#include "suite/provider.h"
#include "worklog/templates.h"

namespace worklog::reminder {

// The colon fixes the length: "9:05" has it at 1 and size 4, giving 9*60+5 = 545. "9:5" and
// "17:00:00" fail the length test.
std::optional<int> minutesOf(const std::string& time) {
    const size_t colon = time.find(':');
    if (colon == std::string::npos || colon == 0 || colon > 2 || time.size() != colon + 3)
        return std::nullopt;
    int hours = 0, minutes = 0;
    for (size_t i = 0; i < time.size(); ++i) {
        if (i == colon)
            continue;
        if (time[i] < '0' || time[i] > '9')
            return std::nullopt;
        (i < colon ? hours : minutes) = (i < colon ? hours : minutes) * 10 + (time[i] - '0');
    }
    if (hours > 23 || minutes > 59)
        return std::nullopt;
    return hours * 60 + minutes;
}

// Compares minutes within one day: with `at` "17:00" (1020), 16:59 gives 1019 and is too early,
// 23:59 is still due, and 00:00 starts over.
bool due(const std::string& now, const std::string& at) {
    const std::optional<int> from = minutesOf(at);
    // "YYYY-MM-DD HH:MM:SS": the time of day after the blank.
    if (!from || now.size() < 16 || now[10] != ' ')
        return false;
    const std::optional<int> current = minutesOf(now.substr(11, 5));
    return current && *current >= *from;
}

std::string logsOfTheDay(const std::string& employeeNo, const std::string& now) {
    const std::string day = now.substr(0, 10);
    return "select count(*) as `n` from rz where `发布者`='" + db::EscapeSqlText(employeeNo) +
           "' and `发布时间` like '" + db::EscapeSqlText(db::EscapeLikeText(day)) + "%'" + db::kLikeEscapeClause;
}

bool remindNow(intptr_t mysql, const std::string& employeeNo, const std::string& at) {
    if (at.empty())
        return false;
    const std::string now = templates::serverNow(mysql);
    if (!due(now, at))
        return false;
    // Compared as text with "0", so an empty or failed answer brings no reminder.
    const std::string count = suite::querySingleValue(suite::services(), mysql, logsOfTheDay(employeeNo, now), "n");
    return count == "0";
}

} // namespace worklog::reminder
