// Compression of text answers with gzip at a fast level: a page costs well under a millisecond to
// pack, and text shrinks to about a third.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace velandor::server {

// Whether an Accept-Encoding value takes gzip ("gzip, deflate, br" yes; "gzip;q=0", "br" no;
// "*" yes unless gzip is refused by name).
bool AcceptsGzip(std::string_view accept_encoding);

// Whether answers of this Content-Type are worth compressing: text, JSON, XML, SVG, JavaScript.
bool IsCompressibleType(std::string_view content_type);

// The gzip form of `data`; nullopt when zlib fails.
std::optional<std::string> Gzip(std::string_view data);

}  // namespace velandor::server
