// What every generation run and the filter rebuild promise the window, checked for each of them
// through the same front door: rows numbered 1..n, each body once, the generated texts matching
// the rows, the run ended once; and a stop request ends the run at once, with no more rows and
// no end.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <set>
#include <stop_token>
#include <string>
#include <vector>

#include "filter/result_filter.h"
#include "naming/generation.h"
#include "recording_front_end.h"

namespace velandor {
namespace {

using test::G;
using test::Request;

// Records like RecordingFrontEnd, counts the ends, and with `stop` set asks the run to stop at
// the first sign of progress, then counts what the run still sends.
class ContractFrontEnd : public test::RecordingFrontEnd {
  public:
    explicit ContractFrontEnd(std::stop_source* stop = nullptr) : stop_(stop) {}

    void ShowProgress(int position) override {
        RecordingFrontEnd::ShowProgress(position);
        Progressed();
    }
    void ShowCaption(std::string_view caption) override {
        RecordingFrontEnd::ShowCaption(caption);
        Progressed();
    }
    void ShowStatus(std::string_view status) override {
        RecordingFrontEnd::ShowStatus(status);
        Progressed();
    }
    void AppendRows(std::span<const CandidateName> batch) override {
        RecordingFrontEnd::AppendRows(batch);
        rows_after_stop += stopped_ ? batch.size() : 0;
        Progressed();
    }
    void RunEnded(GeneratedTexts generated) override {
        RecordingFrontEnd::RunEnded(std::move(generated));
        ++ends;
    }

    int ends = 0;
    int calls_after_stop = 0;
    std::size_t rows_after_stop = 0;

  private:
    void Progressed() {
        if (stopped_) {
            ++calls_after_stop;
        } else if (stop_ != nullptr) {
            stop_->request_stop();
            stopped_ = true;
        }
    }

    std::stop_source* stop_;
    bool stopped_ = false;
};

// Twenty characters: 380 two-character and 6,840 three-character arrangements, more rows than
// one batch.
std::vector<std::string> TwentyCharacters() {
    std::vector<std::string> characters;
    const std::string text = G("美汇邦瑞科创智尚恒欧耀辉天诺金亿嘉信康泰");
    for (std::size_t i = 0; i < text.size(); i += 2) {
        characters.push_back(text.substr(i, 2));
    }
    return characters;
}

// The bodies of a full three-character combination run, CR LF after each: what a filter that
// keeps everything hands the rebuild.
std::string KeptBodies() {
    ContractFrontEnd front_end;
    std::mt19937_64 random(1);
    RunGeneration(Request(3, GenerationMode::Combination), BuiltinGeneratorData(),
                  TwentyCharacters(), front_end, random, {});
    return front_end.texts.bodies;
}

struct ContractCase {
    const char* name;
    std::function<void(RunFrontEnd&, std::stop_token)> run;
};

void PrintTo(const ContractCase& c, std::ostream* out) {
    *out << c.name;
}

class RunContract : public testing::TestWithParam<ContractCase> {};

TEST_P(RunContract, RowsNumberedOnceEachAndOneEnd) {
    ContractFrontEnd front_end;
    GetParam().run(front_end, {});
    EXPECT_EQ(front_end.ends, 1);
    ASSERT_FALSE(front_end.rows.empty());
    std::set<std::string> bodies;
    std::string names;
    std::string body_text;
    for (std::size_t i = 0; i < front_end.rows.size(); ++i) {
        const CandidateName& row = front_end.rows[i];
        EXPECT_EQ(row.number, static_cast<int>(i + 1));
        EXPECT_TRUE(bodies.insert(row.body).second) << "body twice: " << test::U(row.body);
        names += row.full_name + "\r\n";
        body_text += row.body + "\r\n";
    }
    EXPECT_EQ(front_end.texts.names, names);
    EXPECT_EQ(front_end.texts.bodies, body_text);
}

TEST_P(RunContract, AStopRequestEndsTheRunAtOnce) {
    std::stop_source stop;
    ContractFrontEnd front_end(&stop);
    GetParam().run(front_end, stop.get_token());
    EXPECT_EQ(front_end.ends, 0) << "a stopped run does not end";
    EXPECT_EQ(front_end.rows_after_stop, 0u);
    // Runs look at the request between attempts; a combination run between its rows of one
    // first character.
    EXPECT_LE(front_end.calls_after_stop, 50);
}

// A generation run through the front door, with the built-in pools and a fixed seed.
ContractCase Generation(const char* name, const NamingRequest& request,
                        const std::vector<std::string>& characters = {}) {
    return {name, [request, characters](RunFrontEnd& front_end, std::stop_token stop) {
                std::mt19937_64 random(7);
                RunGeneration(request, BuiltinGeneratorData(), characters, front_end, random, stop);
            }};
}

INSTANTIATE_TEST_SUITE_P(
    EveryRun, RunContract,
    testing::Values(Generation("SmartMode1", Request(3, GenerationMode::SmartMode1)),
                    Generation("SmartMode2", Request(2, GenerationMode::SmartMode2)),
                    Generation("Combination", Request(3, GenerationMode::Combination),
                               TwentyCharacters()),
                    ContractCase{"FilterRebuild",
                                 [](RunFrontEnd& front_end, std::stop_token stop) {
                                     static const std::string kept = KeptBodies();
                                     RunFilterRebuild(kept, G("上海"), G("科技有限公司"), front_end,
                                                      stop);
                                 }}),
    [](const testing::TestParamInfo<ContractCase>& param) {
        return std::string(param.param.name);
    });

}  // namespace
}  // namespace velandor
