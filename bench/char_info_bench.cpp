// Lookup speed: every generated name looks up every character. Target: CharInfoOf with all five
// fields at most 100 ns a character.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "charkb/char_info.h"
#include "charkb/kangxi_strokes.h"
#include "charkb/luck.h"

namespace {

std::vector<std::string> Gb2312Hanzi() {
    std::vector<std::string> hanzi;
    for (int lead = 0xB0; lead <= 0xF7; ++lead) {
        for (int trail = 0xA1; trail <= 0xFE; ++trail) {
            hanzi.push_back({static_cast<char>(lead), static_cast<char>(trail)});
        }
    }
    return hanzi;
}

void BM_CharInfoOfAllFields(benchmark::State& state) {
    const auto hanzi = Gb2312Hanzi();
    benchmark::DoNotOptimize(velandor::CharInfoOf(hanzi[0], velandor::CharField::All));
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(velandor::CharInfoOf(hanzi[i], velandor::CharField::All));
        i = i + 1 == hanzi.size() ? 0 : i + 1;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CharInfoOfAllFields);

void BM_KangxiStrokesWithCorrections(benchmark::State& state) {
    const auto hanzi = Gb2312Hanzi();
    velandor::SetKangxiCorrections("\xBA\xA3-12/");  // 海-12/
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(velandor::KangxiStrokes(hanzi[i]));
        i = i + 1 == hanzi.size() ? 0 : i + 1;
    }
    velandor::SetKangxiCorrections("");
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_KangxiStrokesWithCorrections);

void BM_LuckScore(benchmark::State& state) {
    int total = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(velandor::LuckScore(total));
        total = total == 500 ? 1 : total + 1;
    }
}
BENCHMARK(BM_LuckScore);

}  // namespace
