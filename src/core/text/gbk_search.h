// Searching and editing GBK text without mistaking the trail byte of a double-byte character for
// an ASCII character, the way the program's text operations work on whole characters.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

namespace velandor {

// Position of the first occurrence of `needle` in `text` that starts at a character boundary at or
// after `from`, or npos. With `ignore_ascii_case`, ASCII letters match either case. An empty needle
// matches at `from` when `from` is within the text.
std::size_t FindAtCharBoundary(std::string_view text, std::string_view needle, std::size_t from = 0,
                               bool ignore_ascii_case = false);

// `text` with every occurrence of `needle` (found as above, left to right, without overlap)
// removed.
std::string RemoveAll(std::string_view text, std::string_view needle,
                      bool ignore_ascii_case = false);

// `text` with every occurrence of each placeholder replaced, found left to right at character
// boundaries; inserted text is not searched again, so a name that happens to hold a placeholder
// stays as it is. Where two placeholders start at one place the first listed wins.
struct Replacement {
    std::string_view placeholder;
    std::string_view text;
};
std::string ReplacePlaceholders(std::string_view text,
                                std::initializer_list<Replacement> replacements);

// `text` with its ASCII letters in lower case; double-byte characters stay as they are.
std::string AsciiLower(std::string_view text);

}  // namespace velandor
