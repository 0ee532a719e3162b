// The Chinese calendar of 1900-2100 in Beijing time (UTC+8): lunar dates, the four pillars, the
// solar terms. Computed from the built-in tables of solar terms and new moons by the calendar's
// rules: a month begins on the day of a new moon; the month holding the winter solstice is the
// eleventh; in a solstice year of thirteen months the first month without a principal term is the
// leap month and takes the number of the month before it. All texts are GBK.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "birthchart/civil_date.h"

namespace velandor {

// The days the calendar serves.
inline constexpr CivilDate kFirstCalendarDay{1900, 1, 1};
inline constexpr CivilDate kLastCalendarDay{2100, 12, 31};

// Whether the date is valid and within kFirstCalendarDay .. kLastCalendarDay.
bool IsCalendarDate(const CivilDate& date);

struct LunarDate {
    int year = 0;  // the year whose 正月 the month belongs to: 2008-01-01 is in 2007's 冬月
    int month = 0;
    bool leap = false;
    int day = 0;

    bool operator==(const LunarDate&) const = default;
};

// The lunar date of a day; nullopt for an invalid date or one outside the served days.
std::optional<LunarDate> SolarToLunar(const CivilDate& date);

// The day of a lunar date; nullopt when the year has no such month (a leap month it lacks), the
// month no such day (三十 of a short month), or the day falls outside the served days.
std::optional<CivilDate> LunarToSolar(int lunar_year, int month, int day, bool leap);

// The text of `format_gbk` with
//   %Y  the year pillar (the year beginning at the moment of 立春), 戊子
//   %M  the lunar month: 正月 二月 ... 十月 冬月 腊月, a leap month with 闰 before it
//   %D  the lunar day: 初一 ... 初十 十一 ... 二十 廿一 ... 廿九 三十
//   %S  the animal of the year pillar's branch, 鼠
// and everything else as it is. "" for an invalid moment or one outside the served days. The
// lunar date is that of the calendar day; the 23:00 rule of the pillars does not move it.
std::string LunarDateText(const CivilDateTime& moment, std::string_view format_gbk);

// The four pillars, two GBK characters each.
struct FourPillars {
    std::string year, month, day, hour;

    bool operator==(const FourPillars&) const = default;
};

// The pillars of a moment: the year changes at the exact moment of 立春; the month at the exact
// moments of the twelve month-opening terms (立春 惊蛰 清明 立夏 芒种 小暑 立秋 白露 寒露 立冬 大雪
// 小寒); the day follows the sixty-day cycle, from 23:00 with the next day's pillar; the hour goes
// by two-hour periods, 23:00 and 0:00 both 子, its stem following the day pillar in force. All four
// empty for an invalid moment or one outside the served days.
FourPillars FourPillarsOf(const CivilDateTime& moment);

// The name of a lunar month or day as %M and %D write them; "" outside 1-12 and 1-30.
std::string LunarMonthText(int month, bool leap);
std::string LunarDayText(int day);

// A solar term and the moment it occurs, Beijing time.
struct SolarTermMoment {
    int index = 0;     // the Sun's longitude / 15 degrees: 0 春分, 18 冬至, 21 立春
    std::string name;  // GBK
    CivilDateTime moment;
    int second = 0;
};

// The 24 terms whose moments fall in a Gregorian year 1899-2101, in time order (小寒 first);
// empty for other years.
std::vector<SolarTermMoment> SolarTermsOfYear(int year);

}  // namespace velandor
