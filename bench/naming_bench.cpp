// Generation and filter speed. Targets: a combination run of 50 characters with three-character
// bodies (117,600 rows, every column, each row's registration verdict and 推荐度) at most 300 ms,
// with or without the boss's chart; a smart mode 1 run of 2000 attempts at most 5 ms; a whole
// 寓意模式 run (two or three characters) at most 500 ms; the filter over the 117,600 bodies at most
// 100 ms.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "filter/result_filter.h"
#include "naming/combination.h"
#include "naming/generator_data.h"
#include "naming/meaning_mode.h"
#include "naming/smart_mode1.h"
#include "text/gbk.h"

namespace {

using namespace velandor;

// Takes the rows and keeps the generated texts, as a window would.
class CountingFrontEnd : public RunFrontEnd {
  public:
    bool AskYesNo(std::string_view) override { return false; }
    void AppendRows(std::span<const CandidateName> rows) override { count += rows.size(); }
    void RunEnded(GeneratedTexts generated) override { texts = std::move(generated); }

    std::size_t count = 0;
    GeneratedTexts texts;
};

NamingRequest Request(int body_length) {
    NamingRequest request;
    request.region_prefix = Gbk("苏州");
    request.industry_suffix = Gbk("软件有限公司");
    request.body_length = body_length;
    return request;
}

std::vector<std::string> FiftyCharacters() {
    const GeneratorData data = ShippedGeneratorData().data;
    return ExtractCombinationCharacters(data.char_pool.substr(0, 100)).characters;
}

void BM_Combination50x3(benchmark::State& state) {
    const auto characters = FiftyCharacters();
    for (auto _ : state) {
        CountingFrontEnd front_end;
        RunCombination(Request(3), characters, front_end, {});
        benchmark::DoNotOptimize(front_end.count);
        state.counters["rows"] = static_cast<double>(front_end.count);
    }
}
BENCHMARK(BM_Combination50x3)->Unit(benchmark::kMillisecond);

// The same run judged with a chart, as the window runs it once the boss's name and birth are in.
void BM_Combination50x3WithChart(benchmark::State& state) {
    const auto characters = FiftyCharacters();
    NamingRequest request = Request(3);
    request.recommend_inputs.chart = ElementBalance{Gbk("木"), Gbk("金水")};
    for (auto _ : state) {
        CountingFrontEnd front_end;
        RunCombination(request, characters, front_end, {});
        benchmark::DoNotOptimize(front_end.count);
    }
}
BENCHMARK(BM_Combination50x3WithChart)->Unit(benchmark::kMillisecond);

void BM_SmartMode1Run(benchmark::State& state) {
    const GeneratorData data = ShippedGeneratorData().data;
    std::mt19937_64 random(1);
    for (auto _ : state) {
        CountingFrontEnd front_end;
        RunSmartMode1(Request(2), data, front_end, random, {});
        benchmark::DoNotOptimize(front_end.count);
    }
}
BENCHMARK(BM_SmartMode1Run)->Unit(benchmark::kMillisecond);

// The table and the lexicon are read before the first run, as the program's start-up does.
void BM_MeaningModeRun(benchmark::State& state) {
    NamingRequest request = Request(static_cast<int>(state.range(0)));
    request.region_prefix = Gbk("杭州");
    request.industry_suffix = Gbk("科技有限公司");
    std::mt19937_64 random(1);
    {
        CountingFrontEnd warm_up;
        RunMeaningMode(request, warm_up, random, {});
    }
    for (auto _ : state) {
        CountingFrontEnd front_end;
        RunMeaningMode(request, front_end, random, {});
        benchmark::DoNotOptimize(front_end.count);
        state.counters["rows"] = static_cast<double>(front_end.count);
    }
}
BENCHMARK(BM_MeaningModeRun)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

void BM_FilterOver117600Bodies(benchmark::State& state) {
    CountingFrontEnd front_end;
    RunCombination(Request(3), FiftyCharacters(), front_end, {});
    FilterConditions conditions;
    conditions.page = FilterPage::Strokes;
    conditions.kangxi_strokes = true;
    conditions.total_strokes = {true, 20, 40};
    conditions.position_strokes[0] = {true, 5, 15};
    for (auto _ : state) {
        benchmark::DoNotOptimize(FilterBodies(front_end.texts.bodies, conditions));
    }
}
BENCHMARK(BM_FilterOver117600Bodies)->Unit(benchmark::kMillisecond);

}  // namespace
