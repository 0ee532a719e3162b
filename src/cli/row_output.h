// Results-table rows on standard output: tab-separated columns or a JSON array.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "naming/candidate_name.h"
#include "recommend/recommendation.h"

namespace velandor::cli {

// Appends GBK text to `out` as a JSON string (UTF-8, quoted, escaped).
void AppendJsonString(std::string& out, std::string_view gbk);

// What the printer does with the registration check of each row.
struct RowChecking {
    bool verdict_column = false;    // a ninth column (JSON: "登记检查") with the row's verdict
    bool registrable_only = false;  // leave out the rows whose verdict is 不通过
};

class RowPrinter {
  public:
    explicit RowPrinter(bool json, RowChecking checking = {}) : json_(json), checking_(checking) {}
    // With `ranks` (one per row) each row also carries its 推荐度: a further column, or in JSON
    // "推荐度", the reasons "推荐理由" and, when the body says something, its "寓意".
    void Print(std::span<const CandidateName> rows, std::span<const Recommendation> ranks = {});
    // Closes the JSON array; prints "[]" when there were no rows.
    void Finish();

  private:
    bool json_;
    RowChecking checking_;
    bool any_ = false;
};

}  // namespace velandor::cli
