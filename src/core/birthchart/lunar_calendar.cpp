#include "birthchart/lunar_calendar.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "birthchart/calendar_tables.h"
#include "birthchart/sexagenary.h"
#include "text/gbk.h"

namespace velandor {
namespace {

constexpr std::int64_t kSecondsPerDay = 86400;

std::int64_t DayOfMoment(std::int64_t seconds) {
    return seconds >= 0 ? seconds / kSecondsPerDay
                        : -((-seconds + kSecondsPerDay - 1) / kSecondsPerDay);
}

struct LunarMonth {
    std::int64_t first_day = 0;  // day number of the new moon's day
    int year = 0;
    int month = 0;
    bool leap = false;

    // Grows with time: a leap month follows the month whose number it takes.
    int Order() const { return year * 32 + month * 2 + (leap ? 1 : 0); }
};

// Everything the lookups need, worked out once from the tables.
struct Calendar {
    std::vector<LunarMonth> months;           // every month of every solstice year the tables close
    std::int64_t end_day = 0;                 // the first day after the last month
    std::vector<TermMoment> month_terms;      // the month-opening terms, in time order
    std::vector<std::int64_t> spring_begins;  // the moment of 立春 in each year from first_year
    int first_year = 0;
};

// The months of one solstice year: from the month holding a winter solstice (`first`, in new-moon
// numbers) to the month before the one holding the next. `solstice_year` is the Gregorian year of
// the first solstice; months from 正月 on belong to the year after it.
void NumberSolsticeYear(const std::vector<std::int64_t>& new_moon_days,
                        const std::vector<std::int64_t>& principal_days, std::size_t first,
                        std::size_t next, int solstice_year, std::vector<LunarMonth>& months) {
    // Only a solstice year of thirteen months has a leap month; in a year of twelve a month
    // without a principal term (there can be one) is an ordinary month.
    std::size_t leap = next;  // none
    if (next - first == 13) {
        for (std::size_t j = first; j < next; ++j) {
            // A principal term on the day of the next new moon belongs to the next month.
            const auto term =
                std::lower_bound(principal_days.begin(), principal_days.end(), new_moon_days[j]);
            if (term == principal_days.end() || *term >= new_moon_days[j + 1]) {
                leap = j;
                break;
            }
        }
    }
    int number = 11;
    int year = solstice_year;
    for (std::size_t j = first; j < next; ++j) {
        if (j != first && j != leap) {
            number = number % 12 + 1;
            if (number == 1) {
                year = solstice_year + 1;
            }
        }
        months.push_back({new_moon_days[j], year, number, j == leap});
    }
}

Calendar BuildCalendar() {
    const CalendarTables& tables = BuiltinCalendarTables();
    Calendar calendar;

    std::vector<std::int64_t> new_moon_days;
    for (const std::int64_t moment : tables.new_moons) {
        new_moon_days.push_back(DayOfMoment(moment));
    }
    std::vector<std::int64_t> principal_days;
    std::vector<std::pair<std::size_t, int>> solstice_months;  // new-moon number, Gregorian year
    for (const TermMoment& term : tables.terms) {
        const std::int64_t day = DayOfMoment(term.seconds);
        if (IsPrincipalTerm(term.index)) {
            principal_days.push_back(day);
        } else {
            calendar.month_terms.push_back(term);
        }
        if (term.index == kBeginningOfSpring) {
            if (calendar.spring_begins.empty()) {
                calendar.first_year = CivilDateOf(day).year;
            }
            calendar.spring_begins.push_back(term.seconds);
        }
        if (term.index == kWinterSolstice) {
            const auto month = std::upper_bound(new_moon_days.begin(), new_moon_days.end(), day);
            if (month != new_moon_days.begin()) {
                solstice_months.emplace_back(month - new_moon_days.begin() - 1,
                                             CivilDateOf(day).year);
            }
        }
    }
    for (std::size_t k = 0; k + 1 < solstice_months.size(); ++k) {
        const auto [first, year] = solstice_months[k];
        const std::size_t next = solstice_months[k + 1].first;
        if (next - first != 12 && next - first != 13) {
            break;  // tables with a gap; the months so far stay usable
        }
        NumberSolsticeYear(new_moon_days, principal_days, first, next, year, calendar.months);
        calendar.end_day = new_moon_days[next];
    }
    return calendar;
}

const Calendar& TheCalendar() {
    static const Calendar calendar = BuildCalendar();
    return calendar;
}

bool IsCalendarMoment(const CivilDateTime& t) {
    return IsCalendarDate({t.year, t.month, t.day}) && t.hour >= 0 && t.hour <= 23 &&
           t.minute >= 0 && t.minute <= 59;
}

// The month holding a day number, or nullptr.
const LunarMonth* MonthOfDay(std::int64_t day) {
    const Calendar& calendar = TheCalendar();
    const auto next = std::upper_bound(
        calendar.months.begin(), calendar.months.end(), day,
        [](std::int64_t d, const LunarMonth& month) { return d < month.first_day; });
    if (next == calendar.months.begin() || day >= calendar.end_day) {
        return nullptr;
    }
    return &*(next - 1);
}

std::int64_t NextMonthStart(const LunarMonth* month) {
    const Calendar& calendar = TheCalendar();
    const LunarMonth* after = month + 1;
    return after == calendar.months.data() + calendar.months.size() ? calendar.end_day
                                                                    : after->first_day;
}

int Modulo(std::int64_t value, int divisor) {
    return static_cast<int>((value % divisor + divisor) % divisor);
}

// Cycle indexes of the year and month pillars at a moment; nullopt where the tables do not reach.
struct YearMonthPillars {
    int year_index = 0;
    int year_branch = 0;
    int month_index = 0;
};

std::optional<YearMonthPillars> YearAndMonthAt(std::int64_t seconds, int civil_year) {
    const Calendar& calendar = TheCalendar();
    const auto slot = static_cast<std::size_t>(civil_year - calendar.first_year);
    if (civil_year < calendar.first_year || slot >= calendar.spring_begins.size()) {
        return std::nullopt;
    }
    const int year = seconds >= calendar.spring_begins[slot] ? civil_year : civil_year - 1;
    const auto term =
        std::upper_bound(calendar.month_terms.begin(), calendar.month_terms.end(), seconds,
                         [](std::int64_t s, const TermMoment& t) { return s < t.seconds; });
    if (term == calendar.month_terms.begin()) {
        return std::nullopt;
    }
    // 立春 opens the 寅 month, the first of the year; each later opening term the next month.
    const int month = Modulo(((term - 1)->index - kBeginningOfSpring) / 2, 12);
    // 1900's 寅 month was 戊寅 (14): each year moves the month cycle on by twelve.
    return YearMonthPillars{Modulo(year - 1984, 60), Modulo(year - 1984, 12),
                            Modulo(12 * static_cast<std::int64_t>(year) + month + 14, 60)};
}

std::array<std::string, 13> MakeMonthTexts() {
    constexpr std::array<std::string_view, 13> kNames = {"",     "正月", "二月", "三月", "四月",
                                                         "五月", "六月", "七月", "八月", "九月",
                                                         "十月", "冬月", "腊月"};
    std::array<std::string, 13> texts;
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        texts[i] = Gbk(kNames[i]);
    }
    return texts;
}

std::array<std::string, 31> MakeDayTexts() {
    constexpr std::array<std::string_view, 10> kDigits = {"",   "一", "二", "三", "四",
                                                          "五", "六", "七", "八", "九"};
    std::array<std::string, 31> texts;
    for (int day = 1; day <= 30; ++day) {
        std::string text;
        if (day <= 10) {
            text = day == 10 ? "初十" : "初" + std::string(kDigits[day]);
        } else if (day < 20) {
            text = "十" + std::string(kDigits[day - 10]);
        } else if (day == 20) {
            text = "二十";
        } else if (day < 30) {
            text = "廿" + std::string(kDigits[day - 20]);
        } else {
            text = "三十";
        }
        texts[day] = Gbk(text);
    }
    return texts;
}

}  // namespace

