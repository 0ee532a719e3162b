#include "online/update_check.h"

#include <charconv>
#include <optional>

#include "charkb/kangxi_strokes.h"
#include "online/web_get.h"
#include "shell/profile_text.h"
#include "text/gbk.h"

namespace velandor {
namespace {

constexpr std::string_view kSection = "Velandor";

// Reads the keys; `found` tells whether any of them was there.
UpdateInfo Parse(std::string_view text, bool& found) {
    found = false;
    const auto value = [&](std::string_view utf8_key) {
        std::optional<std::string> v = ProfileValue(text, kSection, Gbk(utf8_key));
        found = found || v.has_value();
        return v.value_or(std::string());
    };
    UpdateInfo info;
    info.latest_version = value("最新版本号");
    info.download_address = value("最新版下载地址");
    info.forced_versions = value("强制升级的版本号");
    info.kangxi_corrections = value("kang");
    info.download_size = value("文件大小");
    info.download_sha256 = value("文件摘要");
    info.signature = value("签名");
    return info;
}

std::string FetchFailure(const WebGetError& error) {
    switch (error.kind) {
        case WebGetError::Kind::Unreachable:
            return Gbk("无法连接服务器（连接被拒绝或找不到服务器）");
        case WebGetError::Kind::TimedOut:
            return Gbk("服务器没有及时回答");
        case WebGetError::Kind::HttpStatus:
            return Gbk("服务器回答错误（HTTP ") + std::to_string(error.http_status) + Gbk("）");
        case WebGetError::Kind::Stopped:
        case WebGetError::Kind::Other:
            break;
    }
    return Gbk("网络错误：") + Utf8ToGbk(error.detail).value_or(std::string());
}

}  // namespace

UpdateInfo ParseUpdateInfo(std::string_view gbk_ini) {
    bool found = false;
    return Parse(gbk_ini, found);
}

UpdateCheck FetchUpdateInfo(std::string_view server_root, std::stop_token stop) {
    const WebGetResult answer =
        WebGet(std::string(server_root) + "ver/cname.txt", {}, std::move(stop));
    if (!answer.Ok()) {
        return {{}, FetchFailure(answer.Error())};
    }
    bool found = false;
    UpdateInfo info = Parse(answer.Body(), found);
    if (!found) {
        return {{}, Gbk("服务器的回答不是更新文件")};
    }
    SetKangxiCorrections(info.kangxi_corrections);
    return {std::move(info), {}};
}

double VersionNumber(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    // from_chars also reads "inf" and "nan", which are no versions.
    const bool starts_like_a_number =
        !text.empty() && ((text.front() >= '0' && text.front() <= '9') || text.front() == '.' ||
                          text.front() == '-');
    if (!starts_like_a_number) {
        return 0;
    }
    double number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    (void)end;
    return error == std::errc() ? number : 0;
}

bool IsNewer(const UpdateInfo& info, std::string_view running) {
    return VersionNumber(info.latest_version) - VersionNumber(running) > 0.0000001;
}

bool IsForced(const UpdateInfo& info, std::string_view running) {
    if (running.empty()) {
        return false;
    }
    const std::string needle = "/" + std::string(running) + "/";
    return info.forced_versions.find(needle) != std::string::npos;
}

std::string UpdateQuestion(const UpdateInfo& info, std::string_view running) {
    return Gbk("网上最新的版本号为:V") + info.latest_version + Gbk("\r\n您正使用的版本号为:V") +
           std::string(running) + Gbk("\r\n\r\n是否更新?");
}

UpdateDecision DecideUpdate(const UpdateCheck& check, std::string_view running, bool from_menu,
                            bool forced) {
    if (!check.failure.empty()) {
        return from_menu ? UpdateDecision::CheckFailed : UpdateDecision::Silent;
    }
    if (!IsNewer(check.info, running)) {
        return from_menu ? UpdateDecision::UpToDate : UpdateDecision::Silent;
    }
    return forced ? UpdateDecision::Launch : UpdateDecision::Ask;
}

std::string UpdateFailureText(const UpdateCheck& check) {
    return Gbk("未能检查是否有新版本：") + check.failure;
}

}  // namespace velandor
