#include "base/shared_library.h"

#include <cstdlib>

#ifdef _WIN32
#include <windows.h>

#include "base/file.h"
#include "base/text.h"
#else
#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#endif

namespace base {

SharedLibrary& SharedLibrary::operator=(SharedLibrary&& other) noexcept {
    if (this != &other) {
        release();
        m_handle = other.m_handle;
        other.m_handle = nullptr;
    }
    return *this;
}

#ifdef _WIN32

SharedLibrary SharedLibrary::load(const std::string& path) {
    SharedLibrary library;
    library.m_handle = reinterpret_cast<void*>(LoadLibraryW(filePath(path).c_str()));
    return library;
}

SharedLibrary SharedLibrary::containing(const void* address) {
    SharedLibrary library;
    HMODULE module = nullptr;
    if (GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, static_cast<LPCSTR>(address), &module))
        library.m_handle = reinterpret_cast<void*>(module);
    return library;
}

void* SharedLibrary::symbol(const std::string& name) const {
    if (!m_handle)
        return nullptr;
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(m_handle), utf8ToGbk(name).c_str()));
}

void* SharedLibrary::exported(const char* exportName) const {
    return m_handle ? reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(m_handle), exportName)) : nullptr;
}

void SharedLibrary::release() {
    if (m_handle)
        FreeLibrary(static_cast<HMODULE>(m_handle));
    m_handle = nullptr;
}

std::string programDirectory() {
    if (const char* dir = std::getenv("WORKLOG_PROGRAM_DIR"); dir && *dir)
        return dir;
    wchar_t path[MAX_PATH] = {};
    DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::string program = pathText(std::filesystem::path(std::wstring(path, length)));
    size_t slash = program.find_last_of("\\/");
    return slash == std::string::npos ? std::string() : program.substr(0, slash);
}

std::string joinPath(const std::string& directory, const std::string& file) {
    return directory.empty() ? file : directory + "\\" + file;
}

#else

SharedLibrary SharedLibrary::load(const std::string& path) {
    SharedLibrary library;
    library.m_handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    return library;
}

SharedLibrary SharedLibrary::containing(const void* address) {
    SharedLibrary library;
    Dl_info info{};
    if (dladdr(address, &info) && info.dli_fname)
        library.m_handle = dlopen(info.dli_fname, RTLD_NOW | RTLD_NOLOAD);
    return library;
}

void* SharedLibrary::symbol(const std::string& name) const {
    return m_handle ? dlsym(m_handle, name.c_str()) : nullptr;
}

void* SharedLibrary::exported(const char* exportName) const {
    return m_handle ? dlsym(m_handle, exportName) : nullptr;
}

void SharedLibrary::release() {
    if (m_handle)
        dlclose(m_handle);
    m_handle = nullptr;
}

std::string programDirectory() {
    if (const char* dir = std::getenv("WORKLOG_PROGRAM_DIR"); dir && *dir)
        return dir;
    char path[PATH_MAX] = {};
    ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0)
        return {};
    std::string program(path, static_cast<size_t>(length));
    size_t slash = program.rfind('/');
    return slash == std::string::npos ? std::string() : program.substr(0, slash);
}

std::string joinPath(const std::string& directory, const std::string& file) {
    return directory.empty() ? file : directory + "/" + file;
}

#endif

} // namespace base
