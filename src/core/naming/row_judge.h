// The judgement a run attaches to each of its rows: the registration check with the run's region
// prefix and industry suffix, and the 推荐度 with what the run knows beyond the body (the boss's
// chart). Every front end reads the judgement from the row, so the table, the command line and
// a tooltip cannot disagree about a row, nor judge it with the affixes of another run.
#pragma once

#include <string_view>
#include <vector>

#include "naming/candidate_name.h"
#include "recommend/recommendation.h"
#include "registration/registration_check.h"

namespace velandor {

class RowJudge {
  public:
    // `inputs.registration` is ignored: each row's own check takes its place; `inputs.trade` and
    // `inputs.region` too: the trade is the industry suffix's, the region the prefix.
    RowJudge(std::string_view region_prefix, std::string_view industry_suffix,
             RecommendInputs inputs);

    // Writes the verdict and the 推荐度 into `row`, whose body and Kangxi total are set; about a
    // microsecond, cheap enough for every row of a run.
    void Judge(CandidateName& row) const;

    // In full: what CheckRegistration says of prefix + body + suffix, and the 推荐度 with its
    // reasons; Judge's verdict and number are these results' verdict and score.
    RegistrationResult Registration(std::string_view body) const;
    Recommendation Explain(std::string_view body, int kangxi_total) const;

    // Judge's 推荐度 of a body whose Registration is known already.
    int Score(std::string_view body, int kangxi_total,
              const RegistrationResult& registration) const;
    // Whether the body itself brings a refusal beyond those the prefix and suffix bring to every
    // row: the composing modes leave such a body out, and keep the rest for the user to see.
    bool RefusesTheBody(const RegistrationResult& registration) const;

  private:
    RegistrationRunCheck check_;
    RecommendInputs inputs_;
    std::ptrdiff_t affix_refusals_ = 0;
};

// The findings and the reasons behind a row's verdict and 推荐度, from the judge that wrote it.
// 杭州荷兰科技有限公司: 不通过 with the §11 finding about 荷兰; 推荐度 0, the refusal its reason.
RegistrationResult RegistrationOf(const CandidateName& row);
Recommendation RecommendationOf(const CandidateName& row);

}  // namespace velandor
