#include "suite/trace.h"

#include "suite/provider.h"

namespace suite {

TraceScope::TraceScope(std::string errorNo, std::string context, std::string version)
    : m_errorNo(std::move(errorNo)), m_context(std::move(context)), m_version(std::move(version)) {
    checkpoint();
}

TraceScope::~TraceScope() {
    checkpoint();
}

void TraceScope::checkpoint() const {
    checkpoint(m_context);
}

// A trace report's result is never used, and the report on the way out runs in
// a destructor: nothing it raises may cost the routine its work.
void TraceScope::checkpoint(const std::string& context) const {
    try {
        services().外部接口_错误报告(m_errorNo, context, m_version);
    } catch (...) {
    }
}

} // namespace suite
