// Ranking speed. Target: the 推荐度 of 117,600 rows (a combination run of 50 characters with
// three-character bodies) at most 300 ms; the reasons of one row are made only when shown.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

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
    benchmark::DoNotOptimize(RecommendScore(rows.front().body, rows.front().kangxi_strokes, {}));
    for (auto _ : state) {
        const std::vector<int> scores = RecommendRows(rows, {});
        benchmark::DoNotOptimize(OrderByRecommendation(scores));
    }
}
BENCHMARK(BM_RankAndSort117600Rows)->Unit(benchmark::kMillisecond);

// One row with its reasons: what the tooltip of a row and the JSON output pay.
void BM_OneRowWithReasons(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(Recommend(Gbk("星辰"), 82, {}));
    }
}
BENCHMARK(BM_OneRowWithReasons)->Unit(benchmark::kMicrosecond);

}  // namespace
