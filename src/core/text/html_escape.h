#pragma once

#include <string>
#include <string_view>

namespace velandor {

// GBK text made safe to place into HTML text and attribute values: & < > " ' become character
// references, found at character boundaries so that no trail byte is touched.
std::string HtmlEscape(std::string_view gbk);

}  // namespace velandor
