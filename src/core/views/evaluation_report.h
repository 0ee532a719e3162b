// The evaluation of one name by Kangxi stroke numerology, as the HTML page "temp.htm".
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "recommend/recommendation.h"

namespace velandor {

enum class NameKind {
    Company,  // "公司、店铺、工厂等名称": region prefix, body and industry suffix
    General,  // "一般名称（如商标、产品名称等，无前后缀）": the body alone
};

// The texts of the three boxes with the StripSet removed: digits, Latin letters in either case,
// ? ! . ( ) [ ] { } ; : , < > | \ / - + = and the blank.
std::string RemoveStripSet(std::string_view text);

struct Evaluation {
    std::string region_prefix, body, industry_suffix;  // cleaned, to be written back into the boxes
    int prefix_strokes = 0, body_strokes = 0, suffix_strokes = 0, total_strokes = 0;  // P B S T
    int body_number = 0;            // B folded with at most four steps
    int total_number = 0;           // T folded likewise
    Recommendation recommendation;  // of the body, by the whole name's total (T, or B alone)
    std::string page;               // GBK HTML; empty when the body cleans to nothing
};

// The report builder: for 苏州 + 水天 + 软件有限公司 the body section shows 水天 with 8 strokes,
// the explanation of 8 and the score 100; the whole-name section (company names only), labelled
// 整体名称, shows the full name with 82 strokes, the explanation of 2 and the score 98; then
// 字义与寓意 (each character's gloss, the body's 寓意, the fit to the suffix's trade); then the
// 推荐度 of the body with its reasons (`inputs` as the caller knows them); then the note.
Evaluation EvaluateName(NameKind kind, std::string_view region_prefix, std::string_view body,
                        std::string_view industry_suffix, const RecommendInputs& inputs = {});

// The titles of the dictionary tabs: one per character of the evaluated name, StripSet removed.
std::vector<std::string> DictionaryTabTitles(NameKind kind, std::string_view region_prefix,
                                             std::string_view body,
                                             std::string_view industry_suffix);

}  // namespace velandor
