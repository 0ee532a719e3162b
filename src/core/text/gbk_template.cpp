#include "text/gbk_template.h"

#include "text/gbk.h"

namespace velandor {

std::string FillTemplate(std::string_view utf8, std::initializer_list<std::string_view> pieces) {
    std::string text = Gbk(utf8);
    std::size_t from = 0;
    for (const std::string_view piece : pieces) {
        const auto at = text.find("%s", from);
        if (at == std::string::npos) {
            break;
        }
        text.replace(at, 2, piece);
        from = at + piece.size();
    }
    return text;
}

}  // namespace velandor
