// The classics' index. Target: finding the sources of a body at most 20 µs, for a body of common
// characters (明月: hundreds of lines hold 明) as for one of none (芯码).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "classics/classical_index.h"
#include "text/gbk.h"

namespace {

using namespace velandor;

void BM_ClassicalSources(benchmark::State& state) {
    const ClassicalIndex& index = ClassicalIndex::Instance();
    const std::vector<std::string> bodies = {Gbk("明月"), Gbk("恒升"), Gbk("芯码"), Gbk("之不")};
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(index.SourcesOf(bodies[i++ % bodies.size()]));
    }
    state.counters["lines"] = static_cast<double>(index.LineCount());
    state.counters["memory_MiB"] = static_cast<double>(index.MemoryBytes()) / (1024.0 * 1024.0);
}
BENCHMARK(BM_ClassicalSources)->Unit(benchmark::kMicrosecond);

// The constant-time look-up the ranking of many rows uses.
void BM_ClassicalAdjacentSource(benchmark::State& state) {
    const ClassicalIndex& index = ClassicalIndex::Instance();
    const std::string body = Gbk("明月");
    for (auto _ : state) {
        benchmark::DoNotOptimize(index.AdjacentSource(body));
    }
}
BENCHMARK(BM_ClassicalAdjacentSource);

}  // namespace
