// The grams of the name registry's index and the chunks that list the names containing one.
//
// A gram is one character or a pair of adjacent characters, as a number: a character is its code
// point (below 2^21), a pair (first << 21 | second) with bit 42 set, so the two never meet. A chunk
// is a run of ascending name positions: the first one, and the differences to each following one
// as unsigned LEB128 varints.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace velandor::server {

using Gram = std::int64_t;

constexpr Gram UnigramOf(char32_t c) {
    return static_cast<Gram>(c);
}
constexpr Gram BigramOf(char32_t first, char32_t second) {
    return (Gram{1} << 42) | (static_cast<Gram>(first) << 21) | static_cast<Gram>(second);
}

// Every character and every adjacent pair of a name, each once, in ascending order.
void GramsOfName(std::u32string_view name, std::vector<Gram>& grams);

// The grams a name must contain to contain `key`: its character for a one-character key, else
// its adjacent pairs, each once.
std::vector<Gram> GramsOfKey(std::u32string_view key);

// The varint differences between consecutive `positions` (ascending, at least one).
std::string EncodeDeltas(std::span<const std::int64_t> positions);

// Appends `first` and the positions the differences lead to; false when `deltas` is malformed
// (a truncated varint), keeping what was decoded before it.
bool DecodeChunk(std::int64_t first, std::string_view deltas, std::vector<std::int64_t>& out);

}  // namespace velandor::server
