#pragma once

#include <string>
#include <string_view>

namespace velandor {

// DictionaryPageOf: the page number (decimal text) of a character's page in the online
// dictionary, from the built-in DictionaryPageIndex; "" when the index has no line for it.
// 金 gives "37329".
std::string DictionaryPageOf(std::string_view character);

}  // namespace velandor
