#include <gtest/gtest.h>

#include "charkb/five_grid.h"
#include "charkb/kangxi_strokes.h"
#include "charkb/luck.h"
#include "test_text.h"

namespace velandor {
namespace {

using test::G;
using test::U;

TEST(LuckScore, FoldsWithFiveStepsAndScoresTheVerdict) {
    struct Case {
        int total, score;
    };
    for (const Case& c : std::initializer_list<Case>{
             {1, 100},
             {2, 98},
             {26, 99},
             {81, 100},
             {82, 98},
             {162, 98},
             {481, 100},  // 481 - 5 * 80 = 81
             {482, 0},    // still 82 after five steps
             {0, 0},
             {-7, 0},
         }) {
        EXPECT_EQ(LuckScore(c.total), c.score) << c.total;
    }
}

TEST(FoldTo81, StopsAtTheStepLimit) {
    EXPECT_EQ(FoldTo81(81, 4), 81);
    EXPECT_EQ(FoldTo81(162, 4), 2);
    EXPECT_EQ(FoldTo81(402, 4), 82);
    EXPECT_EQ(FoldTo81(402, 5), 2);
    EXPECT_EQ(FoldTo81(-3, 5), -3);
}

TEST(LuckVerdict, OnlyNumbersOneTo81HaveOne) {
    EXPECT_EQ(U(LuckVerdict(1)), "吉");
    EXPECT_EQ(U(LuckVerdict(26)), "半吉");
    EXPECT_EQ(U(LuckVerdict(2)), "凶");
    EXPECT_EQ(U(LuckVerdict(80)), "半吉");
    EXPECT_EQ(LuckVerdict(0), "");
    EXPECT_EQ(LuckVerdict(82), "");
}

TEST(NumberExplanation, BlocksByNumber) {
    const auto count = [](std::string_view block, const char* item) {
        const std::string needle = G(item);
        int n = 0;
        for (auto at = block.find(needle); at != std::string_view::npos;
             at = block.find(needle, at + 1)) {
            ++n;
        }
        return n;
    };
    EXPECT_EQ(count(NumberExplanation(3), "+首领运"), 1);
    EXPECT_EQ(count(NumberExplanation(3), "+富贵运"), 0);
    for (const char* item : {"+首领运", "+富贵运", "+艺能运"}) {
        EXPECT_EQ(count(NumberExplanation(29), item), 1) << item;
        EXPECT_EQ(count(NumberExplanation(1), item), 0) << item;
    }
    EXPECT_NE(U(NumberExplanation(1)).find("最吉之数，还本归元，能得繁荣，发达成功。　　（吉）"),
              std::string::npos);
    EXPECT_NE(U(NumberExplanation(11)).find("（吉）"), std::string::npos)
        << "the key of 1 must not match inside the key of 11";
    EXPECT_EQ(U(NumberExplanation(11)).find("最吉之数"), std::string::npos);
    EXPECT_EQ(NumberExplanation(0), "");
    EXPECT_EQ(NumberExplanation(82), "");
}

TEST(GridElement, ByLastDigit) {
    struct Case {
        int number;
        const char* element;
    };
    for (const Case& c : std::initializer_list<Case>{
             {1, "木"},
             {2, "木"},
             {3, "火"},
             {4, "火"},
             {5, "土"},
             {6, "土"},
             {7, "金"},
             {8, "金"},
             {9, "水"},
             {0, "水"},
             {10, "水"},
             {21, "木"},
             {48, "金"},
             {-3, "未"},
         }) {
        EXPECT_EQ(U(GridElement(c.number)), c.element) << c.number;
    }
}

TEST(FiveGridOf, OneCharacterSurnameAndGivenName) {
    const FiveGrid grid = FiveGridOf(G("王"), G("一"));
    EXPECT_EQ(grid.heaven, 5);
    EXPECT_EQ(grid.person, 5);
    EXPECT_EQ(grid.earth, 2);
    EXPECT_EQ(grid.outer, 2);
    EXPECT_EQ(grid.total, 5);
    EXPECT_EQ(U(grid.three_talents), "土土木");
}

TEST(FiveGridOf, LongerNameParts) {
    const auto k = [](const char* c) { return KangxiStrokes(G(c)); };
    // Two and two: outer is the first surname count plus the last given count.
    const FiveGrid two = FiveGridOf(G("欧阳"), G("海江"));
    EXPECT_EQ(two.heaven, k("欧") + k("阳"));
    EXPECT_EQ(two.person, k("阳") + k("海"));
    EXPECT_EQ(two.earth, k("海") + k("江"));
    EXPECT_EQ(two.outer, k("欧") + k("江"));
    EXPECT_EQ(two.total, k("欧") + k("阳") + k("海") + k("江"));

    const FiveGrid three = FiveGridOf(G("李"), G("天海江"));
    EXPECT_EQ(three.earth, k("天") + k("海") + k("江"));
    EXPECT_EQ(three.outer, three.total - three.person + 1);
}

TEST(FiveGridOf, UnsupportedLengthsCountAsZero) {
    const FiveGrid grid = FiveGridOf(G("王"), G("一二三四"));
    EXPECT_EQ(grid.earth, 0);
    EXPECT_EQ(grid.person, 4);
    EXPECT_EQ(grid.total, 4);
    EXPECT_EQ(grid.outer, 1);
    const FiveGrid odd = FiveGridOf("A", "");
    EXPECT_EQ(odd.heaven, 0);
    EXPECT_EQ(odd.total, 0);
    EXPECT_EQ(U(odd.three_talents), "水水水");
}

}  // namespace
}  // namespace velandor
