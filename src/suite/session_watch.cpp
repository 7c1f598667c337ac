#include "suite/session_watch.h"

#include "suite/execution.h"

namespace suite {

SessionWatch::SessionWatch(SuiteServices& suite, Handle mysql) : m_suite(suite), m_mysql(mysql) {
    m_session = current();
}

int64_t SessionWatch::current() const {
    db::RecordSet rs = queryBySuite(m_suite, m_mysql, "select connection_id()");
    int64_t id = 0;
    return rs && rs.rowCount() > 0 && rs.read(0, id) ? id : 0;
}

bool SessionWatch::changed() const {
    if (m_session <= 0)
        return false;
    // A connection that is simply gone reads 0: its statements fail on their own.
    const int64_t now = current();
    return now > 0 && now != m_session;
}

} // namespace suite
