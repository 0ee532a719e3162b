#include "console_text.h"

#include <iostream>
#include <iterator>

#include "text/gbk.h"
#include "text/lines.h"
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
    for (const std::string_view line : Lines(utf8)) {
        lines.push_back(ArgumentToGbk(line, what));
    }
    return lines;
}

std::vector<std::string> StandardInputLinesToGbk() {
    const std::string input{std::istreambuf_iterator<char>(std::cin),
                            std::istreambuf_iterator<char>()};
    return LinesToGbk(input, "standard input");
}

void PrintGbk(std::string_view gbk) {
    std::cout << GbkToUtf8(gbk);
}

}  // namespace velandor::cli
