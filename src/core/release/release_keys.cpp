#include "release/release_keys.h"

#include <sodium.h>

#include "release/base64.h"
#include "release/sodium_init.h"
#include "text/lines.h"

namespace velandor::release {

KeyPairText GenerateKeyPair() {
    InitSodium();
    PublicKey public_key{};
    std::array<unsigned char, crypto_sign_SECRETKEYBYTES> secret_key{};
    crypto_sign_keypair(public_key.data(), secret_key.data());
    KeyPairText pair{Base64Encode(secret_key), Base64Encode(public_key)};
    sodium_memzero(secret_key.data(), secret_key.size());
    return pair;
}

std::optional<PublicKey> ParsePublicKey(std::string_view text) {
    std::optional<std::string_view> key_line;
    for (const std::string_view line : Lines(text)) {
        const std::size_t first = line.find_first_not_of(" \t\r");
        if (first == std::string_view::npos || line[first] == '#') {
            continue;
        }
        if (key_line) {
            return std::nullopt;  // one key, not several
        }
        key_line = line;
    }
    PublicKey key{};
    if (!key_line || !Base64DecodeInto(*key_line, key)) {
        return std::nullopt;
    }
    return key;
}

std::optional<std::string> SignManifest(std::string_view secret_key_base64,
                                        const ReleaseManifest& manifest) {
    const std::optional<std::string> text = ManifestText(manifest);
    std::array<unsigned char, crypto_sign_SECRETKEYBYTES> secret_key{};
    if (!text || !Base64DecodeInto(secret_key_base64, secret_key)) {
        sodium_memzero(secret_key.data(), secret_key.size());
        return std::nullopt;
    }
    std::array<unsigned char, crypto_sign_BYTES> signature{};
    crypto_sign_detached(signature.data(), nullptr,
                         reinterpret_cast<const unsigned char*>(text->data()), text->size(),
                         secret_key.data());
    sodium_memzero(secret_key.data(), secret_key.size());
    return Base64Encode(signature);
}

bool VerifyManifest(const PublicKey& key, const ReleaseManifest& manifest,
                    std::string_view signature_base64) {
    const std::optional<std::string> text = ManifestText(manifest);
    std::array<unsigned char, crypto_sign_BYTES> signature{};
    return text && Base64DecodeInto(signature_base64, signature) &&
           crypto_sign_verify_detached(signature.data(),
                                       reinterpret_cast<const unsigned char*>(text->data()),
                                       text->size(), key.data()) == 0;
}

}  // namespace velandor::release
