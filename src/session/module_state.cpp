/*
 * Holds the module's single shared record and its clean-up. state() hands out the one instance,
 * and release drops texts, pagers and window references; the destructor runs release too.
 */
#include "session/module_state.h"

namespace session {

ModuleState::ModuleState() = default;
ModuleState::~ModuleState() {
    release();
}

void ModuleState::release() {
    employeeNo.clear();
    mysqlHandle = 0;
    menuNo.clear();
    permissions.clear();
    loginUser.clear();
    logScheme.clear();
    commentScheme.clear();
    personScheme.clear();
    categoryItem.clear();
    feedLogId = 0;
    openedFromFeed = false;
    // Each pager cleans up after itself before it goes.
    for (auto* pager : {&logPager, &commentPager}) {
        // Null when the pager was never made or an earlier release already dropped it, so release
        // can run repeatedly.
        if (*pager)
            (*pager)->clear();
        pager->reset();
    }
    suppressClickCount = false;
    clickFailureTold = false;
    guardedWindow = 0;
    previousWindowProc = nullptr;
    closeAllowed = false;
    searchSql.clear();
    personSplitRatio = 0.0f;
    printSourceList = nullptr;
    printCustomColumns.clear();
    previewWindow = 0;
    editedColumnName.clear();
    lastDispatchText.clear();
    lastCategoryCheck.clear();
    lastInfoText.clear();
    lastInterfaceText.clear();
}

// Built on the first call and destroyed at process exit, so references to it stay valid until
// then.
ModuleState& state() {
    static ModuleState s;
    return s;
}

} // namespace session
