// What the recommendation knows about characters and words: how common a character is, how it is
// read, how it is used in words, whether it looks like part of a person's name; the dictionary
// words with their frequencies; the unlucky and vulgar words and the everyday words by reading.
// Read once from the built-in tables; immutable afterwards.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "text/gbk.h"

namespace velandor::recommend {

// Level of a character in the 通用规范汉字表 (2013).
enum class CommonLevel : std::uint8_t { None, Level1, Level2, Level3 };

// Flags of the characters that make a body look like a person's name.
enum NameLook : std::uint8_t {
    kFemaleGivenName = 1,
    kMaleGivenName = 2,
    kSurname = 4,
};

struct CharFacts {
    CommonLevel level = CommonLevel::None;
    std::uint8_t tone = 0;       // 1-4, 5 for the neutral tone, 0 unknown
    std::uint16_t syllable = 0;  // 1 + place in the syllable list, 0 unknown
    bool several_readings = false;
    std::uint8_t name_look = 0;         // NameLook flags
    std::uint16_t word_starts = 0;      // two-character content words that begin with it
    std::uint16_t word_ends = 0;        // and that end with it
    std::uint32_t alone_frequency = 0;  // how often it stands as a word of its own (jieba)
};

// How a dictionary word is used, from its part of speech.
enum class WordUse : std::uint8_t {
    Content,   // nouns, verbs, adjectives, idioms ...: words that can carry a name
    Function,  // adverbs, pronouns, conjunctions, numerals, measure, time and place words ...
    Place,     // tagged as a place name (平江, 广元; the tag also takes in some plain words)
};

struct WordFacts {
    int frequency = 0;
    WordUse use = WordUse::Content;
};

// An unlucky or vulgar word of the team's list.
struct UnluckyWord {
    std::string word;  // GBK
    bool vulgar = false;
};

// Up to four characters packed into one number: each character's GBK code, or its reading.
using PackedKey = std::uint64_t;

class Lexicon {
  public:
    static const Lexicon& Instance();

    // The facts of the character at the front of `text`; all zero for one the tables lack.
    const CharFacts& Facts(std::string_view character) const;

    // The dictionary entry of a body of two to four characters.
    std::optional<WordFacts> Word(std::string_view gbk) const;

    // The unlucky or vulgar word read exactly like `reading` (with tones), or without tones.
    const UnluckyWord* UnluckyByTones(PackedKey reading) const;
    const UnluckyWord* UnluckyBySound(PackedKey toneless) const;

    // The most frequent everyday word (GBK) read like `reading` with tones, among the words that
    // are common enough to take a name over.
    const std::string* EverydayWordByTones(PackedKey reading) const;

    // The two-character words of things and qualities (and rarer verbs) common enough for a reader
    // to hear them in a name, read like `toneless`: the candidates of a pun (芯远 heard as 心愿),
    // most frequent first.
    std::span<const std::string> WordsBySound(PackedKey toneless) const;

    // The syllable of a CharFacts::syllable number ("zhi"), for reasons.
    std::string_view Syllable(std::uint16_t syllable) const;

    // PackReading.
    std::optional<PackedKey> Reading(std::string_view gbk, bool with_tones) const;

  private:
    Lexicon();

    std::array<CharFacts, kDoubleByteCodeCount> chars_{};
    std::vector<std::string> syllables_;
    std::unordered_map<PackedKey, WordFacts> words_;
    std::vector<UnluckyWord> unlucky_;
    std::unordered_map<PackedKey, std::size_t> unlucky_by_tones_;
    std::unordered_map<PackedKey, std::size_t> unlucky_by_sound_;
    std::vector<std::string> everyday_;
    std::unordered_map<PackedKey, std::size_t> everyday_by_tones_;
    std::unordered_map<PackedKey, std::vector<std::string>> heard_by_sound_;
};

// The GBK bytes of a text of at most eight bytes as one number; nullopt for a longer text.
std::optional<PackedKey> PackText(std::string_view gbk);

// The reading of the characters of a text (at most four), with or without tones; nullopt when a
// character has no known reading.
std::optional<PackedKey> PackReading(std::string_view gbk, bool with_tones);

}  // namespace velandor::recommend
