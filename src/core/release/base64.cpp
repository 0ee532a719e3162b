#include "release/base64.h"

#include <sodium.h>

#include "release/sodium_init.h"

namespace velandor::release {

std::string Base64Encode(std::span<const unsigned char> bytes) {
    InitSodium();
    std::string text(sodium_base64_ENCODED_LEN(bytes.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(text.data(), text.size(), bytes.data(), bytes.size(),
                      sodium_base64_VARIANT_ORIGINAL);
    text.resize(text.find('\0'));
    return text;
}

bool Base64DecodeInto(std::string_view text, std::span<unsigned char> out) {
    InitSodium();
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) {
        return false;
    }
    text = text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
    std::size_t length = 0;
    const char* end = nullptr;
    return sodium_base642bin(out.data(), out.size(), text.data(), text.size(), nullptr, &length,
                             &end, sodium_base64_VARIANT_ORIGINAL) == 0 &&
           end == text.data() + text.size() && length == out.size();
}

}  // namespace velandor::release
