// UTF-8 text as code points and back, for the registry's work on characters.
#pragma once

#include <string>
#include <string_view>

#include "text/utf8.h"

namespace velandor::server {

// The code points of `utf8`; false (and `out` emptied) when it is malformed.
inline bool DecodeUtf8(std::string_view utf8, std::u32string& out) {
    out.clear();
    while (!utf8.empty()) {
        const auto code_point = PopUtf8(utf8);
        if (!code_point) {
            out.clear();
            return false;
        }
        out += *code_point;
    }
    return true;
}

inline std::string EncodeUtf8(std::u32string_view text) {
    std::string out;
    for (const char32_t code_point : text) {
        AppendUtf8(out, code_point);
    }
    return out;
}

}  // namespace velandor::server
