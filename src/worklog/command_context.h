#pragma once
// What a command of the toolbar runs with: the window's controls, and the
// trace of the toolbar handler, which reports around every message.
#include <string>

#include "session/close_guard.h"
#include "session/module_state.h"
#include "suite/execution.h"
#include "suite/lock_wait.h"
#include "suite/messages.h"
#include "suite/provider.h"
#include "suite/trace.h"
#include "ui/report_list.h"
#include "worklog/browse_view.h"

namespace worklog {

struct CommandContext {
    static constexpr const char* kNoRight = "001_005_00008";
    static constexpr const char* kDepartmentView = "08";

    BrowseView& view;
    const suite::TraceScope& trace;

    session::ModuleState& state() const { return view.state; }

    int tell(const std::string& messageNo, const std::string& extra = {}) const {
        return suite::showMessage(trace, state().mysqlHandle, messageNo, extra);
    }
    // A statement failed: the message carries the database's own error text.
    int tellDatabaseError(const std::string& messageNo) const {
        return suite::showDatabaseError(trace, state().mysqlHandle, messageNo);
    }
    // The user lacks the key: the permission message, nothing else.
    bool permitted(const std::string& code) const {
        if (suite::hasPermission(state().permissions, code))
            return true;
        tell(kNoRight);
        return false;
    }
    // Colleagues' logs and comments are for holders of the department view
    // ("08"), the only view that lists them; the feed opens anyone's latest
    // log, so a write checks who the rows belong to. `othersStatement` selects
    // the rows among them that are not the user's own.
    bool mayChange(const std::string& othersStatement) const {
        auto& st = state();
        if (suite::hasPermission(st.permissions, kDepartmentView))
            return true;
        db::RecordSet rs = suite::queryBySuite(suite::services(), st.mysqlHandle, othersStatement);
        if (!rs) {
            tellDatabaseError(kNoRight);
            return false;
        }
        if (rs.rowCount() > 0) {
            rs.release();
            tell(kNoRight);
            return false;
        }
        return true;
    }
    // The list's current row, or -1 once the user has been told that none is
    // selected.
    int selectedRow(const ui::ReportList& list, const std::string& noRowMessageNo) const {
        const int row = list.currentRow();
        if (row < 0)
            tell(noRowMessageNo);
        return row;
    }
    // Gives a write up: nothing of it is kept, the window may close again,
    // and the user hears why (with the database's own error text when a
    // statement failed).
    void abandon(session::CloseGuardScope& guard, suite::Transaction& transaction, const std::string& messageNo,
                 bool statementFailed) const {
        const std::string error = statementFailed ? suite::writeFailure(state().mysqlHandle) : std::string();
        abandonSaying(guard, transaction, messageNo, error);
    }
    // The same with the reason already known (read before the rollback).
    void abandonSaying(session::CloseGuardScope& guard, suite::Transaction& transaction, const std::string& messageNo,
                       const std::string& reason) const {
        guard.lower();
        transaction.rollback();
        tell(messageNo, reason);
    }
};

} // namespace worklog
