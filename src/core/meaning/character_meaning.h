// What each character means in a company's trade name, from the team's table
// data/character-meanings.txt: its gloss, the imagery it calls up, whether it is a good sense for a
// company, its register, the trades it suits, how much it reads as a person's given name and where
// it sits best in a body. Read once from the built-in table; immutable afterwards. GBK text.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace velandor {

enum class MeaningColour { Good, Neutral, Avoid };      // 色彩 吉 中 忌
enum class MeaningRegister { Refined, Plain, Coarse };  // 格调 雅 常 俗
enum class NameFeel { Male, Female, Either, None };     // 人名感 男 女 中 无
enum class BodyPlace { First, Last, Either };           // 位置 首 尾 皆

struct CharacterMeaning {
    std::string character;            // GBK, one character
    std::string gloss;                // 字义, GBK
    std::vector<std::string> fields;  // 意象, GBK names, strongest first; empty for 无
    MeaningColour colour = MeaningColour::Neutral;
    std::string avoid_reason;  // GBK (贬义, 不祥 …) when colour is Avoid
    MeaningRegister tone = MeaningRegister::Plain;
    bool all_trades = false;          // 行业 全
    std::vector<std::string> trades;  // GBK trade names (科技 餐饮 …), empty for 全 and 无
    NameFeel name_feel = NameFeel::None;
    BodyPlace place = BodyPlace::Either;

    bool Suits(std::string_view trade) const;  // all_trades or trade listed
};

// The line of data/character-meanings.txt for one GBK character; nullptr when the table has none.
const CharacterMeaning* MeaningOf(std::string_view gbk_character);

// Every line of the table, in file order.
std::span<const CharacterMeaning> AllMeanings();

// The lines of the built-in table that were refused as malformed or outside the vocabulary (UTF-8,
// as written); empty for a sound table.
std::span<const std::string> RefusedMeaningLines();

// One UTF-8 line of the table read into its GBK form; nullopt when it is malformed: not 8 columns,
// not one GBK character, a gloss empty or over 16 characters, or a value outside the vocabulary.
std::optional<CharacterMeaning> ParseMeaningLine(std::string_view utf8_line);

// The vocabularies, GBK, in the table's order: the 28 意象 fields and the 28 trades.
std::span<const std::string> MeaningFieldNames();
std::span<const std::string> TradeNames();

}  // namespace velandor
