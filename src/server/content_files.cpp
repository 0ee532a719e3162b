#include "content_files.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "gbk_html.h"
#include "online/article_links.h"
#include "online/article_list.h"
#include "platform/file_io.h"
#include "request_guard.h"
#include "text/gbk.h"
#include "text/percent_encoding.h"
#include "text/utf8.h"

namespace velandor::server {
namespace {

namespace fs = std::filesystem;

// Article pages larger than this are sent as they are, unconverted.
constexpr std::uintmax_t kMaxConvertedBytes = 8 * 1024 * 1024;

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::string ExtensionOf(const fs::path& file) {
    const std::u8string extension = file.extension().u8string();
    return Lower(std::string(extension.begin(), extension.end()));
}

std::string Utf8Name(const fs::path& path) {
    const std::u8string name = path.filename().u8string();
    return std::string(name.begin(), name.end());
}

fs::path PathOfUtf8(std::string_view utf8) {
    return fs::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string SizeText(std::uintmax_t bytes) {
    if (bytes < 1024) {
        return std::to_string(bytes) + " 字节";
    }
    const std::uintmax_t tenths = bytes * 10 / 1024;
    if (tenths < 10240) {
        return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + " KB";
    }
    const std::uintmax_t mb_tenths = tenths / 1024;
    return std::to_string(mb_tenths / 10) + "." + std::to_string(mb_tenths % 10) + " MB";
}

std::vector<MenuPage> LoadMenuPages() {
    std::vector<MenuPage> pages;
    for (const ArticleLinkGroup& group : ArticleLinkGroups()) {
        std::string menu = GbkToUtf8(group.menu);
        // "[&M]常识知识": the accelerator prefix is the desktop menu's business.
        if (menu.starts_with("[&") && menu.size() > 4 && menu[3] == ']') {
            menu.erase(0, 4);
        }
        if (!group.submenu.empty()) {
            menu += " / " + GbkToUtf8(group.submenu);
        }
        std::string folder = group.folder;
        folder.erase(std::remove(folder.begin(), folder.end(), '/'), folder.end());
        for (const ArticleLink& link : group.links) {
            pages.push_back({menu, folder, GbkToUtf8(ArticlePageFile(link.link)),
                             GbkToUtf8(ArticleCaption(link.link))});
        }
    }
    for (const ArticleEntry& entry : ArticleListEntries()) {
        pages.push_back(
            {"公司取名文章大全", "page_Gs", GbkToUtf8(entry.file), GbkToUtf8(entry.title)});
    }
    return pages;
}

}  // namespace

const std::vector<MenuPage>& MenuPages() {
    static const std::vector<MenuPage> pages = LoadMenuPages();
    return pages;
}

std::string ContentTypeOf(const fs::path& file) {
    static const std::map<std::string, std::string> kTypes{
        {".htm", "text/html"},
        {".html", "text/html"},
        {".txt", "text/plain; charset=utf-8"},
        {".css", "text/css; charset=utf-8"},
        {".js", "text/javascript; charset=utf-8"},
        {".png", "image/png"},
        {".gif", "image/gif"},
        {".jpg", "image/jpeg"},
        {".jpeg", "image/jpeg"},
        {".svg", "image/svg+xml"},
        {".ico", "image/x-icon"},
        {".pdf", "application/pdf"},
        {".doc", "application/msword"},
        {".docx", "application/vnd.openxmlformats-officedocument.wordprocessingml.document"},
        {".xls", "application/vnd.ms-excel"},
        {".xlsx", "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"},
        {".rtf", "application/rtf"},
        {".odt", "application/vnd.oasis.opendocument.text"},
        {".zip", "application/zip"},
        {".rar", "application/vnd.rar"},
        {".7z", "application/x-7z-compressed"},
    };
    const auto found = kTypes.find(ExtensionOf(file));
    return found == kTypes.end() ? "application/octet-stream" : found->second;
}

std::optional<fs::path> ContentFiles::Resolve(std::string_view folder,
                                              std::string_view name) const {
    std::error_code error;
    // The folder itself may be a symbolic link too: it must resolve to itself, inside.
    const fs::path base = fs::canonical(directory_ / folder, error);
    if (error || base != fs::canonical(directory_, error) / folder || error) {
        return std::nullopt;
    }
    // A browser sends the name as UTF-8, the desktop program may send GBK.
    std::vector<std::string> names;
    if (IsUtf8(name)) {
        names.emplace_back(name);
    }
    if (IsGbk(name)) {
        names.push_back(GbkToUtf8(name));
    }
    for (const std::string& utf8 : names) {
        if (!IsPlainFileName(utf8)) {
            continue;
        }
        const fs::path candidate = base / PathOfUtf8(utf8);
        if (!fs::is_regular_file(candidate, error)) {
            continue;
        }
        // A symbolic link may point anywhere: what it resolves to must still be in the folder.
        const fs::path real = fs::canonical(candidate, error);
        if (!error && real.parent_path() == base) {
            return real;
        }
    }
    return std::nullopt;
}

std::vector<std::string> ContentFiles::FilesOf(std::string_view folder) const {
    std::vector<std::string> files;
    std::error_code error;
    for (fs::directory_iterator it(directory_ / folder, error), end; !error && it != end;
         it.increment(error)) {
        const std::string name = Utf8Name(it->path());
        if (IsPlainFileName(name) && Resolve(folder, name)) {
            files.push_back(name);
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

FileAnswer ContentFiles::Article(std::string_view folder, std::string_view name) const {
    FileAnswer answer;
    if (const auto file = Resolve(folder, name)) {
        answer.status = 200;
        answer.content_type = ContentTypeOf(*file);
        std::error_code error;
        const std::uintmax_t size = fs::file_size(*file, error);
        if (!error && answer.content_type == "text/html" && size <= kMaxConvertedBytes) {
            const std::string html = ReadFileBytes(*file);
            // UTF-8 as kept in the repository is converted; anything else is taken to be GBK.
            answer.body = IsUtf8(html) ? HtmlDocumentToGbk(html) : html;
            answer.content_type = std::string(kHtmlType);
        } else {
            if (answer.content_type == "text/html") {
                answer.content_type = std::string(kHtmlType);
            }
            answer.stream = *file;
            answer.stream_size = error ? 0 : size;
        }
        return answer;
    }
    const std::optional<std::string> utf8_name = ClientTextToUtf8(name);
    for (const MenuPage& page : MenuPages()) {
        if (utf8_name && page.folder == folder && page.file == *utf8_name) {
            answer.status = 200;
            answer.content_type = std::string(kHtmlType);
            answer.body = RenderPage(
                page.caption, "<p>本页内容正在整理中，请稍后再来查看。</p>\n<p>所属栏目：" +
                                  EscapeHtml(page.menu) + "。<a href=\"/\">返回首页</a></p>");
            return answer;
        }
    }
    return answer;  // 404: the caller sends its page
}

FileAnswer ContentFiles::Document(std::string_view name) const {
    FileAnswer answer;
    const auto file = Resolve("doc", name);
    if (!file) {
        return answer;
    }
    std::error_code error;
    answer.stream_size = fs::file_size(*file, error);
    if (error) {
        return answer;
    }
    answer.status = 200;
    answer.stream = *file;
    answer.content_type = ContentTypeOf(*file);
    if (answer.content_type == "text/html") {
        answer.content_type = "text/html; charset=utf-8";
    }
    // filename* carries the real (UTF-8) name; filename an ASCII stand-in for old clients.
    const std::string utf8 = Utf8Name(*file);
    std::string ascii;
    for (const char c : utf8) {
        const auto b = static_cast<unsigned char>(c);
        ascii += b >= 0x20 && b < 0x7F && c != '"' && c != '\\' && c != '%' && c != ';' ? c : '_';
    }
    answer.disposition =
        "attachment; filename=\"" + ascii + "\"; filename*=UTF-8''" + PercentEncode(utf8);
    return answer;
}

std::string ContentFiles::DocumentList() const {
    const std::vector<std::string> files = FilesOf("doc");
    std::string body;
    if (files.empty()) {
        body = "<p>暂时没有可以下载的文档。</p>";
    } else {
        body = "<p>点击文件名下载。</p>\n<table>\n<tr><th>文档</th><th>大小</th></tr>\n";
        for (const std::string& name : files) {
            std::error_code error;
            const std::uintmax_t size = fs::file_size(directory_ / "doc" / PathOfUtf8(name), error);
            body += "<tr><td><a href=\"/P20111229/doc/" + PercentEncode(name) + "\" download>" +
                    EscapeHtml(name) + "</a></td><td>" +
                    (error ? std::string("—") : SizeText(size)) + "</td></tr>\n";
        }
        body += "</table>";
    }
    return RenderPage("常用文档下载", body);
}

}  // namespace velandor::server
