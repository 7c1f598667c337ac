#pragma once
// The suite's table (suite_table.h) at the library boundary: where each
// function lives, the name it is exported under and its signature there
// (texts as NUL-terminated GBK, integers 32 bits, handles intptr_t; the
// Windows standard calling convention). Both the module's binding and the
// stand-in's libraries are built from it.
#include <cstdint>
#include <string>
#include <type_traits>

#include "suite/boundary_settings.h"
#include "suite/suite_services.h"

namespace suite {

// The X lines give these names as their first argument and a macro puts "Library::" before it, so
// the spelling must match exactly. Values run from 0 for 基本接口 to 8 for help; an enumerator put in
// the middle renumbers those after it.
enum class Library { 基本接口, 公共接口, choose, 调整界面, 多用, 界面色, usedate, 关于, help };
// Kept by hand as the number of enumerators, one more than the value of help. A tenth library
// needs 10 here, a case in libraryName and a list in WORKLOG_SUITE_FUNCTIONS.
inline constexpr int kLibraryCount = 9;

// The suite's own name of a library, as the version check lists it.
const char* libraryName(Library library);
// The file the library is loaded from on this platform: the suite's name on
// Windows; on Linux the same name with ".so" in place of ".dll".
std::string libraryFileName(Library library);

// Filled by position in WORKLOG_SUITE_ENTRY. The two names have the same type, so changing the
// order of the fields without changing the macro would exchange them silently. In the entries made
// from the table both point to string literals, which nobody frees.
struct FunctionEntry {
    Library library;
    // Written as escapes so that the encoding of the source file has no effect on the bytes.
    const char* gbkName;
    const char* name; // UTF-8, for messages
};

template <auto Function> inline constexpr FunctionEntry entryOf{};
#define WORKLOG_SUITE_ENTRY(lib, result, name, gbk, params, args)                                                      \
    template <> inline constexpr FunctionEntry entryOf<&SuiteServices::name>{Library::lib, gbk, #name};
// The line for 外部接口_帮助 becomes entryOf<&SuiteServices::外部接口_帮助> with Library::help, its GBK bytes
// and its own name as text. The expansion stands before any use of entryOf, because a
// specialization has to be declared before the general case is instantiated for the same function.
WORKLOG_SUITE_FUNCTIONS(WORKLOG_SUITE_ENTRY)
#undef WORKLOG_SUITE_ENTRY

// A type of the facade and the type it travels as across the boundary.
template <class T> struct BoundaryType {
    // Fires when a facade function uses a type without a specialization below, such as double or a
    // struct. Integers and handles cross unchanged, in the width the facade declares; the check
    // does not look at the width, so that has to agree with the library.
    static_assert(std::is_integral_v<T>, "texts, integers and handles only");
    using type = T;
};
// The pointer does not own the text: whoever converts it must keep the converted string alive
// until the call returns. A NUL inside the text ends it early for the library.
template <> struct BoundaryType<const std::string&> { using type = const char*; };
// Meant for results: a std::string cannot cross a C boundary, as its layout depends on the
// compiler and its runtime library.
template <> struct BoundaryType<std::string> { using type = const char*; };
// Needed for functions without a result, since void is not an integral type and would trip the
// assertion above.
template <> struct BoundaryType<void> { using type = void; };

// The boundary signature of a facade function.
template <class F> struct BoundarySignature;
// Takes a member function's type apart and rebuilds it as a plain function pointer with the types
// of the boundary. A member that takes an int and a const std::string& and returns std::string
// gives a pointer to a function (int, const char*) returning const char*. Result keeps the
// facade's own type, here std::string, so a caller can tell a text to convert from a number. A
// const or noexcept member does not match this pattern and stops at the undefined general
// template.
template <class R, class... A> struct BoundarySignature<R (SuiteServices::*)(A...)> {
    using Result = R;
    using Pointer = typename BoundaryType<R>::type(WORKLOG_SUITE_CALL*)(typename BoundaryType<A>::type...);
};
// Takes the function itself, as entryOf does, so one template argument gives both the export to
// look up and the type to cast its address to. The cast is unchecked at run time: the type is
// right just as far as the facade's declaration agrees with the library.
template <auto Function> using BoundaryPointer = typename BoundarySignature<decltype(Function)>::Pointer;

} // namespace suite
