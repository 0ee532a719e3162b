// Ranking speed. Targets: the 推荐度 of 117,600 rows (a combination run of 50 characters with
// three-character bodies) at most 300 ms; explaining one row (its 寓意 and reasons, made only when
// shown) at most 20 µs.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "meaning/body_meaning.h"
#include "naming/combination.h"
#include "naming/generator_data.h"
#include "recommend/recommendation.h"
#include "text/gbk.h"

namespace {

using namespace velandor;

class CollectingFrontEnd : public RunFrontEnd {
  public:
    bool AskYesNo(std::string_view) override { return false; }
    void AppendRows(std::span<const CandidateName> batch) override {
        rows.insert(rows.end(), batch.begin(), batch.end());
    }
    std::vector<CandidateName> rows;
};

std::vector<CandidateName> CombinationRows() {
    NamingRequest request;
    request.region_prefix = Gbk("苏州");
    request.industry_suffix = Gbk("软件有限公司");
    request.body_length = 3;
    const GeneratorData data = ShippedGeneratorData().data;
    CollectingFrontEnd front_end;
    RunCombination(request, ExtractCombinationCharacters(data.char_pool.substr(0, 100)).characters,
                   front_end, {});
    return std::move(front_end.rows);
}

void BM_Rank117600Rows(benchmark::State& state) {
    const std::vector<CandidateName> rows = CombinationRows();
    RecommendInputs inputs;
    inputs.chart = ElementBalance{Gbk("木"), Gbk("金水")};
    inputs.trade = Gbk("软件");
    // The tables are read once per process, before the first ranking.
    benchmark::DoNotOptimize(RecommendScore(rows.front().body, rows.front().kangxi_strokes, {}));
    for (auto _ : state) {
        benchmark::DoNotOptimize(RecommendRows(rows, inputs));
    }
    state.counters["rows"] = static_cast<double>(rows.size());
}
BENCHMARK(BM_Rank117600Rows)->Unit(benchmark::kMillisecond);

void BM_RankAndSort117600Rows(benchmark::State& state) {
    const std::vector<CandidateName> rows = CombinationRows();
    RecommendInputs inputs;
    inputs.trade = Gbk("软件");
    benchmark::DoNotOptimize(RecommendScore(rows.front().body, rows.front().kangxi_strokes, {}));
    for (auto _ : state) {
        const std::vector<int> scores = RecommendRows(rows, inputs);
        benchmark::DoNotOptimize(OrderByRecommendation(scores));
    }
}
BENCHMARK(BM_RankAndSort117600Rows)->Unit(benchmark::kMillisecond);

// One row with its reasons: what the tooltip of a row and the JSON output pay.
void BM_OneRowWithReasons(benchmark::State& state) {
    RecommendInputs inputs;
    inputs.trade = Gbk("科技");
    const std::string body = Gbk("芯澜");
    for (auto _ : state) {
        benchmark::DoNotOptimize(Recommend(body, 82, inputs));
    }
}
BENCHMARK(BM_OneRowWithReasons)->Unit(benchmark::kMicrosecond);

// The meaning of one body alone: what the 寓意 of a row's tooltip pays.
void BM_ExplainOneBody(benchmark::State& state) {
    const std::string body = Gbk("芯澜");
    const std::string trade = Gbk("科技");
    for (auto _ : state) {
        benchmark::DoNotOptimize(ExplainBody(body, trade));
    }
}
BENCHMARK(BM_ExplainOneBody)->Unit(benchmark::kMicrosecond);

}  // namespace
