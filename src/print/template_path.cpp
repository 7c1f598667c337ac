/*
 * Finds the report template: the override path when one is set, otherwise a fixed file name in the
 * folder of the library that holds this code.
 */
#include "print/template_path.h"

#include "base/shared_library.h"

namespace print {
namespace {

constexpr const char* kTemplateFile = "print_template.txt";

std::string& overridePath() {
    static std::string path;
    return path;
}

// Cuts at the last slash of either kind: "/opt/app/lib.so" gives "/opt/app", a bare file name
// gives ".".
std::string directoryOf(const std::string& file) {
    const size_t slash = file.find_last_of("/\\");
    return slash == std::string::npos ? std::string(".") : file.substr(0, slash);
}

} // namespace

std::string defaultTemplatePath() {
    const std::string library = base::fileContaining(reinterpret_cast<const void*>(&defaultTemplatePath));
    if (library.empty())
        return kTemplateFile;
    return base::joinPath(directoryOf(library), kTemplateFile);
}

void setTemplatePathForTesting(const std::string& path) {
    overridePath() = path;
}

std::string templatePath() {
    return overridePath().empty() ? defaultTemplatePath() : overridePath();
}

} // namespace print
