#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace velandor {

// The main pinyin reading of the first character of `text`: lower-case ASCII without tones, ü
// written v: "金" gives "jin", "女" gives "nv". The main reading is the one the character takes in
// names and places (长 chang, 地 di). Only GB2312 hanzi have readings; any other text, ASCII or
// empty, gives "".
std::string PinyinOf(std::string_view text);

// Every reading of the first character of `text`, the main one first ("长" gives chang, zhang);
// empty where PinyinOf gives "".
std::vector<std::string> PinyinReadingsOf(std::string_view text);

}  // namespace velandor
