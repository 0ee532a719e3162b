// What a body of two to four characters means together, for a trade: each character's sense, how
// the senses combine, one sentence of 寓意, and the findings that move the 推荐度 (composition,
// industry fit, distinctiveness, sound, person-name look). GBK text in and out.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "classics/classical_index.h"
#include "meaning/character_meaning.h"

namespace velandor {

// The trade (one of the table's 行业 names, GBK) that an industry suffix names: "软件开发有限公司"
// → 软件, "餐饮管理有限公司" → 餐饮; empty when it names none the table knows.
std::string TradeOfSuffix(std::string_view gbk_industry_suffix);

// Whether a GBK character is at the heart of a trade (GBK name): the trade is among its own and
// its strongest image is one of the trade's (芯 码 讯 for 科技, 鲜 醇 for 餐饮; not 速 or 阁).
bool AtHeartOfTrade(std::string_view gbk_character, std::string_view trade);

// Whether a GBK character's strongest image is one the trade likes beside its own characters: a
// picture for 科技 (湖 云 竹), joy and warmth for 餐饮 (笑 享 久).
bool PartnerOfTrade(std::string_view gbk_character, std::string_view trade);

// Whether a GBK character is, or sounds exactly like, one of the most common surnames (林; 鲤 like
// 李, 阳 like 杨): at the front of a body of two it reads as somebody's family name.
bool ReadsAsSurname(std::string_view gbk_character);

// The GBK characters that evoke the city a region prefix names (锦 for 成都), as the 推荐度 counts
// them; empty for a region the table does not know.
std::vector<std::string> CharactersEvoking(std::string_view gbk_region);

// Which part of the judgement a finding belongs to.
enum class MeaningAspect {
    Meaning,          // 寓意: the senses of the characters and how they combine
    Trade,            // 行业: fit with the trade
    Distinctiveness,  // 辨识度: common words, brands, places, forbidden terms
    Sound,            // 读音
    PersonName,       // 像人名
};

struct MeaningFinding {
    int points = 0;    // what it adds to or takes from the 推荐度
    std::string text;  // one plain-Chinese clause, GBK ("契合科技行业")
    MeaningAspect aspect = MeaningAspect::Meaning;
};

struct BodyMeaning {
    std::vector<const CharacterMeaning*>
        characters;  // one per character of the body; nullptr unknown
    std::string
        sentence;  // 寓意, GBK, e.g. "朗（明亮）+峰（山巅）：明朗高远"; empty when nothing to say
    bool fits_trade = false;
    std::vector<ClassicalSource> sources;  // the best lines of the classics that hold the body
    std::vector<MeaningFinding>
        findings;  // composition, industry fit, distinctiveness, sound, person-name
};

// Explains a body of 2-4 GBK characters for a trade (empty trade: no industry judgement) and the
// region prefix of the name (empty: no city evoked).
BodyMeaning ExplainBody(std::string_view gbk_body, std::string_view trade,
                        std::string_view gbk_region = {});

// The sum of the points of ExplainBody's findings, without making any text: for ranking many rows.
int MeaningPoints(std::string_view gbk_body, std::string_view trade,
                  std::string_view gbk_region = {});

}  // namespace velandor
