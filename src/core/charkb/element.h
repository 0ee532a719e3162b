#pragma once

#include <cstdint>
#include <string_view>

namespace velandor {

enum class Element : std::uint8_t { Unknown, Metal, Wood, Water, Fire, Earth };

// The element's one-character GBK text: "金", "木", "水", "火", "土", or "未" for Unknown.
std::string_view ElementText(Element element);

// Five element of the first character of `text`, from the built-in element groups: 一 gives "土",
// 刀 "金", 占 "金" (the first of its two places counts); "金" itself gives "金".
// "A", "" and characters the groups do not hold give "未".
std::string_view ElementOf(std::string_view text);

// The same answer as an Element value, for code that compares elements.
Element ElementKindOf(std::string_view text);

}  // namespace velandor