bool IsCalendarDate(const CivilDate& date) {
    if (!IsValidDate(date.year, date.month, date.day)) {
        return false;
    }
    const std::int64_t day = DayNumberOf(date.year, date.month, date.day);
    return day >= DayNumberOf(kFirstCalendarDay.year, kFirstCalendarDay.month,
                              kFirstCalendarDay.day) &&
           day <= DayNumberOf(kLastCalendarDay.year, kLastCalendarDay.month, kLastCalendarDay.day);
}

std::optional<LunarDate> SolarToLunar(const CivilDate& date) {
    if (!IsCalendarDate(date)) {
        return std::nullopt;
    }
    const std::int64_t day = DayNumberOf(date.year, date.month, date.day);
    const LunarMonth* month = MonthOfDay(day);
    if (month == nullptr) {
        return std::nullopt;
    }
    return LunarDate{month->year, month->month, month->leap,
                     static_cast<int>(day - month->first_day + 1)};
}

std::optional<CivilDate> LunarToSolar(int lunar_year, int month, int day, bool leap) {
    if (month < 1 || month > 12 || day < 1 || day > 30) {
        return std::nullopt;
    }
    const std::vector<LunarMonth>& months = TheCalendar().months;
    const LunarMonth wanted{0, lunar_year, month, leap};
    const auto found =
        std::lower_bound(months.begin(), months.end(), wanted.Order(),
                         [](const LunarMonth& m, int order) { return m.Order() < order; });
    if (found == months.end() || found->Order() != wanted.Order()) {
        return std::nullopt;
    }
    const std::int64_t result = found->first_day + day - 1;
    if (result >= NextMonthStart(&*found)) {
        return std::nullopt;
    }
    const CivilDate date = CivilDateOf(result);
    return IsCalendarDate(date) ? std::optional<CivilDate>(date) : std::nullopt;
}

