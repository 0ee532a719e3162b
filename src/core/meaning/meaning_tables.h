// The meaning table in a compact form for judging many bodies quickly, with the tables that go with
// it: how two imagery fields combine (data/meaning-combinations.txt), which trade an industry
// expression names, the words a trade name should avoid (data/avoided-words.txt) and how bright
// each character reads in a brand (data/brand-feel.txt). Read once
// from the built-in data; immutable afterwards. GBK text.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "meaning/character_meaning.h"
#include "registration/registration_tables.h"

namespace velandor::meaning {

inline constexpr int kFieldCount = 28;
inline constexpr int kTradeCount = 28;

// How two imagery fields read side by side.
enum class FieldRelation : std::uint8_t { None, Suited, Parallel, Clash };  // 相宜 并列 相冲

// One character's line in numbers: its trades as bits and its fields in order, each by its place
// in the vocabulary.
// The characters that evoke a city in a trade name (data/region-images.txt), GBK.
struct RegionImages {
    std::string city;                     // 成都
    std::vector<std::string> characters;  // 锦
    std::string note;                     // 锦官城，蜀锦
};

// How a character reads in a modern trade name (data/brand-feel.txt).
enum class BrandFeel : std::int8_t { Flat = -1, Plain = 0, Bright = 1 };

struct CompactMeaning {
    const CharacterMeaning* line = nullptr;  // nullptr: the table has no line for the character
    std::uint32_t trades = 0;
    std::array<std::int8_t, 3> field_order{-1, -1, -1};  // the fields strongest first
    BrandFeel feel = BrandFeel::Plain;
};

class MeaningTables {
  public:
    static const MeaningTables& Instance();

    // The compact line of the GBK character at the front of `text`.
    const CompactMeaning& Of(std::string_view character) const;

    FieldRelation Relation(int field_a, int field_b) const {
        return relations_[static_cast<std::size_t>(field_a * kFieldCount + field_b)];
    }
    // The two-character word that stands for a field in a 寓意 sentence (GBK).
    const std::string& FieldWord(int field) const {
        return field_words_[static_cast<std::size_t>(field)];
    }
    const std::string& FieldName(int field) const;
    const std::string& TradeName(int trade) const;
    // The place of a GBK trade name in the vocabulary, -1 for none.
    int TradeIndex(std::string_view trade) const;
    // The trade of the industry expression found earliest (longest there) in `industry`, or -1.
    int TradeOfIndustry(std::string_view industry) const;
    // Whether the character suits the trade at its heart: the trade is among its own (not 全) and
    // its strongest field is one of the trade's (芯 数理 for 科技), where 速 行进 only touches it.
    bool CoreOfTrade(const CompactMeaning& c, int trade) const {
        return c.line && !c.line->all_trades && (c.trades >> trade & 1u) != 0 &&
               StrongestFieldAtHeart(c, trade);
    }
    // Whether the character's strongest field is one at the trade's heart, whatever trades it
    // names (智 智识 for 科技, though 智 suits every trade).
    bool StrongestFieldAtHeart(const CompactMeaning& c, int trade) const {
        return c.line && c.field_order[0] >= 0 &&
               (core_fields_[static_cast<std::size_t>(trade)] >> c.field_order[0] & 1u) != 0;
    }
    // Whether the character's strongest field is one the trade likes beside its own characters (a
    // picture for 科技, joy and warmth for 餐饮).
    bool PartnerOfTrade(const CompactMeaning& c, int trade) const {
        return c.line && c.field_order[0] >= 0 &&
               (partner_fields_[static_cast<std::size_t>(trade)] >> c.field_order[0] & 1u) != 0;
    }
    // The city whose name the GBK region prefix holds (浙江杭州 → 杭州), longest first; nullptr
    // for none the table knows.
    const RegionImages* RegionOf(std::string_view region_prefix) const;
    // Whether the GBK word is a reign title, an honorific or a political term.
    bool IsAvoidedWord(std::string_view word) const {
        return avoided_.find(word) != avoided_.end();
    }

  private:
    MeaningTables();

    std::vector<CompactMeaning> chars_;
    std::array<FieldRelation, kFieldCount * kFieldCount> relations_{};
    std::array<std::string, kFieldCount> field_words_;
    std::vector<std::pair<std::string, int>> industry_;        // GBK expression, trade
    std::array<std::uint32_t, kTradeCount> core_fields_{};     // the fields at each trade's heart
    std::array<std::uint32_t, kTradeCount> partner_fields_{};  // the fields it likes beside them
    registration::WordSet avoided_;
    std::vector<RegionImages> regions_;  // longest city name first
};

}  // namespace velandor::meaning
