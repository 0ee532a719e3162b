/*
 * Builds one immutable table of character meanings from the built-in UTF-8 data the first time any
 * accessor needs it. Each line is split into eight tab columns, checked against fixed vocabularies
 * and stored in GBK form, while refused lines are kept as written. A slot per double-byte code
 * maps a character straight to its row, so MeaningOf needs no search. After construction nothing
 * changes the table, and every accessor returns a span over it.
 */
#include "meaning/character_meaning.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "data/builtin_data.h"
#include "data/data_lines.h"
#include "text/gbk.h"
#include "text/utf8.h"

namespace velandor {
namespace {

// The vocabularies of the table, UTF-8 as written in it; the header of the file defines each.
constexpr std::array<std::string_view, 28> kFields = {
    "光明", "兴盛", "德行", "诚信", "智识", "山水", "天象", "草木", "珍宝", "行进",
    "远大", "和合", "创新", "技艺", "安宁", "美好", "祥瑞", "力量", "文雅", "时序",
    "瑞兽", "财富", "卓越", "仁爱", "连通", "数理", "食味", "家园"};
constexpr std::array<std::string_view, 28> kTrades = {
    "科技", "信息", "软件", "网络", "金融", "投资", "贸易", "餐饮", "食品", "文化",
    "传媒", "教育", "医疗", "健康", "美容", "建筑", "地产", "制造", "能源", "环保",
    "物流", "农业", "旅游", "咨询", "设计", "服装", "汽车", "娱乐"};
constexpr std::array<std::string_view, 11> kAvoidReasons = {
    "贬义", "不祥", "俗", "政治", "宗教", "历史人物", "皇权", "军警", "性别", "刑罚", "歧义"};
// Counted in UTF-8 characters, not bytes.
constexpr std::size_t kMaxGlossCharacters = 16;

template <std::size_t N>
bool Known(const std::array<std::string_view, N>& list, std::string_view value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// Splits `text` at every `separator`.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    // Every separator yields a part: "a b" gives "a" and "b", "" gives one empty part, and a
    // doubled separator gives an empty part between, which Known then refuses.
    std::vector<std::string_view> parts;
    while (true) {
        const auto at = text.find(separator);
        parts.push_back(text.substr(0, at));
        if (at == std::string_view::npos) {
            return parts;
        }
        text.remove_prefix(at + 1);
    }
}

// A list of names of one vocabulary, or the single word `none`; false for anything else, for an
// empty name, a repeated one or more than `most` of them.
template <std::size_t N>
bool ReadNames(std::string_view column, const std::array<std::string_view, N>& vocabulary,
               std::string_view none, std::size_t most, std::vector<std::string>& out) {
    // The `none` word alone means an empty list; it is accepted before any splitting, so it cannot
    // be mixed with real names.
    if (column == none) {
        return true;
    }
    const std::vector<std::string_view> names = Split(column, ' ');
    // The limit counts every part, empty ones included.
    if (names.size() > most) {
        return false;
    }
    for (const std::string_view name : names) {
        if (!Known(vocabulary, name)) {
            return false;
        }
        std::string gbk = Gbk(name);
        // Duplicates are compared in GBK form against every name already read into `out`.
        if (std::find(out.begin(), out.end(), gbk) != out.end()) {
            return false;
        }
        out.push_back(std::move(gbk));
    }
    return true;
}

std::size_t CountUtf8Characters(std::string_view text) {
    std::size_t count = 0;
    while (!text.empty()) {
        // Returning one past the limit makes a malformed gloss fail the same length check in
        // ParseMeaningLine as an over-long one.
        if (!PopUtf8(text)) {
            return kMaxGlossCharacters + 1;  // malformed: refused as too long
        }
        ++count;
    }
    return count;
}

struct Table {
    std::vector<CharacterMeaning> meanings;
    std::vector<std::string> refused;
    // One slot per double-byte code, holding the row's position in `meanings`, or -1 when the
    // table has no row for that character.
    std::vector<std::int32_t> index = std::vector<std::int32_t>(kDoubleByteCodeCount, -1);
    std::vector<std::string> field_names;
    std::vector<std::string> trade_names;

