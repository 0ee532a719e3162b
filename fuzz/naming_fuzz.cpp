// Feeds arbitrary bytes to what reads user text on the way to a generation run: the input
// cleaning, the combination extraction, the pool-file reader and the filter. None may crash, hang
// or break its contract (extracted characters are distinct two-byte units; no run exceeds what it
// was given).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>

#include "filter/result_filter.h"
#include "naming/combination.h"
#include "naming/generator_data.h"
#include "naming/input_cleaning.h"

namespace {

class ScriptedQuestions : public velandor::Questions {
  public:
    explicit ScriptedQuestions(bool answer) : answer_(answer) {}
    bool AskYesNo(std::string_view) override { return answer_; }

  private:
    bool answer_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace velandor;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    const CombinationExtraction extraction = ExtractCombinationCharacters(bytes);
    std::set<std::string> seen;
    for (const std::string& character : extraction.characters) {
        if (character.size() != 2 || !seen.insert(character).second) {
            std::abort();
        }
    }

    NamingRequest request;
    const std::size_t fifth = size / 5;
    request.region_prefix = bytes.substr(0, fifth);
    request.industry_suffix = bytes.substr(fifth, fifth);
    for (std::size_t i = 0; i < 3; ++i) {
        request.restrictions[i] = bytes.substr(fifth * (2 + i), fifth);
    }
    ScriptedQuestions questions(size % 2 == 0);
    CleanNamingInputs(request, questions, true);

    const GeneratorDataLoad load = ParseGeneratorPools(bytes);
    if (!load.data.IsLoaded()) {
        std::abort();  // a bad file falls back to the built-in pools, never to empty ones
    }

    FilterConditions conditions;
    conditions.page = static_cast<FilterPage>(size % 4);
    conditions.contained_text = bytes.substr(0, size % 7);
    conditions.any_pinyin = {true, std::string(bytes.substr(0, size % 5))};
    conditions.position_strokes[0] = {true, 1, 20};
    if (FilterBodies(bytes, conditions).size() > size + 2 * (size / 2 + 1)) {
        std::abort();
    }
    return 0;
}
