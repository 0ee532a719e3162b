#include "console_text.h"

#include <iostream>

#include "text/gbk.h"
#include "text/typed_name.h"

namespace velandor::cli {

std::string ArgumentToGbk(std::string_view utf8, std::string_view what) {
    std::optional<std::string> gbk = Utf8ToGbk(utf8);
    if (!gbk) {
        throw MalformedInput(std::string(what) + " is not valid UTF-8 text");
    }
    return std::move(*gbk);
}

std::string NameArgumentToGbk(std::string_view utf8, std::string_view what) {
    return std::string(TrimTypedName(ArgumentToGbk(utf8, what)));
}

std::vector<std::string> LinesToGbk(std::string_view utf8, std::string_view what) {
    std::vector<std::string> lines;
    while (!utf8.empty()) {
        const auto end = utf8.find('\n');
        std::string_view line = utf8.substr(0, end);
        utf8.remove_prefix(end == std::string_view::npos ? utf8.size() : end + 1);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        lines.push_back(ArgumentToGbk(line, what));
    }
    return lines;
}

void PrintGbk(std::string_view gbk) {
    std::cout << GbkToUtf8(gbk);
}

}  // namespace velandor::cli
