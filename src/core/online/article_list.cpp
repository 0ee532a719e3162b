#include "online/article_list.h"

#include "data/builtin_data.h"
#include "data/data_lines.h"
#include "text/gbk.h"

namespace velandor {

std::vector<ArticleEntry> ParseArticleList(std::string_view utf8_text) {
    std::vector<ArticleEntry> entries;
    data::ForEachDataLine(utf8_text, [&](std::string_view line) {
        // Split before converting: in UTF-8 a "|" byte is always the character, while in GBK it
        // can be the trail byte of a Chinese character.
        const auto bar = line.find('|');
        if (bar == std::string_view::npos) {
            return;
        }
        entries.push_back({Gbk(line.substr(0, bar)), Gbk(line.substr(bar + 1))});
    });
    return entries;
}

const std::vector<ArticleEntry>& ArticleListEntries() {
    static const std::vector<ArticleEntry> entries = ParseArticleList(data::ArticleList());
    return entries;
}

}  // namespace velandor
