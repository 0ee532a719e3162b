#include "views/shortlist_print.h"

#include "text/gbk.h"
#include "text/html_escape.h"
#include "views/character_columns.h"
#include "views/name_pages.h"

namespace velandor {
namespace {

// U+2060 WORD JOINER, which GBK has no code for: a line may break between two characters'
// groups, never inside one.
constexpr std::string_view kJoin = "&#8288;";

std::string Cell(const std::string& text, std::string_view style = {}) {
    std::string cell = "<td";
    if (!style.empty()) {
        cell += " style=\"" + std::string(style) + "\"";
    }
    return cell + ">" + text + "</td>";
}

std::string Row(std::string_view body) {
    const CharacterColumns columns = CharacterColumnsOf(body, true, kJoin);
    const auto total = [](int sum) {
        return Gbk(" <font color=\"#808080\">总:") + std::string(kJoin) + std::to_string(sum) +
               "</font>";
    };
    return "<tr>" + Cell(HtmlEscape(body), "white-space: nowrap") + Cell(columns.pinyin) +
           Cell(columns.simplified + total(columns.simplified_total)) +
           Cell(columns.kangxi + total(columns.kangxi_total)) + Cell(columns.elements) +
           "</tr>\r\n";
}

}  // namespace

std::string ShortlistPrintPage(std::span<const std::string> entries) {
    std::string page =
        Gbk("<html>\r\n<head>\r\n"
            "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">\r\n"
            "<title>自选列表</title>\r\n</head>\r\n<body style=\"font-size: 10pt\">\r\n<p><b>");
    page += HtmlEscape(ShortlistCaption(entries.size(), false));
    page +=
        Gbk("</b></p>\r\n"
            "<table border=\"1\" cellspacing=\"0\" cellpadding=\"4\" width=\"100%\" "
            "style=\"border-collapse: collapse; border-color: #808080\">\r\n"
            "<thead><tr><th align=\"left\">名字</th><th align=\"left\">拼音</th>"
            "<th align=\"left\">简体笔画</th><th align=\"left\">康熙笔画</th>"
            "<th align=\"left\">五行属性</th></tr></thead>\r\n");
    for (const std::string& entry : entries) {
        page += Row(entry);
    }
    page += "</table>\r\n</body>\r\n</html>\r\n";
    return page;
}

}  // namespace velandor
