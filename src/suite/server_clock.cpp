/*
 * Asks the suite for the server's time as text and takes today's date from it.
 */
#include "suite/server_clock.h"

namespace suite {

std::string serverTime(SuiteServices& s, Handle mysql) {
    return s.外部接口_取服务器时间(mysql);
}

std::optional<base::Date> serverToday(SuiteServices& s, Handle mysql) {
    return base::dateOf(serverTime(s, mysql));
}

} // namespace suite
