// What "立即起名" asks before a run about the region prefix and the industry suffix: a prefix that
// is no division, or a suffix without an organisation form, makes every name of the run fail the
// registration check.
#pragma once

#include <string>
#include <string_view>

namespace velandor {

struct AffixQuestion {
    std::string text;  // GBK, ending in "是否继续？"; empty when there is nothing to ask
    bool about_prefix = false;  // the first finding concerns the prefix (else the suffix)
};

// The findings that refuse the prefix or the suffix, in their own words, joined into one question.
// It is asked after the input cleaning (CleanAffixes), about the cleaned texts; strip-list
// characters the user chose to keep (digits, letters, ASCII marks) are left out here, since the
// cleaning has asked about them already.
//   苏州 + 软件有限公司 → no question; 纽约 + 软件 → "“纽约”不是县级以上行政区划的名称；名称末尾
//   缺少组织形式……。是否继续？"
AffixQuestion AskAboutAffixes(std::string_view prefix, std::string_view suffix);

}  // namespace velandor
