#include "text/html_escape.h"

#include "text/units.h"

namespace velandor {

std::string HtmlEscape(std::string_view gbk) {
    std::string out;
    out.reserve(gbk.size());
    for (const std::string_view c : GbkCharacters(gbk)) {
        if (c == "&") {
            out += "&amp;";
        } else if (c == "<") {
            out += "&lt;";
        } else if (c == ">") {
            out += "&gt;";
        } else if (c == "\"") {
            out += "&quot;";
        } else if (c == "'") {
            out += "&#39;";
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace velandor
