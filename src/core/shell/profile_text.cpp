#include "shell/profile_text.h"

#include <vector>

#include "text/gbk_search.h"
#include "text/lines.h"
#include "text/trim.h"

namespace velandor {
namespace {

constexpr std::string_view kLineEnd = "\r\n";

bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && AsciiLower(a) == AsciiLower(b);
}

// The name of a section header line ("[name]", whitespace allowed around and inside the
// brackets), or nullopt for any other line. The closing bracket is searched at character
// boundaries: 0x5D is also a trail byte.
std::optional<std::string_view> SectionName(std::string_view line) {
    line = TrimSpaceAndTab(line);
    if (line.empty() || line.front() != '[') {
        return std::nullopt;
    }
    const std::size_t close = FindAtCharBoundary(line, "]", 1);
    return TrimSpaceAndTab(
        line.substr(1, close == std::string_view::npos ? line.size() - 1 : close - 1));
}

struct KeyLine {
    std::string_view key;
    std::string_view value;
};

// The key and value of a "key=value" line; nullopt for comments and lines without "=". "=" is
// below 0x40, so the first one in the line is a real one.
std::optional<KeyLine> KeyValue(std::string_view line) {
    const std::string_view trimmed = TrimSpaceAndTab(line);
    if (trimmed.empty() || trimmed.front() == ';') {
        return std::nullopt;
    }
    const std::size_t equals = trimmed.find('=');
    if (equals == std::string_view::npos) {
        return std::nullopt;
    }
    return KeyLine{TrimSpaceAndTab(trimmed.substr(0, equals)),
                   TrimSpaceAndTab(trimmed.substr(equals + 1))};
}

// Where our section and the key sit among the lines of the file.
struct Location {
    std::optional<std::size_t> section;  // the header line of the first section of that name
    std::optional<std::size_t> key;      // the first line of the key inside that section
    std::size_t section_end = 0;         // one past the last non-blank line of the section
};

Location Locate(const std::vector<std::string_view>& lines, std::string_view section_name,
                std::string_view key) {
    Location where;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::optional<std::string_view> section = SectionName(lines[i]);
        if (!where.section) {
            if (section && SameName(*section, section_name)) {
                where.section = i;
                where.section_end = i + 1;
            }
            continue;
        }
        if (section) {
            break;  // the next section begins
        }
        if (!TrimSpaceAndTab(lines[i]).empty()) {
            where.section_end = i + 1;
        }
        if (!where.key) {
            if (const std::optional<KeyLine> line = KeyValue(lines[i]);
                line && SameName(line->key, key)) {
                where.key = i;
            }
        }
    }
    return where;
}

}  // namespace

std::optional<std::string> ProfileValue(std::string_view text, std::string_view section,
                                        std::string_view key) {
    const std::vector<std::string_view> lines = Lines(text);
    const Location where = Locate(lines, TrimSpaceAndTab(section), TrimSpaceAndTab(key));
    if (!where.key) {
        return std::nullopt;
    }
    std::string_view value = KeyValue(lines[*where.key])->value;
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
        value = value.substr(1, value.size() - 2);
    }
    return std::string(value);
}

bool HasProfileSection(std::string_view text, std::string_view section) {
    return Locate(Lines(text), TrimSpaceAndTab(section), {}).section.has_value();
}

std::optional<std::string> WithProfileValue(std::string_view text, std::string_view section,
                                            std::string_view key, std::string_view value) {
    key = TrimSpaceAndTab(key);
    section = TrimSpaceAndTab(section);
    if (!IsUsableProfileKey(key)) {
        return std::nullopt;
    }
    // CR and LF are below 0x40, so dropping them never splits a double-byte character.
    std::string one_line;
    for (const char c : value) {
        if (c != '\r' && c != '\n') {
            one_line += c;
        }
    }
    std::vector<std::string_view> lines = Lines(text);
    const Location where = Locate(lines, section, key);
    // The lines below may point into these two strings: they must outlive the join.
    std::string key_line;
    const std::string header = "[" + std::string(section) + "]";
    if (where.key) {
        // The key keeps the spelling it has in the file.
        key_line = std::string(KeyValue(lines[*where.key])->key) + "=" + one_line;
        lines[*where.key] = key_line;
    } else {
        key_line = std::string(key) + "=" + one_line;
        if (where.section) {
            lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(where.section_end), key_line);
        } else {
            // A new section goes to the end, set off from the one before by a blank line.
            if (!lines.empty() && !TrimSpaceAndTab(lines.back()).empty()) {
                lines.emplace_back();
            }
            lines.push_back(header);
            lines.push_back(key_line);
        }
    }
    std::string out;
    out.reserve(text.size() + key_line.size() + 16);
    for (const std::string_view line : lines) {
        out.append(line).append(kLineEnd);
    }
    return out;
}

bool IsUsableProfileKey(std::string_view key) {
    return !key.empty() && key.front() != '[' && key.front() != ';' &&
           key.find_first_of("\r\n=") == std::string_view::npos;
}

}  // namespace velandor
