// One of the stand-in suite's libraries: the functions of its row of the
// suite's table, exported with C linkage under their GBK names and the
// standard calling convention, each handing its call to the process's one
// stand-in suite. Built once per library; STANDIN_LIBRARY names its row.
#include <cstdint>
#include <string>
#include <type_traits>

#include "base/text.h"
#include "standin/suite/standin_suite.h"
#include "suite/suite_functions.h"

#ifndef STANDIN_LIBRARY
#error "STANDIN_LIBRARY must name the library's row of the suite table"
#endif

#ifdef _WIN32
// The symbol carries the platform's underscore; the export directive names
// the function without it (the compiler's own dllexport would add a second).
#define STANDIN_SYMBOL(gbk) __asm__("_" gbk)
#define STANDIN_EXPORT_DIRECTIVE(gbk) __asm__(".section .drectve\n\t.ascii \" -export:\\\"" gbk "\\\"\"\n\t.text");
#define STANDIN_VISIBLE
#else
#define STANDIN_SYMBOL(gbk) __asm__(gbk)
#define STANDIN_EXPORT_DIRECTIVE(gbk)
#define STANDIN_VISIBLE __attribute__((visibility("default")))
#endif

namespace {

template <class T> T fromBoundary(T value) requires std::is_integral_v<T> {
    return value;
}
inline std::string fromBoundary(const char* text) {
    return base::gbkToUtf8(base::fromC(text));
}

// Calls the stand-in's function; a text result is kept in GBK in a slot of
// its own until the function's next call. Nothing thrown leaves the library.
template <auto Function, class... Args> auto forward(Args... args) {
    using Result = typename suite::BoundarySignature<decltype(Function)>::Result;
    using Boundary = typename suite::BoundaryType<Result>::type;
    suite::SuiteServices& suite = standin::instance();
    try {
        if constexpr (std::is_void_v<Result>) {
            (suite.*Function)(fromBoundary(args)...);
        } else if constexpr (std::is_same_v<Result, std::string>) {
            static std::string slot;
            slot = base::utf8ToGbk((suite.*Function)(fromBoundary(args)...));
            return static_cast<Boundary>(slot.c_str());
        } else {
            return static_cast<Boundary>((suite.*Function)(fromBoundary(args)...));
        }
    } catch (...) {
        if constexpr (std::is_same_v<Result, std::string>)
            return static_cast<Boundary>("");
        else if constexpr (!std::is_void_v<Result>)
            return Boundary{};
    }
}

template <auto Function>
using BoundaryResult =
    typename suite::BoundaryType<typename suite::BoundarySignature<decltype(Function)>::Result>::type;

} // namespace

// The table's parameter types as they cross the boundary.
namespace boundary {
using Text = const char*;
using Handle = intptr_t;

#define STANDIN_EXPORT(lib, result, name, gbk, params, args)                                                           \
    extern "C" STANDIN_VISIBLE BoundaryResult<&suite::SuiteServices::name> WORKLOG_SUITE_CALL standin_##name params    \
        STANDIN_SYMBOL(gbk);                                                                                           \
    STANDIN_EXPORT_DIRECTIVE(gbk)                                                                                      \
    extern "C" BoundaryResult<&suite::SuiteServices::name> WORKLOG_SUITE_CALL standin_##name params {                  \
        return forward<&suite::SuiteServices::name> args;                                                              \
    }                                                                                                                  \
    static_assert(std::is_same_v<decltype(&standin_##name), suite::BoundaryPointer<&suite::SuiteServices::name>>,      \
                  "the boundary parameters of " #name " do not match the facade");

STANDIN_LIBRARY(STANDIN_EXPORT)

} // namespace boundary
