// The release manifest: what a signature of the product's publisher vouches for. Signing the file's
// bytes alone would let a signed file be installed under another name or an older signed release
// be offered again as the newest; the manifest binds the bytes (size and SHA-256) to the product,
// the version and the file name they are installed under.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace velandor::release {

struct ReleaseManifest {
    std::string product;    // "Velandor"
    std::string version;    // the update file's 最新版本号, "22.1"
    std::string file_name;  // the name the download is installed under (UTF-8)
    std::uint64_t size = 0;
    std::string sha256;  // 64 lower-case hexadecimal digits

    bool operator==(const ReleaseManifest&) const = default;
};

// The text that is signed: a first line naming the format, then one "key=value" line each for
// product, version, file, size and sha256, every line ended by LF. A field holding a line break
// could forge another field, so such a manifest has no text (nullopt).
std::optional<std::string> ManifestText(const ReleaseManifest& manifest);

// Size and SHA-256 of some bytes.
struct Digest {
    std::uint64_t size = 0;
    std::string sha256;  // lower-case hexadecimal

    bool operator==(const Digest&) const = default;
};

Digest DigestOf(std::string_view bytes);

// The same of a file, read in pieces; nullopt when it cannot be read.
std::optional<Digest> DigestOfFile(const std::filesystem::path& file);

}  // namespace velandor::release
