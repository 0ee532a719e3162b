#include "text/gbk.h"

#include <gtest/gtest.h>

#if __has_include(<iconv.h>)
#include <iconv.h>
#define VELANDOR_HAVE_ICONV 1
#endif

#include <string>
#include <vector>

namespace velandor {
namespace {

#ifdef VELANDOR_HAVE_ICONV
// What the system's CP936 codec makes of `gbk`, or nullopt where it refuses the bytes.
std::optional<std::string> IconvDecode(iconv_t cd, std::string gbk) {
    std::string out(16, '\0');
    char* in_ptr = gbk.data();
    std::size_t in_left = gbk.size();
    char* out_ptr = out.data();
    std::size_t out_left = out.size();
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    if (iconv(cd, &in_ptr, &in_left, &out_ptr, &out_left) == static_cast<std::size_t>(-1) ||
        in_left != 0) {
        return std::nullopt;
    }
    out.resize(out.size() - out_left);
    return out;
}

// The built-in table must agree with the platform codec on every double-byte code and the euro
// sign, and every code it decodes must encode back to itself.
TEST(GbkTable, AgreesWithIconvOnEveryCode) {
    iconv_t cd = iconv_open("UTF-8", "CP936");
    ASSERT_NE(cd, reinterpret_cast<iconv_t>(-1)) << "iconv lacks CP936";
    std::vector<std::string> codes{"\x80"};
    for (int lead = 0x81; lead <= 0xFE; ++lead) {
        for (int trail = 0x40; trail <= 0xFE; ++trail) {
            if (trail != 0x7F) {
                codes.push_back({static_cast<char>(lead), static_cast<char>(trail)});
            }
        }
    }
    int decoded = 0;
    for (const std::string& code : codes) {
        const std::optional<std::string> expected = IconvDecode(cd, code);
        const std::string actual = GbkToUtf8(code);
        if (expected) {
            ++decoded;
            ASSERT_EQ(actual, *expected) << std::hex << int(static_cast<unsigned char>(code[0]));
            ASSERT_EQ(Utf8ToGbk(actual), code) << actual;
        } else {
            ASSERT_EQ(actual, "\uFFFD") << "iconv refuses this code; the table must not know it";
        }
    }
    iconv_close(cd);
    EXPECT_GT(decoded, 21000);
}
#endif

TEST(GbkToUtf8, DecodesTextAndReplacesBrokenBytes) {
    EXPECT_EQ(GbkToUtf8("A\xBD\xF0"
                        "1"),
              "A金1");
    EXPECT_EQ(GbkToUtf8("\x80"), "€");
    EXPECT_EQ(GbkToUtf8(""), "");
    EXPECT_EQ(GbkToUtf8("\xBD"), "\uFFFD") << "a lone lead byte at the end";
    EXPECT_EQ(GbkToUtf8("\x81"
                        "0"),
              "\uFFFD"
              "0")
        << "a byte that cannot trail is read again";
    EXPECT_EQ(GbkToUtf8("\xFF"), "\uFFFD");
}

TEST(Utf8ToGbk, EncodesAndMarksMissingCharacters) {
    EXPECT_EQ(Utf8ToGbk("苏州 A"), "\xCB\xD5\xD6\xDD A");
    EXPECT_EQ(Utf8ToGbk("€"), "\x80");
    EXPECT_EQ(Utf8ToGbk("喆"), "\x86\xB4") << "a GBK extension character";
    EXPECT_EQ(Utf8ToGbk("한😀"), "??") << "characters GBK lacks become ?";
    EXPECT_EQ(Utf8ToGbk(""), "");
}

TEST(Utf8ToGbk, RefusesMalformedUtf8) {
    for (const std::string_view bad : {
             std::string_view("\xFF"),              // never a UTF-8 byte
             std::string_view("\xC0\x80"),          // overlong NUL
             std::string_view("\xE0\x80\xAF"),      // overlong slash
             std::string_view("\xED\xA0\x80"),      // surrogate
             std::string_view("\xE9\x87"),          // truncated 金
             std::string_view("\xF4\x90\x80\x80"),  // above U+10FFFF
             std::string_view("\x80"),              // stray continuation byte
         }) {
        EXPECT_EQ(Utf8ToGbk(bad), std::nullopt) << testing::PrintToString(bad);
    }
}

}  // namespace
}  // namespace velandor
