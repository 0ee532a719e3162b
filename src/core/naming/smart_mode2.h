// Smart mode 2 ("智能模式2"): bodies built from whole two-character words. Two-character bodies
// are words (the first 30 attempts) or pairs of pool characters, three-character bodies a lead
// character and a word, four-character bodies two words. Restriction characters play no part.
#pragma once

#include <random>
#include <stop_token>
#include <string_view>

#include "naming/generator_data.h"
#include "naming/run_front_end.h"

namespace velandor {

// The 92 lead characters of three-character bodies (GBK), part of the program, not of the pools.
std::string_view LeadCharacters();

// Attempts of a run: NamesPerRun - 1550 for two-character bodies, NamesPerRun - 1700 for longer
// ones (450 and 300 with the built-in 2000); a count below 1 means none.
int SmartMode2Attempts(int names_per_run, int body_length);

void RunSmartMode2(NamingRequest request, const GeneratorData& data, RunFrontEnd& front_end,
                   std::mt19937_64& random, std::stop_token stop);

}  // namespace velandor
