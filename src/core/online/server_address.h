// The addresses of the product's web server that the program builds.
#pragma once

#include <string>
#include <string_view>

namespace velandor {

// The path segment of this product on the server.
inline constexpr std::string_view kProductPath = "P20111229";

// ServerBase: the server root (which ends in "/") followed by the product path.
inline std::string ServerBase(std::string_view server_root) {
    return std::string(server_root) + std::string(kProductPath);
}

// The online dictionary's page of one character: ServerBase/html3/25725.html.
inline std::string DictionaryPageAddress(std::string_view server_base, std::string_view page) {
    return std::string(server_base) + "/html3/" + std::string(page) + ".html";
}

// The dictionary's start page, the characters by pinyin.
inline std::string DictionaryStartAddress(std::string_view server_base) {
    return std::string(server_base) + "/html2/";
}

}  // namespace velandor
