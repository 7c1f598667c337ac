#pragma once
// UTF-8 inside, UTF-16 at the Windows API: the one conversion both ways.
#ifdef _WIN32
#include <string>
#include <string_view>

namespace base {

std::wstring widen(std::string_view utf8);
std::string narrow(std::wstring_view utf16);

} // namespace base
#endif
