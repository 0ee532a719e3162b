#pragma once

#include <string>
#include <string_view>

namespace velandor {

// The main pinyin reading of the first character of `text`: lower-case ASCII without tones, ü
// written v: "金" gives "jin", "女" gives "nv". Only GB2312 hanzi have readings; any other text,
// ASCII or empty, gives "".
std::string PinyinOf(std::string_view text);

}  // namespace velandor
