#include "text/gbk_codec.h"

#include <charconv>

#include "data/builtin_data.h"
#include "data/data_lines.h"

namespace velandor {
namespace {

unsigned ParseHex(std::string_view text) {
    unsigned value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value, 16);
    return value;
}

}  // namespace

const GbkCodec& GbkCodec::Instance() {
    static const GbkCodec codec;
    return codec;
}

// Lines read "BDF0<TAB>91D1": the GBK code and its code point, in ascending code order, so the
// first code listed for a code point is the one used for encoding.
GbkCodec::GbkCodec() : encode_(0x10000, 0) {
    data::ForEachDataLine(data::GbkTable(), [this](std::string_view line) {
        const auto tab = line.find('\t');
        if (tab == std::string_view::npos) {
            return;
        }
        const unsigned code = ParseHex(line.substr(0, tab));
        const char32_t code_point = ParseHex(line.substr(tab + 1));
        if (code > 0xFF) {
            const int index = DoubleByteIndexOf(code >> 8, code & 0xFF);
            if (index < 0) {
                return;
            }
            decode_[index] = code_point;
        }
        if (code_point < encode_.size() && encode_[code_point] == 0) {
            encode_[code_point] = static_cast<std::uint16_t>(code);
        }
    });
}

}  // namespace velandor
