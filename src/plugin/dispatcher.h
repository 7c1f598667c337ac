#pragma once
// The name-keyed generic entry: the host names the function it wants and
// passes integer arguments as texts in a block of NUL-terminated strings.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace session {
struct ModuleState;
}

namespace plugin {

// What the dispatcher can reach; the defaults are the module's own routines.
// Tests replace them to see exactly what a target receives.
struct DispatchTargets {
    std::function<void(intptr_t mysql, const std::string& employeeNo, const std::string& menuNo)> openWorkLog;
    std::function<void(intptr_t mysql, const std::string& employeeNo, intptr_t list)> refreshLatestFeed;
    std::function<void(intptr_t mysql, const std::string& employeeNo, const std::string& menuNo, int32_t logId)>
        openLatestLog;
    std::function<std::string()> moduleInformation;
    std::function<std::string()> interfaceDeclaration;

    DispatchTargets();
};

// The error number reported when the dispatcher hands out the module information.
inline constexpr const char* kDispatchInformationErrorNo = "001_005_2001_016";

// Reads `count` consecutive NUL-terminated GBK texts starting at `address`
// (nothing when the count is 0 or negative, or the address is null) and
// returns them in UTF-8.
std::vector<std::string> decodeExtraTexts(intptr_t address, int32_t count);

// Runs the function named by `flag` (compared byte for byte with the five
// names) and returns its text; the empty text for anything else.
std::string dispatch(const session::ModuleState& state, intptr_t handle, const std::string& employeeNo,
                     const std::string& menuNo, const std::string& flag, const std::vector<std::string>& extras,
                     const DispatchTargets& targets = {});

// A boundary text argument: GBK in, UTF-8 out; a null pointer is the empty text.
std::string textArgument(const char* gbk);

// Stores the GBK form of a result in its export's slot, replacing the
// previous one, and returns the slot's text (valid until the slot changes).
const char* keepResult(std::string& slot, std::string_view utf8) noexcept;

// The whole generic entry as the export runs it: arguments decoded, the block
// read, the result kept in the state's lastDispatchText. Never throws.
const char* callDll(session::ModuleState& state, intptr_t handle, const char* employeeNo, const char* menuNo,
                    const char* flag, intptr_t extraTexts, int32_t extraCount,
                    const DispatchTargets& targets = {}) noexcept;

} // namespace plugin
