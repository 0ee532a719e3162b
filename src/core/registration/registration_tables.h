// The tables of the registration check, read once from the built-in data files and held as GBK.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace velandor::registration {

struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const {
        return std::hash<std::string_view>{}(text);
    }
};

using WordSet = std::unordered_set<std::string, TextHash, std::equal_to<>>;

// A set of GBK words with the byte length of the longest, for scans by position.
struct WordList {
    WordSet words;
    std::size_t longest = 0;

    void Add(std::string word);
    bool Contains(std::string_view word) const { return words.find(word) != words.end(); }
};

// A county-level or higher division of the mainland (data/divisions.txt).
struct Division {
    int code = 0;
    int level = 0;  // 1 province, 2 prefecture, 3 city district, 4 other county-level division
    int owner = 0;  // the province of a prefecture; the city (or province) of a county
};

// The prohibited words of 规定第十一条, by the item of the article they fall under.
enum class ProhibitedKind { PartyStateMilitary, Indecent, Discriminatory, PublicOrder, Misleading };

struct RegistrationTables {
    // Full and short names of the divisions: 杭州市 and 杭州 both lead to 3301.
    std::unordered_map<std::string, std::vector<Division>, TextHash, std::equal_to<>> divisions;
    std::size_t longest_division = 0;
    WordSet towns;
    WordList foreign;  // countries and regions, their short names, international organisations
    WordList industry;
    WordList forms;
    WordSet partnership;
    WordList branch;
    WordList zones;
    std::unordered_map<std::string, ProhibitedKind, TextHash, std::equal_to<>> prohibited;
    std::size_t longest_prohibited = 0;
    WordList national;
    WordSet other_meaning;
    WordSet surnames;
    std::unordered_map<std::string, bool, TextHash, std::equal_to<>> brands;  // true: foreign

    // Every word above that a trade name is looked up for, with what it is (the bits below), so
    // that one lookup per piece of a trade name answers every list: the check of a generated
    // row stays near a microsecond.
    std::unordered_map<std::string, std::uint32_t, TextHash, std::equal_to<>> word_flags;
    std::size_t longest_scanned = 0;  // the longest prohibited, national or foreign word

    const std::vector<Division>* DivisionsNamed(std::string_view name) const;
    std::uint32_t FlagsOf(std::string_view word) const;
};

// The bits of RegistrationTables::word_flags; the lowest three hold a ProhibitedKind + 1.
inline constexpr std::uint32_t kProhibitedBits = 7;
inline constexpr std::uint32_t kNationalWord = 1u << 3;
inline constexpr std::uint32_t kForeignWord = 1u << 4;
inline constexpr std::uint32_t kDivisionWord = 1u << 5;
inline constexpr std::uint32_t kTownWord = 1u << 6;
inline constexpr std::uint32_t kIndustryWord = 1u << 7;
inline constexpr std::uint32_t kBrandWord = 1u << 8;
inline constexpr std::uint32_t kOtherMeaningWord = 1u << 9;

const RegistrationTables& Tables();

// Builds tables from the texts of the data files (UTF-8), for tests with small fixtures.
RegistrationTables ParseRegistrationTables(std::string_view words, std::string_view brands,
                                           std::string_view divisions, std::string_view towns,
                                           std::string_view countries);

}  // namespace velandor::registration
