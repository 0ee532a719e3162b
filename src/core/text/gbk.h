// GBK (code page 936) text: the encoding of all text inside the core.
//
// ASCII is one byte, 0x80 is the euro sign, and every other character is two bytes: a lead byte
// 0x81-0xFE and a trail byte 0x40-0xFE other than 0x7F. The conversions here need no platform
// codec; they use the code table built into the program.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace velandor {

// Number of double-byte codes: 126 lead bytes times 191 trail bytes.
inline constexpr int kDoubleByteCodeCount = 126 * 191;

inline constexpr bool IsGbkLeadByte(unsigned char b) {
    return b >= 0x81 && b <= 0xFE;
}
inline constexpr bool IsGbkTrailByte(unsigned char b) {
    return b >= 0x40 && b <= 0xFE && b != 0x7F;
}

// Index 0 .. kDoubleByteCodeCount-1 of a double-byte code, or -1 when the two bytes are none.
// 金 (BD F0) gives (0xBD - 0x81) * 191 + (0xF0 - 0x40).
inline constexpr int DoubleByteIndexOf(unsigned char lead, unsigned char trail) {
    return IsGbkLeadByte(lead) && IsGbkTrailByte(trail) ? (lead - 0x81) * 191 + (trail - 0x40) : -1;
}

// The index of the double-byte code at the front of `text`, or -1.
inline int DoubleByteIndex(std::string_view text) {
    return text.size() < 2 ? -1
                           : DoubleByteIndexOf(static_cast<unsigned char>(text[0]),
                                               static_cast<unsigned char>(text[1]));
}

// The two bytes of the double-byte code with the given index.
std::string DoubleByteCode(int index);

// Decodes GBK into UTF-8. A byte sequence that is no GBK character becomes U+FFFD.
std::string GbkToUtf8(std::string_view gbk);

// Encodes UTF-8 as GBK. A character GBK lacks becomes "?", as it would for a GBK program;
// malformed UTF-8 gives std::nullopt, for the caller to report.
std::optional<std::string> Utf8ToGbk(std::string_view utf8);

// The GBK form of a UTF-8 text the program itself holds (messages, captions), which is always
// well formed; malformed input gives "".
inline std::string Gbk(std::string_view utf8) {
    return Utf8ToGbk(utf8).value_or(std::string());
}

}  // namespace velandor
