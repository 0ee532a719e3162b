// Turns accepted bodies into results-table rows, refusing bodies already accepted in the run, and
// judges each row as it writes it.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "naming/candidate_name.h"
#include "recommend/recommend_inputs.h"

namespace velandor {

class CandidateWriter {
  public:
    // Works out the stroke totals and traditional forms of the prefix and the suffix once, walking
    // them character by character like every name. The rows are judged with the same prefix and
    // suffix and with `inputs` (the boss's chart, when known).
    CandidateWriter(std::string_view region_prefix, std::string_view industry_suffix,
                    RecommendInputs inputs = {});

    // AppendCandidate: writes a row for `body` unless it was accepted before in this run; returns
    // whether it did. "苏州" + "水天" + "软件有限公司" is row n with full name
    // 苏州水天软件有限公司, its stroke totals, 蘇州水天軟件有限公司, the elements 水火 and
    // LuckScore(82) = 98, 通过, and its 推荐度.
    bool Append(std::string_view body);

    std::size_t RowCount() const { return accepted_.size(); }

    // The rows written since the last call, for the front end to show.
    std::vector<CandidateName> TakeRows();
    std::size_t PendingRows() const { return rows_.size(); }

    // GeneratedNames and GeneratedBodies of all rows so far.
    GeneratedTexts TakeTexts();

  private:
    struct AffixTotals {
        int simplified = 0;
        std::string traditional;
        int kangxi = 0;
    };
    static AffixTotals TotalsOf(std::string_view text);

    std::string prefix_;
    std::string suffix_;
    AffixTotals prefix_totals_;
    AffixTotals suffix_totals_;
    std::shared_ptr<const RowJudge> judge_;
    std::unordered_set<std::string> accepted_;
    std::vector<CandidateName> rows_;
    GeneratedTexts texts_;
};

}  // namespace velandor
