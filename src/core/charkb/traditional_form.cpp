#include "charkb/traditional_form.h"

#include <array>
#include <cstdint>

#include "data/builtin_data.h"
#include "data/data_lines.h"
#include "text/gbk.h"
#include "text/units.h"

namespace velandor {
namespace {

constexpr std::string_view kZhong = "\xD6\xD3";         // 钟
constexpr std::string_view kZhongSurname = "\xE6\x52";  // 鍾

// For each double-byte code, the index of its traditional form, or -1 where the form is the same.
// Lines read "国<TAB>國".
std::array<std::int16_t, kDoubleByteCodeCount> LoadTable() {
    std::array<std::int16_t, kDoubleByteCodeCount> table;
    table.fill(-1);
    data::ForEachDataLine(data::TraditionalTable(), [&](std::string_view line) {
        const int simplified = data::PopDoubleByteIndex(line);
        if (!line.starts_with('\t')) {
            return;
        }
        line.remove_prefix(1);
        const int traditional = data::PopDoubleByteIndex(line);
        if (simplified >= 0 && traditional >= 0 && table[simplified] < 0) {
            table[simplified] = static_cast<std::int16_t>(traditional);
        }
    });
    return table;
}

}  // namespace

std::string TraditionalForm(std::string_view text) {
    if (text == kZhong) {
        return std::string(kZhongSurname);
    }
    static const auto table = LoadTable();
    std::string out;
    out.reserve(text.size());
    for (const std::string_view character : GbkCharacters(text)) {
        const int index = DoubleByteIndex(character);
        if (index >= 0 && table[index] >= 0) {
            out += DoubleByteCode(table[index]);
        } else {
            out += character;
        }
    }
    return out;
}

}  // namespace velandor
