// The HTML pages of the attribute view ("namelist.htm") and the shortlist ("namelist2.htm"): one
// row per name body with the pinyin, 字义, strokes and elements of each character.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace velandor {

enum class NamePageKind {
    Attribute,  // bodies of the last run, each with an add link to the shortlist
    Shortlist,  // the shortlist's entries, each with a remove link
};

// One table row: the characters as dictionary links, the add or remove link, then pinyin, the
// 字义 of each character the meaning table knows ("金：…<br>鑫：…"), simplified strokes with their
// total, Kangxi strokes with their total, traditional forms with their elements. 金鑫 gives the
// simplified cell 金(8)鑫(24) followed by 总:32 in grey.
std::string NameRow(std::string_view body, NamePageKind kind);

// The whole page: head, header row, separator row, one row per body.
std::string NamePage(std::span<const std::string> bodies, NamePageKind kind);

inline constexpr std::size_t kBodiesPerPage = 25;

// What rendering page `page` (from 1) of `body_count` bodies shows and enables.
struct AttributePaging {
    int page_count = 0;            // body_count / 25 rounded up
    int selected_item = 0;         // the item of the page list to select: page - 1, 0 for page 0
    bool previous_enabled = true;  // "上一页"
    bool next_enabled = true;      // "下一页"
    std::size_t first = 0;         // the page's bodies, as positions from 0: [first, last)
    std::size_t last = 0;
    std::string caption;  // "查看各名称属性 (当前页 2 / 总页数 3) " (GBK)
};
AttributePaging PageAttributes(std::size_t body_count, int page);

// The shortlist's caption: "自选列表 (个数 3)"; the shortlist window names where names come from
// when the list is empty.
std::string ShortlistCaption(std::size_t entry_count, bool shortlist_window);

// The two small pages the browser shows should a link ever not be intercepted, and the two link
// pictures (15 x 15 GIF): the files "ok.htm", "zidian.htm", "arrow_200.gif", "button_prvs.gif".
std::string OkPage();
std::string ZidianPage();
std::string_view AddLinkPictureBytes();
std::string_view RemoveLinkPictureBytes();

// A link of these pages, read from the address the browser is about to visit.
struct LinkRequest {
    enum class Kind { None, Shortlist, Dictionary } kind = Kind::None;
    std::string text;  // the body after "name=" or the character after "word="
};
// "…/ok.htm?name=水天" asks to add or remove 水天, "zidian.htm?word=水" to look 水 up; the file
// names are matched in any case, the text is what follows the first "name=" or "word=".
LinkRequest ParseLinkRequest(std::string_view address);

}  // namespace velandor
