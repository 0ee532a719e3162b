#include "charkb/pinyin.h"

#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "data/builtin_data.h"
#include "data/data_lines.h"
#include "text/gbk.h"

namespace velandor {
namespace {

// The readings as a list of distinct syllables and, per double-byte code, 1 + the syllable's place
// in that list (0: no reading). Lines read "金<TAB>jin".
struct PinyinTable {
    std::vector<std::string> syllables;
    std::array<std::uint16_t, kDoubleByteCodeCount> syllable_of{};
};

PinyinTable LoadTable() {
    PinyinTable table;
    std::unordered_map<std::string_view, std::uint16_t> place_of;
    data::ForEachDataLine(data::PinyinTable(), [&](std::string_view line) {
        const int index = data::PopDoubleByteIndex(line);
        if (index < 0 || !line.starts_with('\t') || table.syllable_of[index] != 0) {
            return;
        }
        line.remove_prefix(1);
        const auto [place, added] =
            place_of.emplace(line, static_cast<std::uint16_t>(table.syllables.size() + 1));
        if (added) {
            table.syllables.emplace_back(line);
        }
        table.syllable_of[index] = place->second;
    });
    return table;
}

}  // namespace

std::string PinyinOf(std::string_view text) {
    static const PinyinTable table = LoadTable();
    const int index = DoubleByteIndex(text);
    if (index < 0 || table.syllable_of[index] == 0) {
        return {};
    }
    return table.syllables[table.syllable_of[index] - 1];
}

}  // namespace velandor
