// The one way into name generation for every front end: the mode by its name, the requests that
// cannot run, the choice and loading of the pools, and the run itself. The desktop program and
// velandor-cli only read their inputs and show what the run sends to their RunFrontEnd.
#pragma once

#include <filesystem>
#include <optional>
#include <random>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

#include "naming/generator_data.h"
#include "naming/naming_request.h"
#include "naming/run_front_end.h"

namespace velandor {

// The modes by the names the command line and the settings use: "smart1", "smart2",
// "combination", "meaning", in any letter case; nullopt for any other name.
std::optional<GenerationMode> GenerationModeNamed(std::string_view name);
std::string_view GenerationModeName(GenerationMode mode);

// Why the request cannot run (GBK), shown before anything starts; nullopt when it can. A
// combination run of four-character bodies is refused:
// "组合模式只支持二字名和三字名！请在<字词限定> 选项里修改设置！", and so is a meaning run of
// four: "寓意模式只支持二字名和三字名！请在<字词限定>选项里改为二字或三字！".
std::optional<std::string> GenerationRefusal(const NamingRequest& request);

// Where the pools of the smart modes come from: the pool file shipped with the program (the
// default), the small built-in pools, or a pool file of the user's.
struct PoolChoice {
    enum class Source { Shipped, Builtin, File } source = Source::Shipped;
    std::filesystem::path file;  // for Source::File
};

// The choice the settings key "词库" makes: "builtin" the built-in pools, anything else the
// shipped ones.
PoolChoice PoolChoiceOfSetting(std::string_view value);

// The pools chosen. A file that cannot be used gives the built-in pools and an error (UTF-8)
// that says which file and why: "pool file pools.txt: the file is missing or empty; using the
// built-in pools".
GeneratorDataLoad LoadPools(const PoolChoice& choice);

// Runs the generator of request.mode: smart mode 1 or 2 with `pools`, combination mode over
// `combination_characters`, meaning mode from the meaning table. A refused request
// (GenerationRefusal) writes no rows and does not end.
void RunGeneration(const NamingRequest& request, const GeneratorData& pools,
                   const std::vector<std::string>& combination_characters, RunFrontEnd& front_end,
                   std::mt19937_64& random, std::stop_token stop);

}  // namespace velandor
