#include "views/meaning_section.h"

#include "meaning/body_meaning.h"
#include "meaning/character_meaning.h"
#include "text/gbk.h"
#include "text/html_escape.h"
#include "text/units.h"

namespace velandor {
namespace {

// "澜：大波浪，喻气势开阔（山水、远大）"; the fields are left out when the character has none.
std::string CharacterLine(std::string_view character, const CharacterMeaning* meaning) {
    if (meaning == nullptr) {
        return HtmlEscape(character) + Gbk("：字义表未收此字");
    }
    std::string line = HtmlEscape(character) + Gbk("：") + HtmlEscape(meaning->gloss);
    if (!meaning->fields.empty()) {
        line += Gbk("（");
        for (std::size_t i = 0; i < meaning->fields.size(); ++i) {
            line += (i ? Gbk("、") : std::string()) + HtmlEscape(meaning->fields[i]);
        }
        line += Gbk("）");
    }
    if (meaning->colour == MeaningColour::Avoid) {
        line += Gbk("，起名宜避开");
        if (!meaning->avoid_reason.empty()) {
            line += Gbk("（") + HtmlEscape(meaning->avoid_reason) + Gbk("）");
        }
    }
    return line;
}

}  // namespace

std::string GlossLines(std::string_view body, std::string_view separator) {
    std::string lines;
    for (const std::string_view character : GbkCharacters(body)) {
        if (const CharacterMeaning* meaning = MeaningOf(character)) {
            lines += (lines.empty() ? std::string() : std::string(separator)) +
                     HtmlEscape(character) + Gbk("：") + HtmlEscape(meaning->gloss);
        }
    }
    return lines;
}

std::string MeaningSection(std::string_view body, std::string_view trade, std::string_view region,
                           bool company) {
    const BodyMeaning meaning = ExplainBody(body, trade, region);
    std::string characters;
    std::size_t i = 0;
    for (const std::string_view character : GbkCharacters(body)) {
        const CharacterMeaning* known =
            i < meaning.characters.size() ? meaning.characters[i] : MeaningOf(character);
        characters += CharacterLine(character, known) + "<br>";
        ++i;
    }
    std::string rows = Gbk("<tr><td width=\"20%\">字义：</td><td>") + characters + "</td></tr>";
    rows += Gbk("<tr><td>寓意：</td><td>") +
            (meaning.sentence.empty() ? Gbk("这几个字合起来说不出明确的寓意")
                                      : HtmlEscape(meaning.sentence)) +
            "</td></tr>";
    if (!meaning.sources.empty()) {
        std::string sources;
        for (const ClassicalSource& source : meaning.sources) {
            sources += (sources.empty() ? "" : "<br>") + HtmlEscape(SourceText(*source.line));
        }
        rows += Gbk("<tr><td>出处：</td><td>") + sources + "</td></tr>";
    }
    if (!trade.empty()) {
        const std::string t = HtmlEscape(trade);
        rows += Gbk("<tr><td>行业：</td><td>") +
                (meaning.fits_trade ? Gbk("契合") + t + Gbk("行业")
                                    : Gbk("字义与") + t + Gbk("行业没有直接关联")) +
                "</td></tr>";
    } else if (company) {
        rows +=
            Gbk("<tr><td>行业：</td><td>行业后缀没有说出字义表所列的行业，未作行业判断</td></tr>");
    }
    return Gbk("<br><table border=\"1\" style=\"border-collapse: collapse; border: 1px solid "
               "#c0c0c0\" cellspacing=\"0\" cellpadding=\"5\" width=\"98%\" "
               "bgcolor=\"#F6F6F6\"><tr><td colspan=\"2\"><b>字义与寓意</b></td></tr>") +
           rows + "</table>";
}

}  // namespace velandor
