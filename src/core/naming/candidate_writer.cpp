#include "naming/candidate_writer.h"

#include <utility>

#include "charkb/element.h"
#include "charkb/kangxi_strokes.h"
#include "charkb/luck.h"
#include "charkb/simplified_strokes.h"
#include "charkb/traditional_form.h"
#include "naming/row_judge.h"
#include "text/units.h"

namespace velandor {

CandidateWriter::AffixTotals CandidateWriter::TotalsOf(std::string_view text) {
    AffixTotals totals;
    for (const std::string_view unit : GbkCharacters(text)) {
        totals.simplified += SimplifiedStrokes(unit);
        totals.traditional += TraditionalForm(unit);
        totals.kangxi += KangxiStrokes(unit);
    }
    return totals;
}

CandidateWriter::CandidateWriter(std::string_view region_prefix, std::string_view industry_suffix,
                                 RecommendInputs inputs)
    : prefix_(region_prefix),
      suffix_(industry_suffix),
      prefix_totals_(TotalsOf(region_prefix)),
      suffix_totals_(TotalsOf(industry_suffix)),
      judge_(std::make_shared<const RowJudge>(region_prefix, industry_suffix, std::move(inputs))) {}

bool CandidateWriter::Append(std::string_view body) {
    if (!accepted_.emplace(body).second) {
        return false;
    }
    CandidateName& row = rows_.emplace_back();
    row.number = static_cast<int>(accepted_.size());
    row.full_name.reserve(prefix_.size() + body.size() + suffix_.size());
    row.full_name.append(prefix_).append(body).append(suffix_);
    texts_.names.append(row.full_name).append("\r\n");

    const AffixTotals body_totals = TotalsOf(body);
    row.simplified_strokes =
        prefix_totals_.simplified + body_totals.simplified + suffix_totals_.simplified;
    row.traditional_name.reserve(row.full_name.size());
    row.traditional_name.append(prefix_totals_.traditional)
        .append(body_totals.traditional)
        .append(suffix_totals_.traditional);
    row.kangxi_strokes = prefix_totals_.kangxi + body_totals.kangxi + suffix_totals_.kangxi;
    for (const std::string_view unit : GbkCharacters(body)) {
        row.elements.append(ElementOf(unit));
    }
    row.score = LuckScore(row.kangxi_strokes);
    row.body = body;
    row.judge = judge_;
    judge_->Judge(row);
    texts_.bodies.append(body).append("\r\n");
    return true;
}

std::vector<CandidateName> CandidateWriter::TakeRows() {
    return std::exchange(rows_, {});
}

GeneratedTexts CandidateWriter::TakeTexts() {
    return std::exchange(texts_, {});
}

}  // namespace velandor
