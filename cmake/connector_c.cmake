# MariaDB Connector/C for Windows, built once per build tree from the source
# in third_party (with the one change MinGW needs) and linked statically
# against the compiler's runtime, so libmariadb.dll needs nothing beside it.
include(ExternalProject)
set(CONNECTOR_DIR ${CMAKE_SOURCE_DIR}/third_party/mariadb-connector-c)
set(CONNECTOR_BINARY ${CMAKE_BINARY_DIR}/connector-c/build)
ExternalProject_Add(mariadb_connector
    URL ${CONNECTOR_DIR}/mariadb-connector-c-3.3.11-src.tar.gz
    URL_HASH SHA256=f31cf2d548f5291f08fc6d95979106fa8b753ec9e57a4fec0f6f45bee6a2dbc9
    PREFIX ${CMAKE_BINARY_DIR}/connector-c
    BINARY_DIR ${CONNECTOR_BINARY}
    PATCH_COMMAND patch -p1 -i ${CONNECTOR_DIR}/mingw-variadic-stdcall.patch
    CMAKE_GENERATOR Ninja
    CMAKE_ARGS -DCMAKE_TOOLCHAIN_FILE=${CMAKE_TOOLCHAIN_FILE} -DCMAKE_BUILD_TYPE=Release
        -DWITH_SSL=OFF -DWITH_UNIT_TESTS=OFF -DWITH_CURL=OFF -DWITH_EXTERNAL_ZLIB=OFF
        "-DCMAKE_SHARED_LINKER_FLAGS=-static-libgcc -static"
    BUILD_COMMAND ${CMAKE_COMMAND} --build ${CONNECTOR_BINARY} --target libmariadb
    INSTALL_COMMAND ${CMAKE_COMMAND} -E copy ${CONNECTOR_BINARY}/libmariadb/libmariadb.dll ${CMAKE_BINARY_DIR}/bin/
    BUILD_BYPRODUCTS ${CMAKE_BINARY_DIR}/bin/libmariadb.dll)
ExternalProject_Get_Property(mariadb_connector SOURCE_DIR)
set(CONNECTOR_SOURCE ${SOURCE_DIR})
# The include folders exist once the source is unpacked and configured.
file(MAKE_DIRECTORY ${CONNECTOR_SOURCE}/include ${CONNECTOR_BINARY}/include)

add_library(mariadb_headers INTERFACE)
target_include_directories(mariadb_headers SYSTEM INTERFACE ${CONNECTOR_SOURCE}/include ${CONNECTOR_BINARY}/include)
add_dependencies(mariadb_headers mariadb_connector)

add_library(mariadb_client INTERFACE)
# Linked to the DLL itself: its stdcall functions are exported undecorated, which
# only direct linking with the stdcall fix-up matches to decorated calls.
target_link_libraries(mariadb_client INTERFACE mariadb_headers ${CMAKE_BINARY_DIR}/bin/libmariadb.dll)
target_link_options(mariadb_client INTERFACE -Wl,--enable-stdcall-fixup)
