// Checks on the built-in tables themselves: coverage of every GB2312 hanzi and agreement between
// the two numerology tables.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "charkb/char_info.h"
#include "charkb/luck.h"
#include "test_text.h"

namespace velandor {
namespace {

using test::G;
using test::U;

// Every GB2312 hanzi: rows B0-F7, cells A1-FE, less the five unassigned codes D7FA-D7FE.
std::vector<std::string> Gb2312Hanzi() {
    std::vector<std::string> hanzi;
    for (int lead = 0xB0; lead <= 0xF7; ++lead) {
        for (int trail = 0xA1; trail <= 0xFE; ++trail) {
            if (!(lead == 0xD7 && trail >= 0xFA)) {
                hanzi.push_back({static_cast<char>(lead), static_cast<char>(trail)});
            }
        }
    }
    return hanzi;
}

TEST(CharTables, EveryGb2312HanziHasEveryAttribute) {
    const auto hanzi = Gb2312Hanzi();
    ASSERT_EQ(hanzi.size(), 6763u);
    int largest = 0;
    std::string largest_character;
    for (const std::string& c : hanzi) {
        const CharInfo info = CharInfoOf(c, CharField::All);
        SCOPED_TRACE(U(c));
        ASSERT_GE(info.simplified_strokes, 1);
        ASSERT_LE(info.simplified_strokes, 30);
        ASSERT_GE(info.kangxi_strokes, 1);
        ASSERT_FALSE(info.pinyin.empty());
        ASSERT_EQ(info.pinyin.find_first_not_of("abcdefghijklmnopqrstuvwxyz"), std::string::npos);
        ASSERT_NE(U(info.element), "未");
        ASSERT_EQ(info.traditional_form.size(), 2u);
        if (info.simplified_strokes > largest) {
            largest = info.simplified_strokes;
            largest_character = c;
        }
    }
    EXPECT_EQ(U(largest_character), "爨");
}

TEST(CharTables, ExplanationVerdictsAgreeWithTheLuckTable) {
    std::map<std::string, int> verdict_counts;
    for (int n = 1; n <= 81; ++n) {
        const std::string verdict = U(LuckVerdict(n));
        ++verdict_counts[verdict];
        const std::string block = U(NumberExplanation(n));
        SCOPED_TRACE(n);
        EXPECT_TRUE(block.starts_with("\r\n\r\n")) << "a block opens with two line breaks";
        EXPECT_NE(block.find("。　　（" + verdict + "）"), std::string::npos);
        EXPECT_NE(block.find("显示公司名称"), std::string::npos);
        EXPECT_NE(block.find("显示笔画数"), std::string::npos);
    }
    EXPECT_EQ(verdict_counts, (std::map<std::string, int>{{"吉", 34}, {"半吉", 19}, {"凶", 28}}));
    EXPECT_NE(U(NumberExplanation(2)).find("动摇不安，一荣一枯，一盛一衰，劳而无功。　　（凶）"),
              std::string::npos);
}

}  // namespace
}  // namespace velandor
