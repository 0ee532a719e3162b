// The twelve day-gods (值神) of the almanac, which tell the auspicious (黄道) days from the others
// (黑道). Texts are GBK.
#pragma once

#include <string_view>

#include "birthchart/civil_date.h"

namespace velandor {

// The gods in their order: 0 青龙 1 明堂 2 天刑 3 朱雀 4 金匮 5 天德 6 白虎 7 玉堂 8 天牢 9 玄武
// 10 司命 11 勾陈. 青龙 明堂 金匮 天德 玉堂 司命 are 黄道, the others 黑道.
//
// The rule: the month is the solar-term month (寅 from 立春, 卯 from 惊蛰, ... 丑 from 小寒), and
// the day of a month-opening term already belongs to the month it opens. The month's branch fixes
// the day branch that holds 青龙: 寅申月 子日, 卯酉月 寅日, 辰戌月 辰日, 巳亥月 午日, 子午月 申日,
// 丑未月 戌日 (each month moves it two branches on). The other gods follow the day branches in
// order, so god = (day branch - 青龙's branch) mod 12. Example: 2008-08-08 is a 庚辰 day in the 申
// month; 青龙 stands on 子 days, so 辰 (4) is god 4, 金匮, a 黄道 day.
int DayGodOf(const CivilDate& date);   // -1 for an invalid date or one outside the served days
std::string_view DayGodName(int god);  // "" outside 0..11
bool IsYellowPathGod(int god);

}  // namespace velandor
