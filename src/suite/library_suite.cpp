/*
 * Carries each suite call from UTF-8 arguments to a function in a shared library and back. The
 * table gives LibrarySuite one override per function; each override passes its arguments to
 * call(), which asks resolve() for the address, and resolve() asks load() for the library. Both
 * lookups happen on first use and their results are kept, failures included, so a missing library
 * or function costs the user one report and later calls return an empty answer at once.
 */
#include "suite/library_suite.h"

#include <cstdio>
#include <map>
#include <type_traits>

#include "base/shared_library.h"
#include "base/text.h"

namespace suite {
namespace {

// A text argument lives in GBK for the length of the call.
struct GbkText {
    std::string bytes;
    // Lets the temporary pass where the library expects a const char*; the pointer is good only
    // while this object lives.
    operator const char*() const { return bytes.c_str(); }
};
inline GbkText toBoundary(const std::string& text) {
    return {base::utf8ToGbk(text)};
}
// Integers and handles cross unchanged; the constraint keeps other types from slipping through
// unconverted.
template <class T> T toBoundary(T value) requires std::is_integral_v<T> {
    return value;
}

class LibrarySuite : public SuiteServices {
public:
    explicit LibrarySuite(LibrarySuiteOptions options) : m_options(std::move(options)) {
        // load() calls fileName without testing it, and an empty std::function would throw there.
        // An unset report needs no default, since tell() falls back to stderr.
        if (!m_options.fileName)
            m_options.fileName = libraryFileName;
    }

// `args` arrives with its own parentheses, so a row with (mysql, tables) becomes
// call<&SuiteServices::name> (mysql, tables).
#define WORKLOG_SUITE_FORWARD(library, result, name, gbk, params, args)                                                \
    result name params override {                                                                                      \
        return call<&SuiteServices::name> args;                                                                        \
    }
    WORKLOG_SUITE_FUNCTIONS(WORKLOG_SUITE_FORWARD)
#undef WORKLOG_SUITE_FORWARD

private:
    // A library stays loaded for the life of the process: the host loaded the
    // suite's libraries before the module, and keeps them after it.
    struct Loaded {
        // Tells a library not yet asked for from one that failed to load; `library` is empty in
        // both cases.
        bool tried = false;
        base::SharedLibrary library;
    };

    template <auto Function, class... Args>
    typename BoundarySignature<decltype(Function)>::Result call(const Args&... args) {
        using Signature = BoundarySignature<decltype(Function)>;
        using Result = typename Signature::Result;
        // The pointer type comes from the table alone. Nothing compares it with the library's real
        // function, so a wrong type in a row compiles and breaks the call at run time.
        auto f = reinterpret_cast<typename Signature::Pointer>(resolve(entryOf<Function>));
        if constexpr (std::is_void_v<Result>) {
            if (f)
                f(toBoundary(args)...);
        } else if constexpr (std::is_same_v<Result, std::string>) {
            // The converted arguments are temporaries that live to the end of this whole
            // expression, so the result is copied to UTF-8 before they go, even if it points into
            // one of them.
            return f ? base::gbkToUtf8(base::fromC(f(toBoundary(args)...))) : std::string();
        } else {
            return f ? static_cast<Result>(f(toBoundary(args)...)) : Result{};
        }
    }

    void* resolve(const FunctionEntry& entry) {
        // A stored null counts as found too: a function known to be missing is neither looked up
        // nor reported again.
        if (auto it = m_functions.find(entry.gbkName); it != m_functions.end())
            return it->second;
        void* address = nullptr;
        if (const base::SharedLibrary* library = load(entry.library)) {
            address = library->exported(entry.gbkName);
            if (!address)
                tell(std::string("支持库 ") + libraryName(entry.library) + " 中找不到函数 " + entry.name + "。");
        }
        // A library that could not be loaded has been reported already.
        m_functions[entry.gbkName] = address;
        return address;
    }

    const base::SharedLibrary* load(Library library) {
        // The enumerator's value is the index, so kLibraryCount must grow with Library.
        Loaded& l = m_libraries[static_cast<int>(library)];
        if (!l.tried) {
            // Set before loading, so that a failure is not tried again, nor by a suite call made
            // from within the report below.
            l.tried = true;
            std::string error;
            const std::string file = m_options.fileName(library);
            l.library = base::SharedLibrary::load(file, &error);
            l.library.keepLoaded();
            if (!l.library)
                tell(std::string("找不到支持库 ") + libraryName(library) + "（" + file +
                     (error.empty() ? "" : "：" + error) + "），它的功能无法使用。");
        }
        return l.library ? &l.library : nullptr;
    }

    void tell(const std::string& text) {
        if (m_options.report)
            m_options.report(text);
        else
            std::fprintf(stderr, "%s\n", text.c_str());
    }

    LibrarySuiteOptions m_options;
    Loaded m_libraries[kLibraryCount];
    // Keyed by the address of the entry's GBK name, not by its text: an equal name stored
    // elsewhere would count as another function.
    std::map<const char*, void*> m_functions;
};

} // namespace

std::unique_ptr<SuiteServices> makeLibrarySuite(LibrarySuiteOptions options) {
    return std::make_unique<LibrarySuite>(std::move(options));
}

} // namespace suite
