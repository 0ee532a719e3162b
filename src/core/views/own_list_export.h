// Exporting the shortlist as a text file, with or without each character's attributes.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/file_io.h"

namespace velandor {

class Questions;

// The export text of the entries (GBK, lines ending in CR LF). Plain: each entry on a line of its
// own. With attributes: per entry five fields, each padded with spaces on the right to a width in
// bytes (a longer field stays whole): the body (10); each character with its pinyin, 苏(su)州(zhou)
// (W + 4); each with its simplified strokes (W); each with its Kangxi strokes (W); each
// traditional form with its five element, 蘇(金) (W). W is 26 when the first entry is four
// characters long, else 20, for every line.
std::string OwnListExportText(const std::vector<std::string>& entries, bool with_attributes);

// The export file, "导出列表.txt" in the product directory.
std::filesystem::path OwnListExportPath(const std::filesystem::path& product_directory);

// Writes the export text of the entries to the export file (atomically), creating the product
// directory when missing.
WriteResult WriteOwnListExport(const std::filesystem::path& product_directory,
                               const std::vector<std::string>& entries, bool with_attributes);

// The shortlist's export as the program offers it: asks "是否同时导出拼音、笔画、五行等属性？"
// (Yes: with attributes, No: plain), writes the export file and, when it was written, opens it in
// the system's text viewer.
WriteResult ExportOwnList(const std::filesystem::path& list_file,
                          const std::filesystem::path& product_directory, Questions& questions);

}  // namespace velandor
