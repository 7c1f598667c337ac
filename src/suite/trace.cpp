#include "suite/trace.h"

#include "suite/provider.h"

namespace suite {

TraceScope::TraceScope(std::string errorNo, std::string context, std::string version)
    : m_errorNo(std::move(errorNo)), m_context(std::move(context)), m_version(std::move(version)) {
    checkpoint();
}

TraceScope::~TraceScope() { checkpoint(); }

void TraceScope::checkpoint() const { services().外部接口_错误报告(m_errorNo, m_context, m_version); }

void TraceScope::checkpoint(const std::string& context) const {
    services().外部接口_错误报告(m_errorNo, context, m_version);
}

} // namespace suite
