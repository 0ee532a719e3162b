// The points of every finding of the recommendation, in one table, so that the balance can be
// tuned here without touching the logic. A body starts at kBase; each finding adds its points; the
// sum is kept within 1..100, and 0 is left for a name the registration check refuses.
#pragma once

namespace velandor::recommend::weights {

inline constexpr int kBase = 56;

// Registration (the caller's check of the full name).
inline constexpr int kRegistrationNotice = -6;  // for each 提示 finding; 不通过 gives 0 outright

// Common characters (通用规范汉字表 2013).
inline constexpr int kAllLevel1 = 8;     // every character of level 1: easy to read and write
inline constexpr int kSomeLevel2 = 4;    // the least common of them of level 2
inline constexpr int kBeyondLevel2 = 0;  // one of level 3 or outside the table

// Reading together (dictionary words).
inline constexpr int kBodyIsWord = 14;        // the body is itself a word of sense
inline constexpr int kCommonWordTaken = -6;   // ... so common that others use it already
inline constexpr int kTakenFrequency = 300;   // dictionary frequency from which a word is common
inline constexpr int kFunctionWord = -8;      // the body is a word of grammar (adverb, numeral)
inline constexpr int kPlaceName = -10;        // ... a place name: confusing, maybe not registrable
inline constexpr int kSplitsIntoWords = 8;    // three characters: a word and one character
inline constexpr int kTwoWords = 12;          // four characters: two words
inline constexpr int kLeftOverNatural = 3;    // ... the one more character where it belongs
inline constexpr int kLeftOverOdd = -6;       // ... the one more character where it seldom stands
inline constexpr int kOneWordInside = 2;      // four characters: one word among them
inline constexpr int kLooseCharacters = -12;  // three or more characters, no word among them
inline constexpr int kReversedWord = 3;       // two characters that make a word the other way
inline constexpr int kNaturalPlaces = 4;      // first often starts words, second often ends them
inline constexpr int kNeverPlaced = -8;       // first never starts words or second never ends them
inline constexpr int kSeldomPlaced = -3;      // ... only in one or two words
inline constexpr int kOftenPlaced = 40;       // words a character starts (ends) to be "often"
inline constexpr int kSeldomCount = 3;        // fewer words than this are "seldom"

// Sound.
inline constexpr int kUnluckyHomophone = -30;      // read exactly like an unlucky or vulgar word
inline constexpr int kUnluckyNearHomophone = -15;  // the same syllables in other tones
inline constexpr int kEverydayHomophone = -20;     // read exactly like an everyday word
inline constexpr int kRepeatedSyllable = -8;       // two neighbours with the same syllable
inline constexpr int kSameTonesThree = -4;         // three characters in one tone
inline constexpr int kSameTonesFour = -8;          // four characters in one tone

// Person-name look.
inline constexpr int kGivenNamePair = -10;   // every character a typical given-name character
inline constexpr int kSurnameAndGiven = -8;  // a common surname and given-name characters

// Numerology of the whole name's folded Kangxi total.
inline constexpr int kLuckGood = 6;  // 吉
inline constexpr int kLuckHalf = 0;  // 半吉
inline constexpr int kLuckBad = -8;  // 凶

// The boss's chart.
inline constexpr int kSuppliesMissing = 5;  // for each character of an element the chart lacks
inline constexpr int kAddsExcess = -4;      // for each character of an element it has too much of

}  // namespace velandor::recommend::weights
