#pragma once
// The one process-wide record of the module. Load zeroes it; opening fills
// it; unload releases it in field order.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "session/list_pager.h"
#include "ui/window.h"

namespace session {

struct ModuleState {
    ModuleState();
    ~ModuleState();
    ModuleState(const ModuleState&) = delete;
    ModuleState& operator=(const ModuleState&) = delete;

    std::string employeeNo;
    intptr_t mysqlHandle = 0;
    std::string menuNo;
    std::string permissions;
    std::string loginUser;
    std::string logScheme;
    std::string commentScheme;
    std::string personScheme;
    std::string categoryItem;
    int32_t feedLogId = 0;
    bool openedFromFeed = false;
    // Made with the window, kept until unload.
    std::unique_ptr<ListPager> logPager;
    std::unique_ptr<ListPager> commentPager;
    bool suppressClickCount = false;
    // The click count's failure is told once per window: a user who may
    // not write (a read-only database user) would hear it on every click.
    bool clickFailureTold = false;
    intptr_t guardedWindow = 0;
    ui::Window::CloseFilter previousWindowProc;
    bool closeAllowed = false;
    std::string searchSql;
    // The person whose logs the department view shows (personnel id), 0 for
    // none: a search there covers that person's logs.
    int64_t shownPersonId = 0;
    float personSplitRatio = 0.0f;
    ui::Control* printSourceList = nullptr;
    std::vector<std::string> printCustomColumns;
    intptr_t previewWindow = 0;
    std::string editedColumnName;
    std::string lastDispatchText;
    std::string lastCategoryCheck;
    std::string lastInfoText;
    std::string lastInterfaceText;

    // Releases every text and list in field order (the pagers' own clean-up
    // first) and zeroes the rest; the connection belongs to the host.
    void release();
};

// The accessor every layer above uses.
ModuleState& state();

} // namespace session
