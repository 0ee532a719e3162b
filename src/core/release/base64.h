// Base64, the standard alphabet with "=" padding: the text form of keys and signatures in the
// release files.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace velandor::release {

std::string Base64Encode(std::span<const unsigned char> bytes);

// Decodes `text` (blanks and line ends around it ignored) into exactly `out.size()` bytes; false
// for malformed text or another length, `out` then holds nothing of value.
bool Base64DecodeInto(std::string_view text, std::span<unsigned char> out);

}  // namespace velandor::release
