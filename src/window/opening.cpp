#include "window/opening.h"

#include <cstdio>
#include <optional>

#include "print/settings_store.h"
#include "session/module_state.h"
#include "suite/messages.h"
#include "suite/provider.h"
#include "suite/server_check.h"
#include "suite/trace.h"
#include "ui/services.h"
#include "window/runtime_files.h"
#include "window/work_log_window.h"
#include "worklog/categories.h"
#include "worklog/feeds.h"

namespace window {
namespace {

constexpr const char* kOpenNo = "001_005_2001_002";

// The suite's libraries and the minimum version of each.
constexpr const char* kSuiteRequirements[] = {
    "dll_界面色.dll,2.0.00.06.1121,至少",   "多用.dll,2.0.00.06.1121,至少",         "usedate,2.0.00.06.1121,至少",
    "dll_基本接口.dll,2.0.00.06.1121,至少", "choose.dll,2.0.00.06.1121,至少",       "dll_关于.dll,2.0.00.06.1121,至少",
    "dll_调整界面.dll,2.0.00.06.1121,至少", "dll_公共接口.dll,2.0.00.06.1121,至少", "dll_help,2.0.00.06.1121,至少",
};

// Each list's default display scheme: its scheme group and where it is kept.
struct SchemeLookUp {
    const char* group;
    std::string session::ModuleState::*scheme;
};
constexpr SchemeLookUp kSchemes[] = {
    {"005_001", &session::ModuleState::logScheme},
    {"005_002", &session::ModuleState::commentScheme},
    {"005_003", &session::ModuleState::personScheme},
};

constexpr const char* kOpenLatestNo = "001_005_2001_004";

// Below this the panes run into one another.
constexpr int kMinimumWidth = 640;
constexpr int kMinimumHeight = 460;

// Each person's window where he left it, in the user's settings store.
std::string placeKey(const std::string& employeeNo) {
    return "工作日志窗口_" + employeeNo;
}

std::optional<ui::Rect> rememberedPlace(const std::string& employeeNo) {
    const std::string text = print::printSettingsStore().text(placeKey(employeeNo));
    ui::Rect r;
    if (std::sscanf(text.c_str(), "%d,%d,%d,%d", &r.left, &r.top, &r.width, &r.height) != 4 ||
        r.width < kMinimumWidth || r.height < kMinimumHeight)
        return std::nullopt;
    return r;
}

void rememberPlace(const std::string& employeeNo, const ui::Rect& r) {
    if (employeeNo.empty() || r.width <= 0 || r.height <= 0)
        return;
    print::printSettingsStore().setText(placeKey(employeeNo), std::to_string(r.left) + "," + std::to_string(r.top) +
                                                                  "," + std::to_string(r.width) + "," +
                                                                  std::to_string(r.height));
}

// The work-log window while it is open. The host's portal stays live under
// it and may ask to open the module again; that brings this window to the
// front rather than building a second one over the same state and pagers.
WorkLogWindow* g_openWindow = nullptr;

struct OpenWindowScope {
    explicit OpenWindowScope(WorkLogWindow& w) { g_openWindow = &w; }
    ~OpenWindowScope() { g_openWindow = nullptr; }
    OpenWindowScope(const OpenWindowScope&) = delete;
    OpenWindowScope& operator=(const OpenWindowScope&) = delete;
};

bool frontIfOpen() {
    if (!g_openWindow)
        return false;
    g_openWindow->bringToFront();
    return true;
}
// Permissions of the feed's opening are always those of this menu.
constexpr const char* kFeedMenuNo = "1083";

} // namespace

bool workLogWindowOpen() {
    return g_openWindow != nullptr;
}

std::string requirementText() {
    std::string text;
    for (const char* line : kSuiteRequirements)
        text += std::string(line) + "\r\n";
    text += "\r\n";
    bool first = true;
    for (const char* file : build::runtimeFiles) {
        if (!first)
            text += "\r\n";
        text += file;
        first = false;
    }
    return text;
}

void openWorkLog(intptr_t mysql, const std::string& employeeNo, const std::string& menuNo) {
    // employeeNo of the state is not set yet: the arguments are the context.
    suite::TraceScope trace(kOpenNo, employeeNo);
    if (frontIfOpen())
        return;
    suite::SuiteServices& s = suite::services();

    if (mysql == 0) {
        suite::showMessage(mysql, "001_002_00001", "");
        return;
    }
    if (employeeNo.empty()) {
        suite::showMessage(mysql, "001_002_00002", "");
        return;
    }
    if (menuNo.empty()) {
        suite::showMessage(mysql, "001_012_00001", "");
        return;
    }
    // How the server really reads and sends texts on this connection, before
    // anything else is sent on it; a character set the module cannot speak
    // is named, and nothing is sent.
    if (std::string problem; !suite::learnServer(s, mysql, problem)) {
        suite::showMessage(mysql, "001_002_00001", problem);
        return;
    }
    // The version service tells the user itself what is missing.
    if (s.外部接口_版本需求检查(mysql, requirementText()) == 0)
        return;

    auto& st = session::state();
    st.mysqlHandle = mysql;
    st.menuNo = menuNo;
    st.employeeNo = employeeNo;
    st.shownPersonId = 0;

    st.permissions = s.外部接口_取权限(st.mysqlHandle, st.employeeNo, st.menuNo);
    if (st.permissions.empty()) {
        suite::showMessage(st.mysqlHandle, "001_005_00008", "");
        return;
    }
    st.loginUser = s.外部接口_取登陆用户(st.mysqlHandle, employeeNo);
    trace.checkpoint(menuNo);

    for (const SchemeLookUp& look : kSchemes) {
        std::string& scheme = st.*look.scheme;
        scheme = s.外部接口_取默认方案编号(st.mysqlHandle, look.group, st.employeeNo);
        if (scheme.empty()) {
            suite::showMessage(st.mysqlHandle, "001_006_00057", "");
            return;
        }
        trace.checkpoint(menuNo);
    }

    // It has shown its own message when it fails.
    if (!worklog::EnsureDefaultCategory(st))
        return;

    WorkLogWindow w(st);
    OpenWindowScope open(w);
    w.setPlacesItself(true);
    w.setMinimumSize(kMinimumWidth, kMinimumHeight);
    w.setRect(ui::openingPlace(rememberedPlace(st.employeeNo), w.rect(), ui::availableScreenArea()));
    auto destroying = std::move(w.onDestroying);
    w.onDestroying = [&w, person = st.employeeNo, destroying] {
        rememberPlace(person, w.rect());
        if (destroying)
            destroying();
    };
    ui::modalRunner().runModal(w);
}

void openLatestLog(intptr_t mysql, const std::string& employeeNo, const std::string& /*menuNo*/, int32_t logId) {
    suite::TraceScope trace(kOpenLatestNo, employeeNo);
    auto& st = session::state();
    if (frontIfOpen()) {
        // The open window shows the log asked for, as an opening on it would.
        st.feedLogId = logId;
        st.openedFromFeed = true;
        worklog::selectFeedLog(g_openWindow->view);
        st.openedFromFeed = false;
        return;
    }
    st.feedLogId = logId;
    st.openedFromFeed = true;
    openWorkLog(mysql, employeeNo, kFeedMenuNo);
    st.openedFromFeed = false;
}

} // namespace window
