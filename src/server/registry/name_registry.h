// The registry of company names already registered, kept in an SQLite database, and the 字号
// (trade name) of a registered name. Text in and out is UTF-8.
//
// The index: every name has an order key `pos` that ascends with the name (byte order of UTF-8, so
// code-point order). For every character and every pair of adjacent characters ("gram") the
// database keeps the positions of the names containing it, as chunks of about 128 ascending
// positions stored as varint differences in one row each. A search walks the chunk lists of the
// key's rarest grams together in position order, so the first `limit` hits are found in name order
// without sorting, and stops as soon as it has them.
#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velandor::server {

class NameRegistry {
  public:
    // Opens (creating when missing, with the directories above it) the registry database; a
    // database that cannot be opened gives an empty registry whose searches return nothing and
    // whose imports fail (Error() says why).
    explicit NameRegistry(std::filesystem::path database);
    ~NameRegistry();
    NameRegistry(const NameRegistry&) = delete;
    NameRegistry& operator=(const NameRegistry&) = delete;

    // The registered names that contain `key` (UTF-8, 1 to 30 characters; longer keys, empty ones
    // and malformed UTF-8 return nothing), at most `limit`: those whose 字号 equals the key first,
    // then the others, each group in name order. The key is matched literally: no character of it
    // is a wildcard. Safe to call from several threads at once, also while Import runs.
    std::vector<std::string> Search(std::string_view key_utf8, std::size_t limit = 200) const;

    // Whether the registry holds at least one name.
    bool HoldsNames() const;

    // How many names the registry holds; nothing when it cannot be opened or read, so that a
    // broken registry never passes for an empty one. A number each import stores, so that asking
    // costs no count of the names.
    std::optional<std::size_t> NameCount() const;

    struct ImportResult {
        std::size_t read = 0;        // names read: the non-empty lines
        std::size_t added = 0;       // names new to the registry
        std::size_t duplicates = 0;  // names already present, or repeated in the file
        std::string error;           // empty on success; on failure nothing was added
    };
    // Loads one name a line from a file, UTF-8 (a byte-order mark is dropped) or else GBK: a file
    // that is valid UTF-8 throughout is read as UTF-8, any other as GBK. Blanks (ASCII white space
    // and the ideographic space U+3000) and CR are trimmed from both ends of a line; empty lines
    // and names already present are skipped. One transaction: all or nothing.
    ImportResult Import(const std::filesystem::path& file);

    // How a registered name resembles a full name being checked, as the registration office
    // compares names (企业名称登记管理规定第十七条).
    enum class Likeness {
        Conflict,       // the same trade name in the same region and industry
        SameTradeName,  // the same trade name in another region or industry
        SameSound,      // a trade name read with the same pinyin
        Contains,       // a trade name that contains the other's or is contained in it
    };
    struct SimilarName {
        Likeness likeness;
        std::string name;  // UTF-8
    };
    // The registered names that resemble `full_name_utf8`, at most `limit` of each likeness, in
    // the order above. Every name was parsed at import with the core's parser of company names
    // (its trade name and the sound of it are kept in the table `parsed`); the candidates found
    // are parsed again for their region and industry. A name without a trade name finds nothing.
    std::vector<SimilarName> Compare(std::string_view full_name_utf8, std::size_t limit = 20) const;

    // Why the database could not be opened; empty when it could.
    const std::string& Error() const;

  private:
    struct Reader;
    struct Writer;

    std::unique_ptr<Reader> TakeReader() const;
    void ReturnReader(std::unique_ptr<Reader> reader) const;

    std::filesystem::path database_;
    std::string error_;
    std::mutex write_mutex_;
    std::unique_ptr<Writer> writer_;
    // Idle read connections: a search takes one (opening a new one when none is idle) and gives it
    // back, so concurrent searches each have a connection of their own.
    mutable std::mutex readers_mutex_;
    mutable std::vector<std::unique_ptr<Reader>> idle_readers_;
};

// The 字号 of a registered company name (UTF-8 in and out; malformed UTF-8 gives ""):
//  1. Parenthesised parts, （…） or (…), are dropped: 水天（苏州）软件有限公司 → 水天软件有限公司.
//  2. The organisation form at the end is dropped, repeatedly: 股份有限公司, 有限责任公司,
//  有限公司,
//     集团, 公司, 厂, 店, 中心, 工作室, … (kOrganisationForms in trade_name.cpp).
//  3. Industry phrases at the end are dropped, repeatedly, while at least two characters remain:
//     科技, 软件, 贸易, 网络科技, … (kIndustryPhrases in trade_name.cpp).
//  4. The leading region is dropped, piece by piece: a province, region or prefecture-level city
//     of the region picker's lists, in full (江苏省, 苏州市, 内蒙古自治区) or short (江苏, 苏州,
//     内蒙古), or else the text up to and including the first 省, 市, 区 or 县 that lies within the
//     name's first 9 characters (吴中区, 浦东新区) — unless that 市 or 区 begins or ends a word
//     such as 市场, 超市 or 区块链. A piece is dropped only when what follows it has words of its
//     own besides organisation forms and industry phrases, so 朝阳科技有限公司 keeps 朝阳.
// 苏州水天软件有限公司 → 水天; 江苏省苏州市吴中区水天网络科技有限公司 → 水天.
std::string TradeNameOf(std::string_view name_utf8);

}  // namespace velandor::server
