#include "calendar_pages.h"

#include <array>
#include <chrono>
#include <cstdio>
#include <map>

#include "birthchart/day_gods.h"
#include "birthchart/lunar_calendar.h"
#include "gbk_html.h"
#include "text/gbk.h"

namespace velandor::server {
namespace {

constexpr std::array<std::string_view, 7> kWeekdays{"星期日", "星期一", "星期二", "星期三",
                                                    "星期四", "星期五", "星期六"};
constexpr std::array<std::string_view, 7> kWeekdayHeads{"日", "一", "二", "三", "四", "五", "六"};

std::string LunarText(const CivilDate& date, std::string_view format) {
    return GbkToUtf8(LunarDateText({date.year, date.month, date.day, 12, 0}, Gbk(format)));
}

std::string YearLinks(std::string_view page, int year) {
    std::string links = "<p>";
    if (year > kFirstPageYear) {
        links += "<a href=\"" + std::string(page) + "?y=" + std::to_string(year - 1) +
                 "\">&laquo; " + std::to_string(year - 1) + "年</a> ";
    }
    if (year < kLastPageYear) {
        links += "<a href=\"" + std::string(page) + "?y=" + std::to_string(year + 1) + "\">" +
                 std::to_string(year + 1) + "年 &raquo;</a>";
    }
    return links + "</p>\n";
}

std::string TwoDigits(int n) {
    char text[8];
    std::snprintf(text, sizeof text, "%02d", n);
    return text;
}

}  // namespace

CivilDate BeijingToday() {
    using namespace std::chrono;
    const auto beijing = floor<days>(system_clock::now() + hours(8));
    const year_month_day day{sys_days(beijing)};
    return {static_cast<int>(day.year()), static_cast<int>(static_cast<unsigned>(day.month())),
            static_cast<int>(static_cast<unsigned>(day.day()))};
}

std::string AuspiciousDaysPage(int year, int first_month) {
    const std::string from = std::to_string(year) + "年" + std::to_string(first_month) + "月起";
    std::string body =
        "<p>黄道吉日按传统的十二值神推算：青龙、明堂、金匮、天德、玉堂、司命六神值日为黄道吉日，"
        "天刑、朱雀、白虎、天牢、玄武、勾陈值日为黑道日。月份以节气为界（立春起寅月），"
        "寅申月子日、卯酉月寅日、辰戌月辰日、巳亥月午日、子午月申日、丑未月戌日为青龙，"
        "其余各神依日支顺排。下表列出" +
        (first_month == 1 ? std::to_string(year) + "年每月" : from + "十二个月") +
        "的黄道吉日（北京时间）。</p>\n" + YearLinks("j2011.htm", year);
    for (int i = 0; i < 12; ++i) {
        const int y = year + (first_month - 1 + i) / 12;
        const int month = (first_month - 1 + i) % 12 + 1;
        if (y > kLastPageYear) {
            break;
        }
        body += "<h2>" + std::to_string(y) + "年" + std::to_string(month) + "月</h2>\n";
        body +=
            "<table>\n<tr><th>日期</th><th>星期</th><th>农历</th><th>干支</th><th>值神</th></tr>\n";
        for (int day = 1; day <= DaysInMonth(y, month); ++day) {
            const int god = DayGodOf({y, month, day});
            if (!IsYellowPathGod(god)) {
                continue;
            }
            const std::string pillar = GbkToUtf8(FourPillarsOf({y, month, day, 12, 0}).day);
            body += "<tr><td>" + std::to_string(month) + "月" + std::to_string(day) +
                    "日</td><td>" +
                    std::string(kWeekdays[static_cast<std::size_t>(WeekdayOf(y, month, day))]) +
                    "</td><td>" + LunarText({y, month, day}, "%M%D") + "</td><td>" + pillar +
                    "日</td><td>" + GbkToUtf8(DayGodName(god)) + "</td></tr>\n";
        }
        body += "</table>\n";
    }
    return RenderPage(first_month == 1 ? std::to_string(year) + "年黄道吉日" : from + "的黄道吉日",
                      body);
}

std::string CalendarMonthPage(int year, int month) {
    std::map<int, std::string> terms;  // day -> term name (UTF-8)
    for (const SolarTermMoment& term : SolarTermsOfYear(year)) {
        if (term.moment.month == month) {
            terms[term.moment.day] = GbkToUtf8(term.name);
        }
    }
    std::string body =
        "<form method=\"get\" action=\"index.html\"><p><input name=\"y\" size=\"4\" value=\"" +
        std::to_string(year) + "\">年 <select name=\"m\">";
    for (int m = 1; m <= 12; ++m) {
        body += "<option value=\"" + std::to_string(m) + "\"" + (m == month ? " selected" : "") +
                ">" + std::to_string(m) + "月</option>";
    }
    body += "</select> <input type=\"submit\" value=\"查看\"></p></form>\n<p>";
    const int previous_year = month == 1 ? year - 1 : year;
    const int previous_month = month == 1 ? 12 : month - 1;
    const int next_year = month == 12 ? year + 1 : year;
    const int next_month = month == 12 ? 1 : month + 1;
    if (previous_year >= kFirstPageYear) {
        body += "<a href=\"index.html?y=" + std::to_string(previous_year) +
                "&amp;m=" + std::to_string(previous_month) + "\">&laquo; 上个月</a> ";
    }
    if (next_year <= kLastPageYear) {
        body += "<a href=\"index.html?y=" + std::to_string(next_year) +
                "&amp;m=" + std::to_string(next_month) + "\">下个月 &raquo;</a>";
    }
    body += "</p>\n<p>农历" + LunarText({year, month, 1}, "%Y年（%S年）%M%D") + "起，本月节气：";
    for (const auto& [day, name] : terms) {
        body += name + "（" + std::to_string(day) + "日） ";
    }
    body += "</p>\n<table class=\"month\">\n<tr>";
    for (const std::string_view head : kWeekdayHeads) {
        body += "<th>" + std::string(head) + "</th>";
    }
    body += "</tr>\n<tr>";
    const int first_weekday = WeekdayOf(year, month, 1);
    for (int blank = 0; blank < first_weekday; ++blank) {
        body += "<td></td>";
    }
    const int days = DaysInMonth(year, month);
    for (int day = 1; day <= days; ++day) {
        const auto lunar = SolarToLunar({year, month, day});
        std::string lunar_text;
        std::string mark;
        if (lunar) {
            lunar_text = GbkToUtf8(lunar->day == 1 ? LunarMonthText(lunar->month, lunar->leap)
                                                   : LunarDayText(lunar->day));
            if (lunar->month == 1 && lunar->day == 1 && !lunar->leap) {
                mark = "<br><span class=\"festival\">春节</span>";
            }
        }
        if (const auto term = terms.find(day); term != terms.end()) {
            mark += "<br><span class=\"term\">" + term->second + "</span>";
        }
        body += "<td><b>" + std::to_string(day) + "</b><br>" + lunar_text + mark + "</td>";
        if ((first_weekday + day) % 7 == 0 && day != days) {
            body += "</tr>\n<tr>";
        }
    }
    for (int cell = (first_weekday + days) % 7; cell != 0 && cell < 7; ++cell) {
        body += "<td></td>";
    }
    body += "</tr>\n</table>\n";
    return RenderPage(std::to_string(year) + "年" + std::to_string(month) + "月 万年历", body);
}

std::string SolarTermsPage(int year) {
    std::string body =
        "<p>" + std::to_string(year) +
        "年二十四节气的交节时刻（北京时间），由太阳视黄经每到15度的整数倍推算。</p>\n" +
        YearLinks("essjqb.htm", year) +
        "<table>\n<tr><th>节气</th><th>日期</th><th>星期</th><th>时间</th></tr>\n";
    for (const SolarTermMoment& term : SolarTermsOfYear(year)) {
        const CivilDateTime& t = term.moment;
        body +=
            "<tr><td>" + GbkToUtf8(term.name) + "</td><td>" + std::to_string(t.year) + "年" +
            std::to_string(t.month) + "月" + std::to_string(t.day) + "日</td><td>" +
            std::string(kWeekdays[static_cast<std::size_t>(WeekdayOf(t.year, t.month, t.day))]) +
            "</td><td>" + TwoDigits(t.hour) + ":" + TwoDigits(t.minute) + ":" +
            TwoDigits(term.second) + "</td></tr>\n";
    }
    body += "</table>\n";
    return RenderPage(std::to_string(year) + "年二十四节气表", body);
}

}  // namespace velandor::server
