#include "console_text.h"

#include <iostream>

#include "text/gbk.h"

namespace velandor::cli {

std::string ArgumentToGbk(std::string_view utf8, std::string_view what) {
    std::optional<std::string> gbk = Utf8ToGbk(utf8);
    if (!gbk) {
        throw MalformedInput(std::string(what) + " is not valid UTF-8 text");
    }
    return std::move(*gbk);
}

void PrintGbk(std::string_view gbk) {
    std::cout << GbkToUtf8(gbk);
}

}  // namespace velandor::cli
