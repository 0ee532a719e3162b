// 推荐度: how much a name body deserves a careful founder's look, 0 to 100, with a one-line
// reason for each thing that moved it. It reads the body as a founder would: are the characters
// common, do they make sense together, how does the name sound, does it look like a person's
// name, what does the stroke numerology say, does it suit the boss's chart, would it be
// registered. The 评分 column (LuckScore) is a separate matter and stays what it is.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "naming/candidate_name.h"
#include "recommend/recommend_inputs.h"
#include "registration/registration_check.h"

namespace velandor {

// The outcome as the recommendation weighs it: 不通过, or the number of 提示 findings.
RegistrationOutcome OutcomeOf(const RegistrationResult& result);

enum class RecommendFactor {
    Registration,     // 登记
    Meaning,          // 寓意: the senses of the characters and how they combine
    Trade,            // 行业: fit with the trade of the suffix
    Distinctiveness,  // 辨识度: common words, brands, places, terms to avoid
    Common,           // 常用字
    Sound,            // 读音
    PersonName,       // 像人名
    Numerology,       // 数理
    Chart,            // 八字
    Limit,            // 上下限: what keeping the sum within 1..100 took away or added
};

struct RecommendReason {
    RecommendFactor factor;
    int points;        // what it added or took away
    std::string text;  // one line, GBK
};

// base + the points of the reasons = score, always. A name the registration check refuses has
// score 0, base 0 and the refusal as its only reason.
struct Recommendation {
    int score = 0;  // 0..100
    bool refused = false;
    int base = 0;                          // the starting points
    std::vector<RecommendReason> reasons;  // the weightiest first
    std::string meaning;                   // the 寓意 sentence of the body, GBK; may be empty
    std::string source;                    // its best source in the classics, GBK; may be empty
};

// The 推荐度 of a body whose full name has the Kangxi stroke total `kangxi_total`, with reasons.
Recommendation Recommend(std::string_view body, int kangxi_total, const RecommendInputs& inputs);

// The same number without the reasons, for ranking many rows quickly.
int RecommendScore(std::string_view body, int kangxi_total, const RecommendInputs& inputs);

// The 推荐度 of every row, in row order.
std::vector<int> RecommendRows(std::span<const CandidateName> rows, const RecommendInputs& inputs);

// The row positions ordered by 推荐度, highest first; rows with equal 推荐度 keep their order.
std::vector<std::size_t> OrderByRecommendation(std::span<const int> scores);

// The short name of a factor ("数理"), GBK.
std::string FactorName(RecommendFactor factor);

// One reason as a line: "+6 数理：全名康熙笔画…" (GBK).
std::string ReasonLine(const RecommendReason& reason);

// How the 推荐度 came about, one line each (GBK): "基础 56", then every reason with its points,
// which add up to the score; a refused name has the single line "登记检查不通过…推荐度记为0".
std::vector<std::string> RecommendationLines(const Recommendation& recommendation);

// RecommendationLines joined with CR LF.
std::string ReasonLines(const Recommendation& recommendation);

}  // namespace velandor
