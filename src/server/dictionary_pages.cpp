#include "dictionary_pages.h"

#include <algorithm>
#include <array>
#include <map>

#include "charkb/char_info.h"
#include "charkb/simplified_strokes.h"
#include "data/builtin_data.h"
#include "data/data_lines.h"
#include "gbk_html.h"
#include "meaning/character_meaning.h"
#include "server_data.h"
#include "text/gbk.h"
#include "text/gbk_codec.h"
#include "text/lines.h"
#include "text/utf8.h"
#include "views/dictionary_index.h"

namespace velandor::server {
namespace {

// The base letter of a toned pinyin vowel or consonant, 0 for anything else.
char BaseLetter(char32_t c) {
    static constexpr std::array<std::pair<std::u32string_view, char>, 6> kToned{{
        {U"āáǎàɑ", 'a'},
        {U"ēéěèê", 'e'},
        {U"īíǐì", 'i'},
        {U"ōóǒò", 'o'},
        {U"ūúǔù", 'u'},
        {U"ǖǘǚǜü", 'v'},
    }};
    if (c < 0x80) {
        return c >= 'a' && c <= 'z'   ? static_cast<char>(c)
               : c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a')
                                      : 0;
    }
    for (const auto& [letters, base] : kToned) {
        if (letters.find(c) != std::u32string_view::npos) {
            return base;
        }
    }
    if (c == U'ń' || c == U'ň' || c == U'ǹ') {
        return 'n';
    }
    if (c == U'ḿ') {
        return 'm';
    }
    return 0;
}

std::string Utf8Of(std::string_view gbk) {
    return GbkToUtf8(gbk);
}

std::string PageLink(std::uint32_t page, std::string_view character_utf8) {
    return "<a href=\"../html3/" + std::to_string(page) + ".html\">" + EscapeHtml(character_utf8) +
           "</a>";
}

}  // namespace

std::string PlainSyllable(std::string_view toned_utf8) {
    std::string plain;
    while (!toned_utf8.empty()) {
        const auto c = PopUtf8(toned_utf8);
        if (!c) {
            return {};
        }
        if (*c >= 0x300 && *c <= 0x36F) {
            continue;  // a combining tone mark (ê̄, m̀)
        }
        const char base = BaseLetter(*c);
        if (base == 0) {
            return {};
        }
        plain += base;
    }
    return plain;
}

int RadicalStrokes(int radical) {
    // The first radical of each stroke count, 1 to 17.
    static constexpr std::array<int, 18> kFirst{1,   7,   30,  61,  95,  118, 147, 167, 176,
                                                187, 195, 201, 205, 209, 211, 212, 214, 215};
    if (radical < 1 || radical > 214) {
        return 0;
    }
    int strokes = 0;
    while (radical >= kFirst[static_cast<std::size_t>(strokes) + 1]) {
        ++strokes;
    }
    return strokes + 1;
}

const Dictionary& Dictionary::Instance() {
    static const Dictionary dictionary;
    return dictionary;
}

Dictionary::Dictionary() {
    const GbkCodec& codec = GbkCodec::Instance();
    // The valid pages are those the core's DictionaryPageIndex gives to some GBK character.
    for (int index = 0; index < kDoubleByteCodeCount; ++index) {
        if (codec.Decode(index) == 0) {
            continue;
        }
        const std::string character = DoubleByteCode(index);
        const std::string page = DictionaryPageOf(character);
        if (page.empty()) {
            continue;
        }
        pages_.emplace(static_cast<std::uint32_t>(std::stoul(page)),
                       Entry{character, codec.Decode(index), index});
    }
    data::ForEachDataLine(data::ServerDictionaryGlosses(), [&](std::string_view line) {
        const std::vector<std::string_view> fields = TabFields(line);
        std::string_view character = fields[0];
        const auto code_point = PopUtf8(character);
        if (fields.size() != 5 || !code_point || !character.empty()) {
            return;
        }
        std::string_view number = fields[1];
        glosses_.emplace(*code_point, Gloss{data::PopNumber(number), std::string(fields[2]),
                                            std::string(fields[3]), std::string(fields[4])});
    });
    data::ForEachDataLine(data::TraditionalTable(), [&](std::string_view line) {
        const std::vector<std::string_view> fields = TabFields(line);
        if (fields.size() == 2) {
            simplified_of_.emplace(Gbk(fields[1]), Gbk(fields[0]));
        }
    });
    pinyin_index_ = BuildPinyinIndex();
    radical_index_ = BuildRadicalIndex();
}

const Dictionary::Gloss* Dictionary::GlossOf(char32_t code_point) const {
    const auto found = glosses_.find(code_point);
    return found == glosses_.end() ? nullptr : &found->second;
}

std::string Dictionary::SyllableOf(const Entry& entry) const {
    std::string syllable = CharInfoOf(entry.character, CharField::Pinyin).pinyin;
    if (syllable.empty()) {
        if (const Gloss* gloss = GlossOf(entry.code_point)) {
            syllable = PlainSyllable(gloss->reading);
        }
    }
    return syllable;
}

std::vector<std::uint32_t> Dictionary::PageNumbers() const {
    std::vector<std::uint32_t> numbers;
    numbers.reserve(pages_.size());
    for (const auto& [number, entry] : pages_) {
        numbers.push_back(number);
    }
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

std::optional<std::string> Dictionary::Page(std::string_view number) const {
    if (number.empty() || number.size() > 7 || number.front() == '0' ||
        !std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    const auto found = pages_.find(static_cast<std::uint32_t>(std::stoul(std::string(number))));
    if (found == pages_.end()) {
        return std::nullopt;
    }
    const Entry& entry = found->second;
    const CharInfo info = CharInfoOf(entry.character, CharField::All);
    const Gloss* gloss = GlossOf(entry.code_point);
    const std::string character = Utf8Of(entry.character);
    const std::string dash = "—";

    // Readings: the core's plain reading of a GB2312 character, with the toned one beside it when
    // the two agree; Unihan's toned reading for any other character.
    std::string readings;
    const std::string toned = gloss != nullptr ? gloss->reading : std::string();
    if (!info.pinyin.empty()) {
        readings = EscapeHtml(info.pinyin);
        if (!toned.empty() && PlainSyllable(toned) == info.pinyin) {
            readings += "（" + EscapeHtml(toned) + "）";
        }
    } else {
        readings = toned.empty() ? dash : EscapeHtml(toned);
    }

    const auto simplified = simplified_of_.find(entry.character);
    const std::string simplified_form =
        simplified == simplified_of_.end() ? entry.character : simplified->second;
    const std::string traditional_form = info.traditional_form;
    const int simplified_strokes = SimplifiedStrokes(simplified_form);

    // A form links to its own page when it has one.
    const auto form_cell = [&](const std::string& form_gbk) {
        const std::string form = Utf8Of(form_gbk);
        const std::string page = DictionaryPageOf(form_gbk);
        if (form_gbk == entry.character || page.empty()) {
            return EscapeHtml(form);
        }
        return "<a href=\"" + page + ".html\">" + EscapeHtml(form) + "</a>";
    };

    std::string body;
    body += "<p class=\"big\">" + EscapeHtml(character) + "</p>\n<table>\n";
    const auto row = [&](std::string_view head, const std::string& cell) {
        body += "<tr><th>";
        body += head;
        body += "</th><td>" + cell + "</td></tr>\n";
    };
    // The sense a name uses, in Chinese, comes first where the meaning table has the character
    // (by its simplified form, so that 瀾 shows the line of 澜).
    const CharacterMeaning* meaning = MeaningOf(entry.character);
    if (meaning == nullptr) {
        meaning = MeaningOf(simplified_form);
    }
    if (meaning != nullptr) {
        std::string sense = EscapeHtml(Utf8Of(meaning->gloss));
        if (!meaning->fields.empty()) {
            std::string fields;
            for (const std::string& field : meaning->fields) {
                fields += (fields.empty() ? "" : "、") + EscapeHtml(Utf8Of(field));
            }
            sense += "（意象：" + fields + "）";
        }
        row("字义", sense);
    }
    row("拼音", readings);
    row("简体笔画", simplified_strokes > 0 ? std::to_string(simplified_strokes) : dash);
    row("康熙笔画", info.kangxi_strokes > 0 ? std::to_string(info.kangxi_strokes) : dash);
    if (gloss != nullptr && gloss->radical > 0) {
        row("部首", "<a href=\"../html/#r" + std::to_string(gloss->radical) + "\">" +
                        EscapeHtml(gloss->radical_character) + "</a>（第" +
                        std::to_string(gloss->radical) + "部，" +
                        std::to_string(RadicalStrokes(gloss->radical)) + "画）");
    } else {
        row("部首", dash);
    }
    row("繁体字", form_cell(traditional_form));
    row("简体字", form_cell(simplified_form));
    const std::string element = Utf8Of(info.element);
    row("五行", element.empty() || element == "未" ? dash : EscapeHtml(element));
    row("英文释义",
        gloss != nullptr && !gloss->definition.empty() ? EscapeHtml(gloss->definition) : dash);
    body += "</table>\n<p>";
    const std::string syllable = SyllableOf(entry);
    body += "<a href=\"../html2/" + (syllable.empty() ? std::string() : "#py-" + syllable) +
            "\">按拼音查字</a> | ";
    body += "<a href=\"../html/" +
            (gloss != nullptr && gloss->radical > 0 ? "#r" + std::to_string(gloss->radical)
                                                    : std::string()) +
            "\">按部首查字</a></p>\n";
    return RenderPage("在线字典：" + character, body);
}

std::string Dictionary::BuildPinyinIndex() const {
    // syllable -> characters in GBK order
    std::map<std::string, std::vector<const std::pair<const std::uint32_t, Entry>*>> by_syllable;
    for (const auto& page : pages_) {
        by_syllable[SyllableOf(page.second)].push_back(&page);
    }
    // The common characters (GB2312, in its order, which is by reading) before the others.
    const auto order = [](const Entry& entry) {
        const std::string& c = entry.character;
        const auto lead = static_cast<unsigned char>(c[0]);
        const auto trail = static_cast<unsigned char>(c[1]);
        const bool gb2312 = lead >= 0xB0 && lead <= 0xF7 && trail >= 0xA1;
        return std::pair(gb2312 ? 0 : 1, entry.code_index);
    };
    for (auto& [syllable, list] : by_syllable) {
        std::sort(list.begin(), list.end(), [&](const auto* a, const auto* b) {
            return order(a->second) < order(b->second);
        });
    }
    std::string letters = "<p>";
    std::string sections;
    for (char letter = 'a'; letter <= 'z'; ++letter) {
        const auto first = by_syllable.lower_bound(std::string(1, letter));
        if (first == by_syllable.end() || first->first.front() != letter) {
            letters += std::string("<span class=\"other\">") +
                       static_cast<char>(letter - 'a' + 'A') + "</span> ";
            continue;
        }
        letters += "<a href=\"#" + std::string(1, letter) + "\">" +
                   static_cast<char>(letter - 'a' + 'A') + "</a> ";
        sections += "<h2 id=\"" + std::string(1, letter) + "\">" +
                    static_cast<char>(letter - 'a' + 'A') + "</h2>\n";
        for (auto it = first; it != by_syllable.end() && it->first.front() == letter; ++it) {
            sections += "<p class=\"chars\"><b id=\"py-" + it->first + "\">" + it->first + "</b> ";
            for (const auto* page : it->second) {
                sections += PageLink(page->first, Utf8Of(page->second.character));
            }
            sections += "</p>\n";
        }
    }
    if (const auto unread = by_syllable.find(std::string()); unread != by_syllable.end()) {
        letters += "<a href=\"#other\">其他</a>";
        sections += "<h2 id=\"other\">读音不详</h2>\n<p class=\"chars\">";
        for (const auto* page : unread->second) {
            sections += PageLink(page->first, Utf8Of(page->second.character));
        }
        sections += "</p>\n";
    }
    letters +=
        "</p>\n<p>按音节排列，点击汉字查看字典页；也可以<a "
        "href=\"../html/\">按部首查字</a>。</p>\n";
    return RenderPage("在线字典：按拼音查字", letters + sections);
}

std::string Dictionary::BuildRadicalIndex() const {
    // radical -> pages in code point order, which is radical-and-stroke order for the unified
    // ideographs
    std::map<int, std::vector<const std::pair<const std::uint32_t, Entry>*>> by_radical;
    std::map<int, std::string> radical_character;
    for (const auto& page : pages_) {
        const Gloss* gloss = GlossOf(page.second.code_point);
        if (gloss == nullptr || RadicalStrokes(gloss->radical) == 0) {
            continue;
        }
        by_radical[gloss->radical].push_back(&page);
        radical_character.emplace(gloss->radical, gloss->radical_character);
    }
    std::string strokes_bar = "<p>部首笔画：";
    std::string sections;
    int current_strokes = 0;
    for (auto& [radical, list] : by_radical) {
        std::sort(list.begin(), list.end(), [](const auto* a, const auto* b) {
            return a->second.code_point < b->second.code_point;
        });
        const int strokes = RadicalStrokes(radical);
        if (strokes != current_strokes) {
            current_strokes = strokes;
            const std::string id = "s" + std::to_string(strokes);
            strokes_bar += "<a href=\"#" + id + "\">" + std::to_string(strokes) + "画</a> ";
            sections += "<h2 id=\"" + id + "\">" + std::to_string(strokes) + "画</h2>\n";
        }
        sections += "<p class=\"chars\"><b id=\"r" + std::to_string(radical) + "\">" +
                    EscapeHtml(radical_character[radical]) + "</b>（" + std::to_string(radical) +
                    "） ";
        for (const auto* page : list) {
            sections += PageLink(page->first, Utf8Of(page->second.character));
        }
        sections += "</p>\n";
    }
    strokes_bar +=
        "</p>\n<p>康熙字典的214个部首按笔画排列，每个部首后面是属于它的汉字；也可以<a "
        "href=\"../html2/\">按拼音查字</a>。</p>\n";
    return RenderPage("在线字典：按部首查字", strokes_bar + sections);
}

}  // namespace velandor::server
