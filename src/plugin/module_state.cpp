/*
 * Keeps the module's shared values in one object, built on the first call of state() and handed to
 * every caller by reference. release() empties the texts and lists and zeroes the handles and
 * flags, and the destructor runs it once more.
 */
#include "plugin/module_state.h"

#include "worklog/list_pager.h"

namespace plugin {

ModuleState::ModuleState() = default;
ModuleState::~ModuleState() { release(); }

void ModuleState::release() {
    employeeNo.clear();
    menuNo.clear();
    permissions.clear();
    loginUser.clear();
    logScheme.clear();
    commentScheme.clear();
    personScheme.clear();
    categoryItem.clear();
    // A pager slot may be null; the others are cleared before the list drops them.
    for (auto& pager : pagers)
        if (pager)
            pager->clear();
    pagers.clear();
    searchSql.clear();
    printCustomColumns.clear();
    editedColumnName.clear();
    lastDispatchText.clear();
    lastCategoryCheck.clear();
    lastInfoText.clear();
    lastInterfaceText.clear();
    mysqlHandle = 0;
    feedLogId = 0;
    openedFromFeed = false;
    suppressClickCount = false;
    guardedWindow = 0;
    previousWindowProc = nullptr;
    closeAllowed = false;
    personSplitRatio = 0.0f;
    printSourceList = nullptr;
    previewWindow = 0;
}

ModuleState& state() {
    static ModuleState s;
    return s;
}

} // namespace plugin
