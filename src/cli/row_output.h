// Results-table rows on standard output: tab-separated columns or a JSON array.
#pragma once

#include <span>
#include <string>

#include "naming/candidate_name.h"

namespace velandor::cli {

class RowPrinter {
  public:
    explicit RowPrinter(bool json) : json_(json) {}
    void Print(std::span<const CandidateName> rows);
    // Closes the JSON array; prints "[]" when there were no rows.
    void Finish();

  private:
    bool json_;
    bool any_ = false;
};

}  // namespace velandor::cli
