// Minimal UTF-8 reading and writing for the edges where text enters or leaves the core.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace velandor {

// Reads one code point from the front of `text` and advances it. Returns std::nullopt on an
// ill-formed sequence (overlong forms, surrogates, values above U+10FFFF, truncation), leaving
// `text` unchanged.
std::optional<char32_t> PopUtf8(std::string_view& text);

void AppendUtf8(std::string& out, char32_t code_point);

// Whether `bytes` is well-formed UTF-8 throughout (ASCII is).
bool IsUtf8(std::string_view bytes);

}  // namespace velandor
