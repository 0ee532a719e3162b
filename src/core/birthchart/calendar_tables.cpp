#include "birthchart/calendar_tables.h"

#include <optional>
#include <string_view>

#include "birthchart/civil_date.h"
#include "data/builtin_data.h"
#include "data/data_lines.h"
#include "text/gbk.h"

namespace velandor {
namespace {

// Reads `count` digits at `pos`, or -1.
int Digits(std::string_view text, std::size_t pos, std::size_t count) {
    if (pos + count > text.size()) {
        return -1;
    }
    int value = 0;
    for (std::size_t i = pos; i < pos + count; ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return -1;
        }
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

// "YYYY-MM-DD HH:MM:SS" at the front of the line.
std::optional<std::int64_t> ParseMoment(std::string_view line) {
    if (line.size() < 19 || line[4] != '-' || line[7] != '-' || line[10] != ' ' ||
        line[13] != ':' || line[16] != ':') {
        return std::nullopt;
    }
    const int year = Digits(line, 0, 4);
    const int month = Digits(line, 5, 2);
    const int day = Digits(line, 8, 2);
    const int hour = Digits(line, 11, 2);
    const int minute = Digits(line, 14, 2);
    const int second = Digits(line, 17, 2);
    if (!IsValidDate(year, month, day) || hour < 0 || hour > 23 || minute < 0 || minute > 59 ||
        second < 0 || second > 59) {
        return std::nullopt;
    }
    return SecondsOf({year, month, day, hour, minute}, second);
}

}  // namespace

CalendarTables ParseCalendarTables(std::string_view solar_terms, std::string_view new_moons) {
    CalendarTables tables;
    data::ForEachDataLine(solar_terms, [&](std::string_view line) {
        const auto moment = ParseMoment(line);
        if (!moment || line.size() < 23 || line[19] != '\t' || line[22] != '\t') {
            return;
        }
        const int index = Digits(line, 20, 2);
        if (index < 0 || index >= 24) {
            return;
        }
        tables.terms.push_back({*moment, index});
        if (tables.term_names[index].empty()) {
            tables.term_names[index] = Utf8ToGbk(line.substr(23)).value_or(std::string());
        }
    });
    data::ForEachDataLine(new_moons, [&](std::string_view line) {
        if (const auto moment = ParseMoment(line)) {
            tables.new_moons.push_back(*moment);
        }
    });
    return tables;
}

const CalendarTables& BuiltinCalendarTables() {
    static const CalendarTables tables =
        ParseCalendarTables(data::SolarTermTable(), data::NewMoonTable());
    return tables;
}

}  // namespace velandor
