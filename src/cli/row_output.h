// Results-table rows on standard output: tab-separated columns or a JSON array.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "naming/candidate_name.h"
#include "recommend/recommendation.h"
#include "registration/registration_check.h"

namespace velandor::cli {

// Appends GBK text to `out` as a JSON string (UTF-8, quoted, escaped).
void AppendJsonString(std::string& out, std::string_view gbk);

// What the printer does with the registration check of each row.
struct RowChecking {
    bool verdict_column = false;    // a ninth column (JSON: "登记检查") with the verdict
    bool registrable_only = false;  // leave out the rows whose verdict is 不通过
};

class RowPrinter {
  public:
    explicit RowPrinter(bool json, RowChecking checking = {}) : json_(json), checking_(checking) {}
    // The region prefix and industry suffix of the rows to come, as the run cleaned them; needed
    // before Print when the rows are checked.
    void SetAffixes(std::string_view prefix, std::string_view suffix);
    // With `ranks` (one per row) each row also carries its 推荐度: a further column, or in JSON
    // "推荐度", the reasons "推荐理由" and, when the body says something, its "寓意".
    void Print(std::span<const CandidateName> rows, std::span<const Recommendation> ranks = {});
    // Closes the JSON array; prints "[]" when there were no rows.
    void Finish();

  private:
    bool json_;
    RowChecking checking_;
    std::optional<RegistrationRunCheck> check_;
    bool any_ = false;
};

}  // namespace velandor::cli
