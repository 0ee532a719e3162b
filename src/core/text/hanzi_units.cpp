#include "text/hanzi_units.h"

namespace velandor {
namespace {

bool IsHighByte(char c) {
    const auto b = static_cast<unsigned char>(c);
    return b == 0 || b > 0x80;
}

}  // namespace

std::vector<std::string_view> HanziUnits(std::string_view text, bool with_blanks) {
    std::vector<std::string_view> units;
    for (std::size_t i = 0; i < text.size();) {
        if (i + 1 < text.size() && IsHighByte(text[i]) && IsHighByte(text[i + 1])) {
            units.push_back(text.substr(i, 2));
            i += 2;
        } else {
            if (with_blanks && text[i] == ' ') {
                units.push_back(text.substr(i, 1));
            }
            ++i;
        }
    }
    return units;
}

}  // namespace velandor
