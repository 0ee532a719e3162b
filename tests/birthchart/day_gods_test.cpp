#include "birthchart/day_gods.h"

#include <gtest/gtest.h>

#include "test_text.h"

namespace velandor {
namespace {

using test::U;

TEST(DayGods, FollowTheMonthBranchAndTheDayBranch) {
    struct Case {
        CivilDate date;
        std::string_view god;
        bool yellow;
    };
    // Day pillars: 1949-10-01 甲子, 2000-01-01 戊午, 2008-08-08 庚辰 (so 2008-02-04 甲戌).
    const Case cases[] = {
        {{1949, 10, 1}, "司命", true},  // 酉 month: 青龙 on 寅; 子 is ten on
        {{2000, 1, 1}, "司命", true},   // 子 month: 青龙 on 申; 午 is ten on
        {{2008, 8, 8}, "金匮", true},   // 申 month (立秋 08-07): 青龙 on 子; 辰 is four on
        {{2008, 8, 9}, "天德", true},  {{2008, 8, 10}, "白虎", false},
        {{2008, 2, 3}, "勾陈", false},  // 丑 month: 青龙 on 戌; 酉 is eleven on
        {{2008, 2, 4}, "司命", true},   // 立春 that evening: the day already belongs to 寅 month
    };
    for (const Case& c : cases) {
        const int god = DayGodOf(c.date);
        EXPECT_EQ(U(DayGodName(god)), c.god)
            << c.date.year << "-" << c.date.month << "-" << c.date.day;
        EXPECT_EQ(IsYellowPathGod(god), c.yellow) << c.god;
    }
    EXPECT_EQ(DayGodOf({1899, 12, 31}), -1);
    EXPECT_EQ(DayGodOf({2008, 2, 30}), -1);
    EXPECT_EQ(DayGodName(12), "");
}

}  // namespace
}  // namespace velandor
