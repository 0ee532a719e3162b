// The ArticleList of the knowledge viewer (取名知识): the articles of the server's folder page_Gs,
// from the built-in data/article-list.txt.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace velandor {

struct ArticleEntry {
    std::string title;  // GBK: 重要取名知识(必看)
    std::string file;   // the page in the folder: xuzhi.htm
};

// The built-in list, in the file's order.
const std::vector<ArticleEntry>& ArticleListEntries();

// The entries of a list text: UTF-8 "TITLE|FILE" lines (LF or CR LF; "#" comment lines and empty
// lines skipped) with the title the text before the first "|" and the file the text after it,
// both converted to GBK. A line without "|" names no page and is skipped.
std::vector<ArticleEntry> ParseArticleList(std::string_view utf8_text);

}  // namespace velandor
