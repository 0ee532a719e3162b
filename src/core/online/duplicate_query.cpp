#include "online/duplicate_query.h"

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
