#include "online/duplicate_query.h"

#include <algorithm>

#include "naming/input_cleaning.h"
#include "text/gbk.h"
#include "text/gbk_search.h"
#include "text/percent_encoding.h"
#include "text/typed_name.h"

namespace velandor {

std::string DuplicateQueryKey(std::string_view typed) {
    return RemoveAll(RemoveAsciiStripList(TrimTypedName(typed)), "'");
}

std::string DuplicateQueryAddress(std::string_view server_base, std::string_view key) {
    return std::string(server_base) + "/companyname_gs/list.asp?key=" + PercentEncode(key);
}

std::string RegistrySizeAddress(std::string_view server_base) {
    return std::string(server_base) + "/companyname_gs/count.asp";
}

std::string RegistrySizeText(const WebGetResult& answer) {
    if (!answer.Ok()) {
        switch (answer.Error().kind) {
            case WebGetError::Kind::Unreachable:
                return Gbk("无法连接服务器，不知道重名查询库有多少公司名称");
            case WebGetError::Kind::TimedOut:
                return Gbk("服务器没有及时回答，不知道重名查询库有多少公司名称");
            default:
                return Gbk("服务器没有说明重名查询库有多少公司名称");
        }
    }
    std::string_view count = answer.Body();
    while (!count.empty() &&
           std::string_view(" \t\r\n").find(count.back()) != std::string_view::npos) {
        count.remove_suffix(1);
    }
    // Digits only: a page that something else answers with says nothing about the size.
    if (count.empty() || count.size() > 15 ||
        count.find_first_not_of("0123456789") != std::string_view::npos) {
        return Gbk("服务器没有说明重名查询库有多少公司名称");
    }
    count.remove_prefix(std::min(count.find_first_not_of('0'), count.size() - 1));
    if (count == "0") {
        return Gbk("重名查询库中还没有公司名称");
    }
    return Gbk("重名查询库：") + std::string(count) + Gbk(" 个公司名称");
}

std::string DuplicateAnswerText(std::string_view answer) {
    return ReplacePlaceholders(answer, {{"<br>", "\r\n"}});
}

std::string DuplicateQueryFailureText(const WebGetError& error) {
    switch (error.kind) {
        case WebGetError::Kind::Unreachable:
            return Gbk("查询失败：无法连接服务器，请检查访问线路设置");
        case WebGetError::Kind::TimedOut:
            return Gbk("查询失败：服务器没有及时回答，请稍后重试");
        case WebGetError::Kind::HttpStatus:
            return Gbk("查询失败：服务器回答错误（HTTP ") + std::to_string(error.http_status) +
                   Gbk("）");
        case WebGetError::Kind::Stopped:
        case WebGetError::Kind::Other:
            break;
    }
    return Gbk("查询失败：") + Utf8ToGbk(error.detail).value_or(std::string());
}

}  // namespace velandor
