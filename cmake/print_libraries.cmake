# libxlsxwriter and muparser for Windows, built once per build tree from the
# sources in third_party as static libraries, so worklog.dll carries them
# inside. zlib is Debian's MinGW build (libz-mingw-w64-dev).
include(ExternalProject)

set(XLSXWRITER_ARCHIVE ${CMAKE_SOURCE_DIR}/third_party/libxlsxwriter/libxlsxwriter-1.2.3-src.tar.gz)
set(XLSXWRITER_BINARY ${CMAKE_BINARY_DIR}/xlsxwriter/build)
ExternalProject_Add(xlsxwriter_build
    URL ${XLSXWRITER_ARCHIVE}
    URL_HASH SHA256=07164f306d8ac5f89bd040ce36430ea783e9557c0a8ad4c9939a2d735d35349a
    PREFIX ${CMAKE_BINARY_DIR}/xlsxwriter
    BINARY_DIR ${XLSXWRITER_BINARY}
    CMAKE_GENERATOR Ninja
    CMAKE_ARGS -DCMAKE_TOOLCHAIN_FILE=${CMAKE_TOOLCHAIN_FILE} -DCMAKE_BUILD_TYPE=Release
        -DUSE_STANDARD_TMPFILE=ON -DBUILD_TESTS=OFF -DBUILD_EXAMPLES=OFF
    BUILD_COMMAND ${CMAKE_COMMAND} --build ${XLSXWRITER_BINARY} --target xlsxwriter
    INSTALL_COMMAND ""
    BUILD_BYPRODUCTS ${XLSXWRITER_BINARY}/libxlsxwriter.a)
ExternalProject_Get_Property(xlsxwriter_build SOURCE_DIR)
file(MAKE_DIRECTORY ${SOURCE_DIR}/include)
find_library(WORKLOG_MINGW_ZLIB NAMES libz.a z REQUIRED)
add_library(xlsxwriter_static INTERFACE)
target_include_directories(xlsxwriter_static SYSTEM INTERFACE ${SOURCE_DIR}/include)
target_link_libraries(xlsxwriter_static INTERFACE ${XLSXWRITER_BINARY}/libxlsxwriter.a ${WORKLOG_MINGW_ZLIB})
add_dependencies(xlsxwriter_static xlsxwriter_build)

set(MUPARSER_BINARY ${CMAKE_BINARY_DIR}/muparser/build)
ExternalProject_Add(muparser_build
    URL ${CMAKE_SOURCE_DIR}/third_party/muparser/muparser-2.3.3-src.tar.gz
    URL_HASH SHA256=13041406d37051aee45a6972ab64be27df3b7af6a97d7b8a7c2a69af4bdde444
    PREFIX ${CMAKE_BINARY_DIR}/muparser
    BINARY_DIR ${MUPARSER_BINARY}
    CMAKE_GENERATOR Ninja
    CMAKE_ARGS -DCMAKE_TOOLCHAIN_FILE=${CMAKE_TOOLCHAIN_FILE} -DCMAKE_BUILD_TYPE=Release
        -DBUILD_SHARED_LIBS=OFF -DENABLE_SAMPLES=OFF -DENABLE_OPENMP=OFF -DENABLE_WIDE_CHAR=OFF
    BUILD_COMMAND ${CMAKE_COMMAND} --build ${MUPARSER_BINARY} --target muparser
    INSTALL_COMMAND ""
    BUILD_BYPRODUCTS ${MUPARSER_BINARY}/libmuparser.a)
ExternalProject_Get_Property(muparser_build SOURCE_DIR)
file(MAKE_DIRECTORY ${SOURCE_DIR}/include)
add_library(muparser_static INTERFACE)
target_include_directories(muparser_static SYSTEM INTERFACE ${SOURCE_DIR}/include)
# Built static, its header must not ask for dllimport.
target_compile_definitions(muparser_static INTERFACE MUPARSER_STATIC)
target_link_libraries(muparser_static INTERFACE ${MUPARSER_BINARY}/libmuparser.a)
add_dependencies(muparser_static muparser_build)
