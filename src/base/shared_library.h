#pragma once
// A library loaded at run time, released when the object goes; the
// platform's LoadLibrary/GetProcAddress/FreeLibrary or dlopen/dlsym/dlclose.
#include <string>

namespace base {

class SharedLibrary {
public:
    SharedLibrary() = default;
    ~SharedLibrary() { release(); }
    SharedLibrary(SharedLibrary&& other) noexcept : m_handle(other.m_handle), m_keep(other.m_keep) {
        other.m_handle = nullptr;
    }
    SharedLibrary& operator=(SharedLibrary&& other) noexcept;
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    // Loads the file at `path` (UTF-8); an empty object when it does not load,
    // with the system's reason in `error` when asked for.
    static SharedLibrary load(const std::string& path, std::string* error = nullptr);
    // The library of that file name when the process has loaded it already.
    static SharedLibrary loaded(const std::string& fileName);
    // The library already loaded in the process that holds `address`.
    static SharedLibrary containing(const void* address);

    explicit operator bool() const { return m_handle != nullptr; }
    // The exported function of that name (UTF-8; GBK on Windows), or nullptr.
    void* symbol(const std::string& name) const;
    // The exported function whose name in the library's table is exactly
    // these bytes (the suite's libraries name theirs in GBK everywhere).
    void* exported(const char* exportName) const;
    void release();
    // Leaves the library loaded when this object goes: for libraries the
    // process keeps until it ends (a DLL must not unload others while it is
    // being unloaded itself).
    SharedLibrary& keepLoaded() {
        m_keep = true;
        return *this;
    }

private:
    void* m_handle = nullptr;
    bool m_keep = false;
};

// The file (UTF-8) of the loaded library that holds `address`; empty when none.
std::string fileContaining(const void* address);

// The directory of the running executable.
std::string executableDirectory();

// The directory of the running program: WORKLOG_PROGRAM_DIR when set (a host
// that keeps its libraries elsewhere), else the executable's own directory.
std::string programDirectory();

// `directory` and `file` joined with the platform's separator.
std::string joinPath(const std::string& directory, const std::string& file);

} // namespace base
