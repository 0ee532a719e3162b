#include "lunar_command.h"

#include <CLI/App.hpp>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "birthchart/lunar_calendar.h"
#include "birthchart/sexagenary.h"
#include "console_text.h"
#include "text/gbk.h"

namespace velandor::cli {
namespace {

// Lines are gathered and written in blocks: one write per line would cost more than the
// calendar work itself.
constexpr std::size_t kLinesPerWrite = 1024;

// Reads `fewest` to `most` digits from the front of `text` and advances it past them.
std::optional<int> PopDigits(std::string_view& text, std::size_t fewest, std::size_t most) {
    std::size_t count = 0;
    int value = 0;
    while (count < most && count < text.size() && text[count] >= '0' && text[count] <= '9') {
        value = value * 10 + (text[count] - '0');
        ++count;
    }
    if (count < fewest) {
        return std::nullopt;
    }
    text.remove_prefix(count);
    return value;
}

bool PopChar(std::string_view& text, char c) {
    if (text.empty() || text.front() != c) {
        return false;
    }
    text.remove_prefix(1);
    return true;
}

// "YYYY-MM-DD HH", month, day and hour with one or two digits.
std::optional<CivilDateTime> ParseMoment(std::string_view text) {
    const auto year = PopDigits(text, 4, 4);
    if (!year || !PopChar(text, '-')) {
        return std::nullopt;
    }
    const auto month = PopDigits(text, 1, 2);
    if (!month || !PopChar(text, '-')) {
        return std::nullopt;
    }
    const auto day = PopDigits(text, 1, 2);
    if (!day || !PopChar(text, ' ')) {
        return std::nullopt;
    }
    const auto hour = PopDigits(text, 1, 2);
    if (!hour || !text.empty() || *hour > 23 || !IsCalendarDate({*year, *month, *day})) {
        return std::nullopt;
    }
    return CivilDateTime{*year, *month, *day, *hour, 0};
}

// The fields after the input, GBK, tab-separated; "" when the moment has none.
std::string Fields(const CivilDateTime& moment) {
    static const std::string format = Gbk("%Y\t%M\t%D\t%S");
    static const std::string month = Gbk("月");
    static const std::string day = Gbk("日");
    const std::string lunar = LunarDateText(moment, format);
    const FourPillars p = FourPillarsOf(moment);
    const auto spring_festival = LunarToSolar(moment.year, 1, 1, false);
    if (lunar.empty() || p.hour.empty() || !spring_festival) {
        return {};
    }
    std::string fields = lunar;
    for (const std::string* pillar : {&p.year, &p.month, &p.day, &p.hour}) {
        fields += '\t';
        fields += *pillar;
    }
    fields += '\t' + std::to_string(spring_festival->month) + month +
              std::to_string(spring_festival->day) + day;
    for (const std::string* pillar : {&p.year, &p.month, &p.day, &p.hour}) {
        fields += '\t';
        fields += NayinOf(*pillar);
    }
    return fields;
}

void RunLunar() {
    std::string out;
    std::size_t lines = 0;
    std::string line;
    while (std::getline(std::cin, line)) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        ++lines;
        if (!Utf8ToGbk(line)) {
            std::cout << out << std::flush;
            throw MalformedInput("line " + std::to_string(lines) + " of standard input is not " +
                                 "valid UTF-8 text");
        }
        const auto moment = ParseMoment(line);
        const std::string fields = moment ? Fields(*moment) : std::string();
        out += line;
        out += '\t';
        out += fields.empty() ? std::string("ERROR") : GbkToUtf8(fields);
        out += '\n';
        if (lines % kLinesPerWrite == 0) {
            std::cout << out;
            out.clear();
        }
    }
    std::cout << out << std::flush;
}

}  // namespace

void AddLunarCommand(CLI::App& app) {
    CLI::App* lunar = app.add_subcommand(
        "lunar",
        "Reads lines \"YYYY-MM-DD HH\" (Beijing time, 1900-2100) and prints for each, "
        "tab-separated: "
        "the input, the year pillar, the lunar month, the lunar day, the zodiac animal, the four "
        "pillars, the Spring Festival of the year and the nayin of the four pillars; \"ERROR\" "
        "after a line it cannot read");
    lunar->callback([] { RunLunar(); });
}

}  // namespace velandor::cli
