#include "views/dictionary_index.h"

#include <array>
#include <cstdint>

#include "data/builtin_data.h"
#include "data/data_lines.h"
#include "text/gbk.h"

namespace velandor {
namespace {

// Lines read "金|37329"; the first line of a character counts.
std::array<std::uint32_t, kDoubleByteCodeCount> LoadIndex() {
    std::array<std::uint32_t, kDoubleByteCodeCount> pages{};
    data::ForEachDataLine(data::DictionaryPageIndex(), [&](std::string_view line) {
        const int index = data::PopDoubleByteIndex(line);
        if (index < 0 || !line.starts_with('|') || pages[index] != 0) {
            return;
        }
        line.remove_prefix(1);
        pages[index] = static_cast<std::uint32_t>(data::PopNumber(line));
    });
    return pages;
}

}  // namespace

std::string DictionaryPageOf(std::string_view character) {
    static const auto pages = LoadIndex();
    const int index = character.size() == 2 ? DoubleByteIndex(character) : -1;
    return index < 0 || pages[index] == 0 ? std::string() : std::to_string(pages[index]);
}

}  // namespace velandor