std::string LunarMonthText(int month, bool leap) {
    static const std::array<std::string, 13> texts = MakeMonthTexts();
    static const std::string leap_text = Gbk("闰");
    if (month < 1 || month > 12) {
        return {};
    }
    return leap ? leap_text + texts[month] : texts[month];
}

std::string LunarDayText(int day) {
    static const std::array<std::string, 31> texts = MakeDayTexts();
    return day >= 1 && day <= 30 ? texts[day] : std::string();
}

FourPillars FourPillarsOf(const CivilDateTime& moment) {
    if (!IsCalendarMoment(moment)) {
        return {};
    }
    const std::int64_t seconds = SecondsOf(moment);
    const auto year_month = YearAndMonthAt(seconds, moment.year);
    if (!year_month) {
        return {};
    }
    // 1900-01-01 was a 甲戌 day (10); from 23:00 the next day's pillar is in force.
    const std::int64_t day = DayOfMoment(seconds) + (moment.hour >= 23 ? 1 : 0);
    const int day_index = Modulo(day - DayNumberOf(1900, 1, 1) + 10, 60);
    const int hour_branch = HourBranchOf(moment.hour);
    // The 子 hour of a 甲 or 己 day is 甲子, of an 乙 or 庚 day 丙子, and so on.
    const int hour_stem = (day_index % 10 * 2 + hour_branch) % 10;
    return {PillarText(year_month->year_index), PillarText(year_month->month_index),
            PillarText(day_index), PillarText(CycleIndexOf(hour_stem, hour_branch))};
}

std::string LunarDateText(const CivilDateTime& moment, std::string_view format_gbk) {
    if (!IsCalendarMoment(moment)) {
        return {};
    }
    const auto lunar = SolarToLunar({moment.year, moment.month, moment.day});
    const auto year_month = YearAndMonthAt(SecondsOf(moment), moment.year);
    if (!lunar || !year_month) {
        return {};
    }
    std::string text;
    for (std::size_t i = 0; i < format_gbk.size(); ++i) {
        const auto byte = static_cast<unsigned char>(format_gbk[i]);
        if (IsGbkLeadByte(byte) && i + 1 < format_gbk.size()) {
            // A whole double-byte character: its trail byte is never taken for a '%'.
            text.append(format_gbk.substr(i, 2));
            ++i;
            continue;
        }
        const char next = i + 1 < format_gbk.size() ? format_gbk[i + 1] : '\0';
        if (byte != '%' || (next != 'Y' && next != 'M' && next != 'D' && next != 'S')) {
            text += format_gbk[i];
            continue;
        }
        switch (next) {
            case 'Y':
                text += PillarText(year_month->year_index);
                break;
            case 'M':
                text += LunarMonthText(lunar->month, lunar->leap);
                break;
            case 'D':
                text += LunarDayText(lunar->day);
                break;
            default:
                text += ZodiacText(year_month->year_branch);
                break;
        }
        ++i;
    }
    return text;
}

std::vector<SolarTermMoment> SolarTermsOfYear(int year) {
    if (year < 1 || year > 9999) {
        return {};
    }
    const CalendarTables& tables = BuiltinCalendarTables();
    const std::int64_t from = DayNumberOf(year, 1, 1) * kSecondsPerDay;
    const std::int64_t to = DayNumberOf(year + 1, 1, 1) * kSecondsPerDay;
    const auto first =
        std::lower_bound(tables.terms.begin(), tables.terms.end(), from,
                         [](const TermMoment& t, std::int64_t s) { return t.seconds < s; });
    std::vector<SolarTermMoment> terms;
    for (auto term = first; term != tables.terms.end() && term->seconds < to; ++term) {
        const std::int64_t day = DayOfMoment(term->seconds);
        const CivilDate date = CivilDateOf(day);
        const auto time = static_cast<int>(term->seconds - day * kSecondsPerDay);
        terms.push_back({term->index,
                         tables.term_names[static_cast<std::size_t>(term->index)],
                         {date.year, date.month, date.day, time / 3600, time / 60 % 60},
                         time % 60});
    }
    // A year the tables cover only in part would give a wrong list; give none.
    if (terms.size() != 24) {
        terms.clear();
    }
    return terms;
}

}  // namespace velandor
