// The update check: the update file the web server publishes (ServerRoot + "ver/cname.txt", a GBK
// profile text with the section [Velandor]), read in memory, and what the program does with it.
#pragma once

#include <stop_token>
#include <string>
#include <string_view>

namespace velandor {

// The update file's values, GBK; all empty when the fetch failed.
struct UpdateInfo {
    std::string latest_version;    // 最新版本号, "22.1"
    std::string download_address;  // 最新版下载地址, the address of the new program file
    std::string forced_versions;  // 强制升级的版本号, "/21.0/22.0/": versions that must update
    std::string kangxi_corrections;  // kang, "海-12/": see SetKangxiCorrections
    std::string download_size;       // 文件大小, the download's size in bytes
    std::string download_sha256;     // 文件摘要, the download's SHA-256
    // 签名, base64 of the publisher's signature of the release manifest: product, version, file
    // name, size and SHA-256 of the download
    std::string signature;

    bool operator==(const UpdateInfo&) const = default;
};

// The values of the section "Velandor" of an update file (keys 最新版本号 最新版下载地址
// 强制升级的版本号 kang 文件大小 文件摘要 签名, read as profile values); a missing key gives an
// empty value.
UpdateInfo ParseUpdateInfo(std::string_view gbk_ini);

// What a fetch of the update file brought: its values, or why there are none.
struct UpdateCheck {
    UpdateInfo info;  // all empty when the check failed
    // Why the update file could not be read (GBK), "" when it was: "无法连接服务器（连接被拒绝或
    // 找不到服务器）", "服务器没有及时回答", "服务器回答错误（HTTP 404）",
    // "服务器的回答不是更新文件" (an answer holding none of the keys), or "网络错误：" with
    // libcurl's words.
    std::string failure;

    bool operator==(const UpdateCheck&) const = default;
};

// Fetches server_root + "ver/cname.txt" (server_root ends in "/"), parses it in memory (no file is
// written) and makes its kang the Kangxi corrections. A failed fetch or an answer that holds none
// of the keys (an error page) gives empty values, says why, and leaves the corrections as they
// were. Blocks for up to WebGet's time-outs, or until `stop` is requested: call it from a worker
// thread.
UpdateCheck FetchUpdateInfo(std::string_view server_root, std::stop_token stop = {});

// The number at the front of a version text, the way the program has always read versions:
// "22.1" is 22.1, "22.1 beta" is 22.1, text that does not begin with a number is 0.
double VersionNumber(std::string_view text);

// Whether the latest version is above the running one (by more than 0.0000001).
bool IsNewer(const UpdateInfo& info, std::string_view running);

// Whether the running version is listed among the forced versions: "/" + running + "/" occurs in
// them, so "/21.0/22.0/" forces 22.0 and "/2.0/" does not. An empty running version is never
// forced.
bool IsForced(const UpdateInfo& info, std::string_view running);

// The question asked before updating (GBK):
// "网上最新的版本号为:V22.1\r\n您正使用的版本号为:V22.0\r\n\r\n是否更新?".
std::string UpdateQuestion(const UpdateInfo& info, std::string_view running);

enum class UpdateDecision {
    UpToDate,     // asked from the menu and nothing newer: show 您的版本是最新的!
    CheckFailed,  // asked from the menu and the check failed: show UpdateFailureText
    Silent,       // the check at start-up found nothing newer: say nothing
    Ask,          // newer: ask UpdateQuestion, start the updater on Yes
    Launch,       // newer and forced: start the updater without asking
};

// What the window does after a check. `from_menu` is true for 软件升级 in the menu, false for the
// check at start-up; `forced` is IsForced(check.info, running). A failed check offers nothing; from
// the menu it is reported, never taken for an up-to-date version.
UpdateDecision DecideUpdate(const UpdateCheck& check, std::string_view running, bool from_menu,
                            bool forced);

// What the menu shows for a failed check (GBK): "未能检查是否有新版本：" and the failure.
std::string UpdateFailureText(const UpdateCheck& check);

}  // namespace velandor
