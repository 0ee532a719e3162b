#pragma once

#include <memory>
#include <string>

#include "registration/registration_verdict.h"

namespace velandor {

class RowJudge;

// One accepted body and what the results table shows for it, column by column.
struct CandidateName {
    int number = 0;                // "编号", from 1 in the order of acceptance
    std::string full_name;         // "公司名": region prefix + body + industry suffix
    int simplified_strokes = 0;    // "简体笔画" of the full name
    std::string traditional_name;  // "繁体字": the full name's traditional form
    int kangxi_strokes = 0;        // "康熙笔画" of the full name
    std::string elements;          // "五行属性": the elements of the body's characters
    int score = 0;                 // "评分": LuckScore of the Kangxi total
    std::string body;              // "主体", the hidden column
    // The run's judgement of the row: the registration check of the full name and the 推荐度
    // (0 when refused). The findings and the reasons behind them are worked out again from
    // `judge` (RegistrationOf, RecommendationOf) only where they are shown.
    RegistrationVerdict verdict = RegistrationVerdict::Pass;
    int recommendation = 0;  // "推荐度"
    std::shared_ptr<const RowJudge> judge;
};

// GeneratedNames and GeneratedBodies: every full name and every body of the table in row order,
// each followed by CR LF. The filter reads the bodies; the export writes the names.
struct GeneratedTexts {
    std::string names;
    std::string bodies;
};

}  // namespace velandor
