// The per-character columns of a name body that the attribute pages, the shortlist print and the
// own-list export show: each character with its pinyin, its simplified and its Kangxi strokes, and
// each traditional form with its five element.
#pragma once

#include <string>
#include <string_view>

namespace velandor {

struct CharacterColumns {
    std::string pinyin;      // 苏(su)州(zhou)
    std::string simplified;  // 苏(7)州(6)
    std::string kangxi;      // 苏(22)州(6)
    std::string elements;    // 蘇(金)州(金)
    int simplified_total = 0;
    int kangxi_total = 0;
};

// The columns of `body` (GBK), walked by characters. With `html` the characters, readings and
// traditional forms are HTML-escaped; `join` stands between each character and its bracket.
CharacterColumns CharacterColumnsOf(std::string_view body, bool html, std::string_view join = {});

}  // namespace velandor
