/*
 * Maps each library to the suite's name for it and to the file name loaded on this platform.
 */
#include "suite/suite_functions.h"

#include <string_view>

namespace suite {

const char* libraryName(Library library) {
    switch (library) {
    case Library::基本接口:
        return "dll_基本接口.dll";
    case Library::公共接口:
        return "dll_公共接口.dll";
    case Library::choose:
        return "choose.dll";
    case Library::调整界面:
        return "dll_调整界面.dll";
    case Library::多用:
        return "多用.dll";
    case Library::界面色:
        return "dll_界面色.dll";
    case Library::usedate:
        return "usedate";
    case Library::关于:
        return "dll_关于.dll";
    case Library::help:
        return "dll_help";
    }
    // Reached only by a value outside the enumeration.
    return "";
}

std::string libraryFileName(Library library) {
    std::string name = libraryName(library);
    // The suite's own names are its Windows file names.
    if (std::string_view(build::librarySuffix) == ".dll")
        return name;
    // With the suffix ".so", "choose.dll" becomes "choose.so"; "usedate" and "dll_help" carry no
    // ".dll", so nothing is cut and they become "usedate.so" and "dll_help.so".
    if (name.ends_with(".dll"))
        name.resize(name.size() - 4);
    return name + build::librarySuffix;
}

} // namespace suite
