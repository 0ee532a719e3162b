#include "recommend/lexicon.h"

#include <algorithm>
#include <charconv>

#include "data/builtin_data.h"
#include "data/data_lines.h"
#include "text/units.h"

namespace velandor::recommend {
namespace {

// An everyday word takes a name over when it is at least this frequent in the dictionary: 知道
// (42,780) does, 知音 (1,283) does not.
constexpr int kEverydayFrequency = 3000;

// A word is heard in a name that sounds like it when readers know it: 展望 (295) and 探寻 (138)
// are, rarer entries are mostly terms few would think of.
constexpr int kHeardFrequency = 100;
// ... and a word said all day long is heard as itself, not as a wish: a verb of everyday speech
// (导致, 6,498) makes no pun; names of things and qualities (雪莲, 舒心, 喜讯) and rarer verbs
// (展望) do.
constexpr int kPunVerbCeiling = 3000;

bool CanMakePun(std::string_view tag, int frequency) {
    if (tag.empty() || tag.starts_with("nr") || tag == "ns") {
        return false;  // a person (威廉) or a place is no wish
    }
    switch (tag.front()) {
        case 'n':
        case 'a':
        case 'i':
        case 'l':
            return true;
        case 'v':
            return frequency < kPunVerbCeiling;
        default:
            return false;
    }
}

// Parts of speech of the dictionary that mark words of grammar rather than of sense: adverbs,
// pronouns, conjunctions, prepositions, particles, interjections, onomatopoeia, numerals,
// measure words, direction, time and place words.
bool IsFunctionTag(std::string_view tag) {
    static constexpr std::string_view kTags[] = {"d", "r", "rr", "rz", "c", "p", "u", "y", "e",
                                                 "o", "m", "mq", "q",  "f", "t", "s", "ad"};
    for (const std::string_view t : kTags) {
        if (tag == t) {
            return true;
        }
    }
    return false;
}

// Splits "a<TAB>b<TAB>c" into its fields.
std::vector<std::string_view> Fields(std::string_view line) {
    std::vector<std::string_view> fields;
    while (true) {
        const auto tab = line.find('\t');
        fields.push_back(line.substr(0, tab));
        if (tab == std::string_view::npos) {
            return fields;
        }
        line.remove_prefix(tab + 1);
    }
}

// The GBK form of a UTF-8 field of a table, or "" when GBK lacks a character.
std::string GbkField(std::string_view utf8) {
    const std::optional<std::string> gbk = Utf8ToGbk(utf8);
    return gbk && gbk->find('?') == std::string::npos ? *gbk : std::string();
}

// "zhi1" -> syllable "zhi", tone 1.
std::pair<std::string_view, int> SplitReading(std::string_view reading) {
    if (reading.empty() || reading.back() < '1' || reading.back() > '5') {
        return {{}, 0};
    }
    return {reading.substr(0, reading.size() - 1), reading.back() - '0'};
}

// Appends one character's reading to a packed reading: 15 bits a character, the syllable's number
// and the tone (0 without tones); the count of characters goes in the top bits at the end.
PackedKey AppendSyllable(PackedKey key, std::uint16_t syllable, int tone) {
    return (key << 15) | (static_cast<PackedKey>(syllable) << 3) | static_cast<PackedKey>(tone);
}

PackedKey WithCount(PackedKey key, int count) {
    return key | (static_cast<PackedKey>(count) << 60);
}

}  // namespace

std::optional<PackedKey> PackText(std::string_view gbk) {
    if (gbk.empty() || gbk.size() > 8) {
        return std::nullopt;
    }
    PackedKey key = 0;
    for (const char c : gbk) {
        key = (key << 8) | static_cast<unsigned char>(c);
    }
    // The length keeps "AB" apart from "\0AB".
    return key | (static_cast<PackedKey>(gbk.size()) << 60);
}

std::optional<PackedKey> PackReading(std::string_view gbk, bool with_tones) {
    return Lexicon::Instance().Reading(gbk, with_tones);
}

std::optional<PackedKey> Lexicon::Reading(std::string_view gbk, bool with_tones) const {
    PackedKey key = 0;
    int count = 0;
    for (const std::string_view unit : GbkCharacters(gbk)) {
        const CharFacts& facts = Facts(unit);
        if (facts.syllable == 0 || ++count > 4) {
            return std::nullopt;
        }
        key = AppendSyllable(key, facts.syllable, with_tones ? facts.tone : 0);
    }
    if (count == 0) {
        return std::nullopt;
    }
    return WithCount(key, count);
}

const Lexicon& Lexicon::Instance() {
    static const Lexicon lexicon;
    return lexicon;
}

const CharFacts& Lexicon::Facts(std::string_view character) const {
    static const CharFacts unknown;
    const int index = DoubleByteIndex(character);
    return index < 0 ? unknown : chars_[static_cast<std::size_t>(index)];
}

std::optional<WordFacts> Lexicon::Word(std::string_view gbk) const {
    const std::optional<PackedKey> key = PackText(gbk);
    if (!key) {
        return std::nullopt;
    }
    const auto found = words_.find(*key);
    return found == words_.end() ? std::nullopt : std::optional<WordFacts>(found->second);
}

const UnluckyWord* Lexicon::UnluckyByTones(PackedKey reading) const {
    const auto found = unlucky_by_tones_.find(reading);
    return found == unlucky_by_tones_.end() ? nullptr : &unlucky_[found->second];
}

const UnluckyWord* Lexicon::UnluckyBySound(PackedKey toneless) const {
    const auto found = unlucky_by_sound_.find(toneless);
    return found == unlucky_by_sound_.end() ? nullptr : &unlucky_[found->second];
}

const std::string* Lexicon::EverydayWordByTones(PackedKey reading) const {
    const auto found = everyday_by_tones_.find(reading);
    return found == everyday_by_tones_.end() ? nullptr : &everyday_[found->second];
}

std::span<const std::string> Lexicon::WordsBySound(PackedKey toneless) const {
    const auto found = heard_by_sound_.find(toneless);
    return found == heard_by_sound_.end() ? std::span<const std::string>() : found->second;
}

std::string_view Lexicon::Syllable(std::uint16_t syllable) const {
    return syllable == 0 || syllable > syllables_.size() ? std::string_view()
                                                         : syllables_[syllable - 1u];
}

Lexicon::Lexicon() {
    // Characters: "字<TAB>level<TAB>reading<TAB>several".
    std::unordered_map<std::string_view, std::uint16_t> syllable_numbers;
    data::ForEachDataLine(data::RecommendCharTable(), [&](std::string_view line) {
        const std::vector<std::string_view> f = Fields(line);
        std::string_view character = f[0];
        const int index = data::PopDoubleByteIndex(character);
        if (index < 0 || f.size() < 4) {
            return;
        }
        CharFacts& facts = chars_[static_cast<std::size_t>(index)];
        facts.level = static_cast<CommonLevel>(f[1].empty() ? 0 : f[1][0] - '0');
        const auto [syllable, tone] = SplitReading(f[2]);
        if (!syllable.empty()) {
            const auto [place, added] = syllable_numbers.emplace(
                syllable, static_cast<std::uint16_t>(syllables_.size() + 1));
            if (added) {
                syllables_.emplace_back(syllable);
            }
            facts.syllable = place->second;
            facts.tone = static_cast<std::uint8_t>(tone);
        }
        facts.several_readings = f[3] == "1";
        if (f.size() > 4) {
            std::from_chars(f[4].data(), f[4].data() + f[4].size(), facts.alone_frequency);
        }
    });

    // Given-name characters and surnames: sections [女], [男], [姓] of characters.
    std::uint8_t flag = 0;
    data::ForEachDataLine(data::GivenNameCharacters(), [&](std::string_view line) {
        if (line == "[女]" || line == "[男]" || line == "[姓]") {
            flag = line == "[女]" ? kFemaleGivenName : line == "[男]" ? kMaleGivenName : kSurname;
            return;
        }
        while (!line.empty()) {
            const int index = data::PopDoubleByteIndex(line);
            if (index >= 0) {
                chars_[static_cast<std::size_t>(index)].name_look |= flag;
            }
        }
    });

    // Words: "词<TAB>frequency<TAB>tag". Everyday words are read with the characters' own
    // readings, so a word with a character of several readings is left out of them: its reading
    // is not sure.
    std::vector<std::pair<PackedKey, int>> everyday_frequency;
    struct Heard {
        PackedKey toneless;
        int frequency;
        std::string word;
    };
    std::vector<Heard> heard;
    data::ForEachDataLine(data::RecommendWordTable(), [&](std::string_view line) {
        const std::vector<std::string_view> f = Fields(line);
        if (f.size() < 3) {
            return;
        }
        const std::string word = GbkField(f[0]);
        const std::optional<PackedKey> key = PackText(word);
        if (!key) {
            return;
        }
        std::string_view number = f[1];
        const WordFacts facts{data::PopNumber(number), IsFunctionTag(f[2]) ? WordUse::Function
                                                       : f[2] == "ns"      ? WordUse::Place
                                                                           : WordUse::Content};
        words_.emplace(*key, facts);
        const int first = DoubleByteIndex(word);
        const int last = DoubleByteIndex(std::string_view(word).substr(2));
        if (word.size() == 4 && facts.use != WordUse::Function && first >= 0 && last >= 0) {
            ++chars_[static_cast<std::size_t>(first)].word_starts;
            ++chars_[static_cast<std::size_t>(last)].word_ends;
        }
        if (facts.frequency < kHeardFrequency) {
            return;
        }
        bool sure = true;
        for (const std::string_view unit : GbkCharacters(word)) {
            sure = sure && !Facts(unit).several_readings;
        }
        const std::optional<PackedKey> reading = Reading(word, true);
        if (!sure || !reading) {
            return;
        }
        if (word.size() == 4 && CanMakePun(f[2], facts.frequency)) {
            heard.push_back({*Reading(word, false), facts.frequency, word});
        }
        if (facts.frequency < kEverydayFrequency) {
            return;
        }
        const auto [place, added] = everyday_by_tones_.emplace(*reading, everyday_.size());
        if (added) {
            everyday_.push_back(word);
            everyday_frequency.emplace_back(*reading, facts.frequency);
        } else if (facts.frequency > everyday_frequency[place->second].second) {
            everyday_[place->second] = word;
            everyday_frequency[place->second].second = facts.frequency;
        }
    });

    std::stable_sort(heard.begin(), heard.end(),
                     [](const Heard& a, const Heard& b) { return a.frequency > b.frequency; });
    for (Heard& word : heard) {
        heard_by_sound_[word.toneless].push_back(std::move(word.word));
    }

    // Unlucky and vulgar words: sections [凶] and [俗], lines "词<TAB>si3 wang2". The list gives
    // each word's reading itself, since a character's first reading is not always the word's.
    bool vulgar = false;
    data::ForEachDataLine(data::UnluckyWordList(), [&](std::string_view line) {
        if (line == "[凶]" || line == "[俗]") {
            vulgar = line == "[俗]";
            return;
        }
        const std::vector<std::string_view> f = Fields(line);
        if (f.size() < 2) {
            return;
        }
        PackedKey tones = 0;
        PackedKey sound = 0;
        int count = 0;
        std::string_view readings = f[1];
        while (!readings.empty()) {
            const auto space = readings.find(' ');
            const auto [syllable, tone] = SplitReading(readings.substr(0, space));
            readings.remove_prefix(space == std::string_view::npos ? readings.size() : space + 1);
            const auto number = syllable_numbers.find(syllable);
            if (number == syllable_numbers.end() || ++count > 4) {
                return;  // a syllable no character of the tables has cannot be matched
            }
            tones = AppendSyllable(tones, number->second, tone);
            sound = AppendSyllable(sound, number->second, 0);
        }
        const std::size_t place = unlucky_.size();
        unlucky_.push_back({GbkField(f[0]), vulgar});
        unlucky_by_tones_.emplace(WithCount(tones, count), place);
        unlucky_by_sound_.emplace(WithCount(sound, count), place);
    });
}

}  // namespace velandor::recommend
