#include "charkb/element_groups.h"

#include "data/builtin_data.h"
#include "data/data_lines.h"
#include "text/utf8.h"

namespace velandor {
namespace {

constexpr char32_t kOpeningQuote = U'\u201C';  // “
constexpr char32_t kClosingQuote = U'\u201D';  // ”
constexpr char32_t kFullWidthColon = U'\uFF1A';
constexpr char32_t kIdeographicSpace = U'\u3000';

Element ElementOfLabel(char32_t c) {
    switch (c) {
        case U'金':
            return Element::Metal;
        case U'木':
            return Element::Wood;
        case U'水':
            return Element::Water;
        case U'火':
            return Element::Fire;
        case U'土':
            return Element::Earth;
        default:
            return Element::Unknown;
    }
}

}  // namespace

const ElementGroups& ElementGroups::Instance() {
    static const ElementGroups groups;
    return groups;
}

// Sections open with "{12}"; a run is “金”： followed by its characters. Runs may share a line,
// separated by ideographic spaces and blanks.
ElementGroups::ElementGroups() {
    int strokes = 0;
    data::ForEachDataLine(data::ElementGroupList(), [&](std::string_view line) {
        if (line.front() == '{') {
            line.remove_prefix(1);
            strokes = data::PopNumber(line);
            return;
        }
        Element element = Element::Unknown;
        while (!line.empty()) {
            std::string_view rest = line;
            const auto c = PopUtf8(rest);
            if (c == kOpeningQuote) {
                const auto label = PopUtf8(rest);
                element = label ? ElementOfLabel(*label) : Element::Unknown;
                if (PopUtf8(rest) != kClosingQuote || PopUtf8(rest) != kFullWidthColon) {
                    return;  // not a label: the line is malformed, keep what came before
                }
                line = rest;
                continue;
            }
            if (c == kFullWidthColon || c == kIdeographicSpace || c == U' ') {
                line = rest;
                continue;
            }
            const int index = data::PopDoubleByteIndex(line);
            if (index >= 0 && strokes_[index] == 0) {
                elements_[index] = element;
                strokes_[index] = static_cast<std::uint8_t>(strokes);
            }
        }
    });
}

}  // namespace velandor
