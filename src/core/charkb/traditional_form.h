#pragma once

#include <string>
#include <string_view>

namespace velandor {

// `text` with its simplified characters replaced by their traditional forms within GBK, every other
// byte unchanged, so the byte length stays: "国" gives "國". The lone character "钟" gives "鍾"
// (the surname's form) whatever the table says.
std::string TraditionalForm(std::string_view text);

}  // namespace velandor
