#pragma once

#include <string_view>

namespace velandor {

// Kangxi stroke count of the first character of `text`, the count the numerology uses: that of the
// character's traditional form (苏 蘇 22, 龙 龍 16, 海 11). The sources are asked in this order and
// the first that knows the character answers: the KangxiCorrections, the name list, the pair list
// (by simplified character only), the code list, the element groups. 0 when none knows it.
int KangxiStrokes(std::string_view text);

// The Kangxi strokes of all characters of a GBK text, summed; one-byte characters count 0.
int TotalKangxiStrokes(std::string_view text);

// Makes `corrections` the KangxiCorrections: entries "海-12/" (character, hyphen, count, slash)
// with nothing between them; an empty text removes them. Entries that do not read so are ignored.
// Safe to call while other threads look up strokes.
void SetKangxiCorrections(std::string_view corrections);

}  // namespace velandor
