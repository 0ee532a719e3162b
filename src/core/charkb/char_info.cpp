#include "charkb/char_info.h"

#include "charkb/element.h"
#include "charkb/kangxi_strokes.h"
#include "charkb/pinyin.h"
#include "charkb/simplified_strokes.h"
#include "charkb/traditional_form.h"

namespace velandor {

CharInfo CharInfoOf(std::string_view character, CharField wanted) {
    CharInfo info;
    info.character = character;
    if (Has(wanted, CharField::SimplifiedStrokes)) {
        info.simplified_strokes = SimplifiedStrokes(character);
    }
    if (Has(wanted, CharField::KangxiStrokes)) {
        info.kangxi_strokes = KangxiStrokes(character);
    }
    if (Has(wanted, CharField::Pinyin)) {
        info.pinyin = PinyinOf(character);
    }
    if (Has(wanted, CharField::Element)) {
        info.element = ElementOf(character);
    }
    if (Has(wanted, CharField::TraditionalForm)) {
        info.traditional_form = TraditionalForm(character);
    }
    return info;
}

}  // namespace velandor
