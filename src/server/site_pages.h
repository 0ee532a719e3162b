// The fixed pages of the site: the home page, the trademark page and the error pages (GBK HTML).
#pragma once

#include <string>
#include <string_view>

namespace velandor::server {

// ServerRoot: what Velandor is, the download (from the update file's address when there is one),
// links to the dictionary, the calendars, the documents and every article the menus name.
std::string HomePage(std::string_view download_address_utf8);

// shangbiaochaxun/: how to check a name against registered trademarks, with the official search.
std::string TrademarkPage();

// An error page: the status, a Chinese sentence and, escaped, what was asked for.
std::string ErrorPage(int status, std::string_view message_utf8, std::string_view asked_for = {});

// The sentence of an error status ("对不起，您要找的页面不存在" for 404).
std::string_view ErrorMessage(int status);

}  // namespace velandor::server
