#include "platform/known_directories.h"

#include "platform/environment.h"

#ifdef _WIN32
#include <windows.h>

#include <string>
#else
#include <pwd.h>
#include <unistd.h>

#include <vector>
#endif

namespace velandor {

#ifdef _WIN32

namespace {

// The result of a GetXxxDirectoryW call, which reports the length it needs when the buffer is too
// small; an empty path when the call fails.
template <typename Get>
std::filesystem::path WindowsDirectory(Get get) {
    std::wstring buffer(MAX_PATH, L'\0');
    UINT length = get(buffer.data(), static_cast<UINT>(buffer.size()));
    if (length >= buffer.size()) {
        buffer.assign(length, L'\0');
        length = get(buffer.data(), static_cast<UINT>(buffer.size()));
    }
    if (length == 0 || length >= buffer.size()) {
        return {};
    }
    buffer.resize(length);
    return std::filesystem::path(buffer);
}

}  // namespace

std::filesystem::path PreferredDataDirectory() {
    return std::filesystem::path(L"D:\\Kestrin");
}

std::filesystem::path FallbackDataDirectory() {
    const std::wstring windows = WindowsDirectory([](wchar_t* buffer, UINT size) {
                                     return GetWindowsDirectoryW(buffer, size);
                                 }).wstring();
    // Without an answer the system drive is almost always C:.
    const wchar_t drive = windows.size() >= 2 && windows[1] == L':' ? windows[0] : L'C';
    return std::filesystem::path(std::wstring(1, drive) + L":\\Program Files\\3d");
}

std::filesystem::path SystemDirectory() {
    return WindowsDirectory(
        [](wchar_t* buffer, UINT size) { return GetSystemDirectoryW(buffer, size); });
}

#else

namespace {

// The user's home: $HOME, else the password database, else the working directory, so that the
// program still finds somewhere to write when started without a login environment.
std::filesystem::path HomeDirectory() {
    if (std::filesystem::path home = EnvironmentPath("HOME"); !home.empty()) {
        return home;
    }
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 &&
        found != nullptr && found->pw_dir != nullptr && *found->pw_dir != 0) {
        return std::filesystem::path(found->pw_dir);
    }
    std::error_code ignored;
    return std::filesystem::current_path(ignored);
}

// An XDG base directory: the variable when it holds an absolute path (relative ones are to be
// ignored), else its default under the home directory.
std::filesystem::path XdgDirectory(const char* variable, const char* default_below_home) {
    if (std::filesystem::path value = EnvironmentPath(variable); value.is_absolute()) {
        return value;
    }
    return HomeDirectory() / default_below_home;
}

}  // namespace

std::filesystem::path PreferredDataDirectory() {
    return XdgDirectory("XDG_DATA_HOME", ".local/share") / "Kestrin";
}

std::filesystem::path FallbackDataDirectory() {
    return HomeDirectory() / ".Kestrin" / "3d";
}

std::filesystem::path SystemDirectory() {
    return XdgDirectory("XDG_CONFIG_HOME", ".config");
}

#endif

}  // namespace velandor
