// 寓意模式: bodies composed from the meaning table for the trade the industry suffix names. Where
// the other modes draw characters blindly and leave the judging to the reader, this one draws only
// characters of good sense, puts a character of the trade beside one of imagery, keeps what reads
// well together and would be registered, and shows the best first.
#pragma once

#include <functional>
#include <random>
#include <stop_token>
#include <string>
#include <vector>

#include "naming/naming_request.h"
#include "naming/run_front_end.h"

namespace velandor {

// A run shows at most this many bodies, chosen among kMeaningDraws drawn ones.
inline constexpr std::size_t kMeaningRows = 300;
inline constexpr int kMeaningDraws = 8000;
// No drawn character stands in more than this many of the bodies shown, so that one strong
// character does not fill the list; the trade's own characters, far fewer, may stand more often.
inline constexpr int kMeaningRepeats = 3;
inline constexpr int kMeaningTradeRepeats = 14;

struct MeaningBody {
    std::string body;  // GBK
    int recommendation = 0;
};

// The bodies of a meaning run for a cleaned request of two or three characters, best 推荐度
// first (ties in the order drawn). The restriction texts are fixed at their slots as in smart
// mode 1 and exempt from the choice of characters; every other character is one of good sense.
// Left out: bodies that read as a person's name, that are a dictionary word or a place,
// that sound like an unlucky or an everyday word, whose characters clash, and bodies the
// registration check refuses. `progress` (may be empty) hears each draw as (draw, draws).
std::vector<MeaningBody> ComposeMeaningBodies(const NamingRequest& request, std::mt19937_64& random,
                                              std::stop_token stop,
                                              const std::function<void(int, int)>& progress = {});

// The whole run: cleaning (questions through `front_end`), preparation, the bodies of
// ComposeMeaningBodies as rows in their order, end.
void RunMeaningMode(NamingRequest request, RunFrontEnd& front_end, std::mt19937_64& random,
                    std::stop_token stop);

// A run of bodies composed whole, then shown in their order: cleaning (questions through
// `front_end`), preparation, `compose` with the run's draws as progress, the rows, end.
using ComposeBodies = std::vector<MeaningBody> (*)(const NamingRequest&, std::mt19937_64&,
                                                   std::stop_token,
                                                   const std::function<void(int, int)>&);
void RunComposedBodies(NamingRequest request, RunFrontEnd& front_end, std::mt19937_64& random,
                       std::stop_token stop, ComposeBodies compose);

}  // namespace velandor
