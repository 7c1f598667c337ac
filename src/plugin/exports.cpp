// The seven entry points the host calls. Each one decodes its GBK arguments,
// calls the module's core and hands a text result back in GBK from its own
// slot in ModuleState. Nothing runs at load; the first call installs the
// stand-in suite as the default provider.
#include <cstdint>
#include <memory>
#include <string>

#include "plugin/dispatcher.h"
#include "plugin/identity.h"
#include "session/module_state.h"
#include "standin/suite/standin_suite.h"
#include "suite/provider.h"
#include "ui/qt/qt_ui.h"
#include "window/opening.h"
#include "worklog/categories.h"
#include "worklog/feeds.h"

#ifdef _WIN32
#define WORKLOG_API __stdcall
#define WORKLOG_EXPORT extern "C" __declspec(dllexport)
#else
#define WORKLOG_API
#define WORKLOG_EXPORT extern "C" __attribute__((visibility("default")))
#endif

namespace {

void installDefaults() {
    static bool installed = false;
    if (installed)
        return;
    suite::setDefaultFactory([] { return std::make_unique<standin::StandinSuite>(); });
    installed = true;
}

void openWorkLog(intptr_t mysql, const std::string& employeeNo, const std::string& menuNo) {
    ui::qt::ensureInstalled();
    window::openWorkLog(mysql, employeeNo, menuNo);
}

void openLatestLog(intptr_t mysql, const std::string& employeeNo, const std::string& menuNo, int32_t logId) {
    ui::qt::ensureInstalled();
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
    try {
        installDefaults();
        return plugin::callDll(参数_句柄, 参数_员工编号, 参数_菜单编号, 参数_标志, 参数_附加参数, 参数_数组个数,
                               hostTargets());
    } catch (...) {
        return emptyResult(session::state().lastDispatchText);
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
    std::string& slot = session::state().lastCategoryCheck;
    try {
        installDefaults();
        return plugin::keepResult(
            slot, worklog::categoryHasLogs(mysql, plugin::textArgument(classItem), plugin::textArgument(categoryNo)));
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
