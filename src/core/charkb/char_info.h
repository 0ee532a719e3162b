#pragma once

#include <string>
#include <string_view>

namespace velandor {

// What the program knows of one character.
struct CharInfo {
    std::string character;
    int simplified_strokes = 0;
    int kangxi_strokes = 0;
    std::string pinyin;
    std::string element;
    std::string traditional_form;
};

// The fields of a CharInfo a caller wants filled.
enum class CharField : unsigned {
    SimplifiedStrokes = 1,
    KangxiStrokes = 2,
    Pinyin = 4,
    Element = 8,
    TraditionalForm = 16,
    All = 31,
};

constexpr CharField operator|(CharField a, CharField b) {
    return static_cast<CharField>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}

constexpr bool Has(CharField set, CharField field) {
    return (static_cast<unsigned>(set) & static_cast<unsigned>(field)) != 0;
}

// The CharInfo of `character` with only the wanted fields filled, the others left at 0 or empty:
// CharInfoOf("苏", CharField::All) is 苏, 7, 22, "su", "金", "蘇" (GBK texts).
CharInfo CharInfoOf(std::string_view character, CharField wanted);

}  // namespace velandor
