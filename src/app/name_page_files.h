// The files the attribute and shortlist pages need beside them in the product directory.
#pragma once

#include <filesystem>

namespace velandor::app {

// Writes "ok.htm", "zidian.htm", "arrow_200.gif" and "button_prvs.gif", creating the directory.
void WriteNamePageFiles(const std::filesystem::path& product_directory);

}  // namespace velandor::app
