// The frame every generation run shares: preparation, progress, rows in batches, the end.
#pragma once

#include <optional>
#include <stop_token>
#include <string>
#include <string_view>

#include "naming/candidate_writer.h"
#include "naming/run_front_end.h"

namespace velandor {

class RunFrame {
  public:
    RunFrame(RunFrontEnd& front_end, std::stop_token stop) : front_end_(front_end), stop_(stop) {}

    // Run preparation: the table emptied, the progress bar shown, the AffixTotals worked out. The
    // rows are judged with the prefix, the suffix and `inputs` (CandidateWriter).
    void Prepare(std::string_view region_prefix, std::string_view industry_suffix,
                 const RecommendInputs& inputs = {});

    // Closing the window asks the run to stop; runs check this between attempts.
    bool StopRequested() const { return stop_.stop_requested(); }

    // Progress of attempt `attempt` out of `attempts`: the bar at attempt / attempts x 100
    // truncated, and on every tenth attempt the caption "%" and the percentage rounded.
    void ShowAttempt(int attempt, int attempts);
    void ShowBar(int position);
    void ShowCaption(double percent);

    // AppendCandidate; rows reach the front end in batches.
    void Append(std::string_view body);
    std::size_t RowCount() const { return writer_->RowCount(); }

    // Run end: the last rows and the generated texts go to the front end.
    void End();

  private:
    void FlushRows();

    RunFrontEnd& front_end_;
    std::stop_token stop_;
    std::optional<CandidateWriter> writer_;
    int bar_ = -1;
    std::string caption_;
};

}  // namespace velandor
