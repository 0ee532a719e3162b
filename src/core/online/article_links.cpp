#include "online/article_links.h"

#include "data/builtin_data.h"
#include "data/data_lines.h"
#include "text/gbk.h"

namespace velandor {
namespace {

std::vector<ArticleLinkGroup> LoadGroups() {
    std::vector<ArticleLinkGroup> groups;
    data::ForEachDataLine(data::ArticleLinkTable(), [&](std::string_view line) {
        const std::string gbk = Gbk(line);
        std::string_view text = gbk;
        const auto tab = text.find('\t');
        if (text.starts_with('@')) {
            ArticleLinkGroup& group = groups.emplace_back();
            const std::string_view path =
                text.substr(1, tab == std::string_view::npos ? text.npos : tab - 1);
            const auto slash = path.find('/');
            group.menu = path.substr(0, slash);
            group.submenu = slash == std::string_view::npos ? std::string()
                                                            : std::string(path.substr(slash + 1));
            group.folder =
                tab == std::string_view::npos ? std::string() : std::string(text.substr(tab + 1));
        } else if (!groups.empty()) {
            ArticleLink link;
            link.link = tab == std::string_view::npos ? text : text.substr(tab + 1);
            link.item = tab == std::string_view::npos ? ArticleCaption(link.link)
                                                      : std::string(text.substr(0, tab));
            groups.back().links.push_back(std::move(link));
        }
    });
    return groups;
}

}  // namespace

const std::vector<ArticleLinkGroup>& ArticleLinkGroups() {
    static const std::vector<ArticleLinkGroup> groups = LoadGroups();
    return groups;
}

std::string ArticleCaption(std::string_view link) {
    return std::string(link.substr(0, link.find('.')));
}

std::string ArticlePageFile(std::string_view link) {
    const auto bar = link.find('|');
    return bar == std::string_view::npos ? std::string() : std::string(link.substr(bar + 1));
}

}  // namespace velandor
