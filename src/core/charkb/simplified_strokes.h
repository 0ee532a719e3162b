#pragma once

#include <string_view>

namespace velandor {

// Simplified stroke count of the first character of `text`, from the built-in grid of the GB2312
// hanzi (lead bytes B0-F7, trail bytes A1-FE): "啊" gives 10, "金木" gives 8. -1 when the first two
// bytes are no such code ("A", "", GBK extension characters such as 丂); 0 for the five unassigned
// codes D7FA-D7FE.
int SimplifiedStrokes(std::string_view text);

}  // namespace velandor
