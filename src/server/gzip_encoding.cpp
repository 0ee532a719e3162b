#include "gzip_encoding.h"

#include <zlib.h>

#include <functional>

#include "text/gbk_search.h"
#include "text/trim.h"

namespace velandor::server {
namespace {

// zlib's level 1..9: 4 packs HTML nearly as well as 6 at about half the time.
constexpr int kLevel = 4;

// The quality of one "coding;q=0.5" item: 0 when q is zero ("0", "0.0", "0.000"), else 1.
bool Positive(std::string_view parameters) {
    const std::size_t q = parameters.find("q=");
    if (q == std::string_view::npos) {
        return true;
    }
    const std::string_view value = TrimSpaceAndTab(parameters.substr(q + 2));
    return value.find_first_not_of("0.") != std::string_view::npos && !value.empty();
}

}  // namespace

bool AcceptsGzip(std::string_view accept_encoding) {
    const std::string text = AsciiLower(accept_encoding);
    std::optional<bool> gzip;
    std::optional<bool> any;
    std::string_view rest = text;
    while (!rest.empty()) {
        const std::size_t comma = rest.find(',');
        const std::string_view item = rest.substr(0, comma);
        rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
        const std::size_t semicolon = item.find(';');
        const std::string_view coding = TrimSpaceAndTab(item.substr(0, semicolon));
        const bool positive =
            semicolon == std::string_view::npos || Positive(item.substr(semicolon + 1));
        if (coding == "gzip" || coding == "x-gzip") {
            gzip = positive;
        } else if (coding == "*") {
            any = positive;
        }
    }
    return gzip.value_or(any.value_or(false));
}

bool IsCompressibleType(std::string_view content_type) {
    const std::string type = AsciiLower(content_type.substr(0, content_type.find(';')));
    return (type.starts_with("text/") && type != "text/event-stream") ||
           type == "application/json" || type == "application/javascript" ||
           type == "application/xml" || type == "image/svg+xml" || type.ends_with("+xml");
}

std::optional<std::string> Gzip(std::string_view data) {
    z_stream stream{};
    // 15 window bits + 16: a gzip header and trailer rather than zlib's.
    if (deflateInit2(&stream, kLevel, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
        return std::nullopt;
    }
    std::string out(deflateBound(&stream, static_cast<uLong>(data.size())), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    const int result = deflate(&stream, Z_FINISH);
    const std::size_t produced = stream.total_out;
    deflateEnd(&stream);
    if (result != Z_STREAM_END) {
        return std::nullopt;
    }
    out.resize(produced);
    return out;
}

std::optional<std::string> GzipCache::Packed(std::string_view data) {
    if (data.size() < kFromBytes) {
        return Gzip(data);
    }
    const std::size_t key = std::hash<std::string_view>()(data);
    std::shared_ptr<const Entry> cached;
    {
        const std::lock_guard lock(mutex_);
        if (const auto found = entries_.find(key); found != entries_.end()) {
            cached = found->second;
        }
    }
    if (cached && cached->plain == data) {
        return cached->packed;
    }
    auto packed = Gzip(data);
    if (!packed) {
        return std::nullopt;
    }
    auto entry = std::make_shared<const Entry>(Entry{std::string(data), *packed});
    const std::lock_guard lock(mutex_);
    if (entries_.insert_or_assign(key, std::move(entry)).second) {
        order_.push_back(key);
    }
    while (order_.size() > kEntries) {
        entries_.erase(order_.front());
        order_.pop_front();
    }
    return packed;
}

}  // namespace velandor::server
