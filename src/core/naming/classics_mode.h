// 诗词模式: bodies of two characters taken in order from one line of the classics the user chose,
// so that every name carries the line it comes from ("如月之恒，如日之升" → 恒升). Both characters
// are of a usable sense (never one to avoid), the body reads as no person's name and sounds like no
// unlucky word, and the registration check does not refuse it; the best 推荐度 first.
#pragma once

#include <functional>
#include <random>
#include <stop_token>
#include <string>
#include <vector>

#include "naming/meaning_mode.h"
#include "naming/naming_request.h"
#include "naming/run_front_end.h"

namespace velandor {

// A run shows at most this many bodies, chosen among kClassicsDraws drawn ones.
inline constexpr std::size_t kClassicsRows = 300;
inline constexpr int kClassicsDraws = 8000;

// The bodies of a classics run for a cleaned request of two characters, best 推荐度 first. A
// restriction text fixed at a slot draws only the lines that hold it. `progress` (may be empty)
// hears each draw as (draw, draws).
std::vector<MeaningBody> ComposeClassicalBodies(const NamingRequest& request,
                                                std::mt19937_64& random, std::stop_token stop,
                                                const std::function<void(int, int)>& progress = {});

// The whole run: cleaning (questions through `front_end`), preparation, the bodies of
// ComposeClassicalBodies as rows in their order, end.
void RunClassicsMode(NamingRequest request, RunFrontEnd& front_end, std::mt19937_64& random,
                     std::stop_token stop);

}  // namespace velandor
