#include "charkb/kangxi_strokes.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "charkb/element_groups.h"
#include "data/builtin_data.h"
#include "data/data_lines.h"
#include "text/gbk.h"
#include "text/units.h"

namespace velandor {
namespace {

// The counts of the four built-in lists, merged once with their precedence kept: a character takes
// the count of the first list that holds it, and within a list the first entry for it.
class KangxiLists {
  public:
    KangxiLists() {
        // Name list: "√健|11|".
        data::ForEachDataLine(data::KangxiNameList(), [this](std::string_view line) {
            if (SkipCheckMark(line)) {
                const int index = data::PopDoubleByteIndex(line);
                if (line.starts_with('|')) {
                    line.remove_prefix(1);
                    Learn(index, data::PopNumber(line));
                }
            }
        });
        // Pair list: "√轩|軒|10|", keyed by the simplified character only.
        data::ForEachDataLine(data::KangxiPairList(), [this](std::string_view line) {
            if (SkipCheckMark(line)) {
                const int index = data::PopDoubleByteIndex(line);
                const auto count_at = line.find('|', 1);
                if (line.starts_with('|') && count_at != std::string_view::npos) {
                    line.remove_prefix(count_at + 1);
                    Learn(index, data::PopNumber(line));
                }
            }
        });
        // Code list: "啊10".
        data::ForEachDataLine(data::KangxiCodeList(), [this](std::string_view line) {
            const int index = data::PopDoubleByteIndex(line);
            while (line.starts_with(' ')) {
                line.remove_prefix(1);
            }
            Learn(index, data::PopNumber(line));
        });
        const ElementGroups& groups = ElementGroups::Instance();
        for (int index = 0; index < kDoubleByteCodeCount; ++index) {
            Learn(index, groups.StrokesAt(index));
        }
    }

    int At(int index) const { return counts_[index]; }

  private:
    static bool SkipCheckMark(std::string_view& line) {
        constexpr std::string_view kCheckMark = "\u221A";  // √
        if (!line.starts_with(kCheckMark)) {
            return false;
        }
        line.remove_prefix(kCheckMark.size());
        return true;
    }

    void Learn(int index, int count) {
        if (index >= 0 && count > 0 && counts_[index] == 0) {
            counts_[index] = static_cast<std::uint8_t>(count);
        }
    }

    std::array<std::uint8_t, kDoubleByteCodeCount> counts_{};
};

const KangxiLists& Lists() {
    static const KangxiLists lists;
    return lists;
}

// Parsed KangxiCorrections: (character index, count) sorted by index, first entry of a character
// kept.
using Corrections = std::vector<std::pair<int, int>>;

std::atomic<std::shared_ptr<const Corrections>> g_corrections;
std::atomic<bool> g_has_corrections{false};

Corrections ParseCorrections(std::string_view text) {
    Corrections entries;
    while (!text.empty()) {
        const auto slash = text.find('/');
        std::string_view entry = text.substr(0, slash);
        text.remove_prefix(slash == std::string_view::npos ? text.size() : slash + 1);

        const int index = DoubleByteIndex(entry);
        if (index < 0 || entry.size() < 4 || entry[2] != '-') {
            continue;
        }
        entry.remove_prefix(3);
        const bool is_count =
            !entry.empty() && entry.size() <= 3 &&
            std::all_of(entry.begin(), entry.end(), [](char c) { return c >= '0' && c <= '9'; });
        if (is_count) {
            entries.emplace_back(index, data::PopNumber(entry));
        }
    }
    std::stable_sort(entries.begin(), entries.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    entries.erase(std::unique(entries.begin(), entries.end(),
                              [](const auto& a, const auto& b) { return a.first == b.first; }),
                  entries.end());
    return entries;
}

}  // namespace

void SetKangxiCorrections(std::string_view corrections) {
    auto parsed = std::make_shared<const Corrections>(ParseCorrections(corrections));
    const bool any = !parsed->empty();
    g_corrections.store(std::move(parsed));
    g_has_corrections.store(any);
}

int KangxiStrokes(std::string_view text) {
    const int index = DoubleByteIndex(text);
    if (index < 0) {
        return 0;
    }
    if (g_has_corrections.load(std::memory_order_acquire)) {
        const std::shared_ptr<const Corrections> corrections = g_corrections.load();
        const auto found =
            std::lower_bound(corrections->begin(), corrections->end(), index,
                             [](const auto& entry, int i) { return entry.first < i; });
        if (found != corrections->end() && found->first == index) {
            return found->second;
        }
    }
    return Lists().At(index);
}

int TotalKangxiStrokes(std::string_view text) {
    int total = 0;
    for (const std::string_view character : GbkCharacters(text)) {
        total += KangxiStrokes(character);
    }
    return total;
}

}  // namespace velandor
