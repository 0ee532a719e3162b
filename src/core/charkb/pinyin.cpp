#include "charkb/pinyin.h"

#include <array>
#include <cstdint>
#include <unordered_map>

#include "data/builtin_data.h"
#include "data/data_lines.h"
#include "text/gbk.h"

namespace velandor {
namespace {

// The readings as a list of distinct syllables; per double-byte code, the run of its readings in
// `places` (1 + a syllable's place in `syllables`). Lines read "长<TAB>chang zhang", main reading
// first.
struct PinyinTable {
    std::vector<std::string> syllables;
    std::vector<std::uint16_t> places;
    std::array<std::uint16_t, kDoubleByteCodeCount> run_start{};
    std::array<std::uint8_t, kDoubleByteCodeCount> run_length{};
};

PinyinTable LoadTable() {
    PinyinTable table;
    std::unordered_map<std::string_view, std::uint16_t> place_of;
    data::ForEachDataLine(data::PinyinTable(), [&](std::string_view line) {
        const int index = data::PopDoubleByteIndex(line);
        if (index < 0 || !line.starts_with('\t') || table.run_length[index] != 0) {
            return;
        }
        line.remove_prefix(1);
        table.run_start[index] = static_cast<std::uint16_t>(table.places.size());
        while (!line.empty()) {
            const auto blank = line.find(' ');
            const std::string_view syllable = line.substr(0, blank);
            line.remove_prefix(blank == std::string_view::npos ? line.size() : blank + 1);
            if (syllable.empty()) {
                continue;
            }
            const auto [place, added] =
                place_of.emplace(syllable, static_cast<std::uint16_t>(table.syllables.size() + 1));
            if (added) {
                table.syllables.emplace_back(syllable);
            }
            table.places.push_back(place->second);
            ++table.run_length[index];
        }
    });
    return table;
}

const PinyinTable& Table() {
    static const PinyinTable table = LoadTable();
    return table;
}

}  // namespace

std::string PinyinOf(std::string_view text) {
    const PinyinTable& table = Table();
    const int index = DoubleByteIndex(text);
    if (index < 0 || table.run_length[index] == 0) {
        return {};
    }
    return table.syllables[table.places[table.run_start[index]] - 1];
}

std::vector<std::string> PinyinReadingsOf(std::string_view text) {
    const PinyinTable& table = Table();
    const int index = DoubleByteIndex(text);
    std::vector<std::string> readings;
    if (index < 0) {
        return readings;
    }
    for (int k = 0; k < table.run_length[index]; ++k) {
        readings.push_back(table.syllables[table.places[table.run_start[index] + k] - 1]);
    }
    return readings;
}

}  // namespace velandor
