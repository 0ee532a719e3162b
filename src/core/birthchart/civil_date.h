// Gregorian dates and times as the birth-chart window and the calendar take them: Beijing time,
// no time zone arithmetic.
#pragma once

#include <cstdint>

namespace velandor {

struct CivilDate {
    int year = 0, month = 0, day = 0;
};

struct CivilDateTime {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0;
};

// Days of a Gregorian month, 0 for a month outside 1-12.
int DaysInMonth(int year, int month);

// Whether the day exists in the proleptic Gregorian calendar: 2008-02-29 does, 2008-02-30 and
// 1900-02-29 do not.
bool IsValidDate(int year, int month, int day);

// 0 = Sunday ... 6 = Saturday, for a valid date.
int WeekdayOf(int year, int month, int day);

// The number of a valid date counted in days from 1970-01-01 (day 0), negative before it. Moments
// of the calendar tables are counted in seconds from the same midnight, Beijing time.
std::int64_t DayNumberOf(int year, int month, int day);

// The date of a day number.
CivilDate CivilDateOf(std::int64_t day_number);

// Day number times 86400 plus the time of day.
inline std::int64_t SecondsOf(const CivilDateTime& t, int second = 0) {
    return DayNumberOf(t.year, t.month, t.day) * 86400 + t.hour * 3600 + t.minute * 60 + second;
}

}  // namespace velandor
