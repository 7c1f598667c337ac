#pragma once
#include <string>

namespace print {

// The report template installed beside the library that holds this code
// (the module, or a test program linking it statically).
std::string defaultTemplatePath();

// Tests point the engine elsewhere; the empty text restores the default.
void setTemplatePathForTesting(const std::string& path);
std::string templatePath();

} // namespace print
