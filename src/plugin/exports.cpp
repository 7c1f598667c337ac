// The seven entry points the host calls. Each one decodes its GBK arguments,
// calls the module's core and hands a text result back in GBK from its own
// slot in ModuleState. Nothing runs at load; the first call installs the
// suite reached through its libraries by name as the default provider.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "db/connection.h"
#include "plugin/dispatcher.h"
#include "plugin/identity.h"
#include "session/module_state.h"
#include "suite/library_suite.h"
#include "suite/messages.h"
#include "suite/provider.h"
#include "ui/native_binding.h"
#include "ui/services.h"
#include "window/opening.h"
#include "worklog/categories.h"
#include "worklog/feeds.h"

#ifdef _WIN32
// Exported by worklog.def under the names in GBK that these symbols carry
// (the host looks them up in its code page), with the callee popping its
// arguments and no decoration.
#define WORKLOG_API __stdcall
#define WORKLOG_EXPORT extern "C"
#define WORKLOG_SYMBOL(gbk) __asm__("_" gbk)
#else
#define WORKLOG_API
#define WORKLOG_EXPORT extern "C" __attribute__((visibility("default")))
#define WORKLOG_SYMBOL(gbk)
#endif

WORKLOG_EXPORT const char* WORKLOG_API 外部接口_调用dll(intptr_t, const char*, const char*, const char*, intptr_t,
                                                        int32_t)
    WORKLOG_SYMBOL("\xcd\xe2\xb2\xbf\xbd\xd3\xbf\xda\x5f\xb5\xf7\xd3\xc3\x64\x6c\x6c");
WORKLOG_EXPORT void WORKLOG_API 外部接口_工作日志(intptr_t, const char*, const char*)
    WORKLOG_SYMBOL("\xcd\xe2\xb2\xbf\xbd\xd3\xbf\xda\x5f\xb9\xa4\xd7\xf7\xc8\xd5\xd6\xbe");
WORKLOG_EXPORT const char* WORKLOG_API 外部接口_删除类别是否有数据(intptr_t, const char*, const char*) WORKLOG_SYMBOL(
    "\xcd\xe2\xb2\xbf\xbd\xd3\xbf\xda\x5f\xc9\xbe\xb3\xfd\xc0\xe0\xb1\xf0\xca\xc7\xb7\xf1\xd3\xd0\xca\xfd\xbe\xdd");
WORKLOG_EXPORT void WORKLOG_API 外部接口_最新_日志(intptr_t, const char*, const char*, int32_t)
    WORKLOG_SYMBOL("\xcd\xe2\xb2\xbf\xbd\xd3\xbf\xda\x5f\xd7\xee\xd0\xc2\x5f\xc8\xd5\xd6\xbe");
WORKLOG_EXPORT void WORKLOG_API 外部接口_最新刷新_工作日志(intptr_t, const char*, intptr_t) WORKLOG_SYMBOL(
    "\xcd\xe2\xb2\xbf\xbd\xd3\xbf\xda\x5f\xd7\xee\xd0\xc2\xcb\xa2\xd0\xc2\x5f\xb9\xa4\xd7\xf7\xc8\xd5\xd6\xbe");
WORKLOG_EXPORT const char* WORKLOG_API 系统接口_取版本信息()
    WORKLOG_SYMBOL("\xcf\xb5\xcd\xb3\xbd\xd3\xbf\xda\x5f\xc8\xa1\xb0\xe6\xb1\xbe\xd0\xc5\xcf\xa2");
WORKLOG_EXPORT const char* WORKLOG_API 系统接口_取接口信息()
    WORKLOG_SYMBOL("\xcf\xb5\xcd\xb3\xbd\xd3\xbf\xda\x5f\xc8\xa1\xbd\xd3\xbf\xda\xd0\xc5\xcf\xa2");

