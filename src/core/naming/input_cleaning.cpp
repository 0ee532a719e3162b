#include "naming/input_cleaning.h"

#include <string>

#include "text/gbk.h"
#include "text/gbk_search.h"

namespace velandor {
namespace {

std::string RemoveStripList(std::string text) {
    for (const char c : kAsciiStripList) {
        text = RemoveAll(text, std::string_view(&c, 1), /*ignore_ascii_case=*/true);
    }
    return text;
}

// The strip-list characters that occur in `text`, each once, in list order.
std::string StripListCharactersIn(std::string_view text) {
    std::string found;
    for (const char c : kAsciiStripList) {
        if (FindAtCharBoundary(text, std::string_view(&c, 1), 0, true) != std::string_view::npos) {
            found += c;
        }
    }
    return found;
}

void AskAboutAffix(std::string& affix, std::string_view label, Questions& questions) {
    const std::string found = StripListCharactersIn(affix);
    if (found.empty()) {
        return;
    }
    // '<label>'内含非中文字符'<found>',是否清除?
    const std::string question =
        "'" + std::string(label) + Gbk("'内含非中文字符'") + found + Gbk("',是否清除?");
    if (questions.AskYesNo(question)) {
        affix = RemoveStripList(std::move(affix));
    }
}

}  // namespace

void CleanNamingInputs(NamingRequest& request, Questions& questions, bool clean_restrictions) {
    if (clean_restrictions) {
        for (std::string& restriction : request.restrictions) {
            restriction = RemoveStripList(RemoveAll(restriction, " "));
        }
    }
    AskAboutAffix(request.region_prefix, Gbk("地区前缀"), questions);
    AskAboutAffix(request.industry_suffix, Gbk("行业后缀"), questions);
}

}  // namespace velandor
