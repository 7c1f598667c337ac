#pragma once
// What a command of the toolbar runs with: the window's controls, and the
// trace of the toolbar handler, which reports around every message.
#include <string>

#include "session/module_state.h"
#include "suite/messages.h"
#include "suite/trace.h"
#include "worklog/browse_view.h"

namespace worklog {

struct CommandContext {
    BrowseView& view;
    const suite::TraceScope& trace;

    int tell(const std::string& messageNo) const {
        trace.checkpoint();
        int answer = suite::showMessage(session::state().mysqlHandle, messageNo);
        trace.checkpoint();
        return answer;
    }
    // A statement failed: the message carries the database's own error text.
    int tellDatabaseError(const std::string& messageNo) const {
        trace.checkpoint();
        int answer = suite::showDatabaseError(session::state().mysqlHandle, messageNo);
        trace.checkpoint();
        return answer;
    }
    // The user lacks the key: the permission message, nothing else.
    bool permitted(const std::string& code) const {
        if (suite::hasPermission(session::state().permissions, code))
            return true;
        tell("001_005_00008");
        return false;
    }
};

} // namespace worklog
