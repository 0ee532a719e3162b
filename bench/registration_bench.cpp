// The registration check's cost. Target: the combination run of 50 characters with three-character
// bodies (117,600 rows) stays within 150 ms with every row checked, so the check may take about
// 1 µs a row; the desktop program checks only the rows it shows, the command line every row.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "naming/combination.h"
#include "naming/generator_data.h"
#include "registration/registration_check.h"
#include "text/gbk.h"

namespace {

using namespace velandor;

// Checks every row as it arrives, as `velandor-cli generate --check` does.
class CheckingFrontEnd : public RunFrontEnd {
  public:
    explicit CheckingFrontEnd(const RegistrationRunCheck& check) : check_(check) {}
    bool AskYesNo(std::string_view) override { return false; }
    void AppendRows(std::span<const CandidateName> rows) override {
        for (const CandidateName& row : rows) {
            refused += check_.Check(row.body).verdict == RegistrationVerdict::Refused;
            ++count;
        }
    }

    std::size_t count = 0;
    std::size_t refused = 0;

  private:
    const RegistrationRunCheck& check_;
};

NamingRequest Request() {
    NamingRequest request;
    request.region_prefix = Gbk("苏州");
    request.industry_suffix = Gbk("软件有限公司");
    request.body_length = 3;
    return request;
}

std::vector<std::string> FiftyCharacters() {
    const GeneratorData data = ShippedGeneratorData().data;
    return ExtractCombinationCharacters(data.char_pool.substr(0, 100)).characters;
}

void BM_Combination50x3Checked(benchmark::State& state) {
    const auto characters = FiftyCharacters();
    const RegistrationRunCheck check(Gbk("苏州"), Gbk("软件有限公司"));
    for (auto _ : state) {
        CheckingFrontEnd front_end(check);
        RunCombination(Request(), characters, front_end, {});
        state.counters["rows"] = static_cast<double>(front_end.count);
        state.counters["refused"] = static_cast<double>(front_end.refused);
    }
}
BENCHMARK(BM_Combination50x3Checked)->Unit(benchmark::kMillisecond);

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
