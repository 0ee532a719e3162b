// What the attribute and shortlist pages need: the files beside them in the product directory,
// and the handling of their links.
#pragma once

#include <QString>
#include <filesystem>
#include <functional>
#include <string>

namespace velandor::app {

// Writes "ok.htm", "zidian.htm", "arrow_200.gif" and "button_prvs.gif", creating the directory.
void WriteNamePageFiles(const std::filesystem::path& product_directory);

// The before-navigate handling of a name page's links: a shortlist link ("ok.htm?name=") hands its
// body to `on_body`, a dictionary link ("zidian.htm?word=") its character to `open_dictionary`
// when there is one; neither leaves the page. Returns whether the browser may load the address.
bool FollowNamePageLink(const QString& address,
                        const std::function<void(const std::string&)>& on_body,
                        const std::function<void(const std::string&)>& open_dictionary);

}  // namespace velandor::app
