#include "views/name_pages.h"

#include <gtest/gtest.h>

#include <string>

#include "meaning/character_meaning.h"
#include "test_text.h"
#include "text/lines.h"

namespace velandor {
namespace {

using test::G;
using test::U;

TEST(NameRow, CellsOfEveryCharacter) {
    const std::string row = U(NameRow(G("金鑫"), NamePageKind::Attribute));
    EXPECT_NE(row.find("<a href='zidian.htm?word=金'><font color='#0099CC'>金</font></a> "
                       "<a href='zidian.htm?word=鑫'><font color='#0099CC'>鑫</font></a> "),
              std::string::npos);
    EXPECT_NE(row.find("<a href=\"ok.htm?name=金鑫\"><img border=\"0\" src=\"arrow_200.gif\"></a>"),
              std::string::npos);
    // Each character's 字义 stands beside the pinyin, from the meaning table.
    const std::string glosses = "<td><font color=\"#606060\">金：" + U(MeaningOf(G("金"))->gloss) +
                                "<br>鑫：" + U(MeaningOf(G("鑫"))->gloss) + "</font></td>";
    EXPECT_NE(row.find("<td>金(jin)鑫(xin)</td>\r\n\t\t" + glosses), std::string::npos) << row;
    EXPECT_NE(row.find("<td>金(8)鑫(24)<font color=\"#C0C0C0\">总:32</font></td>"),
              std::string::npos);
    EXPECT_NE(
        row.find("<td>金(8)鑫(24)<font color=\"#C0C0C0\">总:32</font></td>\r\n\t\t<td>金(金)"),
        std::string::npos)
        << "Kangxi counts follow, then the traditional forms with their elements";
    EXPECT_NE(U(NameRow(G("金鑫"), NamePageKind::Shortlist)).find("button_prvs.gif"),
              std::string::npos);
}

TEST(NamePage, HeaderSeparatorAndRows) {
    const std::vector<std::string> bodies{G("水天"), G("金鑫")};
    const std::string page = U(NamePage(bodies, NamePageKind::Shortlist));
    EXPECT_NE(page.find("<title>查看各名字属性</title>"), std::string::npos);
    EXPECT_NE(page.find("<font color=\"#FEA010\">删除自选</font>"), std::string::npos);
    EXPECT_NE(page.find("<td width=\"969\" colspan=\"7\"><hr size=\"1\"></td>"), std::string::npos);
    EXPECT_LT(page.find(">拼音<"), page.find(">字义<"));
    EXPECT_LT(page.find(">字义<"), page.find(">简体笔画<"));
    EXPECT_LT(page.find("name=水天"), page.find("name=金鑫"));
    EXPECT_TRUE(page.ends_with("</table>\r\n\r\n</body>\r\n\r\n</html>\r\n"));
    const std::string empty = U(NamePage({}, NamePageKind::Attribute));
    EXPECT_NE(empty.find("加入自选"), std::string::npos);
    EXPECT_EQ(empty.find("ok.htm"), std::string::npos) << "only the header and separator rows";
}

TEST(NamePage, BodiesAreEscaped) {
    const std::string row = U(NameRow(G("水'天"), NamePageKind::Attribute));
    EXPECT_EQ(row.find("name=水'天"), std::string::npos);
    EXPECT_NE(row.find("name=水&#39;天"), std::string::npos);
}

TEST(AttributePaging, PagesOf25) {
    struct Case {
        std::size_t bodies;
        int page;
        int page_count;
        std::size_t first, last;
        bool previous, next;
    };
    for (const Case& c : std::initializer_list<Case>{
             {60, 1, 3, 0, 25, false, true},
             {60, 2, 3, 25, 50, true, true},
             {60, 3, 3, 50, 60, true, false},
             {50, 2, 2, 25, 50, true, false},
             {10, 1, 1, 0, 10, false, false},  // a single page disables both
             {0, 1, 0, 0, 0, false, true},     // nothing generated: "下一页" stays enabled
         }) {
        const AttributePaging paging = PageAttributes(c.bodies, c.page);
        SCOPED_TRACE(std::to_string(c.bodies) + " bodies, page " + std::to_string(c.page));
        EXPECT_EQ(paging.page_count, c.page_count);
        EXPECT_EQ(paging.first, c.first);
        EXPECT_EQ(paging.last, c.last);
        EXPECT_EQ(paging.previous_enabled, c.previous);
        EXPECT_EQ(paging.next_enabled, c.next);
        EXPECT_EQ(paging.selected_item, c.page - 1);
    }
    EXPECT_EQ(U(PageAttributes(60, 2).caption), "查看各名称属性 (当前页 2 / 总页数 3) ");
    EXPECT_EQ(U(PageAttributes(0, 1).caption), "查看各名称属性 (当前页 1 / 总页数 0) ");
}

TEST(NamePages, SplitBodiesAndCaptions) {
    const std::string bodies = G("水天\r\n金鑫\r\n");
    EXPECT_EQ(CrLfLines(bodies).size(), 2u);
    EXPECT_EQ(CrLfLines("").size(), 0u);
    EXPECT_EQ(U(ShortlistCaption(3, true)), "自选列表 (个数 3)");
    EXPECT_EQ(U(ShortlistCaption(0, false)), "自选列表 (个数 0)");
    EXPECT_TRUE(U(ShortlistCaption(0, true)).starts_with("自选列表 (点主界面上 生成"));
}

TEST(LinkRequest, ReadsTheAddressTheBrowserIsAboutToVisit) {
    struct Case {
        const char* address;
        LinkRequest::Kind kind;
        const char* text;
    };
    for (const Case& c : std::initializer_list<Case>{
             {"file:///data/Velandor/ok.htm?name=水天", LinkRequest::Kind::Shortlist, "水天"},
             {"OK.HTM?name=水天", LinkRequest::Kind::Shortlist, "水天"},
             {"ok.htm?x=1&name=水&name=天", LinkRequest::Kind::Shortlist, "水&name=天"},
             {"ok.htm", LinkRequest::Kind::Shortlist, ""},
             {"zidian.htm?word=水", LinkRequest::Kind::Dictionary, "水"},
             {"ZiDian.Htm?word=", LinkRequest::Kind::Dictionary, ""},
             {"http://example.com/page.html", LinkRequest::Kind::None, ""},
         }) {
        const LinkRequest request = ParseLinkRequest(G(c.address));
        EXPECT_EQ(request.kind, c.kind) << c.address;
        EXPECT_EQ(U(request.text), c.text) << c.address;
    }
}

TEST(NamePages, SmallPagesAndPictures) {
    EXPECT_NE(U(OkPage()).find("<title>自选列表</title>"), std::string::npos);
    EXPECT_NE(U(ZidianPage()).find("<title>查找字典中</title>"), std::string::npos);
    for (const std::string_view picture : {AddLinkPictureBytes(), RemoveLinkPictureBytes()}) {
        ASSERT_GE(picture.size(), 13u);
        EXPECT_EQ(picture.substr(0, 6), "GIF89a");
        EXPECT_EQ(static_cast<unsigned char>(picture[6]), 15u) << "15 pixels wide";
        EXPECT_EQ(static_cast<unsigned char>(picture[8]), 15u) << "15 pixels high";
        EXPECT_EQ(picture.back(), ';');
    }
}

}  // namespace
}  // namespace velandor
