// What every generation run and the filter rebuild promise the window, checked for each of them
// through the same front door: rows numbered 1..n, each body once, the generated texts matching
// the rows, the run ended once, each row judged with the run's affixes and the boss's chart; and
// a stop request ends the run at once, with no more rows and no end.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <set>
#include <stop_token>
#include <string>
#include <vector>

#include "filter/result_filter.h"
#include "meaning/body_meaning.h"
#include "naming/generation.h"
#include "naming/row_judge.h"
#include "recommend/recommendation.h"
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

// A chart that moves the 推荐度 of many bodies: wood too much, metal and water missing.
RecommendInputs BossChart() {
    RecommendInputs inputs;
    inputs.chart = ElementBalance{G("木"), G("金水")};
    return inputs;
}

NamingRequest RequestWithChart(int body_length, GenerationMode mode) {
    NamingRequest request = Request(body_length, mode);
    request.recommend_inputs = BossChart();
    return request;
}

struct ContractCase {
    const char* name;
    std::function<void(RunFrontEnd&, std::stop_token)> run;
    const char* prefix = "苏州";  // the affixes the rows are written and judged with
    const char* suffix = "软件有限公司";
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

// The verdict and the 推荐度 a row carries are those of its full name with the run's affixes, the
// trade its suffix names and the boss's chart, and its findings and reasons explain them.
TEST_P(RunContract, RowsCarryTheJudgementOfTheirRun) {
    ContractFrontEnd front_end;
    GetParam().run(front_end, {});
    const std::string prefix = G(GetParam().prefix);
    const std::string suffix = G(GetParam().suffix);
    ASSERT_FALSE(front_end.rows.empty());
    for (const CandidateName& row : front_end.rows) {
        const RegistrationResult check =
            CheckRegistration(prefix + row.body + suffix, {prefix, row.body, suffix});
        RecommendInputs inputs = BossChart();
        inputs.registration = OutcomeOf(check);
        inputs.trade = TradeOfSuffix(suffix);
        const Recommendation expected = Recommend(row.body, row.kangxi_strokes, inputs);
        ASSERT_EQ(row.verdict, check.verdict) << test::U(row.full_name);
        ASSERT_EQ(row.recommendation, expected.score) << test::U(row.full_name);
        ASSERT_EQ(RegistrationOf(row).findings.size(), check.findings.size());
        ASSERT_EQ(ReasonLines(RecommendationOf(row)), ReasonLines(expected));
    }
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
    testing::Values(Generation("SmartMode1", RequestWithChart(3, GenerationMode::SmartMode1)),
                    Generation("SmartMode2", RequestWithChart(2, GenerationMode::SmartMode2)),
                    Generation("Combination", RequestWithChart(3, GenerationMode::Combination),
                               TwentyCharacters()),
                    Generation("Meaning", RequestWithChart(2, GenerationMode::Meaning)),
                    ContractCase{"FilterRebuild",
                                 [](RunFrontEnd& front_end, std::stop_token stop) {
                                     static const std::string kept = KeptBodies();
                                     RunFilterRebuild(kept, G("上海"), G("科技有限公司"),
                                                      BossChart(), front_end, stop);
                                 },
                                 "上海", "科技有限公司"}),
    [](const testing::TestParamInfo<ContractCase>& param) {
        return std::string(param.param.name);
    });

}  // namespace
}  // namespace velandor
