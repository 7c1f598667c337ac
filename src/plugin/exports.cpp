// The seven entry points the host calls. (Filled in with the boundary work.)
#include <cstdint>

#define WORKLOG_EXPORT extern "C" __attribute__((visibility("default")))

WORKLOG_EXPORT const char* 系统接口_取版本信息() { return ""; }
