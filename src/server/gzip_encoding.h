// Compression of text answers with gzip at a fast level: a page costs well under a millisecond to
// pack, and text shrinks to about a third.
#pragma once

#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace velandor::server {

// Whether an Accept-Encoding value takes gzip ("gzip, deflate, br" yes; "gzip;q=0", "br" no;
// "*" yes unless gzip is refused by name).
bool AcceptsGzip(std::string_view accept_encoding);

// Whether answers of this Content-Type are worth compressing: text, JSON, XML, SVG, JavaScript.
bool IsCompressibleType(std::string_view content_type);

// The gzip form of `data`; nullopt when zlib fails.
std::optional<std::string> Gzip(std::string_view data);

// The gzip forms of the large answers sent lately: the big pages (the dictionary's indexes of
// several hundred KiB) are the same for every request and would cost tens of milliseconds each
// time. An entry is found by the whole answer, compared byte for byte, never by a hash alone.
class GzipCache {
  public:
    static constexpr std::size_t kFromBytes = 64 * 1024;  // smaller answers pack in no time
    static constexpr std::size_t kEntries = 16;

    // The gzip form of `data`, packed now or taken from the cache; nullopt when zlib fails.
    std::optional<std::string> Packed(std::string_view data);

  private:
    struct Entry {
        std::string plain;
        std::string packed;
    };
    std::mutex mutex_;
    std::unordered_map<std::size_t, std::shared_ptr<const Entry>> entries_;  // by hash
    std::deque<std::size_t> order_;                                          // oldest first
};

}  // namespace velandor::server
