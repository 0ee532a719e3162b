#include "release/release_manifest.h"

#include <sodium.h>

#include <array>
#include <fstream>

#include "release/sodium_init.h"

namespace velandor::release {
namespace {

std::string Hex(const std::array<unsigned char, crypto_hash_sha256_BYTES>& hash) {
    std::string text(hash.size() * 2 + 1, '\0');
    sodium_bin2hex(text.data(), text.size(), hash.data(), hash.size());
    text.pop_back();
    return text;
}

}  // namespace

std::optional<std::string> ManifestText(const ReleaseManifest& manifest) {
    for (const std::string* field :
         {&manifest.product, &manifest.version, &manifest.file_name, &manifest.sha256}) {
        if (field->find_first_of("\r\n") != std::string::npos) {
            return std::nullopt;
        }
    }
    return "velandor-release-manifest 1\n"
           "product=" +
           manifest.product + "\nversion=" + manifest.version + "\nfile=" + manifest.file_name +
           "\nsize=" + std::to_string(manifest.size) + "\nsha256=" + manifest.sha256 + "\n";
}

Digest DigestOf(std::string_view bytes) {
    InitSodium();
    std::array<unsigned char, crypto_hash_sha256_BYTES> hash{};
    crypto_hash_sha256(hash.data(), reinterpret_cast<const unsigned char*>(bytes.data()),
                       bytes.size());
    return {bytes.size(), Hex(hash)};
}

std::optional<Digest> DigestOfFile(const std::filesystem::path& file) {
    InitSodium();
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    crypto_hash_sha256_state state;
    crypto_hash_sha256_init(&state);
    std::uint64_t size = 0;
    std::array<char, 64 * 1024> buffer{};
    while (in) {
        in.read(buffer.data(), buffer.size());
        const auto got = static_cast<std::size_t>(in.gcount());
        crypto_hash_sha256_update(&state, reinterpret_cast<const unsigned char*>(buffer.data()),
                                  got);
        size += got;
    }
    if (in.bad()) {
        return std::nullopt;
    }
    std::array<unsigned char, crypto_hash_sha256_BYTES> hash{};
    crypto_hash_sha256_final(&state, hash.data());
    return Digest{size, Hex(hash)};
}

}  // namespace velandor::release
