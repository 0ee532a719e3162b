#include "release.h"

#include <fcntl.h>
#include <sodium.h>
#include <unistd.h>

#include <array>
#include <stdexcept>
#include <vector>

#include "platform/file_io.h"
#include "shell/profile_text.h"
#include "text/gbk.h"
#include "text/utf8.h"

namespace velandor::server {
namespace {

namespace fs = std::filesystem;

void InitSodium() {
    if (sodium_init() < 0) {
        throw std::runtime_error("libsodium cannot be initialised");
    }
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) {
        text.remove_suffix(1);
    }
    return text;
}

std::string ToBase64(const unsigned char* bytes, std::size_t size) {
    std::string text(sodium_base64_ENCODED_LEN(size, sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(text.data(), text.size(), bytes, size, sodium_base64_VARIANT_ORIGINAL);
    text.resize(text.find('\0'));
    return text;
}

// Decodes base64 (surrounding blanks and line ends ignored) of exactly `size` bytes.
bool FromBase64(std::string_view text, unsigned char* out, std::size_t size) {
    text = Trim(text);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) {
        text.remove_suffix(1);
    }
    std::size_t length = 0;
    return sodium_base642bin(out, size, text.data(), text.size(), nullptr, &length, nullptr,
                             sodium_base64_VARIANT_ORIGINAL) == 0 &&
           length == size;
}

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
    InitSodium();
    std::array<unsigned char, crypto_sign_PUBLICKEYBYTES> public_key{};
    std::array<unsigned char, crypto_sign_SECRETKEYBYTES> secret_key{};
    crypto_sign_keypair(public_key.data(), secret_key.data());
    std::string secret_text = ToBase64(secret_key.data(), secret_key.size()) + "\n";
    sodium_memzero(secret_key.data(), secret_key.size());
    std::string failure = WriteNewFile(secret_file, secret_text, 0600);
    sodium_memzero(secret_text.data(), secret_text.size());
    if (!failure.empty()) {
        return failure;
    }
    failure =
        WriteNewFile(public_file, ToBase64(public_key.data(), public_key.size()) + "\n", 0644);
    if (!failure.empty()) {
        fs::remove(secret_file, error);
    }
    return failure;
}

std::optional<std::string> SignRelease(const fs::path& secret_file, const fs::path& target,
                                       std::string& error) {
    InitSodium();
    FileRead secret_text = ReadWholeFile(secret_file);
    if (!secret_text) {
        error = "cannot read the secret key " + secret_file.string();
        return std::nullopt;
    }
    std::array<unsigned char, crypto_sign_SECRETKEYBYTES> secret_key{};
    const bool decoded = FromBase64(secret_text.bytes, secret_key.data(), secret_key.size());
    sodium_memzero(secret_text.bytes.data(), secret_text.bytes.size());
    if (!decoded) {
        error = "not a secret key made by release-keygen: " + secret_file.string();
        return std::nullopt;
    }
    const FileRead data = ReadWholeFile(target);
    if (!data) {
        sodium_memzero(secret_key.data(), secret_key.size());
        error = "cannot read " + target.string();
        return std::nullopt;
    }
    std::array<unsigned char, crypto_sign_BYTES> signature{};
    crypto_sign_detached(signature.data(), nullptr,
                         reinterpret_cast<const unsigned char*>(data.bytes.data()),
                         data.bytes.size(), secret_key.data());
    sodium_memzero(secret_key.data(), secret_key.size());
    return ToBase64(signature.data(), signature.size());
}

bool VerifyRelease(std::string_view public_key, std::string_view data, std::string_view signature) {
    InitSodium();
    std::array<unsigned char, crypto_sign_PUBLICKEYBYTES> key{};
    std::array<unsigned char, crypto_sign_BYTES> sig{};
    return FromBase64(public_key, key.data(), key.size()) &&
           FromBase64(signature, sig.data(), sig.size()) &&
           crypto_sign_verify_detached(sig.data(),
                                       reinterpret_cast<const unsigned char*>(data.data()),
                                       data.size(), key.data()) == 0;
}

}  // namespace velandor::server
