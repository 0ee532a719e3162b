// The files of the content directory: the article folders qtzs/, page_gs/ and page_Gs/ (UTF-8 HTML
// in the repository, sent as GBK), and the documents of doc/ (sent as they are, to download).
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velandor::server {

// A page the program's menus name: an ArticleLink of ArticleLinkGroups() or an entry of the
// ArticleList (ArticleListEntries(), data/article-list.txt, whose files live in page_Gs/).
struct MenuPage {
    std::string menu;  // UTF-8: "常识知识", "趣味知识 / 家居风水", "公司取名文章大全"
    std::string folder;   // "qtzs", "page_gs" or "page_Gs"
    std::string file;     // "20099252224626.htm"
    std::string caption;  // UTF-8: "改变运势的装修技巧"
};

// Every named page in menu order.
const std::vector<MenuPage>& MenuPages();

// What a route sends: a body held in memory, or a file streamed from disk.
struct FileAnswer {
    int status = 404;
    std::string content_type;
    std::string body;
    std::filesystem::path stream;  // set: send this file instead of `body`
    std::uintmax_t stream_size = 0;
    std::string disposition;  // Content-Disposition, when the file is to be downloaded
};

class ContentFiles {
  public:
    explicit ContentFiles(std::filesystem::path directory) : directory_(std::move(directory)) {}

    const std::filesystem::path& Directory() const { return directory_; }

    // A file of an article folder: the file when it exists (HTML converted to GBK), else the
    // "本页内容正在整理中" page when a menu names it, else 404. `name` is the decoded path segment,
    // UTF-8 or GBK.
    FileAnswer Article(std::string_view folder, std::string_view name) const;

    // A document of doc/, as an attachment; 404 when there is none.
    FileAnswer Document(std::string_view name) const;

    // The list of doc/ as a GBK page of links.
    std::string DocumentList() const;

    // The regular, visible files of a folder, sorted (UTF-8 names).
    std::vector<std::string> FilesOf(std::string_view folder) const;

  private:
    // The file `name` of `folder` when it is a regular file that lies within the folder (after
    // symbolic links are followed); nullopt otherwise.
    std::optional<std::filesystem::path> Resolve(std::string_view folder,
                                                 std::string_view name) const;

    std::filesystem::path directory_;
};

// The Content-Type of a file by its extension ("text/html" for .htm is the caller's business).
std::string ContentTypeOf(const std::filesystem::path& file);

}  // namespace velandor::server
