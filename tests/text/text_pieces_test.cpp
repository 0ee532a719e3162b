// The small text pieces every front end shares: lines, UTF-8 validity, percent-encoding.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "text/lines.h"
#include "text/percent_encoding.h"
#include "text/utf8.h"

namespace velandor {
namespace {

using Views = std::vector<std::string_view>;

TEST(Lines, LfAndCrLfEndsGiveTheSameLines) {
    EXPECT_EQ(Lines("a\r\nb\n"), (Views{"a", "b"}));
    EXPECT_EQ(Lines("a\nb"), (Views{"a", "b"})) << "a last line without an end is a line";
    EXPECT_EQ(Lines("a\n\n\r\nb\n"), (Views{"a", "", "", "b"})) << "empty lines stay";
    EXPECT_EQ(Lines("a\rb\n"), (Views{"a\rb"})) << "a lone CR ends no line";
    EXPECT_EQ(Lines(""), Views{});
    EXPECT_EQ(Lines("\n"), Views{""});
}

TEST(CrLfLines, OnlyCrLfEndsALine) {
    EXPECT_EQ(CrLfLines("\xCB\xAE\r\n\xBD\xF0\n\r\n"), (Views{"\xCB\xAE", "\xBD\xF0\n"}));
    EXPECT_EQ(CrLfLines("a"), Views{"a"});
}

TEST(IsUtf8, RefusesEveryIllFormedSequence) {
    EXPECT_TRUE(IsUtf8(""));
    EXPECT_TRUE(IsUtf8("ascii \x7F"));
    EXPECT_TRUE(IsUtf8("\xE8\x8B\x8F\xE5\xB7\x9E \xF0\xA0\x80\x80"));  // 苏州 U+20000
    for (const std::string_view bad : {"\xCB\xD5", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80",
                                       "\xE8\x8B", "\x80", "a\xFF"}) {
        EXPECT_FALSE(IsUtf8(bad)) << "bytes of size " << bad.size();
    }
}

TEST(PercentEncode, EveryByteThatCouldChangeTheAddress) {
    EXPECT_EQ(PercentEncode("\xBF\xC6\xBC\xBC"), "%BF%C6%BC%BC");  // 科技 in GBK
    EXPECT_EQ(PercentEncode("a&b=c#d?e/f g%"), "a%26b%3Dc%23d%3Fe%2Ff%20g%25");
    EXPECT_EQ(PercentEncode("AZaz09-_.~"), "AZaz09-_.~");
    EXPECT_EQ(PercentEncode(""), "");
}

}  // namespace
}  // namespace velandor
