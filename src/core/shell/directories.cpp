#include "shell/directories.h"

#include <system_error>

#include "platform/environment.h"
#include "platform/file_io.h"
#include "platform/known_directories.h"

namespace velandor {
namespace {

constexpr std::string_view kNoticeFile = "\xD3\xC3\xBB\xA7\xD7\xA2\xD2\xE2.txt";  // 用户注意.txt

// 本目录为数据保存目录,用户请勿手动修改或删除本目录下任何文件,以免相应的软件运行出错
constexpr std::string_view kNoticeText =
    "\xB1\xBE\xC4\xBF\xC2\xBC\xCE\xAA\xCA\xFD\xBE\xDD\xB1\xA3\xB4\xE6\xC4\xBF\xC2\xBC,"
    "\xD3\xC3\xBB\xA7\xC7\xEB\xCE\xF0\xCA\xD6\xB6\xAF\xD0\xDE\xB8\xC4\xBB\xF2\xC9\xBE\xB3\xFD"
    "\xB1\xBE\xC4\xBF\xC2\xBC\xCF\xC2\xC8\xCE\xBA\xCE\xCE\xC4\xBC\xFE,"
    "\xD2\xD4\xC3\xE2\xCF\xE0\xD3\xA6\xB5\xC4\xC8\xED\xBC\xFE\xD4\xCB\xD0\xD0\xB3\xF6\xB4\xED"
    "\r\n";

// The directory tried first. VELANDOR_DATA_DIR replaces it on every platform, so that tests and
// portable installations can keep the program away from the user's own data.
std::filesystem::path PreferredDirectory() {
    std::filesystem::path overridden = EnvironmentPath("VELANDOR_DATA_DIR");
    return overridden.empty() ? PreferredDataDirectory() : overridden;
}

// Creates the directory (an existing one is fine) and writes the notice into it. Writing a file is
// the only reliable test that the directory is usable: it may exist and still be read-only, or
// D: may be a CD drive.
bool PrepareWithNotice(const std::filesystem::path& directory) {
    std::error_code ignored;
    std::filesystem::create_directories(directory, ignored);
    return static_cast<bool>(
        WriteFileAtomically(directory / PathFromGbk(kNoticeFile), kNoticeText));
}

}  // namespace

std::filesystem::path ResolveDataDirectory() {
    std::filesystem::path preferred = PreferredDirectory();
    if (PrepareWithNotice(preferred)) {
        return preferred;
    }
    std::filesystem::path fallback = FallbackDataDirectory();
    std::error_code ignored;
    std::filesystem::create_directories(fallback, ignored);
    return fallback;
}

std::filesystem::path ResolveSettingsPath() {
    std::filesystem::path preferred = PreferredDirectory();
    if (PrepareWithNotice(preferred)) {
        return preferred / "Kestrinsoft.p";
    }
    return SystemDirectory() / "Parvex.txt";
}

std::filesystem::path ProductDirectoryOf(const std::filesystem::path& data_directory) {
    return data_directory / std::string(kProductName);
}

}  // namespace velandor
