// Showing an exported name list (GBK, CR LF) in the desktop's handler for text files.
#pragma once

#include <filesystem>

namespace velandor::app {

// Opens the file, or where editors expect UTF-8 its private UTF-8 copy, without waiting.
void ShowExportedFile(const std::filesystem::path& file);

}  // namespace velandor::app
