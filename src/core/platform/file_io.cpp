#include "platform/file_io.h"

#include <cerrno>
#include <fstream>
#include <random>
#include <sstream>
#include <system_error>

#include "text/gbk.h"

namespace velandor {

std::string ReadFileBytes(const std::filesystem::path& path) {
    return ReadWholeFile(path).bytes;
}

WriteResult WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes) {
    // A random suffix keeps two writers of the same file from sharing a temporary file.
    std::filesystem::path temporary = path;
    temporary += ".tmp" + std::to_string(std::random_device{}());
    // The streams keep no reason of their own; errno still holds the one of the failed call.
    const auto last_error = [] { return std::error_code(errno, std::generic_category()); };
    {
        errno = 0;
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) {
            return {errno != 0 ? last_error() : std::make_error_code(std::errc::io_error)};
        }
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.flush();
        if (!out) {
            const std::error_code error =
                errno != 0 ? last_error() : std::make_error_code(std::errc::io_error);
            out.close();
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            return {error};
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    if (error) {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
    }
    return {error};
}

std::filesystem::path PathFromGbk(std::string_view gbk) {
    const std::string utf8 = GbkToUtf8(gbk);
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string GbkFromPath(const std::filesystem::path& path) {
    const std::u8string utf8 = path.u8string();
    return Utf8ToGbk(std::string_view(reinterpret_cast<const char*>(utf8.data()), utf8.size()))
        .value_or("?");
}

FileRead ReadWholeFile(const std::filesystem::path& path) {
    std::error_code error;
    // A directory opens as a stream on some systems and reads as nothing.
    if (std::filesystem::is_directory(path, error)) {
        return {{}, std::make_error_code(std::errc::is_a_directory)};
    }
    errno = 0;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return {{}, std::error_code(errno != 0 ? errno : EIO, std::generic_category())};
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (in.bad()) {
        return {{}, std::make_error_code(std::errc::io_error)};
    }
    return {std::move(bytes).str(), {}};
}

}  // namespace velandor
