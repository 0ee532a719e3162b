// Percent-encoding (RFC 3986) of bytes for addresses and logs.
#pragma once

#include <string>
#include <string_view>

namespace velandor {

// Appends "%" and the two upper-case hexadecimal digits of `byte`.
void AppendPercentEscape(std::string& out, unsigned char byte);

// A path segment or query value: ASCII letters, digits and "-._~" stay, every other byte becomes
// %XX, so no character of a name can change the address ("&", "#", "?", "/" and every byte of a
// Chinese character in GBK or UTF-8 are escaped).
std::string PercentEncode(std::string_view bytes);

}  // namespace velandor
