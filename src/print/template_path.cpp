/*
 * Finds the report template: the override when one is set, otherwise a file beside the binary that
 * contains this code. That binary is looked up by the address of defaultTemplatePath itself, so a
 * shared library finds its own directory and not the host program's.
 */
#include "print/template_path.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace print {
namespace {

constexpr const char* kTemplateFile = "print_template.txt";

std::string& overridePath() {
    static std::string path;
    return path;
}

// Accepts both separators: "/opt/app/lib.so" gives "/opt/app", and a bare name gives "." so that a
// file name can still be joined to it.
std::string directoryOf(const std::string& file) {
    const size_t slash = file.find_last_of("/\\");
    return slash == std::string::npos ? std::string(".") : file.substr(0, slash);
}

} // namespace

std::string defaultTemplatePath() {
#ifdef _WIN32
    HMODULE module = nullptr;
    wchar_t buffer[MAX_PATH];
    if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                            reinterpret_cast<LPCWSTR>(&defaultTemplatePath), &module))
        return kTemplateFile;
    const DWORD length = GetModuleFileNameW(module, buffer, MAX_PATH);
    // The first call only measures; with an explicit length no terminator is counted.
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, buffer, static_cast<int>(length), nullptr, 0, nullptr, nullptr);
    std::string file(static_cast<size_t>(bytes), '\0');
    WideCharToMultiByte(CP_UTF8, 0, buffer, static_cast<int>(length), file.data(), bytes, nullptr, nullptr);
    return directoryOf(file) + "\\" + kTemplateFile;
#else
    Dl_info info{};
    if (!dladdr(reinterpret_cast<void*>(&defaultTemplatePath), &info) || !info.dli_fname)
        return kTemplateFile;
    return directoryOf(info.dli_fname) + "/" + kTemplateFile;
#endif
}

void setTemplatePathForTesting(const std::string& path) {
    overridePath() = path;
}

std::string templatePath() {
    return overridePath().empty() ? defaultTemplatePath() : overridePath();
}

} // namespace print
