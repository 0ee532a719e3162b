#include "birthchart/birth_chart_report.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "test_text.h"

namespace velandor {
namespace {

using test::G;
using test::U;

class ScriptedQuestions : public Questions {
  public:
    explicit ScriptedQuestions(std::deque<bool> answers = {}) : answers_(std::move(answers)) {}

    bool AskYesNo(std::string_view question) override {
        asked.push_back(U(question));
        const bool answer = !answers_.empty() && answers_.front();
        if (!answers_.empty()) {
            answers_.pop_front();
        }
        return answer;
    }

    std::vector<std::string> asked;

  private:
    std::deque<bool> answers_;
};

BirthChartInput Input(const char* surname, const char* given, int year, int month, int day,
                      std::optional<int> hour) {
    return {G(surname), G(given), year, month, day, hour};
}

// The report's lines in UTF-8; fails the test on a line end that is not CR LF.
std::vector<std::string> ReportLines(const std::string& report) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < report.size()) {
        const auto end = report.find("\r\n", start);
        const std::string line = report.substr(start, end - start);
        EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << "a bare CR or LF";
        lines.push_back(U(line));
        if (end == std::string::npos) {
            break;
        }
        start = end + 2;
    }
    return lines;
}

std::string Report(BirthChartInput input) {
    ScriptedQuestions questions;
    return BirthChartReport(input, questions);
}

// Worked out by hand: 王 (wang, 4 strokes, 土) and 一 (yi, 1, 土); 2008-09-10 15:00 is 戊子年
// 八月十一 申时 with the pillars 戊子 辛酉 癸丑 庚申 (土水 金金 水土 金金), so 金 and 土 come to
// four each and 木 and 火 are missing.
TEST(BirthChartReport, TheWholeReportOfAKnownBirth) {
    const std::vector<std::string> expected = {
        "公司老板姓名:王一  (wang  yi)",
        "简体笔画:5  康熙字:王一  康熙笔画:5  五行属性:土土",
        "天格:5  地格:2  人格:5  外格:2  总格:5  三才:土土木",
        "",
        "公历：2008年9月10日15时(星期三)",
        "农历：戊子年八月十一日申时",
        "春节：2月7日",
        "天运五行：火",
        "纳音：霹雳火  石榴木  桑柘木  石榴木",
        "八字：戊子  辛酉  癸丑  庚申",
        "五行：土水  金金  水土  金金 (五行缺木火)",
        "生肖：鼠",
        "",
        "姓名生辰八字五行总计:土土  土水  金金  水土  金金",
        "偏重的五行元素:金土  缺少的五行元素:木火",
        "",
        "公司取名用字建议:不带偏重的五行元素,补上缺少的五行元素",
    };
    const std::string report = Report(Input("王", "一", 2008, 9, 10, 15));
    EXPECT_EQ(ReportLines(report), expected);
    EXPECT_TRUE(report.ends_with("\r\n"));
}

// Lines 5 to 16 (公历 to 偏重) for births that probe one rule each.
TEST(BirthChartReport, CalendarAndTallyLines) {
    struct Case {
        const char* what;
        BirthChartInput input;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"23:00 and 0:00 are both 子; all five elements occur; 土 three times is no excess; a "
         "甲子 year is 海中金",
         Input("王", "一", 1984, 6, 1, 23),
         {"公历：1984年6月1日23时(星期五)", "农历：甲子年五月初二日子时", "春节：2月2日",
          "天运五行：金", "纳音：海中金  大林木  炉中火  壁上土", "八字：甲子  己巳  丁卯  庚子",
          "五行：木水  土火  火木  金水", "生肖：鼠", "",
          "姓名生辰八字五行总计:土土  木水  土火  火木  金水",
          "偏重的五行元素:无  缺少的五行元素:无"}},
        {"0:00 is 子 of the same day; an 乙丑 year shares 甲子's nayin; 土 five times is excess",
         Input("王", "一", 1985, 6, 1, 0),
         {"公历：1985年6月1日0时(星期六)", "农历：乙丑年四月十三日子时", "春节：2月20日",
          "天运五行：金", "纳音：海中金  白蜡金  路旁土  霹雳火", "八字：乙丑  辛巳  辛未  戊子",
          "五行：木土  金火  金土  土水", "生肖：牛", "",
          "姓名生辰八字五行总计:土土  木土  金火  金土  土水",
          "偏重的五行元素:土  缺少的五行元素:无"}},
        {"no hour: no 时 and no hour pillar; the day of 立春 counts in the new year",
         Input("王", "一", 2021, 2, 3, std::nullopt),
         {"公历：2021年2月3日(星期三)", "农历：辛丑年腊月廿二日", "春节：2月12日", "天运五行：土",
          "纳音：壁上土  松柏木  杨柳木", "八字：辛丑  庚寅  壬午", "五行：金土  金木  水火",
          "生肖：牛", "", "姓名生辰八字五行总计:土土  金土  金木  水火",
          "偏重的五行元素:无  缺少的五行元素:无"}},
        {"the hour before 立春 2021 (22:58:38) is still 庚子",
         Input("王", "一", 2021, 2, 3, 22),
         {"公历：2021年2月3日22时(星期三)", "农历：庚子年腊月廿二日亥时", "春节：2月12日",
          "天运五行：土", "纳音：壁上土  霹雳火  杨柳木  钗钏金", "八字：庚子  己丑  壬午  辛亥",
          "五行：金水  土土  水火  金水 (五行缺木)", "生肖：鼠", "",
          "姓名生辰八字五行总计:土土  金水  土土  水火  金水",
          "偏重的五行元素:土  缺少的五行元素:木"}},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> lines = ReportLines(Report(c.input));
        ASSERT_EQ(lines.size(), 17u) << c.what;
        EXPECT_EQ(std::vector<std::string>(lines.begin() + 4, lines.begin() + 15), c.lines)
            << c.what;
    }
}

