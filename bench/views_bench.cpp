// Page building speed. Target: an evaluation report at most 1 ms.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "text/gbk.h"
#include "views/evaluation_report.h"
#include "views/name_pages.h"

namespace {

using namespace velandor;

void BM_EvaluationReport(benchmark::State& state) {
    const std::string prefix = Gbk("苏州");
    const std::string body = Gbk("水天");
    const std::string suffix = Gbk("软件有限公司");
    for (auto _ : state) {
        benchmark::DoNotOptimize(EvaluateName(NameKind::Company, prefix, body, suffix));
    }
}
BENCHMARK(BM_EvaluationReport)->Unit(benchmark::kMicrosecond);

void BM_AttributePageOf25(benchmark::State& state) {
    const std::vector<std::string> bodies(25, Gbk("瑞丰达"));
    for (auto _ : state) {
        benchmark::DoNotOptimize(NamePage(bodies, NamePageKind::Attribute));
    }
}
BENCHMARK(BM_AttributePageOf25)->Unit(benchmark::kMicrosecond);

}  // namespace
