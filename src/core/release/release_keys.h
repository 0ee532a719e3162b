// The publisher's Ed25519 keys (libsodium) and the signatures of release manifests, in base64.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "release/release_manifest.h"

namespace velandor::release {

using PublicKey = std::array<unsigned char, 32>;

// A new key pair: base64 of libsodium's 64-byte secret key and of the 32-byte public key. The
// caller stores the secret where nobody else can read it.
struct KeyPairText {
    std::string secret;
    std::string public_key;
};
KeyPairText GenerateKeyPair();

// A public key text: "#" comment lines and blank lines, then one line of base64 of the 32 bytes.
std::optional<PublicKey> ParsePublicKey(std::string_view text);

// The detached signature (base64) of the manifest's text with the secret key (base64 as
// GenerateKeyPair writes it); nullopt when the key is no secret key or the manifest has no text.
// The decoded key is wiped from memory after use.
std::optional<std::string> SignManifest(std::string_view secret_key_base64,
                                        const ReleaseManifest& manifest);

// Whether `signature_base64` is the publisher's signature of exactly this manifest.
bool VerifyManifest(const PublicKey& key, const ReleaseManifest& manifest,
                    std::string_view signature_base64);

}  // namespace velandor::release
