#include "charkb/five_grid.h"

#include <numeric>
#include <vector>

#include "charkb/element.h"
#include "charkb/kangxi_strokes.h"
#include "text/units.h"

namespace velandor {
namespace {

// What the grids need of one name part: the count of the character that borders the other part,
// the part's total, and whether the part is a single character (which adds a stroke to its grid).
struct NamePart {
    int grid = 0;    // heaven for a surname, earth for a given name
    int border = 0;  // surname's last character, given name's first character
    int total = 0;
    int single = 0;
};

// The Kangxi counts of a name part's characters; none when one of them is a one-byte character,
// which no Chinese name holds.
std::vector<int> StrokesOf(std::string_view text) {
    std::vector<int> strokes;
    for (const std::string_view character : GbkCharacters(text)) {
        if (character.size() != 2) {
            return {};
        }
        strokes.push_back(KangxiStrokes(character));
    }
    return strokes;
}

NamePart Surname(std::string_view text) {
    const std::vector<int> s = StrokesOf(text);
    if (s.size() == 1) {
        return {s[0] + 1, s[0], s[0], 1};
    }
    if (s.size() == 2) {
        return {s[0] + s[1], s[1], s[0] + s[1], 0};
    }
    return {};
}

NamePart GivenName(std::string_view text) {
    const std::vector<int> g = StrokesOf(text);
    if (g.size() == 1) {
        return {g[0] + 1, g[0], g[0], 1};
    }
    if (g.size() == 2 || g.size() == 3) {
        const int total = std::accumulate(g.begin(), g.end(), 0);
        return {total, g[0], total, 0};
    }
    return {};
}

}  // namespace

std::string_view GridElement(int number) {
    if (number > 9) {
        number %= 10;
    }
    switch (number) {
        case 1:
        case 2:
            return ElementText(Element::Wood);
        case 3:
        case 4:
            return ElementText(Element::Fire);
        case 5:
        case 6:
            return ElementText(Element::Earth);
        case 7:
        case 8:
            return ElementText(Element::Metal);
        case 9:
        case 0:
            return ElementText(Element::Water);
        default:
            return ElementText(Element::Unknown);
    }
}

FiveGrid FiveGridOf(std::string_view surname, std::string_view given_name) {
    const NamePart s = Surname(surname);
    const NamePart g = GivenName(given_name);
    FiveGrid grid;
    grid.heaven = s.grid;
    grid.earth = g.grid;
    grid.person = s.border + g.border;
    grid.total = s.total + g.total;
    grid.outer = grid.total - grid.person + s.single + g.single;
    grid.three_talents = std::string(GridElement(grid.heaven)) +
                         std::string(GridElement(grid.person)) +
                         std::string(GridElement(grid.earth));
    return grid;
}

}  // namespace velandor
