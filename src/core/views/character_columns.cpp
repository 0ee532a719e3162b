#include "views/character_columns.h"

#include "charkb/char_info.h"
#include "text/html_escape.h"
#include "text/units.h"

namespace velandor {

CharacterColumns CharacterColumnsOf(std::string_view body, bool html, std::string_view join) {
    const auto shown = [html, join](std::string_view text) {
        return (html ? HtmlEscape(text) : std::string(text)) + std::string(join);
    };
    CharacterColumns columns;
    for (const std::string_view character : GbkCharacters(body)) {
        const CharInfo info = CharInfoOf(character, CharField::All);
        const std::string c = shown(character);
        const std::string pinyin = html ? HtmlEscape(info.pinyin) : info.pinyin;
        columns.pinyin += c + "(" + pinyin + ")";
        columns.simplified += c + "(" + std::to_string(info.simplified_strokes) + ")";
        columns.kangxi += c + "(" + std::to_string(info.kangxi_strokes) + ")";
        columns.elements += shown(info.traditional_form) + "(" + info.element + ")";
        columns.simplified_total += info.simplified_strokes;
        columns.kangxi_total += info.kangxi_strokes;
    }
    return columns;
}

}  // namespace velandor
