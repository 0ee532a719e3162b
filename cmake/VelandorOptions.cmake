# One interface target carries the language standard, warnings and hardening flags;
# every target of the project links it so that none drifts.
add_library(velandor_options INTERFACE)
add_library(velandor::options ALIAS velandor_options)

target_compile_features(velandor_options INTERFACE cxx_std_20)
set(CMAKE_CXX_EXTENSIONS OFF)

if(MSVC)
    target_compile_options(velandor_options INTERFACE /W4 /utf-8 /permissive-)
    if(VELANDOR_WERROR)
        target_compile_options(velandor_options INTERFACE /WX)
    endif()
else()
    target_compile_options(velandor_options INTERFACE
        -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast
        -Wcast-align -Wimplicit-fallthrough
        -fstack-protector-strong)
    if(VELANDOR_WERROR)
        target_compile_options(velandor_options INTERFACE -Werror)
    endif()
    # Line tables are what backtraces, sanitizer reports and profiles need; variables and types
    # for a debugger cost about a third more compile time and fourfold object files. A Debug build,
    # or VELANDOR_FULL_DEBUG_INFO, has them.
    if(NOT VELANDOR_FULL_DEBUG_INFO)
        target_compile_options(velandor_options INTERFACE $<$<CONFIG:RelWithDebInfo>:-g1>)
    endif()
    # Hardening: checked standard-library calls in optimised builds, checked containers in debug builds.
    target_compile_definitions(velandor_options INTERFACE
        $<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:_FORTIFY_SOURCE=2>
        $<$<CONFIG:Debug>:_GLIBCXX_ASSERTIONS>)
    # MinGW-w64 keeps the stack protector's and the checked functions' run time in libssp, which
    # its compiler driver does not link by itself.
    if(MINGW)
        target_link_libraries(velandor_options INTERFACE ssp)
    endif()
    if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
        target_link_options(velandor_options INTERFACE -Wl,-z,relro,-z,now)
    endif()
endif()

set(CMAKE_POSITION_INDEPENDENT_CODE ON)

# The Qt targets: no silent conversion between char* and QString (the program's bytes are GBK or
# UTF-8, and which one must be said), no narrowing argument conversions in signal connections.
add_library(velandor_qt_options INTERFACE)
target_compile_definitions(velandor_qt_options INTERFACE
    QT_NO_CAST_FROM_ASCII QT_NO_CAST_TO_ASCII QT_NO_NARROWING_CONVERSIONS_IN_CONNECT)

if(VELANDOR_SANITIZE)
    # GCC's flow analysis reports uninitialised values inside instrumented library code (<regex>)
    # that are not there; the normal build keeps the warning.
    target_compile_options(velandor_options INTERFACE
        -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined
        $<$<CXX_COMPILER_ID:GNU>:-Wno-maybe-uninitialized>)
    target_link_options(velandor_options INTERFACE -fsanitize=address,undefined)
endif()

if(VELANDOR_BUILD_FUZZERS)
    # Coverage instrumentation for everything the fuzz targets link; the targets add -fsanitize=fuzzer.
    target_compile_options(velandor_options INTERFACE
        -fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
    target_link_options(velandor_options INTERFACE -fsanitize=address,undefined)
endif()

# Unity builds compile a target's sources in batches, one file each, so the heavy headers they all
# include (Qt, GoogleTest, CLI11, cpp-httplib) are parsed, and their inline code generated, once
# per batch rather than once per source. Names in unnamed namespaces must then differ across the
# files of a target. VELANDOR_UNITY_BUILD=OFF builds every source on its own, which also shows a
# file that leans on another file's includes.
function(velandor_unity_build target batch_size)
    if(VELANDOR_UNITY_BUILD)
        set_target_properties(${target} PROPERTIES
            UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${batch_size})
    endif()
endfunction()
