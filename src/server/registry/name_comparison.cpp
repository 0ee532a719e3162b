#include "registry/name_comparison.h"

#include <algorithm>
#include <string>
#include <vector>

#include "charkb/pinyin.h"
#include "registration/company_name_parts.h"
#include "registration/registration_tables.h"
#include "registry/sqlite_handle.h"
#include "text/gbk.h"
#include "text/units.h"

namespace velandor::server {
namespace {

using sqlite::Statement;

// A name as the comparison sees it: GBK parts of the core's parse.
struct Parsed {
    std::string gbk;
    CompanyNameParts parts;
};

Parsed ParseUtf8(std::string_view utf8) {
    Parsed parsed;
    parsed.gbk = Utf8ToGbk(utf8).value_or(std::string());
    parsed.parts = ParseCompanyName(parsed.gbk);
    return parsed;
}

// The codes of the most specific division of a name's region; empty without one.
std::vector<int> RegionCodes(const CompanyNameParts& parts) {
    std::vector<int> codes;
    if (!parts.region.pieces.empty()) {
        const auto* divisions = registration::Tables().DivisionsNamed(parts.region.pieces.back());
        for (const registration::Division& d : *divisions) {
            codes.push_back(d.code);
        }
    }
    return codes;
}

bool SameRegion(const CompanyNameParts& a, const CompanyNameParts& b) {
    const std::vector<int> x = RegionCodes(a);
    const std::vector<int> y = RegionCodes(b);
    if (x.empty() || y.empty()) {
        return x.empty() && y.empty();
    }
    return std::any_of(x.begin(), x.end(),
                       [&](int code) { return std::find(y.begin(), y.end(), code) != y.end(); });
}

// The toneless pinyin of every character, separated by blanks: 水天 → "shui tian".
std::string SoundOf(std::string_view gbk) {
    std::string sound;
    for (const std::string_view c : GbkCharacters(gbk)) {
        sound += (sound.empty() ? "" : " ") + PinyinOf(c);
    }
    return sound;
}

}  // namespace

ParsedTradeName ParseTradeName(std::string_view name_utf8) {
    const Parsed parsed = ParseUtf8(name_utf8);
    ParsedTradeName result;
    result.trade = GbkToUtf8(parsed.parts.trade_name);
    result.sound = SoundOf(parsed.parts.trade_name);
    return result;
}

bool RecordParsedNames(sqlite3* db, const std::vector<std::string>& names) {
    Statement insert(db, "INSERT OR REPLACE INTO parsed(name, trade, sound) VALUES(?1, ?2, ?3)");
    if (!insert.Ok()) {
        return false;
    }
    for (const std::string& name : names) {
        const ParsedTradeName parsed = ParseTradeName(name);
        if (!insert.Reset().Bind(1, name).Bind(2, parsed.trade).Bind(3, parsed.sound).Run()) {
            return false;
        }
    }
    return true;
}

std::string TradeNameForComparison(std::string_view full_name_utf8) {
    return GbkToUtf8(ParseUtf8(full_name_utf8).parts.trade_name);
}

std::vector<NameRegistry::SimilarName> CompareWithRegistered(
    sqlite3* db, std::string_view full_name_utf8, std::size_t limit,
    const std::vector<std::string>& holding_trade) {
    using Likeness = NameRegistry::Likeness;
    std::vector<NameRegistry::SimilarName> found;
    const Parsed query = ParseUtf8(full_name_utf8);
    const std::string trade = GbkToUtf8(query.parts.trade_name);
    const auto sql_limit = static_cast<std::int64_t>(limit);
    Statement by_trade(db, "SELECT name FROM parsed WHERE trade = ?1 ORDER BY name LIMIT ?2");
    Statement by_sound(
        db, "SELECT name FROM parsed WHERE sound = ?1 AND trade <> ?2 ORDER BY name LIMIT ?3");
    if (!by_trade.Ok() || !by_sound.Ok()) {
        return found;
    }
    // The same trade name: a conflict in the same region and industry, else a warning.
    std::vector<NameRegistry::SimilarName> others;
    std::size_t conflicts = 0;
    by_trade.Bind(1, trade).Bind(2, sql_limit * 4);
    while (by_trade.Step() == SQLITE_ROW) {
        const std::string name(by_trade.Text(0));
        if (name == full_name_utf8) {
            continue;
        }
        const Parsed other = ParseUtf8(name);
        if (SameRegion(query.parts, other.parts) && other.parts.industry == query.parts.industry) {
            if (conflicts++ < limit) {
                found.push_back({Likeness::Conflict, name});
            }
        } else if (others.size() < limit) {
            others.push_back({Likeness::SameTradeName, name});
        }
    }
    by_trade.Reset();
    found.insert(found.end(), others.begin(), others.end());
    by_sound.Bind(1, SoundOf(query.parts.trade_name)).Bind(2, trade).Bind(3, sql_limit);
    while (by_sound.Step() == SQLITE_ROW) {
        found.push_back({Likeness::SameSound, std::string(by_sound.Text(0))});
    }
    by_sound.Reset();
    // Trade names holding this one (among the names holding its text), then those this one
    // holds (two characters or more).
    std::size_t contained = 0;
    for (const std::string& name : holding_trade) {
        const std::string other = TradeNameForComparison(name);
        if (contained < limit && other != trade && other.find(trade) != std::string::npos) {
            found.push_back({Likeness::Contains, name});
            ++contained;
        }
    }
    const std::vector<std::size_t> starts = CharacterStarts(query.parts.trade_name);
    for (std::size_t a = 0; a + 2 < starts.size() && contained < limit; ++a) {
        for (std::size_t b = a + 2; b < starts.size() && contained < limit; ++b) {
            if (a == 0 && b + 1 == starts.size()) {
                continue;  // the whole trade name: found above
            }
            const std::string part =
                GbkToUtf8(query.parts.trade_name.substr(starts[a], starts[b] - starts[a]));
            by_trade.Reset().Bind(1, part).Bind(2, sql_limit);
            while (by_trade.Step() == SQLITE_ROW && contained < limit) {
                found.push_back({Likeness::Contains, std::string(by_trade.Text(0))});
                ++contained;
            }
            by_trade.Reset();
        }
    }
    return found;
}

}  // namespace velandor::server
