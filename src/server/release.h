// Releases: the update file /ver/cname.txt that the desktop program reads, and the key pair and
// signed manifests (velandor_release) that let the updater trust the download the file names.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace velandor::server {

// The keys of the [Velandor] section that the update file carries, in its order.
inline constexpr std::string_view kUpdateKeys[] = {
    "最新版本号", "最新版下载地址", "强制升级的版本号", "kang", "文件大小", "文件摘要", "签名"};

// The update file made from a release file (INI, GBK or UTF-8, LF or CR LF): the section
// [Velandor] with those of kUpdateKeys it has, as GBK with CR LF line ends; nullopt when the
// text has no [Velandor] section.
std::optional<std::string> UpdateFileFrom(std::string_view release_text);

// The same from a file; nullopt when it cannot be read.
std::optional<std::string> ReadUpdateFile(const std::filesystem::path& release_file);

// Whether a path lies in a git working tree (a directory above it holds .git) or in the
// repository this program was built from.
bool IsInsideWorkingTree(const std::filesystem::path& file);

// Writes a new key pair: the secret key (base64 of libsodium's 64-byte Ed25519 secret key) to a
// file created with mode 0600, the public key (base64, 32 bytes) to another. Refuses (returns the
// reason, UTF-8) when either exists or the secret would lie in a working tree; "" on success.
std::string GenerateReleaseKeys(const std::filesystem::path& secret_file,
                                const std::filesystem::path& public_file);

// The lines for the release file's [Velandor] section that publish the download `target` as
// version `version`, installed under `file_name` (the last segment of 最新版下载地址; empty:
// target's own file name): 最新版本号, 文件大小, 文件摘要 (SHA-256) and 签名, the signature of
// the manifest of product "Velandor", version, file name, size and SHA-256, made with the secret
// key in `secret_file`. UTF-8, one "key=value" line each. nullopt with `error` set (UTF-8) when a
// file cannot be read or the key is no secret key.
std::optional<std::string> SignRelease(const std::filesystem::path& secret_file,
                                       const std::filesystem::path& target,
                                       std::string_view version, std::string file_name,
                                       std::string& error);

}  // namespace velandor::server
