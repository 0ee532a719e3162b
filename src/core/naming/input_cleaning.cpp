#include "naming/input_cleaning.h"

#include <string>

#include "text/gbk.h"
#include "text/gbk_search.h"
#include "text/typed_name.h"
#include "text/units.h"

namespace velandor {
namespace {

void AskAboutAffix(std::string& affix, std::string_view label, Questions& questions) {
    const std::string found = AsciiStripListCharactersIn(affix);
    if (found.empty()) {
        return;
    }
    // '<label>'内含非中文字符'<found>',是否清除?
    const std::string question =
        "'" + std::string(label) + Gbk("'内含非中文字符'") + found + Gbk("',是否清除?");
    if (questions.AskYesNo(question)) {
        affix = RemoveAsciiStripList(affix);
    }
}

}  // namespace

std::string RemoveAsciiStripList(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const std::string_view c : GbkCharacters(text)) {
        const bool listed =
            c.size() == 1 && kAsciiStripList.find(AsciiLower(c)[0]) != std::string_view::npos;
        if (!listed) {
            out += c;
        }
    }
    return out;
}

std::string AsciiStripListCharactersIn(std::string_view text) {
    std::string found;
    for (const char c : kAsciiStripList) {
        if (FindAtCharBoundary(text, std::string_view(&c, 1), 0, /*ignore_ascii_case=*/true) !=
            std::string_view::npos) {
            found += c;
        }
    }
    return found;
}

void CleanAffixes(NamingRequest& request, Questions& questions) {
    request.region_prefix = RemoveBlanks(request.region_prefix);
    request.industry_suffix = RemoveBlanks(request.industry_suffix);
    AskAboutAffix(request.region_prefix, Gbk("地区前缀"), questions);
    AskAboutAffix(request.industry_suffix, Gbk("行业后缀"), questions);
    request.affixes_cleaned = true;
}

void CleanNamingInputs(NamingRequest& request, Questions& questions, bool clean_restrictions) {
    if (clean_restrictions) {
        for (std::string& restriction : request.restrictions) {
            restriction = RemoveAsciiStripList(RemoveBlanks(restriction));
        }
    }
    if (!request.affixes_cleaned) {
        CleanAffixes(request, questions);
    }
}

}  // namespace velandor
