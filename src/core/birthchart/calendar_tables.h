// The astronomical moments the calendar is computed from: the solar terms and the new moons of
// 1899-2101 (data/solar-terms.txt, data/new-moons.txt, made by tools/gen_calendar.py), read from
// the built-in data once, on first use.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace velandor {

// Solar terms by the Sun's longitude / 15 degrees.
inline constexpr int kVernalEquinox = 0;       // 春分
inline constexpr int kWinterSolstice = 18;     // 冬至
inline constexpr int kBeginningOfSpring = 21;  // 立春

// The twelve principal terms (中气), which decide the leap month, lie at multiples of 30 degrees;
// the twelve month-opening terms (节), which open the months of the pillars, lie between them.
inline constexpr bool IsPrincipalTerm(int index) {
    return index % 2 == 0;
}

struct TermMoment {
    std::int64_t seconds;  // from 1970-01-01 00:00 Beijing time, see SecondsOf
    int index;             // 0-23
};

struct CalendarTables {
    std::vector<TermMoment> terms;           // in time order
    std::vector<std::int64_t> new_moons;     // seconds as above, in time order
    std::array<std::string, 24> term_names;  // GBK, by index
};

// The tables, parsed on the first call; later calls (from any thread) get the same object.
const CalendarTables& BuiltinCalendarTables();

// Reads the two table texts (UTF-8, the format of the data files); lines that do not parse are
// left out.
CalendarTables ParseCalendarTables(std::string_view solar_terms, std::string_view new_moons);

}  // namespace velandor
