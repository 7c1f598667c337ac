/*
 * Loads, finds and releases libraries at run time through an owning handle, with one
 * implementation over the Windows calls and one over dlopen. The three static functions each give
 * an object that holds its own reference to the library, and release gives that reference back
 * unless keepLoaded was called. Lookups on an empty object give nullptr. The remaining functions
 * find the file behind an address and the program's folder, and build paths from them.
 */
#include "base/shared_library.h"

#include <cstdlib>

#include "base/text.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#endif

namespace base {
namespace {

// Cuts at the last slash of either kind; a bare file name gives an empty text, which joinPath
// takes as no directory.
std::string directoryOf(const std::string& file) {
    const size_t slash = file.find_last_of("\\/");
    return slash == std::string::npos ? std::string() : file.substr(0, slash);
}

} // namespace

SharedLibrary& SharedLibrary::operator=(SharedLibrary&& other) noexcept {
    if (this != &other) {
        // The library held so far is released before the new handle is taken, and the source is
        // then emptied so that its destructor does not release the same reference again. Without
        // the self-assignment test, release would clear the very handle about to be copied.
        release();
        m_handle = other.m_handle;
        m_keep = other.m_keep;
        other.m_handle = nullptr;
    }
    return *this;
}

std::string programDirectory() {
    // A variable that is set but empty counts as not set.
    if (const char* dir = std::getenv("WORKLOG_PROGRAM_DIR"); dir && *dir)
        return dir;
    return executableDirectory();
}

#ifdef _WIN32

SharedLibrary SharedLibrary::load(const std::string& path, std::string* error) {
    SharedLibrary library;
    library.m_handle = reinterpret_cast<void*>(LoadLibraryW(utf8ToWide(path).c_str()));
    if (!library.m_handle && error)
        *error = "Windows 错误 " + std::to_string(GetLastError());
    return library;
}

SharedLibrary SharedLibrary::loaded(const std::string& fileName) {
    SharedLibrary library;
    HMODULE module = nullptr;
    // With no flags the call adds a reference to the module, which release pays back with
    // FreeLibrary.
    if (GetModuleHandleExW(0, utf8ToWide(fileName).c_str(), &module))
        library.m_handle = reinterpret_cast<void*>(module);
    return library;
}

SharedLibrary SharedLibrary::containing(const void* address) {
    SharedLibrary library;
    HMODULE module = nullptr;
    if (GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, static_cast<LPCWSTR>(address), &module))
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
    if (m_handle && !m_keep)
        FreeLibrary(static_cast<HMODULE>(m_handle));
    m_handle = nullptr;
}

namespace {

std::string moduleFile(HMODULE module) {
    wchar_t path[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameW(module, path, MAX_PATH);
    return wideToUtf8(std::wstring_view(path, length));
}

} // namespace

std::string fileContaining(const void* address) {
    HMODULE module = nullptr;
    // Only the file name is wanted, so the reference count is left alone and nothing has to be
    // freed.
    if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                            static_cast<LPCWSTR>(address), &module))
        return {};
    return moduleFile(module);
}

std::string executableDirectory() {
    return directoryOf(moduleFile(nullptr));
}

std::string joinPath(const std::string& directory, const std::string& file) {
    return directory.empty() ? file : directory + "\\" + file;
}

#else

SharedLibrary SharedLibrary::load(const std::string& path, std::string* error) {
    SharedLibrary library;
    // RTLD_NOW makes a library with unresolved functions fail here and not at a later call;
    // RTLD_LOCAL keeps its symbols out of the lookups of libraries loaded afterwards.
    library.m_handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library.m_handle && error)
        if (const char* reason = dlerror())
            *error = trim(reason);
    return library;
}

SharedLibrary SharedLibrary::loaded(const std::string& fileName) {
    SharedLibrary library;
    // RTLD_NOLOAD loads nothing: it gives a counted handle when the library is present and null
    // when it is not.
    library.m_handle = dlopen(fileName.c_str(), RTLD_NOW | RTLD_NOLOAD);
    return library;
}

SharedLibrary SharedLibrary::containing(const void* address) {
    // dlopen takes names, not addresses, so the file is looked up first and then reopened by name.
    const std::string file = fileContaining(address);
    SharedLibrary library;
    if (!file.empty())
        library.m_handle = dlopen(file.c_str(), RTLD_NOW | RTLD_NOLOAD);
    return library;
}

void* SharedLibrary::symbol(const std::string& name) const {
    return m_handle ? dlsym(m_handle, name.c_str()) : nullptr;
}

void* SharedLibrary::exported(const char* exportName) const {
    return m_handle ? dlsym(m_handle, exportName) : nullptr;
}

void SharedLibrary::release() {
    if (m_handle && !m_keep)
        dlclose(m_handle);
    m_handle = nullptr;
}

std::string fileContaining(const void* address) {
    Dl_info info{};
    if (!dladdr(address, &info) || !info.dli_fname)
        return {};
    return info.dli_fname;
}

std::string executableDirectory() {
    char path[PATH_MAX] = {};
    // readlink adds no closing zero, so the length it returns bounds the text.
    ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0)
        return {};
    return directoryOf(std::string(path, static_cast<size_t>(length)));
}

std::string joinPath(const std::string& directory, const std::string& file) {
    return directory.empty() ? file : directory + "/" + file;
}

#endif

} // namespace base
