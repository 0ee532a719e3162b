// The part of an answer a Range header asks for ("bytes=0-499", "bytes=500-", "bytes=-500").
// One range is answered; several are answered with the whole (which a server may always do).
#pragma once

#include <cstdint>
#include <string_view>

namespace velandor::server {

struct RangeChoice {
    enum Kind { Whole, Part, Unsatisfiable };
    Kind kind = Whole;
    std::uint64_t first = 0;  // Part: the first and last byte, within the answer
    std::uint64_t last = 0;
};

// Of an answer of `size` bytes: Whole for no header, another unit, a malformed header or several
// ranges; Unsatisfiable for a range that starts at or after the end (or a suffix of length 0);
// else the Part, its end clipped to the answer.
RangeChoice ChooseRange(std::string_view header, std::uint64_t size);

}  // namespace velandor::server
