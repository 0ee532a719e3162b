# Cross build for 64-bit Windows with Debian's MinGW-w64 (g++-mingw-w64-x86-64-posix, the variant
# with std::thread):
#   cmake -S . -B build-windows -G Ninja --toolchain cmake/mingw-w64-x86_64.cmake
# Libraries built for Windows outside the MinGW root (GoogleTest, the CLI11 headers) are found
# when their prefix is named in VELANDOR_WINDOWS_PREFIX; tools/windows-check.sh stages them there.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
if(VELANDOR_WINDOWS_PREFIX)
    list(APPEND CMAKE_FIND_ROOT_PATH ${VELANDOR_WINDOWS_PREFIX})
endif()
# Programs run on the build machine; headers, libraries and packages must be Windows ones.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Self-contained executables: no MinGW runtime DLLs (libstdc++, libgcc, winpthread, libssp) to ship
# beside them or to find at run time.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# Test executables cannot run during the build; their test lists are read when ctest runs, through
# Wine when it is installed.
set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)
find_program(VELANDOR_WINE NAMES wine wine64)
if(VELANDOR_WINE)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${VELANDOR_WINE})
endif()
