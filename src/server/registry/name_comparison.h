// The comparison of a full company name with the registered ones, and the table `parsed` it reads:
// the trade name of every registered name by the core's parser of company names, and its sound
// (toneless pinyin), written at import. Text in and out is UTF-8.
#pragma once

#include <sqlite3.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "registry/name_registry.h"

namespace velandor::server {

inline constexpr const char* kParsedTableSetup = R"sql(
CREATE TABLE IF NOT EXISTS parsed(
    name TEXT PRIMARY KEY,
    trade TEXT NOT NULL,
    sound TEXT NOT NULL) WITHOUT ROWID;
CREATE INDEX IF NOT EXISTS parsed_by_trade ON parsed(trade);
CREATE INDEX IF NOT EXISTS parsed_by_sound ON parsed(sound);
)sql";

struct ParsedTradeName {
    std::string trade;  // 苏州水天软件有限公司 → 水天
    std::string sound;  // shui tian
};

ParsedTradeName ParseTradeName(std::string_view name_utf8);

// The trade name of a full name by the core's parser (UTF-8).
std::string TradeNameForComparison(std::string_view full_name_utf8);

// Writes the parsed trade names of `names` into `parsed`; false when a write fails.
bool RecordParsedNames(sqlite3* db, const std::vector<std::string>& names);

// The comparison over one connection; `holding_trade` are registered names whose text holds the
// trade name (the search index finds them).
std::vector<NameRegistry::SimilarName> CompareWithRegistered(
    sqlite3* db, std::string_view full_name_utf8, std::size_t limit,
    const std::vector<std::string>& holding_trade);

}  // namespace velandor::server
