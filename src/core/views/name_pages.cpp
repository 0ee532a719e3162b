#include "views/name_pages.h"

#include "data/builtin_data.h"
#include "text/gbk.h"
#include "text/gbk_search.h"
#include "text/html_escape.h"
#include "text/units.h"
#include "views/character_columns.h"
#include "views/meaning_section.h"

namespace velandor {
namespace {

std::string PageHead(NamePageKind kind) {
    const char* link_label = kind == NamePageKind::Attribute ? "加入自选" : "删除自选";
    return Gbk(
        std::string("<html>\r\n\r\n<head>\r\n"
                    "<meta http-equiv=\"Content-Language\" content=\"zh-cn\">\r\n"
                    "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">\r\n"
                    "<title>查看各名字属性</title>\r\n</head>\r\n\r\n<body>\r\n\r\n"
                    "<table border=\"0\" width=\"1000\" id=\"table1\" cellspacing=\"1\" "
                    "style=\"font-size: 10pt\">\r\n"
                    "\t<tr>\r\n"
                    "\t\t<td width=\"96\"><font color=\"#808080\">名字</font></td>\r\n"
                    "\t\t<td width=\"58\"><font color=\"#FEA010\">") +
        link_label +
        "</font></td>\r\n"
        "\t\t<td width=\"150\"><font color=\"#808080\">拼音</font></td>\r\n"
        "\t\t<td width=\"260\"><font color=\"#808080\">字义</font></td>\r\n"
        "\t\t<td width=\"150\"><font color=\"#808080\">简体笔画</font></td>\r\n"
        "\t\t<td width=\"150\"><font color=\"#808080\">康熙笔画</font></td>\r\n"
        "\t\t<td width=\"130\"><font color=\"#808080\">五行属性</font></td>\r\n"
        "\t</tr>\r\n"
        "\t<tr>\r\n"
        "\t\t<td width=\"969\" colspan=\"7\"><hr size=\"1\"></td>\r\n"
        "\t</tr>\r\n");
}

constexpr std::string_view kPageEnd = "</table>\r\n\r\n</body>\r\n\r\n</html>\r\n";

}  // namespace

std::string NameRow(std::string_view body, NamePageKind kind) {
    std::string links;
    for (const std::string_view unit : GbkCharacters(body)) {
        const std::string c = HtmlEscape(unit);
        links += "<a href='zidian.htm?word=" + c + "'><font color='#0099CC'>" + c + "</font></a> ";
    }
    const CharacterColumns columns = CharacterColumnsOf(body, true);
    const std::string total = Gbk("<font color=\"#C0C0C0\">总:");
    const char* picture = kind == NamePageKind::Attribute ? "arrow_200.gif" : "button_prvs.gif";
    return "\t<tr>\r\n\t\t<td><font color=\"#0099CC\" size=\"3\">" + links + "</font></td>\r\n" +
           "\t\t<td><a href=\"ok.htm?name=" + HtmlEscape(body) + "\"><img border=\"0\" src=\"" +
           picture + "\"></a></td>\r\n" + "\t\t<td>" + columns.pinyin + "</td>\r\n" +
           "\t\t<td><font color=\"#606060\">" + GlossLines(body, "<br>") + "</font></td>\r\n" +
           "\t\t<td>" + columns.simplified + total + std::to_string(columns.simplified_total) +
           "</font></td>\r\n" + "\t\t<td>" + columns.kangxi + total +
           std::to_string(columns.kangxi_total) + "</font></td>\r\n" + "\t\t<td>" +
           columns.elements + "</td>\r\n\t</tr>\r\n";
}

std::string NamePage(std::span<const std::string> bodies, NamePageKind kind) {
    std::string page = PageHead(kind);
    for (const std::string& body : bodies) {
        page += NameRow(body, kind);
    }
    page += kPageEnd;
    return page;
}

AttributePaging PageAttributes(std::size_t body_count, int page) {
    AttributePaging paging;
    paging.page_count = static_cast<int>((body_count + kBodiesPerPage - 1) / kBodiesPerPage);
    paging.selected_item = page > 0 ? page - 1 : 0;
    if (page >= 1) {
        paging.first = std::min(body_count, static_cast<std::size_t>(page - 1) * kBodiesPerPage);
        paging.last = std::min(body_count, static_cast<std::size_t>(page) * kBodiesPerPage);
    }
    // Enabled first, then narrowed in this order, so one page disables both.
    if (page == 1) {
        paging.previous_enabled = false;
        paging.next_enabled = true;
    }
    if (page == paging.page_count) {
        paging.previous_enabled = true;
        paging.next_enabled = false;
    }
    if (paging.page_count == 1) {
        paging.previous_enabled = false;
        paging.next_enabled = false;
    }
    paging.caption = Gbk("查看各名称属性 (当前页 ") + std::to_string(page) + Gbk(" / 总页数 ") +
                     std::to_string(paging.page_count) + ") ";
    return paging;
}

std::string ShortlistCaption(std::size_t entry_count, bool shortlist_window) {
    if (shortlist_window && entry_count < 1) {
        return Gbk(
            "自选列表 (点主界面上 生成 -> 查看各名称属性,可以选择看中的公司名称加入自选列表)");
    }
    return Gbk("自选列表 (个数 ") + std::to_string(entry_count) + ")";
}

std::string OkPage() {
    return Gbk(
        "<html>\r\n<head>\r\n<meta http-equiv=\"Content-Language\" content=\"zh-cn\">\r\n"
        "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">\r\n"
        "<title>自选列表</title>\r\n</head>\r\n<body>\r\n</body>\r\n</html>\r\n");
}

std::string ZidianPage() {
    return Gbk(
        "<html>\r\n<head>\r\n<meta http-equiv=\"Content-Type\" content=\"text/html; "
        "charset=gb2312\">\r\n"
        "<title>查找字典中</title>\r\n</head>\r\n<body>\r\n</body>\r\n</html>\r\n");
}

std::string_view AddLinkPictureBytes() {
    return data::AddLinkPicture();
}

std::string_view RemoveLinkPictureBytes() {
    return data::RemoveLinkPicture();
}

LinkRequest ParseLinkRequest(std::string_view address) {
    const auto text_after = [&](std::string_view key) {
        const auto at = FindAtCharBoundary(address, key);
        return at == std::string_view::npos ? std::string()
                                            : std::string(address.substr(at + key.size()));
    };
    if (FindAtCharBoundary(address, "ok.htm", 0, /*ignore_ascii_case=*/true) !=
        std::string_view::npos) {
        return {LinkRequest::Kind::Shortlist, text_after("name=")};
    }
    if (FindAtCharBoundary(address, "zidian.htm", 0, true) != std::string_view::npos) {
        return {LinkRequest::Kind::Dictionary, text_after("word=")};
    }
    return {};
}

}  // namespace velandor
