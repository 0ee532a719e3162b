// The lines of the classics (data/classical-lines.txt: 诗经, 楚辞, 论语 … 古文观止) and an index
// that finds where a name's characters stand in them: the source a founder can tell ("如月之恒，如
// 日之升" → 恒升). Read once from the built-in table; immutable afterwards. GBK text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace velandor {

struct ClassicalLine {
    std::string work;     // 诗经
    std::string chapter;  // 小雅·天保, or a poem's title
    std::string author;   // empty where the text has none
    std::string text;     // 如月之恒，如日之升
    int standing = 0;     // the work's place in the canon, 0 first (诗经)
};

// Where a body's characters stand in one line.
struct ClassicalSource {
    const ClassicalLine* line = nullptr;
    bool adjacent = false;  // the characters next to each other, in order
};

class ClassicalIndex {
  public:
    static const ClassicalIndex& Instance();

    // The lines that hold every character of a body of two to four GBK characters in order, best
    // first: side by side before apart, then the work's standing, then the shorter line; at most
    // `limit`; only lines of `works` (GBK names) when it is given and not empty.
    std::vector<ClassicalSource> SourcesOf(std::string_view gbk_body, std::size_t limit = 2,
                                           const std::vector<std::string>* works = nullptr) const;

    // The best line that holds a body of two characters side by side, or nullptr: a constant-time
    // look-up for ranking many rows.
    const ClassicalLine* AdjacentSource(std::string_view gbk_body) const;

    // The lines that hold `gbk_key` (one character or more) as it is written, in the table's order.
    std::vector<const ClassicalLine*> Search(std::string_view gbk_key) const;

    std::size_t LineCount() const { return lines_.size(); }
    // Every line, works in the order of their standing.
    const std::vector<ClassicalLine>& Lines() const { return lines_; }
    // The works the table holds (GBK), in the order of their standing.
    std::vector<std::string> Works() const;
    // Bytes the index holds in memory (texts, postings, pairs), for the benchmark's report.
    std::size_t MemoryBytes() const;

  private:
    ClassicalIndex();

    std::vector<ClassicalLine> lines_;
    // Every line's characters as double-byte indexes (-1 for any other), one after another;
    // line i is [starts_[i], starts_[i + 1]).
    std::vector<std::int32_t> characters_;
    std::vector<std::uint32_t> starts_;
    // For each double-byte character, the lines that hold it, ascending and without repeats.
    std::vector<std::vector<std::uint32_t>> postings_;
    // Two neighbouring characters (their double-byte indexes, packed) and a line holding them side
    // by side: every such pair of every line, sorted by the pair and then best line first.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> adjacent_;
};

// "出自《诗经·小雅·天保》：如月之恒，如日之升"; with the author for a work of many authors
// ("出自《唐诗三百首·登鹳雀楼》（王之涣）：…"). GBK.
std::string SourceText(const ClassicalLine& line);

}  // namespace velandor