// The balance the recommendation reads is the one the report states.
TEST(BirthChartBalance, AgreesWithTheReport) {
    const BirthChartInput births[] = {Input("王", "一", 2008, 9, 10, 15),
                                      Input("王", "一", 1985, 6, 1, 0),
                                      Input("王", "一", 2021, 2, 3, std::nullopt)};
    for (const BirthChartInput& birth : births) {
        const std::optional<ElementBalance> balance = BirthChartBalance(birth);
        ASSERT_TRUE(balance);
        const std::string none = "无";
        const std::string excess = balance->excess.empty() ? none : U(balance->excess);
        const std::string missing = balance->missing.empty() ? none : U(balance->missing);
        EXPECT_EQ(ReportLines(Report(birth))[14],
                  "偏重的五行元素:" + excess + "  缺少的五行元素:" + missing);
    }
    EXPECT_FALSE(BirthChartBalance(Input("", "一", 2008, 9, 10, 15)));
    EXPECT_FALSE(BirthChartBalance(Input("王", "一", 2008, 2, 30, 15)));
    EXPECT_FALSE(BirthChartBalance(Input("王", "一", 1899, 12, 31, 12)));
}

TEST(BirthChartReport, ReportsThatAreOneMessage) {
    struct Case {
        BirthChartInput input;
        const char* message;
    };
    const Case cases[] = {
        {Input("", "一", 2008, 9, 10, 15), "姓或名不可为空"},
        {Input("王", "", 2008, 9, 10, 15), "姓或名不可为空"},
        {Input("王", "一", 2008, 2, 30, 15), "所选时间不存在"},
        {Input("王", "一", 2007, 2, 29, std::nullopt), "所选时间不存在"},
        {Input("王", "一", 2008, 9, 10, 24), "所选时间不存在"},
        {Input("王", "一", 1899, 12, 31, 12), "所选时间超出1900年至2100年的范围"},
        {Input("王", "一", 2101, 1, 1, 0), "所选时间超出1900年至2100年的范围"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(U(Report(c.input)), c.message);
    }
}

TEST(BirthChartReport, AsksAboutStripListCharactersInTheSurnameOnly) {
    struct Case {
        const char* surname;
        const char* given;
        bool answer;
        std::vector<std::string> asked;
        const char* surname_after;
    };
    const Case cases[] = {
        {"王a1", "一", true, {"'公司老板姓名'内含非中文字符'1a',是否清除?"}, "王"},
        {"B王-2", "一", true, {"'公司老板姓名'内含非中文字符'2b-',是否清除?"}, "王"},
        {"王a1", "一", false, {"'公司老板姓名'内含非中文字符'1a',是否清除?"}, "王a1"},
        {"王", "a一", true, {}, "王"},
        {"王 ", "一", true, {}, "王 "},  // a blank is not on the list
    };
    for (const Case& c : cases) {
        BirthChartInput input = Input(c.surname, c.given, 2008, 9, 10, 15);
        ScriptedQuestions questions({c.answer});
        const std::string report = BirthChartReport(input, questions);
        EXPECT_EQ(questions.asked, c.asked) << c.surname;
        EXPECT_EQ(U(input.surname), c.surname_after) << c.surname;
        EXPECT_EQ(ReportLines(report).front().substr(0, std::string("公司老板姓名:").size()),
                  "公司老板姓名:")
            << c.surname;
    }
    // Cleaned, the name is read as if typed without the characters.
    BirthChartInput input = Input("王a1", "一", 2008, 9, 10, 15);
    ScriptedQuestions yes({true});
    EXPECT_EQ(BirthChartReport(input, yes), Report(Input("王", "一", 2008, 9, 10, 15)));
}

}  // namespace
}  // namespace velandor
