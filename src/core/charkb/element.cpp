#include "charkb/element.h"

#include "charkb/element_groups.h"
#include "text/gbk.h"

namespace velandor {

std::string_view ElementText(Element element) {
    switch (element) {
        case Element::Metal:
            return "\xBD\xF0";  // 金
        case Element::Wood:
            return "\xC4\xBE";  // 木
        case Element::Water:
            return "\xCB\xAE";  // 水
        case Element::Fire:
            return "\xBB\xF0";  // 火
        case Element::Earth:
            return "\xCD\xC1";  // 土
        case Element::Unknown:
            break;
    }
    return "\xCE\xB4";  // 未
}

Element ElementKindOf(std::string_view text) {
    const int index = DoubleByteIndex(text);
    return index < 0 ? Element::Unknown : ElementGroups::Instance().ElementAt(index);
}

std::string_view ElementOf(std::string_view text) {
    return ElementText(ElementKindOf(text));
}

}  // namespace velandor
