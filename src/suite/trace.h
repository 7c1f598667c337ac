#pragma once
// Trace reports: a routine with an error number reports it on entry and again
// on every way out; long routines add checkpoints.
#include <string>

namespace suite {

inline constexpr const char* kModuleVersion = "2.0.00.06.1229";
// The shared routines (the pager, the escaping) report under their own source.
inline constexpr const char* kSharedSource = "zq_公共接口";
inline constexpr const char* kSharedVersion = "2.0.00.06.1127";

class TraceScope {
public:
    TraceScope(std::string errorNo, std::string context, std::string version = kModuleVersion);
    ~TraceScope();
    TraceScope(const TraceScope&) = delete;
    TraceScope& operator=(const TraceScope&) = delete;

    void checkpoint() const;
    // Routines that report a different context at some checkpoints.
    void checkpoint(const std::string& context) const;

private:
    std::string m_errorNo;
    std::string m_context;
    std::string m_version;
};

} // namespace suite
