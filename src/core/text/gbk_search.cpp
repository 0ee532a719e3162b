#include "text/gbk_search.h"

#include "text/gbk.h"

namespace velandor {
namespace {

char LowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Width of the character at `pos`: two bytes for a lead byte with a byte after it, else one.
std::size_t CharWidth(std::string_view text, std::size_t pos) {
    return IsGbkLeadByte(static_cast<unsigned char>(text[pos])) && pos + 1 < text.size() ? 2 : 1;
}

bool MatchesAt(std::string_view text, std::size_t pos, std::string_view needle, bool ignore_case) {
    if (text.size() - pos < needle.size()) {
        return false;
    }
    if (!ignore_case) {
        return text.compare(pos, needle.size(), needle) == 0;
    }
    // Letters are compared case-blind only where the needle has a one-byte character, so the trail
    // byte of a double-byte character is always compared exactly.
    for (std::size_t i = 0; i < needle.size();) {
        const std::size_t width = CharWidth(needle, i);
        if (width == 2) {
            if (text[pos + i] != needle[i] || text[pos + i + 1] != needle[i + 1]) {
                return false;
            }
        } else if (LowerAscii(text[pos + i]) != LowerAscii(needle[i])) {
            return false;
        }
        i += width;
    }
    return true;
}

}  // namespace

std::size_t FindAtCharBoundary(std::string_view text, std::string_view needle, std::size_t from,
                               bool ignore_ascii_case) {
    for (std::size_t pos = 0; pos <= text.size();
         pos += pos < text.size() ? CharWidth(text, pos) : 1) {
        if (pos >= from && MatchesAt(text, pos, needle, ignore_ascii_case)) {
            return pos;
        }
    }
    return std::string_view::npos;
}

std::string RemoveAll(std::string_view text, std::string_view needle, bool ignore_ascii_case) {
    if (needle.empty()) {
        return std::string(text);
    }
    std::string out;
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        if (MatchesAt(text, pos, needle, ignore_ascii_case)) {
            pos += needle.size();
        } else {
            const std::size_t width = CharWidth(text, pos);
            out.append(text.substr(pos, width));
            pos += width;
        }
    }
    return out;
}

std::string ReplacePlaceholders(std::string_view text,
                                std::initializer_list<Replacement> replacements) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        const Replacement* found = nullptr;
        for (const Replacement& r : replacements) {
            if (!r.placeholder.empty() && MatchesAt(text, pos, r.placeholder, false)) {
                found = &r;
                break;
            }
        }
        if (found != nullptr) {
            out += found->text;
            pos += found->placeholder.size();
        } else {
            const std::size_t width = CharWidth(text, pos);
            out.append(text.substr(pos, width));
            pos += width;
        }
    }
    return out;
}

std::string AsciiLower(std::string_view text) {
    std::string out(text);
    for (std::size_t pos = 0; pos < out.size();) {
        const std::size_t width = CharWidth(out, pos);
        if (width == 1) {
            out[pos] = LowerAscii(out[pos]);
        }
        pos += width;
    }
    return out;
}

}  // namespace velandor
