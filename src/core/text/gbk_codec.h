// The built-in code table of code page 936, in both directions.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "text/gbk.h"

namespace velandor {

class GbkCodec {
  public:
    // The table read once from the built-in code list; immutable afterwards.
    static const GbkCodec& Instance();

    // Unicode scalar value of a double-byte code, 0 when the code is unassigned.
    char32_t Decode(int double_byte_index) const { return decode_[double_byte_index]; }

    // GBK code of a code point (two bytes as 0xLLTT, or 0x80 for the euro sign), 0 when GBK lacks
    // it.
    std::uint16_t Encode(char32_t code_point) const {
        return code_point < encode_.size() ? encode_[code_point] : 0;
    }

    // Appends the one or two bytes of a non-zero code that Encode returned.
    static void AppendCode(std::string& out, std::uint16_t code) {
        if (code > 0xFF) {
            out += static_cast<char>(code >> 8);
        }
        out += static_cast<char>(code & 0xFF);
    }

  private:
    GbkCodec();

    std::array<char32_t, kDoubleByteCodeCount> decode_{};
    std::vector<std::uint16_t> encode_;  // indexed by code point, Basic Multilingual Plane only
};

}  // namespace velandor
