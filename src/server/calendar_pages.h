// The calendar pages: 黄道吉日 (j2011.htm), the perpetual calendar (wnl2/index.html) and the table
// of the 24 solar terms (page_gs/essjqb.htm). Beijing time throughout, as the core's calendar.
#pragma once

#include <string>
#include <string_view>

#include "birthchart/civil_date.h"

namespace velandor::server {

// The years the calendar pages show.
inline constexpr int kFirstPageYear = 1901;
inline constexpr int kLastPageYear = 2099;

// Today in Beijing (UTC+8), whatever the machine's time zone.
CivilDate BeijingToday();

// The pages, GBK HTML, for a year in kFirstPageYear..kLastPageYear (month 1..12).
// AuspiciousDaysPage lists twelve months from `first_month` of `year` on (the whole year for
// January), none past kLastPageYear.
std::string AuspiciousDaysPage(int year, int first_month = 1);
std::string CalendarMonthPage(int year, int month);
std::string SolarTermsPage(int year);

}  // namespace velandor::server
