#include "charkb/five_grid.h"

#include "charkb/element.h"
#include "charkb/kangxi_strokes.h"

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

int StrokesAt(std::string_view text, std::size_t character) {
    return KangxiStrokes(text.substr(character * 2, 2));
}

NamePart Surname(std::string_view text) {
    if (text.size() == 2) {
        const int s1 = StrokesAt(text, 0);
        return {s1 + 1, s1, s1, 1};
    }
    if (text.size() == 4) {
        const int s1 = StrokesAt(text, 0);
        const int s2 = StrokesAt(text, 1);
        return {s1 + s2, s2, s1 + s2, 0};
    }
    return {};
}

NamePart GivenName(std::string_view text) {
    if (text.size() == 2) {
        const int g1 = StrokesAt(text, 0);
        return {g1 + 1, g1, g1, 1};
    }
    if (text.size() == 4 || text.size() == 6) {
        int total = 0;
        for (std::size_t i = 0; i < text.size() / 2; ++i) {
            total += StrokesAt(text, i);
        }
        return {total, StrokesAt(text, 0), total, 0};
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
