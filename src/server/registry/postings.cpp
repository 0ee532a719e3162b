#include "registry/postings.h"

#include <algorithm>

namespace velandor::server {

void GramsOfName(std::u32string_view name, std::vector<Gram>& grams) {
    grams.clear();
    for (std::size_t i = 0; i < name.size(); ++i) {
        grams.push_back(UnigramOf(name[i]));
        if (i + 1 < name.size()) {
            grams.push_back(BigramOf(name[i], name[i + 1]));
        }
    }
    std::sort(grams.begin(), grams.end());
    grams.erase(std::unique(grams.begin(), grams.end()), grams.end());
}

std::vector<Gram> GramsOfKey(std::u32string_view key) {
    std::vector<Gram> grams;
    if (key.size() == 1) {
        grams.push_back(UnigramOf(key[0]));
    }
    for (std::size_t i = 0; i + 1 < key.size(); ++i) {
        grams.push_back(BigramOf(key[i], key[i + 1]));
    }
    std::sort(grams.begin(), grams.end());
    grams.erase(std::unique(grams.begin(), grams.end()), grams.end());
    return grams;
}

std::string EncodeDeltas(std::span<const std::int64_t> positions) {
    std::string bytes;
    for (std::size_t i = 1; i < positions.size(); ++i) {
        auto delta = static_cast<std::uint64_t>(positions[i] - positions[i - 1]);
        while (delta >= 0x80) {
            bytes += static_cast<char>((delta & 0x7F) | 0x80);
            delta >>= 7;
        }
        bytes += static_cast<char>(delta);
    }
    return bytes;
}

bool DecodeChunk(std::int64_t first, std::string_view deltas, std::vector<std::int64_t>& out) {
    out.push_back(first);
    auto position = static_cast<std::uint64_t>(first);
    std::uint64_t delta = 0;
    int shift = 0;
    for (const char c : deltas) {
        const auto byte = static_cast<unsigned char>(c);
        if (shift > 63) {
            return false;
        }
        delta |= static_cast<std::uint64_t>(byte & 0x7F) << shift;
        if ((byte & 0x80) != 0) {
            shift += 7;
            continue;
        }
        position += delta;
        out.push_back(static_cast<std::int64_t>(position));
        delta = 0;
        shift = 0;
    }
    return shift == 0;
}

}  // namespace velandor::server