namespace {

constexpr const char* kInvalidConnectionMessage = "001_002_00001";

// A suite library or function that is missing: the user is told once, in a
// plain box (the suite's own message service may be what is missing).
void reportMissing(const std::string& text) {
    std::fprintf(stderr, "工作日志: %s\n", text.c_str());
    ui::messageBoxes().show(text, "工作日志", ui::Icon::Warning, ui::Buttons::Ok);
}

void installDefaults() {
    static bool installed = false;
    if (installed)
        return;
    suite::setDefaultFactory([] { return suite::makeLibrarySuite({reportMissing, {}}); });
    installed = true;
}

// A connection the host hands over after it (or the server) closed it
// answers nothing: say so plainly before any step fails on it. A null one is
// the opening's own first check; an open window is brought to the front.
bool hostConnectionUsable(intptr_t mysql) {
    if (mysql == 0 || window::workLogWindowOpen() || db::connectionAlive(mysql))
        return true;
    suite::showMessage(mysql, kInvalidConnectionMessage, db::lastError(mysql));
    return false;
}

void openWorkLog(intptr_t mysql, const std::string& employeeNo, const std::string& menuNo) {
    ui::installNativeBinding();
    if (hostConnectionUsable(mysql))
        window::openWorkLog(mysql, employeeNo, menuNo);
}

void openLatestLog(intptr_t mysql, const std::string& employeeNo, const std::string& menuNo, int32_t logId) {
    ui::installNativeBinding();
    if (hostConnectionUsable(mysql))
        window::openLatestLog(mysql, employeeNo, menuNo, logId);
}

// The dispatcher reaches the same bodies as the direct exports.
plugin::DispatchTargets hostTargets() {
    plugin::DispatchTargets targets;
    targets.openWorkLog = openWorkLog;
    targets.openLatestLog = openLatestLog;
    return targets;
}

const char* emptyResult(std::string& slot) noexcept {
    slot.clear();
    return slot.c_str();
}

} // namespace

WORKLOG_EXPORT const char* WORKLOG_API 外部接口_调用dll(intptr_t 参数_句柄, const char* 参数_员工编号,
                                                        const char* 参数_菜单编号, const char* 参数_标志,
                                                        intptr_t 参数_附加参数, int32_t 参数_数组个数) {
    session::ModuleState& st = session::state();
    try {
        installDefaults();
        return plugin::callDll(st, 参数_句柄, 参数_员工编号, 参数_菜单编号, 参数_标志, 参数_附加参数, 参数_数组个数,
                               hostTargets());
    } catch (...) {
        return emptyResult(st.lastDispatchText);
    }
}

WORKLOG_EXPORT void WORKLOG_API 外部接口_工作日志(intptr_t 参数_MySql句柄, const char* 参数_员工编号,
                                                  const char* 参_菜单编号) {
    try {
        installDefaults();
        openWorkLog(参数_MySql句柄, plugin::textArgument(参数_员工编号), plugin::textArgument(参_菜单编号));
    } catch (...) {
    }
}

WORKLOG_EXPORT const char* WORKLOG_API 外部接口_删除类别是否有数据(intptr_t mysql, const char* classItem,
                                                                   const char* categoryNo) {
    session::ModuleState& st = session::state();
    std::string& slot = st.lastCategoryCheck;
    try {
        installDefaults();
        return plugin::keepResult(slot, worklog::categoryHasLogs(st, mysql, plugin::textArgument(classItem),
                                                                 plugin::textArgument(categoryNo)));
    } catch (...) {
        return emptyResult(slot);
    }
}

WORKLOG_EXPORT void WORKLOG_API 外部接口_最新_日志(intptr_t 参数_MySql句柄, const char* 参数_员工编号,
                                                   const char* 参数_菜单编号, int32_t 参数_数值) {
    try {
        installDefaults();
        openLatestLog(参数_MySql句柄, plugin::textArgument(参数_员工编号), plugin::textArgument(参数_菜单编号),
                      参数_数值);
    } catch (...) {
    }
}

WORKLOG_EXPORT void WORKLOG_API 外部接口_最新刷新_工作日志(intptr_t 参_MY句柄, const char* 参_员工编号,
                                                           intptr_t 参_超句柄) {
    try {
        installDefaults();
        worklog::refreshLatestFeed(参_MY句柄, plugin::textArgument(参_员工编号), 参_超句柄);
    } catch (...) {
    }
}

WORKLOG_EXPORT const char* WORKLOG_API 系统接口_取版本信息() {
    std::string& slot = session::state().lastInfoText;
    try {
        installDefaults();
        return plugin::keepResult(slot, plugin::moduleInformationText());
    } catch (...) {
        return emptyResult(slot);
    }
}

WORKLOG_EXPORT const char* WORKLOG_API 系统接口_取接口信息() {
    std::string& slot = session::state().lastInterfaceText;
    try {
        installDefaults();
        return plugin::keepResult(slot, plugin::interfaceDeclarationText());
    } catch (...) {
        return emptyResult(slot);
    }
}
