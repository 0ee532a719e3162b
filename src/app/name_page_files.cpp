#include "name_page_files.h"

#include "gbk_qt.h"
#include "platform/file_io.h"
#include "views/name_pages.h"

namespace velandor::app {

void WriteNamePageFiles(const std::filesystem::path& product_directory) {
    std::error_code ignored;
    std::filesystem::create_directories(product_directory, ignored);
    // These lie beside the page that links them, whose own write the window reports; a directory
    // that refuses them refuses the page too.
    static_cast<void>(WriteFileAtomically(product_directory / "ok.htm", OkPage()));
    static_cast<void>(WriteFileAtomically(product_directory / "zidian.htm", ZidianPage()));
    static_cast<void>(
        WriteFileAtomically(product_directory / "arrow_200.gif", AddLinkPictureBytes()));
    static_cast<void>(
        WriteFileAtomically(product_directory / "button_prvs.gif", RemoveLinkPictureBytes()));
}

bool FollowNamePageLink(const QString& address,
                        const std::function<void(const std::string&)>& on_body,
                        const std::function<void(const std::string&)>& open_dictionary) {
    const LinkRequest request = ParseLinkRequest(ToGbk(address));
    switch (request.kind) {
        case LinkRequest::Kind::Shortlist:
            on_body(request.text);
            return false;
        case LinkRequest::Kind::Dictionary:
            if (open_dictionary) {
                open_dictionary(request.text);
            }
            return false;
        case LinkRequest::Kind::None:
            break;
    }
    return true;
}

}  // namespace velandor::app
