#pragma once
// A host connection with auto-reconnect on may drop and come back on a new
// server session in the middle of a write: the old session's transaction is
// gone with it, and what runs on the new one is committed at once. The watch
// notices the change by the session's number.
#include <cstdint>

#include "suite/suite_services.h"

namespace suite {

class SessionWatch {
public:
    // Notes the session the write begins on.
    SessionWatch(SuiteServices& suite, Handle mysql);
    // Whether the connection is on another session now. False when the
    // session could not be read at the start.
    bool changed() const;

private:
    int64_t current() const;

    SuiteServices& m_suite;
    Handle m_mysql;
    int64_t m_session = 0;
};

// What the user is told of a write lost with its session.
inline constexpr const char* kSessionLost =
    "与数据库的连接中断后已重新连接，事务随原连接丢失；本次操作没有保存任何内容。";

} // namespace suite
