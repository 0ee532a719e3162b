// Birth chart and calendar speed. Targets: a whole birth-chart report at most 2 ms; FourPillarsOf
// and LunarDateText well under 10 us a call, so that velandor-cli lunar turns ~90,000 moments in
// well under 2 s with its start and output included (bench/cli_lunar_time.sh).
#include <benchmark/benchmark.h>

#include <string>

#include "birthchart/birth_chart_report.h"
#include "birthchart/lunar_calendar.h"
#include "text/gbk.h"

namespace {

using namespace velandor;

class NoQuestions : public Questions {
  public:
    bool AskYesNo(std::string_view) override { return false; }
};

void BM_BirthChartReport(benchmark::State& state) {
    NoQuestions questions;
    for (auto _ : state) {
        BirthChartInput input{Gbk("王"), Gbk("一"), 2008, 9, 10, 15};
        benchmark::DoNotOptimize(BirthChartReport(input, questions));
    }
}
BENCHMARK(BM_BirthChartReport)->Unit(benchmark::kMicrosecond);

// Moments spread over the range, so that the lookups do not stay in one cache line.
CivilDateTime MomentNumber(std::int64_t i) {
    const CivilDate date = CivilDateOf(DayNumberOf(1900, 1, 1) + (i * 7919) % 73413);
    return {date.year, date.month, date.day, static_cast<int>(i % 24), 0};
}

void BM_FourPillarsOf(benchmark::State& state) {
    std::int64_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(FourPillarsOf(MomentNumber(i++)));
    }
}
BENCHMARK(BM_FourPillarsOf);

void BM_LunarDateText(benchmark::State& state) {
    const std::string format = Gbk("%Y年%M%D");
    std::int64_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(LunarDateText(MomentNumber(i++), format));
    }
}
BENCHMARK(BM_LunarDateText);

}  // namespace
