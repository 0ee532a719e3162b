#include "views/own_list_export.h"

#include <system_error>

#include "platform/file_io.h"
#include "platform/text_viewer.h"
#include "shell/questions.h"
#include "views/character_columns.h"
#include "views/own_list.h"

namespace velandor {
namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kExportFile = "\xB5\xBC\xB3\xF6\xC1\xD0\xB1\xED.txt";  // 导出列表.txt
// 是否同时导出拼音、笔画、五行等属性？
constexpr std::string_view kAttributesQuestion =
    "\xCA\xC7\xB7\xF1\xCD\xAC\xCA\xB1\xB5\xBC\xB3\xF6\xC6\xB4\xD2\xF4\xA1\xA2\xB1\xCA\xBB\xAD"
    "\xA1\xA2\xCE\xE5\xD0\xD0\xB5\xC8\xCA\xF4\xD0\xD4\xA3\xBF";

constexpr std::size_t kBodyWidth = 10;
constexpr std::size_t kFourCharacterBytes = 8;

void AppendPadded(std::string& line, std::string_view field, std::size_t width) {
    line.append(field);
    if (field.size() < width) {
        line.append(width - field.size(), ' ');
    }
}

std::string AttributeLine(std::string_view body, std::size_t width) {
    const CharacterColumns columns = CharacterColumnsOf(body, false);
    std::string line;
    AppendPadded(line, body, kBodyWidth);
    AppendPadded(line, columns.pinyin, width + 4);
    AppendPadded(line, columns.simplified, width);
    AppendPadded(line, columns.kangxi, width);
    AppendPadded(line, columns.elements, width);
    return line;
}

}  // namespace

std::string OwnListExportText(const std::vector<std::string>& entries, bool with_attributes) {
    // The columns are sized once, from the first entry: four-character bodies need wider ones.
    const std::size_t width =
        !entries.empty() && entries.front().size() == kFourCharacterBytes ? 26 : 20;
    std::string text;
    for (const std::string& entry : entries) {
        text.append(with_attributes ? AttributeLine(entry, width) : entry).append(kLineEnd);
    }
    return text;
}

std::filesystem::path OwnListExportPath(const std::filesystem::path& product_directory) {
    return product_directory / PathFromGbk(kExportFile);
}

WriteResult WriteOwnListExport(const std::filesystem::path& product_directory,
                               const std::vector<std::string>& entries, bool with_attributes) {
    std::error_code ignored;
    std::filesystem::create_directories(product_directory, ignored);
    return WriteFileAtomically(OwnListExportPath(product_directory),
                               OwnListExportText(entries, with_attributes));
}

WriteResult ExportOwnList(const std::filesystem::path& list_file,
                          const std::filesystem::path& product_directory, Questions& questions) {
    const bool with_attributes = questions.AskYesNo(kAttributesQuestion);
    WriteResult written =
        WriteOwnListExport(product_directory, OwnListEntries(list_file), with_attributes);
    if (written) {
        const std::filesystem::path file = OwnListExportPath(product_directory);
        OpenInTextViewer(ViewableCopyOfGbkText(file).value_or(file));
    }
    return written;
}

}  // namespace velandor
