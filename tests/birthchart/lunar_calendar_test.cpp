// The calendar against almanac facts a user can look up, and against itself over the whole range.
#include "birthchart/lunar_calendar.h"

#include <gtest/gtest.h>

#include <string>

#include "test_text.h"

namespace velandor {
namespace {

using test::G;
using test::U;

std::string Text(const std::optional<LunarDate>& date) {
    if (!date) {
        return "none";
    }
    return std::to_string(date->year) + (date->leap ? " leap " : " ") +
           std::to_string(date->month) + " " + std::to_string(date->day);
}

std::string Text(const std::optional<CivilDate>& date) {
    if (!date) {
        return "none";
    }
    return std::to_string(date->year) + "-" + std::to_string(date->month) + "-" +
           std::to_string(date->day);
}

TEST(LunarCalendar, SpringFestivals) {
    struct Case {
        int year, month, day;
    };
    const Case cases[] = {
        {1900, 1, 31}, {1901, 2, 19}, {1912, 2, 18}, {1929, 2, 10}, {1949, 1, 29}, {1950, 2, 17},
        {1976, 1, 31}, {1984, 2, 2},  {1990, 1, 27}, {2000, 2, 5},  {2001, 1, 24}, {2008, 2, 7},
        {2012, 1, 23}, {2019, 2, 5},  {2020, 1, 25}, {2021, 2, 12}, {2022, 2, 1},  {2023, 1, 22},
        {2024, 2, 10}, {2025, 1, 29}, {2026, 2, 17}, {2033, 1, 31}, {2034, 2, 19}, {2050, 1, 23},
        {2057, 2, 4},  {2099, 1, 21}, {2100, 2, 9},
    };
    for (const Case& c : cases) {
        const std::string expected = Text(CivilDate{c.year, c.month, c.day});
        EXPECT_EQ(Text(LunarToSolar(c.year, 1, 1, false)), expected);
        EXPECT_EQ(Text(SolarToLunar({c.year, c.month, c.day})), std::to_string(c.year) + " 1 1");
    }
}

// Years with their leap month (0: none); every other month of the year has no leap.
TEST(LunarCalendar, LeapMonths) {
    struct Case {
        int year, leap_month;
        CivilDate first_day;
    };
    const Case cases[] = {
        {1900, 8, {1900, 9, 24}},
        {1949, 7, {1949, 8, 24}},
        {1984, 10, {1984, 11, 23}},
        {2001, 4, {2001, 5, 23}},
        {2009, 5, {2009, 6, 23}},
        {2012, 4, {2012, 5, 21}},
        {2017, 6, {2017, 7, 23}},
        {2020, 4, {2020, 5, 23}},
        {2023, 2, {2023, 3, 22}},
        {2025, 6, {2025, 7, 25}},
        {2033, 11, {2033, 12, 22}},
        {2050, 3, {2050, 4, 21}},
        {2099, 2, {2099, 3, 22}},
        {2008, 0, {}},
        {2021, 0, {}},
        {2100, 0, {}},
    };
    for (const Case& c : cases) {
        for (int month = 1; month <= 12; ++month) {
            const auto first = LunarToSolar(c.year, month, 1, true);
            if (month == c.leap_month) {
                EXPECT_EQ(Text(first), Text(c.first_day)) << c.year;
                EXPECT_EQ(Text(SolarToLunar(c.first_day)),
                          std::to_string(c.year) + " leap " + std::to_string(month) + " 1");
            } else {
                EXPECT_FALSE(first) << c.year << " has no leap month " << month;
            }
        }
    }
}

TEST(LunarCalendar, DatesAtTheEdgesOfTheRangeAndOfYears) {
    struct Case {
        CivilDate date;
        std::string lunar;
    };
    const Case cases[] = {
        {{1899, 12, 31}, "none"},
        {{1900, 1, 1}, "1899 12 1"},
        {{1900, 1, 30}, "1899 12 30"},
        {{2008, 1, 1}, "2007 11 23"},
        {{2008, 9, 10}, "2008 8 11"},
        {{2021, 2, 11}, "2020 12 30"},
        {{2034, 1, 19}, "2033 leap 11 29"},
        {{2034, 1, 20}, "2033 12 1"},
        {{2100, 12, 31}, "2100 12 1"},
        {{2101, 1, 1}, "none"},
        {{2008, 2, 30}, "none"},
        {{0, 0, 0}, "none"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Text(SolarToLunar(c.date)), c.lunar) << Text(c.date);
    }
}

TEST(LunarCalendar, LunarToSolarRefusesDaysThatDoNotExist) {
    EXPECT_EQ(Text(LunarToSolar(2008, 8, 11, false)), "2008-9-10");
    EXPECT_EQ(Text(LunarToSolar(2020, 12, 30, false)), "2021-2-11");
    EXPECT_FALSE(LunarToSolar(2021, 1, 30, false)) << "正月 2021 has 29 days";
    EXPECT_FALSE(LunarToSolar(2008, 13, 1, false));
    EXPECT_FALSE(LunarToSolar(2008, 0, 1, false));
    EXPECT_FALSE(LunarToSolar(2008, 1, 0, false));
    EXPECT_FALSE(LunarToSolar(2008, 1, 31, false));
    EXPECT_FALSE(LunarToSolar(1899, 1, 1, false)) << "before 1900-01-01";
    EXPECT_EQ(Text(LunarToSolar(2100, 12, 1, false)), "2100-12-31");
    EXPECT_FALSE(LunarToSolar(2100, 12, 2, false)) << "after 2100-12-31";
}

// Every day of the range: the lunar day goes up by one or a new month starts, months have 29 or
// 30 days, a leap month follows the month it repeats, and each date converts back.
TEST(LunarCalendar, EveryDayOfTheRangeIsConsistent) {
    const std::int64_t first = DayNumberOf(1900, 1, 1);
    const std::int64_t last = DayNumberOf(2100, 12, 31);
    std::optional<LunarDate> previous;
    for (std::int64_t n = first; n <= last; ++n) {
        const CivilDate date = CivilDateOf(n);
        const auto lunar = SolarToLunar(date);
        ASSERT_TRUE(lunar) << Text(date);
        ASSERT_EQ(Text(LunarToSolar(lunar->year, lunar->month, lunar->day, lunar->leap)),
                  Text(date));
        if (previous && lunar->day != 1) {
            ASSERT_EQ(Text(lunar), Text(LunarDate{previous->year, previous->month, previous->leap,
                                                  previous->day + 1}));
        } else if (previous) {
            ASSERT_GE(previous->day, 29) << Text(date);
            if (lunar->leap) {
                ASSERT_EQ(lunar->month, previous->month) << Text(date);
            } else {
                ASSERT_EQ(lunar->month, previous->month % 12 + 1) << Text(date);
                ASSERT_EQ(lunar->year, previous->year + (lunar->month == 1 ? 1 : 0));
            }
        }
        previous = lunar;
    }
}

TEST(LunarCalendar, FourPillars) {
    struct Case {
        CivilDateTime moment;
        const char* pillars;  // year month day hour
    };
    const Case cases[] = {
        {{2008, 9, 10, 15, 0}, "戊子 辛酉 癸丑 庚申"},
        {{2008, 9, 10, 23, 0}, "戊子 辛酉 甲寅 甲子"},  // 23:00: the next day, and its 子 hour
        {{2008, 9, 11, 0, 0}, "戊子 辛酉 甲寅 甲子"},
        {{2008, 9, 11, 1, 0}, "戊子 辛酉 甲寅 乙丑"},
        {{2008, 9, 10, 22, 59}, "戊子 辛酉 癸丑 癸亥"},
        {{2000, 1, 1, 12, 0}, "己卯 丙子 戊午 戊午"},
        {{1900, 1, 1, 0, 0}, "己亥 丙子 甲戌 甲子"},
        {{1984, 6, 1, 23, 0}, "甲子 己巳 丁卯 庚子"},
        // 立春 2021 at 22:58:38: the year and the month change with it, not at midnight.
        {{2021, 2, 3, 22, 0}, "庚子 己丑 壬午 辛亥"},
        {{2021, 2, 3, 22, 58}, "庚子 己丑 壬午 辛亥"},
        {{2021, 2, 3, 22, 59}, "辛丑 庚寅 壬午 辛亥"},
        {{2021, 2, 3, 23, 0}, "辛丑 庚寅 癸未 壬子"},
        // 小寒 2021 at 11:23:15 opens the 丑 month of the old year 庚子.
        {{2021, 1, 5, 11, 0}, "庚子 戊子 癸丑 戊午"},
        {{2021, 1, 5, 12, 0}, "庚子 己丑 癸丑 戊午"},
        {{2100, 12, 31, 23, 0}, "庚申 戊子 戊申 壬子"},
    };
    for (const Case& c : cases) {
        const FourPillars p = FourPillarsOf(c.moment);
        EXPECT_EQ(U(p.year + " " + p.month + " " + p.day + " " + p.hour), c.pillars)
            << c.moment.year << '-' << c.moment.month << '-' << c.moment.day << ' ' << c.moment.hour
            << ':' << c.moment.minute;
    }
}

TEST(LunarCalendar, NoPillarsOrTextOutsideTheRangeOrForImpossibleMoments) {
    const CivilDateTime moments[] = {
        {1899, 12, 31, 23, 0}, {2101, 1, 1, 0, 0},   {2008, 2, 30, 12, 0},
        {2008, 9, 10, 24, 0},  {2008, 9, 10, -1, 0}, {2008, 9, 10, 12, 60},
    };
    for (const CivilDateTime& m : moments) {
        EXPECT_EQ(FourPillarsOf(m), FourPillars{}) << m.year << '-' << m.month << '-' << m.day;
        EXPECT_EQ(LunarDateText(m, G("%Y年%M%D")), "");
    }
}

TEST(LunarCalendar, LunarDateText) {
    struct Case {
        CivilDateTime moment;
        const char* format;
        const char* text;
    };
    const Case cases[] = {
        {{2008, 9, 10, 15, 0}, "%Y年%M%D", "戊子年八月十一"},
        {{2008, 9, 10, 15, 0}, "%S", "鼠"},
        {{2008, 9, 10, 23, 0}, "%D", "十一"},  // the lunar date keeps to the calendar day
        {{2021, 2, 3, 22, 0}, "%Y%S", "庚子鼠"},
        {{2021, 2, 3, 23, 0}, "%Y%S", "辛丑牛"},
        {{2020, 5, 23, 12, 0}, "%M%D", "闰四月初一"},
        {{2008, 1, 1, 0, 0}, "%M%D", "冬月廿三"},
        {{2021, 2, 11, 0, 0}, "%M%D", "腊月三十"},
        {{2021, 2, 21, 0, 0}, "%M%D", "正月初十"},
        {{2021, 3, 3, 0, 0}, "%M%D", "正月二十"},
        {{2021, 3, 4, 0, 0}, "%M%D", "正月廿一"},
        {{2021, 3, 12, 0, 0}, "%M%D", "正月廿九"},
        {{2008, 9, 10, 15, 0}, "100% %X %", "100% %X %"},
        {{2008, 9, 10, 15, 0}, "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(U(LunarDateText(c.moment, G(c.format))), c.text) << c.format;
    }
}

TEST(LunarCalendar, SolarTermsOf2021) {
    const char* const expected[] = {
        "小寒 1-5",  "大寒 1-20",  "立春 2-3",  "雨水 2-18",  "惊蛰 3-5",  "春分 3-20",
        "清明 4-4",  "谷雨 4-20",  "立夏 5-5",  "小满 5-21",  "芒种 6-5",  "夏至 6-21",
        "小暑 7-7",  "大暑 7-22",  "立秋 8-7",  "处暑 8-23",  "白露 9-7",  "秋分 9-23",
        "寒露 10-8", "霜降 10-23", "立冬 11-7", "小雪 11-22", "大雪 12-7", "冬至 12-21",
    };
    const std::vector<SolarTermMoment> terms = SolarTermsOfYear(2021);
    ASSERT_EQ(terms.size(), std::size(expected));
    for (std::size_t i = 0; i < terms.size(); ++i) {
        EXPECT_EQ(U(terms[i].name) + " " + std::to_string(terms[i].moment.month) + "-" +
                      std::to_string(terms[i].moment.day),
                  expected[i]);
        EXPECT_EQ(terms[i].index, static_cast<int>((i + 19) % 24));
    }
    // 立春 at 22:58 and 冬至 a minute before midnight, as the almanacs give them.
    EXPECT_EQ(terms[2].moment.hour * 100 + terms[2].moment.minute, 2258);
    EXPECT_EQ(terms[23].moment.hour * 100 + terms[23].moment.minute, 2359);

    EXPECT_EQ(SolarTermsOfYear(1899).size(), 24u);
    EXPECT_EQ(SolarTermsOfYear(2101).size(), 24u);
    EXPECT_TRUE(SolarTermsOfYear(1898).empty());
    EXPECT_TRUE(SolarTermsOfYear(2102).empty());
}

}  // namespace
}  // namespace velandor
