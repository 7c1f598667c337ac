/*
 * Passes messages, error texts and permission questions to whichever suite services() yields at
 * the moment of the call. The TraceScope overloads wrap the plain ones, so one that throws leaves
 * just the first checkpoint.
 */
#include "suite/messages.h"

#include "suite/provider.h"
#include "suite/trace.h"

namespace suite {

int showMessage(Handle mysql, const std::string& messageNo, const std::string& extra) {
    return services().外部接口_信息框(mysql, messageNo, extra);
}

int showDatabaseError(Handle mysql, const std::string& messageNo) {
    SuiteServices& s = services();
    // The error is fetched before the box opens, since the box works on the same connection and
    // could disturb it.
    std::string error = s.外部接口_取mysql错误(mysql);
    return s.外部接口_信息框(mysql, messageNo, error);
}

std::string databaseError(Handle mysql) {
    return services().外部接口_取mysql错误(mysql);
}

std::string missingColumn(const std::string& column) {
    return "读取结果中没有列“" + column + "”。";
}

int showMessage(const TraceScope& trace, Handle mysql, const std::string& messageNo, const std::string& extra) {
    trace.checkpoint();
    const int answer = showMessage(mysql, messageNo, extra);
    trace.checkpoint();
    return answer;
}

int showDatabaseError(const TraceScope& trace, Handle mysql, const std::string& messageNo) {
    trace.checkpoint();
    const int answer = showDatabaseError(mysql, messageNo);
    trace.checkpoint();
    return answer;
}

bool hasPermission(const std::string& permissions, const std::string& code) {
    // The suite answers with an integer; nonzero of either sign counts as granted.
    return services().外部接口_是否有某权限(permissions, code) != 0;
}

} // namespace suite
