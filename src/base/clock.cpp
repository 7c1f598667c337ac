/*
 * Puts the platform's reentrant local-time call behind one signature, since argument order and
 * success value differ.
 */
#include "base/clock.h"

namespace base {

bool localTime(std::time_t t, std::tm& out) {
#ifdef _WIN32
    return localtime_s(&out, &t) == 0;
#else
    return localtime_r(&t, &out) != nullptr;
#endif
}

} // namespace base
