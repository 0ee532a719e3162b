// The online dictionary: a page per character of the DictionaryPageIndex (html3/<page>.html), the
// index by pinyin (html2/) and the index by radical (html/).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace velandor::server {

// A toned reading as a plain syllable, the way the core writes readings: "jīn" gives "jin", "lüè"
// "lve", "ḿ" "m"; "" for text that holds anything but letters and tone marks.
std::string PlainSyllable(std::string_view toned_utf8);

// The strokes of the 214 Kangxi radicals in their full forms (氵 counts as 水, 4); 0
// outside 1..214.
int RadicalStrokes(int radical);

class Dictionary {
  public:
    // Built on first use from the core's tables and the server's glosses; immutable afterwards.
    static const Dictionary& Instance();

    // The page (GBK HTML) of a page number written in decimal without leading zeros, or nullopt
    // when the DictionaryPageIndex has no such page.
    std::optional<std::string> Page(std::string_view number) const;

    // The two indexes as GBK HTML.
    const std::string& PinyinIndex() const { return pinyin_index_; }
    const std::string& RadicalIndex() const { return radical_index_; }

    // Every page number, ascending.
    std::vector<std::uint32_t> PageNumbers() const;

  private:
    struct Gloss {
        int radical = 0;
        std::string radical_character;  // UTF-8
        std::string reading;            // UTF-8, with tone marks
        std::string definition;         // UTF-8, Unihan kDefinition
    };
    struct Entry {
        std::string character;  // GBK
        char32_t code_point = 0;
        int code_index = 0;  // GBK double-byte index, for GBK order
    };

    Dictionary();
    const Gloss* GlossOf(char32_t code_point) const;
    std::string SyllableOf(const Entry& entry) const;
    std::string BuildPinyinIndex() const;
    std::string BuildRadicalIndex() const;

    std::unordered_map<std::uint32_t, Entry> pages_;
    std::unordered_map<char32_t, Gloss> glosses_;
    std::unordered_map<std::string, std::string>
        simplified_of_;  // traditional GBK -> simplified GBK
    std::string pinyin_index_;
    std::string radical_index_;
};

}  // namespace velandor::server
