#include "charkb/simplified_strokes.h"

#include <array>
#include <cstdint>

#include "data/builtin_data.h"
#include "data/data_lines.h"

namespace velandor {
namespace {

constexpr int kRows = 72;
constexpr int kCells = 94;

// The grid: line r of the data holds the 94 counts of lead byte 0xB0 + r.
std::array<std::int8_t, kRows * kCells> LoadGrid() {
    std::array<std::int8_t, kRows * kCells> grid{};
    int row = 0;
    data::ForEachDataLine(data::SimplifiedStrokeGrid(), [&](std::string_view line) {
        for (int cell = 0; cell < kCells && row < kRows; ++cell) {
            while (!line.empty() && line.front() == ' ') {
                line.remove_prefix(1);
            }
            grid[row * kCells + cell] = static_cast<std::int8_t>(data::PopNumber(line));
        }
        ++row;
    });
    return grid;
}

}  // namespace

int SimplifiedStrokes(std::string_view text) {
    static const auto grid = LoadGrid();
    const int b1 = text.size() > 0 ? static_cast<unsigned char>(text[0]) : 0;
    const int b2 = text.size() > 1 ? static_cast<unsigned char>(text[1]) : 0;
    if (b1 < 0xB0 || b1 > 0xF7 || b2 < 0xA1 || b2 > 0xFE) {
        return -1;
    }
    return grid[(b1 - 0xB0) * kCells + (b2 - 0xA1)];
}

}  // namespace velandor
