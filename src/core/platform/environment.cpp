#include "platform/environment.h"

#include <string>

#ifdef _WIN32
#include <windows.h>
#else
#include <cstdlib>
#endif

namespace velandor {

std::filesystem::path EnvironmentPath(const char* name) {
#ifdef _WIN32
    // The system's own call: MinGW's C run time (msvcrt) lacks _wdupenv_s, and MSVC reports
    // _wgetenv as unsafe. The length asked for includes the final zero; a value can change between
    // the two calls, hence the loop.
    const std::wstring wide_name(name, name + std::char_traits<char>::length(name));
    std::wstring value;
    DWORD needed = GetEnvironmentVariableW(wide_name.c_str(), nullptr, 0);
    while (needed > 0) {
        value.resize(needed);
        const DWORD length = GetEnvironmentVariableW(wide_name.c_str(), value.data(), needed);
        if (length < needed) {
            value.resize(length);
            return std::filesystem::path(value);
        }
        needed = length;
    }
    return {};
#else
    const char* value = std::getenv(name);
    if (value == nullptr || *value == 0) {
        return {};
    }
    return std::filesystem::path(value);
#endif
}

}  // namespace velandor
