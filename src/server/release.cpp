#include "release.h"

#include <fcntl.h>
#include <sodium.h>
#include <unistd.h>

#include <stdexcept>
#include <vector>

#include "platform/file_io.h"
#include "release/release_keys.h"
#include "shell/profile_text.h"
#include "text/gbk.h"
#include "text/utf8.h"

namespace velandor::server {
namespace {

namespace fs = std::filesystem;

// Creates `file` (it must not exist) with `mode` and writes `text` to it.
std::string WriteNewFile(const fs::path& file, const std::string& text, mode_t mode) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd < 0) {
        return "cannot create " + file.string();
    }
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n <= 0) {
            ::close(fd);
            return "cannot write " + file.string();
        }
        written += static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        return "cannot write " + file.string();
    }
    return {};
}

bool StartsWith(const fs::path& path, const fs::path& prefix) {
    auto p = path.begin();
    for (auto q = prefix.begin(); q != prefix.end(); ++q, ++p) {
        if (q->empty()) {
            continue;  // the empty last element of a prefix that ends in "/"
        }
        if (p == path.end() || *p != *q) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::optional<std::string> UpdateFileFrom(std::string_view release_text) {
    if (release_text.starts_with("\xEF\xBB\xBF")) {
        release_text.remove_prefix(3);
    }
    // The profile reader reads GBK, the encoding of the update file the program gets.
    const std::string text = IsUtf8(release_text) ? Gbk(release_text) : std::string(release_text);
    constexpr std::string_view kSection = "Velandor";
    if (!HasProfileSection(text, kSection)) {
        return std::nullopt;
    }
    std::string out = "[Velandor]\r\n";
    for (const std::string_view utf8_key : kUpdateKeys) {
        const std::string key = Gbk(utf8_key);
        if (const std::optional<std::string> value = ProfileValue(text, kSection, key)) {
            out += key + "=" + *value + "\r\n";
        }
    }
    return out;
}

std::optional<std::string> ReadUpdateFile(const fs::path& release_file) {
    std::error_code error;
    if (release_file.empty() || !fs::is_regular_file(release_file, error)) {
        return std::nullopt;
    }
    const FileRead read = ReadWholeFile(release_file);
    return read ? UpdateFileFrom(read.bytes) : std::nullopt;
}

bool IsInsideWorkingTree(const fs::path& file) {
    std::error_code error;
    const fs::path absolute = fs::weakly_canonical(fs::absolute(file, error), error);
    if (error) {
        return true;  // unknown: refuse rather than guess
    }
    for (fs::path dir = absolute.parent_path();; dir = dir.parent_path()) {
        if (fs::exists(dir / ".git", error)) {
            return true;
        }
        if (dir == dir.parent_path()) {
            break;
        }
    }
#ifdef VELANDOR_SOURCE_DIR
    const fs::path source = fs::weakly_canonical(fs::path(VELANDOR_SOURCE_DIR), error);
    if (!error && StartsWith(absolute, source)) {
        return true;
    }
#endif
    return false;
}

std::string GenerateReleaseKeys(const fs::path& secret_file, const fs::path& public_file) {
    if (IsInsideWorkingTree(secret_file)) {
        return "refusing to write the secret key inside a repository's working tree: " +
               secret_file.string() + " (keep it outside the repository)";
    }
    std::error_code error;
    for (const fs::path& file : {secret_file, public_file}) {
        if (fs::exists(fs::symlink_status(file, error))) {
            return "refusing to overwrite " + file.string();
        }
    }
    release::KeyPairText pair = release::GenerateKeyPair();
    std::string secret_text = pair.secret + "\n";
    sodium_memzero(pair.secret.data(), pair.secret.size());
    std::string failure = WriteNewFile(secret_file, secret_text, 0600);
    sodium_memzero(secret_text.data(), secret_text.size());
    if (!failure.empty()) {
        return failure;
    }
    failure = WriteNewFile(public_file, pair.public_key + "\n", 0644);
    if (!failure.empty()) {
        fs::remove(secret_file, error);
    }
    return failure;
}

std::optional<std::string> SignRelease(const fs::path& secret_file, const fs::path& target,
                                       std::string_view version, std::string file_name,
                                       std::string& error) {
    FileRead secret_text = ReadWholeFile(secret_file);
    if (!secret_text) {
        error = "cannot read the secret key " + secret_file.string();
        return std::nullopt;
    }
    const std::optional<release::Digest> digest = release::DigestOfFile(target);
    if (!digest) {
        sodium_memzero(secret_text.bytes.data(), secret_text.bytes.size());
        error = "cannot read " + target.string();
        return std::nullopt;
    }
    if (file_name.empty()) {
        const std::u8string name = target.filename().u8string();
        file_name.assign(name.begin(), name.end());
    }
    const release::ReleaseManifest manifest{"Velandor", std::string(version), file_name,
                                            digest->size, digest->sha256};
    const std::optional<std::string> signature = release::SignManifest(secret_text.bytes, manifest);
    sodium_memzero(secret_text.bytes.data(), secret_text.bytes.size());
    if (!signature) {
        error =
            "not a secret key made by release-keygen, or a version or file name with a line "
            "break: " +
            secret_file.string();
        return std::nullopt;
    }
    return "最新版本号=" + manifest.version + "\n文件大小=" + std::to_string(manifest.size) +
           "\n文件摘要=" + manifest.sha256 + "\n签名=" + *signature + "\n";
}

}  // namespace velandor::server
