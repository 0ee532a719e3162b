#include "birthchart/sexagenary.h"

#include <gtest/gtest.h>

#include "test_text.h"

namespace velandor {
namespace {

using test::G;
using test::U;

TEST(Sexagenary, TheCycleRunsThroughAllSixtyPairsOnce) {
    EXPECT_EQ(U(PillarText(0)), "甲子");
    EXPECT_EQ(U(PillarText(1)), "乙丑");
    EXPECT_EQ(U(PillarText(10)), "甲戌");
    EXPECT_EQ(U(PillarText(59)), "癸亥");
    EXPECT_EQ(U(PillarText(60)), "甲子");
    EXPECT_EQ(U(PillarText(-1)), "癸亥");
    for (int stem = 0; stem < 10; ++stem) {
        for (int branch = stem % 2; branch < 12; branch += 2) {
            const int index = CycleIndexOf(stem, branch);
            EXPECT_EQ(PillarText(index),
                      std::string(StemText(stem)) + std::string(BranchText(branch)));
        }
    }
}

TEST(Sexagenary, HourBranches) {
    const char* const expected = "子丑丑寅寅卯卯辰辰巳巳午午未未申申酉酉戌戌亥亥子";
    for (int hour = 0; hour < 24; ++hour) {
        EXPECT_EQ(U(BranchText(HourBranchOf(hour))), std::string(expected).substr(3 * hour, 3))
            << hour;
    }
}

TEST(Sexagenary, ElementsOfStemsAndBranches) {
    const char* const cases[][2] = {
        {"甲", "木"}, {"乙", "木"}, {"丙", "火"}, {"丁", "火"}, {"戊", "土"},
        {"己", "土"}, {"庚", "金"}, {"辛", "金"}, {"壬", "水"}, {"癸", "水"},
        {"子", "水"}, {"丑", "土"}, {"寅", "木"}, {"卯", "木"}, {"辰", "土"},
        {"巳", "火"}, {"午", "火"}, {"未", "土"}, {"申", "金"}, {"酉", "金"},
        {"戌", "土"}, {"亥", "水"}, {"木", ""},   {"", ""},     {"甲子", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(U(StemBranchElement(G(c[0]))), c[1]) << c[0];
    }
}

TEST(Sexagenary, Nayin) {
    const char* const cases[][3] = {
        {"甲子", "海中金", "金"},
        {"乙丑", "海中金", "金"},
        {"丙寅", "炉中火", "火"},
        {"庚辰", "白蜡金", "金"},
        {"戊子", "霹雳火", "火"},
        {"辛酉", "石榴木", "木"},
        {"癸丑", "桑柘木", "木"},
        {"甲辰", "覆灯火", "火"},
        {"戊申", "大驿土", "土"},
        {"辛亥", "钗钏金", "金"},
        {"壬戌", "大海水", "水"},
        {"癸亥", "大海水", "水"},
        // Not pillars: the nayin part of an entry, two characters across an entry's pairs,
        // a lone character, nothing.
        {"海中", "", ""},
        {"子乙", "", ""},
        {"甲", "", ""},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(U(NayinOf(G(c[0]))), c[1]) << c[0];
        EXPECT_EQ(U(NayinElementOf(G(c[0]))), c[2]) << c[0];
    }
    for (int index = 0; index < 60; ++index) {
        EXPECT_EQ(NayinOf(PillarText(index)).size(), 6u) << U(PillarText(index));
    }
}

TEST(Sexagenary, ZodiacAnimals) {
    std::string animals;
    for (int branch = 0; branch < 12; ++branch) {
        animals += ZodiacText(branch);
    }
    EXPECT_EQ(U(animals), "鼠牛虎兔龙蛇马羊猴鸡狗猪");
}

}  // namespace
}  // namespace velandor
