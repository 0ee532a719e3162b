// The ArticleLinks of the menus: server pages of articles and reference tables, by menu.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace velandor {

struct ArticleLink {
    std::string item;  // the menu item's text (GBK), as a rule the caption
    std::string link;  // "人中之龙的面相特征.htm|20099252224676.htm"
};

struct ArticleLinkGroup {
    std::string menu;     // "[&Z]趣味知识"
    std::string submenu;  // "面相与财运", or "" for items straight in the menu
    std::string folder;   // "/qtzs/" or "/page_gs/"
    std::vector<ArticleLink> links;
};

// The built-in groups in menu order (GBK texts).
const std::vector<ArticleLinkGroup>& ArticleLinkGroups();

// The caption of an ArticleLink: the text before its first ".": 人中之龙的面相特征.
std::string ArticleCaption(std::string_view link);
// The page file of an ArticleLink: the text after its first "|": 20099252224676.htm.
std::string ArticlePageFile(std::string_view link);

}  // namespace velandor
