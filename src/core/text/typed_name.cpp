#include "text/typed_name.h"

#include <algorithm>

#include "text/units.h"

namespace velandor {
namespace {

bool IsBlank(std::string_view character) {
    return character == " " || character == "\t" || character == "\xA1\xA1";
}

}  // namespace

std::string_view TrimTypedName(std::string_view gbk) {
    std::size_t begin = gbk.size();
    std::size_t end = 0;
    std::size_t position = 0;
    for (const std::string_view character : GbkCharacters(gbk)) {
        if (!IsBlank(character)) {
            begin = std::min(begin, position);
            end = position + character.size();
        }
        position += character.size();
    }
    return begin < end ? gbk.substr(begin, end - begin) : std::string_view();
}

std::string RemoveBlanks(std::string_view gbk) {
    std::string out;
    out.reserve(gbk.size());
    for (const std::string_view character : GbkCharacters(gbk)) {
        if (!IsBlank(character)) {
            out += character;
        }
    }
    return out;
}

}  // namespace velandor
