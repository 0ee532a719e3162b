// Results-table rows on standard output: tab-separated columns or a JSON array.
#pragma once

#include <span>
#include <string>

#include "naming/candidate_name.h"
#include "recommend/recommendation.h"

namespace velandor::cli {

class RowPrinter {
  public:
    explicit RowPrinter(bool json) : json_(json) {}
    // With `ranks` (one per row) each row also carries its 推荐度: a ninth column, or in JSON
    // "推荐度" and the reasons "推荐理由".
    void Print(std::span<const CandidateName> rows, std::span<const Recommendation> ranks = {});
    // Closes the JSON array; prints "[]" when there were no rows.
    void Finish();

  private:
    bool json_;
    bool any_ = false;
};

}  // namespace velandor::cli