    // The vocabularies are converted to GBK once here, so MeaningFieldNames and TradeNames hand
    // out GBK in the arrays' order.
    Table() {
        for (const std::string_view f : kFields) {
            field_names.push_back(Gbk(f));
        }
        for (const std::string_view t : kTrades) {
            trade_names.push_back(Gbk(t));
        }
        data::ForEachDataLine(data::CharacterMeaningTable(), [&](std::string_view line) {
            std::optional<CharacterMeaning> meaning = ParseMeaningLine(line);
            const int at = meaning ? DoubleByteIndex(meaning->character) : -1;
            // A slot that is already set means the character was met earlier; the first line wins
            // and any later one goes to `refused`.
            if (at < 0 || index[static_cast<std::size_t>(at)] >= 0) {
                refused.emplace_back(line);  // malformed, or a character met twice
                return;
            }
            // The position is taken before push_back, so it equals the index of the row about to
            // be added.
            index[static_cast<std::size_t>(at)] = static_cast<std::int32_t>(meanings.size());
            meanings.push_back(std::move(*meaning));
        });
    }
};

const Table& TheTable() {
    // A function-local static: built on the first call, with initialisation guarded by the
    // language against concurrent first calls.
    static const Table table;
    return table;
}

}  // namespace

bool CharacterMeaning::Suits(std::string_view trade) const {
    return all_trades || std::find(trades.begin(), trades.end(), trade) != trades.end();
}

std::optional<CharacterMeaning> ParseMeaningLine(std::string_view line) {
    // Dropping a trailing carriage return lets lines from CRLF files parse.
    if (!line.empty() && line.back() == '\r') {
        line.remove_suffix(1);
    }
    const std::vector<std::string_view> c = Split(line, '\t');
    if (c.size() != 8) {
        return std::nullopt;
    }
    CharacterMeaning m;
    std::string_view character = c[0];
    // The first column must be exactly one UTF-8 character: the pop must succeed and leave nothing
    // behind.
    if (!PopUtf8(character) || !character.empty()) {
        return std::nullopt;
    }
    const std::optional<std::string> gbk = Utf8ToGbk(c[0]);
    // Its GBK form must also be two bytes with a double-byte index, so an ASCII letter or an
    // unmappable character is refused.
    if (!gbk || gbk->size() != 2 || DoubleByteIndex(*gbk) < 0) {
        return std::nullopt;
    }
    m.character = *gbk;
    const std::size_t gloss_size = CountUtf8Characters(c[1]);
    if (gloss_size == 0 || gloss_size > kMaxGlossCharacters) {
        return std::nullopt;
    }
    m.gloss = Gbk(c[1]);
    // Up to three 意象 names, or 无 for none.
    if (!ReadNames(c[2], kFields, "无", 3, m.fields) || c[2].empty()) {
        return std::nullopt;
    }
    if (c[3] == "吉") {
        m.colour = MeaningColour::Good;
    } else if (c[3] == "中") {
        m.colour = MeaningColour::Neutral;
    } else if (c[3].starts_with("忌:") && Known(kAvoidReasons, c[3].substr(4))) {
        m.colour = MeaningColour::Avoid;
        m.avoid_reason = Gbk(c[3].substr(4));
    } else {
        return std::nullopt;
    }
    if (c[4] == "雅") {
        m.tone = MeaningRegister::Refined;
    } else if (c[4] == "常") {
        m.tone = MeaningRegister::Plain;
    } else if (c[4] == "俗") {
        m.tone = MeaningRegister::Coarse;
    } else {
        return std::nullopt;
    }
    // 全 leaves `trades` empty and sets `all_trades`; otherwise the column is 无 or up to all 28
    // trade names.
    m.all_trades = c[5] == "全";
    if (!m.all_trades &&
        (c[5].empty() || !ReadNames(c[5], kTrades, "无", kTrades.size(), m.trades))) {
        return std::nullopt;
    }
    if (c[6] == "男") {
        m.name_feel = NameFeel::Male;
    } else if (c[6] == "女") {
        m.name_feel = NameFeel::Female;
    } else if (c[6] == "中") {
        m.name_feel = NameFeel::Either;
    } else if (c[6] == "无") {
        m.name_feel = NameFeel::None;
    } else {
        return std::nullopt;
    }
    if (c[7] == "首") {
        m.place = BodyPlace::First;
    } else if (c[7] == "尾") {
        m.place = BodyPlace::Last;
    } else if (c[7] == "皆") {
        m.place = BodyPlace::Either;
    } else {
        return std::nullopt;
    }
    return m;
}

const CharacterMeaning* MeaningOf(std::string_view gbk_character) {
    const Table& table = TheTable();
    const int at = DoubleByteIndex(gbk_character);
    // Both a valid double-byte index and exactly two bytes are required.
    if (at < 0 || gbk_character.size() != 2) {
        return nullptr;
    }
    const std::int32_t line = table.index[static_cast<std::size_t>(at)];
    return line < 0 ? nullptr : &table.meanings[static_cast<std::size_t>(line)];
}

std::span<const CharacterMeaning> AllMeanings() {
    return TheTable().meanings;
}

std::span<const std::string> RefusedMeaningLines() {
    return TheTable().refused;
}

std::span<const std::string> MeaningFieldNames() {
    return TheTable().field_names;
}

std::span<const std::string> TradeNames() {
    return TheTable().trade_names;
}

}  // namespace velandor
