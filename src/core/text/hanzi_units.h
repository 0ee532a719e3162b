// The units of the program's "two high bytes" matcher, ([^\x01-\x80 ]{2}| ) searched left to right
// without overlap: two bytes in a row that are both outside 0x01-0x80 and no blank, and, when asked
// for, single blanks. Every double-byte character whose trail byte is 0x81 or above is one unit;
// ASCII, line breaks and characters with a lower trail byte are skipped. "A金 木," gives 金, " ",
// 木.
#pragma once

#include <concepts>
#include <string>
#include <string_view>
#include <vector>

namespace velandor {

std::vector<std::string_view> HanziUnits(std::string_view text, bool with_blanks);
// The units are views into the text: a temporary string is refused at compile time.
template <typename Text>
requires std::same_as<Text, std::string> std::vector<std::string_view> HanziUnits(Text&&, bool)
= delete;

}  // namespace velandor
