// The data files embedded into the server only (see src/server/CMakeLists.txt).
#pragma once

#include <string_view>

namespace velandor::data {

std::string_view ServerDictionaryGlosses();  // data/dictionary-glosses.txt

}  // namespace velandor::data
