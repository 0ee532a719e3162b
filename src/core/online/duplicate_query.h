// The duplicate company-name query: the key sent to the web server and what its answer or its
// failure shows.
#pragma once

#include <string>
#include <string_view>

#include "online/web_get.h"

namespace velandor {

// The key of a typed body (GBK): the blanks around it dropped, then every ASCII character of the
// clean-up set (digits, letters in either case, ?!.()[]{};:,<>|\/-+= and ') removed. "abc科技"
// gives "科技"; a key that comes out empty is not sent.
std::string DuplicateQueryKey(std::string_view typed);

// ServerBase + "/companyname_gs/list.asp?key=" + the key percent-encoded, so that no character of
// a name can change the address.
std::string DuplicateQueryAddress(std::string_view server_base, std::string_view key);

// ServerBase + "/companyname_gs/count.asp", where the server tells how many company names its
// registry holds, as a decimal number.
std::string RegistrySizeAddress(std::string_view server_base);

// What the duplicate check says of the registry's size (GBK), from the answer of
// RegistrySizeAddress: "重名查询库：1000 个公司名称", "重名查询库中还没有公司名称", or why the size
// is unknown: "无法连接服务器，不知道重名查询库有多少公司名称", "服务器没有及时回答，…", or
// "服务器没有说明重名查询库有多少公司名称" for an error status or an answer that is no number.
std::string RegistrySizeText(const WebGetResult& answer);

// The server's answer (GBK) as lines: every "<br>" becomes CR LF. The server sends the names as
// plain text, so nothing else is decoded.
std::string DuplicateAnswerText(std::string_view answer);

// What the window shows when the query could not be made (GBK), never the text of a free name:
// "查询失败：无法连接服务器，请检查访问线路设置", "查询失败：服务器没有及时回答，请稍后重试",
// "查询失败：服务器回答错误（HTTP 500）", or "查询失败：" with libcurl's words.
std::string DuplicateQueryFailureText(const WebGetError& error);

}  // namespace velandor
