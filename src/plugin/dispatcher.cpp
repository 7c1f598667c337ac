#include "plugin/dispatcher.h"

#include <cstring>

#include "base/text.h"
#include "plugin/identity.h"
#include "session/module_state.h"
#include "suite/provider.h"
#include "suite/trace.h"
#include "window/opening.h"
#include "worklog/feeds.h"

namespace plugin {
namespace {

constexpr std::string_view kOpenWorkLog = "外部接口_工作日志";
constexpr std::string_view kRefreshLatestFeed = "外部接口_最新刷新_工作日志";
constexpr std::string_view kOpenLatestLog = "外部接口_最新_日志";
constexpr std::string_view kModuleInformation = "系统接口_取版本信息";
constexpr std::string_view kInterfaceDeclaration = "系统接口_取接口信息";

// The trace report's result is never used, and a missing suite must not
// cost the host its text.
void reportTrace(const char* errorNo, const std::string& employeeNo) {
    try {
        suite::services().外部接口_错误报告(errorNo, employeeNo, suite::kModuleVersion);
    } catch (...) {
    }
}

} // namespace

DispatchTargets::DispatchTargets()
    : openWorkLog(window::openWorkLog), refreshLatestFeed(worklog::refreshLatestFeed),
      openLatestLog(window::openLatestLog), moduleInformation(moduleInformationText),
      interfaceDeclaration(interfaceDeclarationText) {}

std::vector<std::string> decodeExtraTexts(intptr_t address, int32_t count) {
    std::vector<std::string> texts;
    // A null block with a count would be read at address 0; treat it as empty.
    if (address == 0 || count <= 0)
        return texts;
    texts.reserve(static_cast<size_t>(count));
    const char* cursor = reinterpret_cast<const char*>(address);
    for (int32_t i = 0; i < count; ++i) {
        size_t length = std::strlen(cursor);
        texts.push_back(base::gbkToUtf8(std::string_view(cursor, length)));
        cursor += length + 1;
    }
    return texts;
}

std::string dispatch(const session::ModuleState& state, intptr_t handle, const std::string& employeeNo,
                     const std::string& menuNo, const std::string& flag, const std::vector<std::string>& extras,
                     const DispatchTargets& targets) {
    if (flag == kOpenWorkLog) {
        targets.openWorkLog(handle, employeeNo, menuNo);
        return {};
    }
    if (flag == kRefreshLatestFeed) {
        if (!extras.empty())
            targets.refreshLatestFeed(handle, employeeNo, base::leadingInteger(extras.front()));
        return {};
    }
    if (flag == kOpenLatestLog) {
        if (!extras.empty())
            targets.openLatestLog(handle, employeeNo, menuNo, base::leadingInteger(extras.front()));
        return {};
    }
    if (flag == kModuleInformation) {
        std::string text = targets.moduleInformation();
        // Under the number of the window's user, not the caller's.
        reportTrace(kDispatchInformationErrorNo, state.employeeNo);
        return text;
    }
    if (flag == kInterfaceDeclaration)
        return targets.interfaceDeclaration();
    return {};
}

std::string textArgument(const char* gbk) {
    return base::gbkToUtf8(base::fromC(gbk));
}

const char* keepResult(std::string& slot, std::string_view utf8) noexcept {
    try {
        slot = base::utf8ToGbk(utf8);
    } catch (...) {
        slot.clear();
    }
    return slot.c_str();
}

const char* callDll(session::ModuleState& state, intptr_t handle, const char* employeeNo, const char* menuNo,
                    const char* flag, intptr_t extraTexts, int32_t extraCount,
                    const DispatchTargets& targets) noexcept {
    std::string& slot = state.lastDispatchText;
    try {
        std::string result;
        {
            // The host's buffers are copied on entry and the copies dropped
            // before returning. Only the first extra text is ever used, so
            // only it is read: a count larger than the block would otherwise
            // read past its end.
            const std::vector<std::string> extras = decodeExtraTexts(extraTexts, extraCount > 0 ? 1 : 0);
            result = dispatch(state, handle, textArgument(employeeNo), textArgument(menuNo), textArgument(flag), extras,
                              targets);
        }
        return keepResult(slot, result);
    } catch (...) {
        slot.clear();
        return slot.c_str();
    }
}

} // namespace plugin
