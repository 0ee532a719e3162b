#include "birthchart/civil_date.h"

#include <gtest/gtest.h>

namespace velandor {
namespace {

TEST(CivilDate, ValidDatesFollowTheGregorianLeapRules) {
    struct Case {
        int year, month, day;
        bool valid;
    };
    const Case cases[] = {
        {2008, 2, 29, true},  {2008, 2, 30, false}, {2007, 2, 29, false}, {1900, 2, 29, false},
        {2000, 2, 29, true},  {2100, 2, 29, false}, {2008, 4, 31, false}, {2008, 12, 31, true},
        {2008, 13, 1, false}, {2008, 0, 1, false},  {2008, 1, 0, false},  {2008, 1, 32, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsValidDate(c.year, c.month, c.day), c.valid)
            << c.year << '-' << c.month << '-' << c.day;
    }
}

TEST(CivilDate, Weekdays) {
    struct Case {
        int year, month, day, weekday;
    };
    const Case cases[] = {
        {1900, 1, 1, 1}, {1970, 1, 1, 4},   {2000, 1, 1, 6},   {2008, 9, 10, 3},
        {2021, 2, 3, 3}, {2100, 12, 31, 5}, {1899, 12, 31, 0}, {2000, 2, 29, 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WeekdayOf(c.year, c.month, c.day), c.weekday)
            << c.year << '-' << c.month << '-' << c.day;
    }
}

// Every day of the calendar's range and beyond: day numbers are consecutive and lead back to
// their dates, across month, year and century ends.
TEST(CivilDate, DayNumbersRunWithoutGapsAndConvertBack) {
    std::int64_t expected = DayNumberOf(1898, 1, 1);
    for (int year = 1898; year <= 2102; ++year) {
        for (int month = 1; month <= 12; ++month) {
            for (int day = 1; day <= DaysInMonth(year, month); ++day) {
                ASSERT_EQ(DayNumberOf(year, month, day), expected) << year << '-' << month;
                const CivilDate back = CivilDateOf(expected);
                ASSERT_TRUE(back.year == year && back.month == month && back.day == day)
                    << year << '-' << month << '-' << day;
                ++expected;
            }
        }
    }
    EXPECT_EQ(DayNumberOf(1970, 1, 1), 0);
}

}  // namespace
}  // namespace velandor
