#pragma once
// The local calendar time, the same on every platform.
#include <ctime>

namespace base {

// The broken-down local time of `t`; false when the platform cannot give it.
bool localTime(std::time_t t, std::tm& out);

} // namespace base
