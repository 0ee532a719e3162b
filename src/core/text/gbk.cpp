#include "text/gbk.h"

#include "text/gbk_codec.h"
#include "text/utf8.h"

namespace velandor {
namespace {

constexpr char32_t kReplacementCharacter = 0xFFFD;
constexpr char32_t kEuroSign = 0x20AC;

}  // namespace

std::string DoubleByteCode(int index) {
    return {static_cast<char>(0x81 + index / 191), static_cast<char>(0x40 + index % 191)};
}

std::string GbkToUtf8(std::string_view gbk) {
    const GbkCodec& codec = GbkCodec::Instance();
    std::string out;
    out.reserve(gbk.size() * 3 / 2);
    for (std::size_t i = 0; i < gbk.size();) {
        const auto b = static_cast<unsigned char>(gbk[i]);
        if (b < 0x80) {
            out += static_cast<char>(b);
            ++i;
        } else if (b == 0x80) {
            AppendUtf8(out, kEuroSign);
            ++i;
        } else if (const int index = DoubleByteIndex(gbk.substr(i)); index >= 0) {
            const char32_t code_point = codec.Decode(index);
            AppendUtf8(out, code_point != 0 ? code_point : kReplacementCharacter);
            i += 2;
        } else {
            // A lone lead byte or 0xFF: replace it and read on from the next byte, which may be
            // ASCII.
            AppendUtf8(out, kReplacementCharacter);
            ++i;
        }
    }
    return out;
}

std::optional<std::string> Utf8ToGbk(std::string_view utf8) {
    const GbkCodec& codec = GbkCodec::Instance();
    std::string out;
    out.reserve(utf8.size());
    while (!utf8.empty()) {
        const std::optional<char32_t> code_point = PopUtf8(utf8);
        if (!code_point) {
            return std::nullopt;
        }
        if (*code_point < 0x80) {
            out += static_cast<char>(*code_point);
        } else if (const std::uint16_t code = codec.Encode(*code_point); code == 0) {
            out += '?';
        } else {
            GbkCodec::AppendCode(out, code);
        }
    }
    return out;
}

}  // namespace velandor
