// Reasons and sentences written as UTF-8 templates in the code and filled with GBK pieces.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace velandor {

// A GBK text from a UTF-8 template whose "%s" are replaced, in order, by GBK pieces:
// FillTemplate("「%s」契合%s行业", {c, trade}). '%' is never the second byte of a GBK character, so
// the search cannot land inside one; surplus pieces are ignored.
std::string FillTemplate(std::string_view utf8, std::initializer_list<std::string_view> pieces);

}  // namespace velandor
