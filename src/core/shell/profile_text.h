// Profile (INI) text read and written the way Windows treats profile files: section and key names
// match without regard to ASCII case, whitespace around names and values is dropped, one pair of
// double quotes around a value is dropped, every other line stays as it is. Texts are GBK; lines
// may end in LF or CR LF and are written with CR LF.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace velandor {

// The value of `key` in the first section named `section`, or nullopt when either is missing.
std::optional<std::string> ProfileValue(std::string_view text, std::string_view section,
                                        std::string_view key);

// Whether the text has a section named `section`.
bool HasProfileSection(std::string_view text, std::string_view section);

// `text` with `key` of `section` set to `value`, the section created at the end when missing. The
// value is written on one line (CR and LF dropped), so no value can add keys or sections;
// nullopt for a key that could not be read back (see IsUsableProfileKey).
std::optional<std::string> WithProfileValue(std::string_view text, std::string_view section,
                                            std::string_view key, std::string_view value);

// A key that reads back as itself: not empty, no CR, LF or "=", not starting with "[" or ";".
bool IsUsableProfileKey(std::string_view key);

}  // namespace velandor
