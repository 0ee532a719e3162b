#include "platform/environment.h"

#include <cstddef>
#include <cstdlib>
#include <memory>
#include <string>

namespace velandor {

std::filesystem::path EnvironmentPath(const char* name) {
#ifdef _WIN32
    // _wdupenv_s rather than _wgetenv, which MSVC reports as unsafe (and the build treats warnings
    // as errors).
    const std::wstring wide_name(name, name + std::char_traits<char>::length(name));
    wchar_t* value = nullptr;
    std::size_t length = 0;
    if (_wdupenv_s(&value, &length, wide_name.c_str()) != 0 || value == nullptr) {
        return {};
    }
    const std::unique_ptr<wchar_t, decltype(&std::free)> owned(value, &std::free);
    return *value == 0 ? std::filesystem::path() : std::filesystem::path(value);
#else
    const char* value = std::getenv(name);
    if (value == nullptr || *value == 0) {
        return {};
    }
    return std::filesystem::path(value);
#endif
}

}  // namespace velandor
