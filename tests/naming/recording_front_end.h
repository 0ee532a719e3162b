// A front end that answers the questions from a script and records everything a run shows.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "naming/run_front_end.h"
#include "test_text.h"

namespace velandor::test {

class RecordingFrontEnd : public RunFrontEnd {
  public:
    explicit RecordingFrontEnd(std::deque<bool> answers = {}) : answers_(std::move(answers)) {}

    bool AskYesNo(std::string_view question) override {
        questions.push_back(U(question));
        const bool answer = !answers_.empty() && answers_.front();
        if (!answers_.empty()) {
            answers_.pop_front();
        }
        return answer;
    }
    void InputsCleaned(const NamingRequest& request) override { cleaned = request; }
    void ShowProgress(int position) override { positions.push_back(position); }
    void ShowCaption(std::string_view caption) override { captions.emplace_back(caption); }
    void ShowStatus(std::string_view status) override { statuses.push_back(U(status)); }
    void AppendRows(std::span<const CandidateName> batch) override {
        rows.insert(rows.end(), batch.begin(), batch.end());
    }
    void RunEnded(GeneratedTexts generated) override {
        ended = true;
        texts = std::move(generated);
    }

    // The bodies of the rows, in UTF-8.
    std::vector<std::string> Bodies() const {
        std::vector<std::string> bodies;
        for (const CandidateName& row : rows) {
            bodies.push_back(U(row.body));
        }
        return bodies;
    }

    std::vector<std::string> questions;
    NamingRequest cleaned;
    std::vector<int> positions;
    std::vector<std::string> captions;
    std::vector<std::string> statuses;
    std::vector<CandidateName> rows;
    GeneratedTexts texts;
    bool ended = false;

  private:
    std::deque<bool> answers_;
};

// A request with the window's usual texts.
inline NamingRequest Request(int body_length, GenerationMode mode = GenerationMode::SmartMode1) {
    NamingRequest request;
    request.region_prefix = G("苏州");
    request.industry_suffix = G("软件有限公司");
    request.body_length = body_length;
    request.mode = mode;
    return request;
}

}  // namespace velandor::test
