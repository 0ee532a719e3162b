#include "naming/run_frame.h"

#include <cmath>

namespace velandor {
namespace {

// Rows handed to the front end at once: large enough that a table of 117,600 rows is not filled
// one row at a time, small enough that the first rows show at once.
constexpr std::size_t kRowBatch = 512;

}  // namespace

void RunFrame::Prepare(std::string_view region_prefix, std::string_view industry_suffix,
                       const RecommendInputs& inputs) {
    writer_.emplace(region_prefix, industry_suffix, inputs);
    front_end_.RunPrepared();
}

void RunFrame::ShowAttempt(int attempt, int attempts) {
    const double percent = static_cast<double>(attempt) / attempts * 100.0;
    ShowBar(static_cast<int>(percent));
    if (attempt % 10 == 0) {
        ShowCaption(percent);
    }
}

void RunFrame::ShowBar(int position) {
    if (position != bar_) {
        bar_ = position;
        front_end_.ShowProgress(position);
    }
}

void RunFrame::ShowCaption(double percent) {
    std::string caption = "%" + std::to_string(std::lround(percent));
    if (caption != caption_) {
        caption_ = std::move(caption);
        front_end_.ShowCaption(caption_);
    }
}

void RunFrame::Append(std::string_view body) {
    writer_->Append(body);
    if (writer_->PendingRows() >= kRowBatch) {
        FlushRows();
    }
}

void RunFrame::FlushRows() {
    const std::vector<CandidateName> rows = writer_->TakeRows();
    if (!rows.empty()) {
        front_end_.AppendRows(rows);
    }
}

void RunFrame::End() {
    FlushRows();
    front_end_.RunEnded(writer_->TakeTexts());
}

}  // namespace velandor
