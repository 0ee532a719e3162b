// What a generation run reads from the main window.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "recommend/recommend_inputs.h"

namespace velandor {

enum class GenerationMode {
    SmartMode1,   // "智能模式1": bodies drawn character by character from a character pool
    SmartMode2,   // "智能模式2": bodies built from two-character words
    Combination,  // "组合模式": every arrangement of characters the user typed
    Meaning,      // "寓意模式": bodies composed from the meaning table for the suffix's trade
    Classics,     // "诗词模式": two characters taken in order from one line of the classics
};

struct NamingRequest {
    std::string region_prefix;  // "编辑框1", e.g. 苏州
    std::array<std::string, 4>
        restrictions;  // "编辑框A1".."编辑框A4": characters fixed at body positions 1..4
    std::string industry_suffix;  // "编辑框2", e.g. 软件有限公司
    int body_length = 2;          // characters of the body: 2, 3 or 4
    std::string boss_surname;     // "编辑框N1", only checked for completeness
    std::string boss_given_name;  // "编辑框N2"
    GenerationMode mode = GenerationMode::SmartMode1;
    // The prefix and the suffix have been cleaned already and their questions answered (the window
    // cleans them before it judges them), so the run's cleaning leaves them alone.
    bool affixes_cleaned = false;
    // What the 推荐度 of the rows weighs beyond the body: the boss's chart when the window knows
    // it. The registration outcome is each row's own.
    RecommendInputs recommend_inputs;
    // 诗词模式: the works to take the lines from (GBK, 诗经 …); empty: every work.
    std::vector<std::string> classical_works;
};

}  // namespace velandor
