// The built-in element groups: characters grouped by Kangxi stroke count and then by five element.
// They answer two lookups, both by the first place where a character stands: its element and,
// as the last source of Kangxi counts, its stroke count.
#pragma once

#include <array>
#include <cstdint>

#include "charkb/element.h"
#include "text/gbk.h"

namespace velandor {

class ElementGroups {
  public:
    static const ElementGroups& Instance();

    Element ElementAt(int double_byte_index) const { return elements_[double_byte_index]; }
    // The stroke count of the section where the character first stands, 0 when it stands nowhere.
    int StrokesAt(int double_byte_index) const { return strokes_[double_byte_index]; }

  private:
    ElementGroups();

    std::array<Element, kDoubleByteCodeCount> elements_{};
    std::array<std::uint8_t, kDoubleByteCodeCount> strokes_{};
};

}  // namespace velandor
