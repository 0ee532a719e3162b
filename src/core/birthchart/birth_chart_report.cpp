#include "birthchart/birth_chart_report.h"

#include <array>
#include <string_view>
#include <vector>

#include "birthchart/lunar_calendar.h"
#include "birthchart/sexagenary.h"
#include "charkb/char_info.h"
#include "charkb/element.h"
#include "charkb/five_grid.h"
#include "naming/input_cleaning.h"
#include "text/gbk.h"
#include "text/units.h"

namespace velandor {
namespace {

constexpr std::string_view kCrLf = "\r\n";
constexpr std::string_view kGap = "  ";

// The five elements in the order the report lists them.
const std::array<std::string, 5>& Elements() {
    static const std::array<std::string, 5> elements = {Gbk("金"), Gbk("木"), Gbk("水"), Gbk("火"),
                                                        Gbk("土")};
    return elements;
}

// How often each of 金 木 水 火 土 occurs in a GBK text, whole characters only.
std::array<int, 5> CountElements(std::string_view text) {
    std::array<int, 5> counts{};
    for (const std::string_view character : GbkCharacters(text)) {
        for (std::size_t i = 0; i < counts.size(); ++i) {
            if (character == Elements()[i]) {
                ++counts[i];
            }
        }
    }
    return counts;
}

// The elements whose count satisfies `pick`, in the order 金木水火土.
template <typename Pick>
std::string ElementsWhere(const std::array<int, 5>& counts, Pick pick) {
    std::string list;
    for (std::size_t i = 0; i < counts.size(); ++i) {
        if (pick(counts[i])) {
            list += Elements()[i];
        }
    }
    return list;
}

std::string Join(const std::vector<std::string>& parts) {
    std::string joined;
    for (const std::string& part : parts) {
        if (!joined.empty()) {
            joined += kGap;
        }
        joined += part;
    }
    return joined;
}

// The name part: "公司老板姓名:...", the strokes and elements line and the grids line. Adds the
// name's elements to `element_text`.
std::string NamePart(const BirthChartInput& input, std::string& element_text) {
    const std::string name = input.surname + input.given_name;
    int simplified_total = 0;
    int kangxi_total = 0;
    std::string readings = "(";
    std::string traditional;
    for (const std::string_view unit : GbkCharacters(name)) {
        const CharInfo info = CharInfoOf(unit, CharField::All);
        simplified_total += info.simplified_strokes;
        kangxi_total += info.kangxi_strokes;
        readings += info.pinyin;
        readings += kGap;
        element_text += info.element;
        traditional += info.traditional_form;
    }
    if (readings.size() > 1) {
        readings.resize(readings.size() - kGap.size());
    }
    readings += ')';

    const FiveGrid grid = FiveGridOf(input.surname, input.given_name);
    std::string text = Gbk("公司老板姓名:") + name + std::string(kGap) + readings;
    text += kCrLf;
    text += Gbk("简体笔画:") + std::to_string(simplified_total) + std::string(kGap);
    text += Gbk("康熙字:") + traditional + std::string(kGap);
    text += Gbk("康熙笔画:") + std::to_string(kangxi_total) + std::string(kGap);
    text += Gbk("五行属性:") + element_text;
    text += kCrLf;
    text += Gbk("天格:") + std::to_string(grid.heaven) + Gbk("  地格:") +
            std::to_string(grid.earth) + Gbk("  人格:") + std::to_string(grid.person) +
            Gbk("  外格:") + std::to_string(grid.outer) + Gbk("  总格:") +
            std::to_string(grid.total) + Gbk("  三才:") + grid.three_talents;
    text += kCrLf;
    text += kCrLf;
    return text;
}

// The pillars of the birth moment. Without an hour there is no hour pillar, and the year and
// month pillars are those at the end of the day, as a day almanac shows them: the whole day of
// 立春 counts in the new year.
std::vector<std::string> PillarsOf(const BirthChartInput& input) {
    if (input.hour) {
        const FourPillars p = FourPillarsOf({input.year, input.month, input.day, *input.hour, 0});
        return {p.year, p.month, p.day, p.hour};
    }
    const FourPillars day_end = FourPillarsOf({input.year, input.month, input.day, 23, 59});
    const FourPillars noon = FourPillarsOf({input.year, input.month, input.day, 12, 0});
    return {day_end.year, day_end.month, noon.day};
}

// The calendar part, from "公历：" to the "生肖：" line without its line end. Adds the elements of
// the pillars to `pillar_elements`.
std::string CalendarPart(const BirthChartInput& input, std::string& pillar_elements) {
    static constexpr std::array<std::string_view, 7> kWeekdays = {
        "星期日", "星期一", "星期二", "星期三", "星期四", "星期五", "星期六"};
    const CivilDateTime moment{input.year, input.month, input.day, input.hour.value_or(23),
                               input.hour ? 0 : 59};

    std::string date = std::to_string(input.year) + Gbk("年") + std::to_string(input.month) +
                       Gbk("月") + std::to_string(input.day) + Gbk("日");
    if (input.hour) {
        date += std::to_string(*input.hour) + Gbk("时");
    }
    std::string text =
        Gbk("公历：") + date + "(" +
        Gbk(kWeekdays[static_cast<std::size_t>(WeekdayOf(input.year, input.month, input.day))]) +
        ")";
    text += kCrLf;

    text += Gbk("农历：") + LunarDateText(moment, Gbk("%Y年%M%D")) + Gbk("日");
    if (input.hour) {
        text += std::string(BranchText(HourBranchOf(*input.hour))) + Gbk("时");
    }
    text += kCrLf;

    const auto spring_festival = LunarToSolar(input.year, 1, 1, false);
    text += Gbk("春节：");
    if (spring_festival) {
        text += std::to_string(spring_festival->month) + Gbk("月") +
                std::to_string(spring_festival->day) + Gbk("日");
    }
    text += kCrLf;

    // Without an hour the hour pillar is left out here and in the test for missing elements;
    // a pillar made up for an unknown hour would give the owner elements he may not have.
    const std::vector<std::string> pillars = PillarsOf(input);
    std::vector<std::string> nayin;
    std::vector<std::string> element_pairs;
    for (const std::string& pillar : pillars) {
        nayin.emplace_back(NayinOf(pillar));
        element_pairs.push_back(
            std::string(StemBranchElement(std::string_view(pillar).substr(0, 2))) +
            std::string(StemBranchElement(std::string_view(pillar).substr(2))));
    }
    pillar_elements = Join(element_pairs);

    text += Gbk("天运五行：") + std::string(NayinElementOf(pillars[0]));
    text += kCrLf;
    text += Gbk("纳音：") + Join(nayin);
    text += kCrLf;
    text += Gbk("八字：") + Join(pillars);
    text += kCrLf;
    text += Gbk("五行：") + pillar_elements;
    const std::string absent =
        ElementsWhere(CountElements(pillar_elements), [](int count) { return count == 0; });
    if (!absent.empty()) {
        text += Gbk(" (五行缺") + absent + ")";
    }
    text += kCrLf;
    text += Gbk("生肖：") + LunarDateText(moment, "%S");
    return text;
}

bool IsExistingMoment(const BirthChartInput& input) {
    return IsValidDate(input.year, input.month, input.day) &&
           (!input.hour || (*input.hour >= 0 && *input.hour <= 23));
}

// Excess: an element 4 or more times in the tally; missing: one that is not there.
ElementBalance BalanceOf(std::string_view element_tally) {
    const std::array<int, 5> counts = CountElements(element_tally);
    return {ElementsWhere(counts, [](int count) { return count >= 4; }),
            ElementsWhere(counts, [](int count) { return count == 0; })};
}

}  // namespace

std::optional<ElementBalance> BirthChartBalance(const BirthChartInput& input) {
    if (input.surname.empty() || input.given_name.empty() || !IsExistingMoment(input) ||
        !IsCalendarDate({input.year, input.month, input.day})) {
        return std::nullopt;
    }
    // The units are views into the name, which must outlive the loop.
    const std::string name = input.surname + input.given_name;
    std::string tally;
    for (const std::string_view unit : GbkCharacters(name)) {
        tally += ElementOf(unit);
    }
    for (const std::string& pillar : PillarsOf(input)) {
        tally += StemBranchElement(std::string_view(pillar).substr(0, 2));
        tally += StemBranchElement(std::string_view(pillar).substr(2));
    }
    return BalanceOf(tally);
}

std::string BirthChartReport(BirthChartInput& input, Questions& questions) {
    if (input.surname.empty() || input.given_name.empty()) {
        return Gbk("姓或名不可为空");
    }
    // Only the surname is tested; the window never tested the given name.
    const std::string found = AsciiStripListCharactersIn(input.surname);
    if (!found.empty() &&
        questions.AskYesNo(Gbk("'公司老板姓名'内含非中文字符'") + found + Gbk("',是否清除?"))) {
        input.surname = RemoveAsciiStripList(input.surname);
    }

    if (!IsExistingMoment(input)) {
        return Gbk("所选时间不存在");
    }
    if (!IsCalendarDate({input.year, input.month, input.day})) {
        return Gbk("所选时间超出1900年至2100年的范围");
    }

    std::string element_tally;
    std::string report = NamePart(input, element_tally);
    std::string pillar_elements;
    report += CalendarPart(input, pillar_elements);
    report += kCrLf;
    report += kCrLf;

    element_tally += kGap;
    element_tally += pillar_elements;
    report += Gbk("姓名生辰八字五行总计:") + element_tally;
    report += kCrLf;

    const ElementBalance balance = BalanceOf(element_tally);
    const std::string none = Gbk("无");
    report += Gbk("偏重的五行元素:") + (balance.excess.empty() ? none : balance.excess) +
              std::string(kGap);
    report += Gbk("缺少的五行元素:") + (balance.missing.empty() ? none : balance.missing);
    report += kCrLf;
    report += kCrLf;
    report += Gbk("公司取名用字建议:不带偏重的五行元素,补上缺少的五行元素");
    report += kCrLf;
    return report;
}

}  // namespace velandor
