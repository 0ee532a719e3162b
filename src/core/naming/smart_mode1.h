// Smart mode 1 ("智能模式1"): bodies drawn character by character from a character pool, with the
// user's restriction characters fixed at their positions.
#pragma once

#include <array>
#include <random>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

#include "naming/generator_data.h"
#include "naming/run_front_end.h"

namespace velandor {

// The pool's double-byte characters, one entry per position: a character that stands twice is drawn
// twice as often. One-byte characters (a line break, a stray byte) are no entries.
std::vector<std::string_view> PoolEntries(std::string_view pool);

// BuildBody: `length` draws without replacement over the entries' positions, fewer when the pool
// runs out. The order of `entries` changes; what is drawn stays uniform.
std::string BuildBody(std::vector<std::string_view>& entries, int length, std::mt19937_64& random);

// Puts the restriction texts into their slots (character slots of the current body, counted from
// 1): each non-empty text replaces one character, so a two-character text lengthens the body, and
// the later slots count in the lengthened text. Slots beyond `length` are left alone.
std::string ApplyRestrictions(std::string body, const std::array<std::string, 4>& restrictions,
                              int length);

// The whole run: cleaning (questions through `front_end`), preparation, NamesPerRun attempts, end.
void RunSmartMode1(NamingRequest request, const GeneratorData& data, RunFrontEnd& front_end,
                   std::mt19937_64& random, std::stop_token stop);

}  // namespace velandor
