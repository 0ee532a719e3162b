#include "naming/generation.h"

#include <array>
#include <utility>

#include "naming/classics_mode.h"
#include "naming/combination.h"
#include "naming/meaning_mode.h"
#include "naming/smart_mode1.h"
#include "naming/smart_mode2.h"
#include "platform/file_io.h"
#include "text/gbk.h"
#include "text/gbk_search.h"

namespace velandor {
namespace {

constexpr std::array<std::pair<std::string_view, GenerationMode>, 5> kModeNames{{
    {"smart1", GenerationMode::SmartMode1},
    {"smart2", GenerationMode::SmartMode2},
    {"combination", GenerationMode::Combination},
    {"meaning", GenerationMode::Meaning},
    {"classics", GenerationMode::Classics},
}};

}  // namespace

std::optional<GenerationMode> GenerationModeNamed(std::string_view name) {
    for (const auto& [mode_name, mode] : kModeNames) {
        if (AsciiLower(name) == mode_name) {
            return mode;
        }
    }
    return std::nullopt;
}

std::string_view GenerationModeName(GenerationMode mode) {
    for (const auto& [mode_name, named] : kModeNames) {
        if (named == mode) {
            return mode_name;
        }
    }
    return {};
}

std::optional<std::string> GenerationRefusal(const NamingRequest& request) {
    if (request.mode == GenerationMode::Combination && request.body_length == 4) {
        return Gbk("组合模式只支持二字名和三字名！请在<字词限定>选项里修改设置！");
    }
    if (request.mode == GenerationMode::Meaning && request.body_length == 4) {
        return Gbk("寓意模式只支持二字名和三字名！请在<字词限定>选项里改为二字或三字！");
    }
    if (request.mode == GenerationMode::Classics && request.body_length != 2) {
        return Gbk(
            "诗词模式只取诗文同一句里的两个字，只支持二字名！请在<字词限定>选项里改为二字！");
    }
    return std::nullopt;
}

PoolChoice PoolChoiceOfSetting(std::string_view value) {
    return {value == "builtin" ? PoolChoice::Source::Builtin : PoolChoice::Source::Shipped, {}};
}

GeneratorDataLoad LoadPools(const PoolChoice& choice) {
    GeneratorDataLoad load;
    std::string from = "(built in)";
    switch (choice.source) {
        case PoolChoice::Source::Builtin:
            return {BuiltinGeneratorData(), {}};
        case PoolChoice::Source::Shipped:
            load = ShippedGeneratorData();
            break;
        case PoolChoice::Source::File: {
            const std::u8string name = choice.file.u8string();
            from.assign(name.begin(), name.end());
            const std::string text = ReadFileBytes(choice.file);
            load = text.empty()
                       ? GeneratorDataLoad{BuiltinGeneratorData(), "the file is missing or empty"}
                       : ParseGeneratorPools(text);
            break;
        }
    }
    if (!load.error.empty()) {
        load.error = "pool file " + from + ": " + load.error + "; using the built-in pools";
    }
    return load;
}

void RunGeneration(const NamingRequest& request, const GeneratorData& pools,
                   const std::vector<std::string>& combination_characters, RunFrontEnd& front_end,
                   std::mt19937_64& random, std::stop_token stop) {
    if (GenerationRefusal(request)) {
        return;
    }
    switch (request.mode) {
        case GenerationMode::SmartMode1:
            RunSmartMode1(request, pools, front_end, random, stop);
            break;
        case GenerationMode::SmartMode2:
            RunSmartMode2(request, pools, front_end, random, stop);
            break;
        case GenerationMode::Combination:
            RunCombination(request, combination_characters, front_end, stop);
            break;
        case GenerationMode::Meaning:
            RunMeaningMode(request, front_end, random, stop);
            break;
        case GenerationMode::Classics:
            RunClassicsMode(request, front_end, random, stop);
            break;
    }
}

}  // namespace velandor
