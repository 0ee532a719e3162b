#include "platform/environment.h"

#include <string>

#ifdef _WIN32
#include <windows.h>

#include "platform/wide_text.h"
#else
#include <cstdlib>
#endif

namespace velandor {

#ifdef _WIN32

namespace {

// The value of a variable as the system holds it, UTF-16; empty when unset. The system's own call:
// MinGW's C run time (msvcrt) lacks _wdupenv_s, and MSVC reports _wgetenv as unsafe. The length
// asked for includes the final zero; a value can change between the two calls, hence the loop.
std::wstring WideEnvironment(const char* name) {
    const std::wstring wide_name(name, name + std::char_traits<char>::length(name));
    std::wstring value;
    DWORD needed = GetEnvironmentVariableW(wide_name.c_str(), nullptr, 0);
    while (needed > 0) {
        value.resize(needed);
        const DWORD length = GetEnvironmentVariableW(wide_name.c_str(), value.data(), needed);
        if (length < needed) {
            value.resize(length);
            return value;
        }
        needed = length;
    }
    return {};
}

}  // namespace

std::filesystem::path EnvironmentPath(const char* name) {
    return std::filesystem::path(WideEnvironment(name));
}

std::string EnvironmentText(const char* name) {
    return Utf8FromWide(WideEnvironment(name));
}

#else

std::filesystem::path EnvironmentPath(const char* name) {
    return std::filesystem::path(EnvironmentText(name));
}

std::string EnvironmentText(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? std::string() : std::string(value);
}

#endif

}  // namespace velandor
