// Whole-file reads and writes, and paths named by GBK text.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace velandor {

// The bytes of a file; a missing or unreadable file reads as empty text.
std::string ReadFileBytes(const std::filesystem::path& path);

// The outcome of a write: true when it succeeded; otherwise `error` tells why (no permission, a
// name too long, a full disk, a missing directory, ...).
struct [[nodiscard]] WriteResult {
    std::error_code error;

    explicit operator bool() const { return !error; }
};

// Replaces the file with `bytes` without ever leaving it half-written: the bytes go to a temporary
// file in the same directory, which is then renamed over the old file. When any step fails the
// old file stays as it was and the result tells why; the directory is not created.
WriteResult WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes);

// The file-system path of a GBK text, e.g. a file name built from the user's region prefix.
std::filesystem::path PathFromGbk(std::string_view gbk);

// The GBK text of a path, for showing it in GBK texts; characters GBK lacks become "?".
std::string GbkFromPath(const std::filesystem::path& path);

// A whole file read: its bytes, or why it could not be read (missing, no permission, a directory,
// a read error part way).
struct [[nodiscard]] FileRead {
    std::string bytes;
    std::error_code error;

    explicit operator bool() const { return !error; }
};
FileRead ReadWholeFile(const std::filesystem::path& path);

}  // namespace velandor
