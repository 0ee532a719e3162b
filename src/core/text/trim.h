// Trimming the blanks of protocol and profile text, where only space and tab count.
#pragma once

#include <string_view>

namespace velandor {

// `text` without the spaces and tabs at either end. Both are below 0x40, so they never are the
// trail byte of a GBK double-byte character and can be trimmed byte by byte.
inline std::string_view TrimSpaceAndTab(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

}  // namespace velandor
