#include "name_page_files.h"

#include "platform/file_io.h"
#include "views/name_pages.h"

namespace velandor::app {

void WriteNamePageFiles(const std::filesystem::path& product_directory) {
    std::error_code ignored;
    std::filesystem::create_directories(product_directory, ignored);
    WriteFileAtomically(product_directory / "ok.htm", OkPage());
    WriteFileAtomically(product_directory / "zidian.htm", ZidianPage());
    WriteFileAtomically(product_directory / "arrow_200.gif", AddLinkPictureBytes());
    WriteFileAtomically(product_directory / "button_prvs.gif", RemoveLinkPictureBytes());
}

}  // namespace velandor::app
