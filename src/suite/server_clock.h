#pragma once
// The one clock of the module: the server's. The host's data and its times
// live there, so today, this week and this month, a new log's time and the
// date shown to the person are all read from it, never from this machine.
#include <optional>
#include <string>

#include "base/calendar.h"
#include "suite/suite_services.h"

namespace suite {

// The server's time as "2027-01-02 09:30:00"; kWrong when it cannot be read.
std::string serverTime(SuiteServices& s, Handle mysql);

// The server's today; none when its time cannot be read.
std::optional<base::Date> serverToday(SuiteServices& s, Handle mysql);

} // namespace suite
