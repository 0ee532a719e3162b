// The registration check's cost. The run checks every row it writes (naming_bench.cpp times the
// whole run); one check should stay well under 1 µs, and a check of a full name without its parts
// a few microseconds.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "registration/registration_check.h"
#include "text/gbk.h"

namespace {

using namespace velandor;

// One row's check alone, over a mix of bodies that pass, warn and fail.
void BM_CheckOneBody(benchmark::State& state) {
    const RegistrationRunCheck check(Gbk("杭州"), Gbk("科技有限公司"));
    const std::vector<std::string> bodies = {Gbk("水天"), Gbk("瑞科"), Gbk("荷兰"),
                                             Gbk("嘉兴"), Gbk("海信"), Gbk("汇邦天")};
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(check.Check(bodies[i++ % bodies.size()]));
    }
}
BENCHMARK(BM_CheckOneBody);

// The check of a full name without its parts: the parser's cost too.
void BM_CheckFullName(benchmark::State& state) {
    const std::string name = Gbk("浙江省杭州市西湖区水天网络信息科技有限公司");
    for (auto _ : state) {
        benchmark::DoNotOptimize(CheckRegistration(name));
    }
}
BENCHMARK(BM_CheckFullName);

}  // namespace
