// Runs `velandor-cli lunar` and `velandor-cli birthchart` as a user would.
#include <gtest/gtest.h>

#include <string>

#include "cli_runner.h"

namespace {

using velandor::test::CliResult;

// Runs the program with `input` (empty by default) on standard input; `arguments` go through the
// shell as written.
CliResult RunCliWithInput(const std::string& arguments, const std::string& input = "") {
    return velandor::test::RunCli(arguments, input);
}

TEST(LunarCli, OneLinePerInputAndErrorLinesDoNotStopTheRun) {
    const CliResult r = RunCliWithInput("lunar",
                                        "2008-09-10 15\n"
                                        "2008-02-30 12\n"
                                        "2008-9-10 23\r\n"
                                        "not a date\n"
                                        "2008-09-10 24\n"
                                        "1899-12-31 12\n"
                                        "\n"
                                        "2020-05-23 0\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(
        r.out,
        "2008-09-10 15\t戊子\t八月\t十一\t鼠\t戊子\t辛酉\t癸丑\t庚申\t2月7日\t霹雳火\t石榴木\t"
        "桑柘木\t石榴木\n"
        "2008-02-30 12\tERROR\n"
        "2008-9-10 23\t戊子\t八月\t十一\t鼠\t戊子\t辛酉\t甲寅\t甲子\t2月7日\t霹雳火\t石榴木\t"
        "大溪水\t海中金\n"
        "not a date\tERROR\n"
        "2008-09-10 24\tERROR\n"
        "1899-12-31 12\tERROR\n"
        "\tERROR\n"
        "2020-05-23 0\t庚子\t闰四月\t初一\t鼠\t庚子\t辛巳\t丙寅\t戊子\t1月25日\t壁上土\t"
        "白蜡金\t炉中火\t霹雳火\n");
}

TEST(LunarCli, MalformedUtf8IsRefusedWithStatus2) {
    const CliResult r = RunCliWithInput("lunar", "2008-09-10 15\n\xff\xfe\n2008-09-10 16\n");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out.find("2008-09-10 16"), std::string::npos);
    EXPECT_NE(r.err.find("not valid UTF-8"), std::string::npos) << r.err;
}

TEST(BirthChartCli, PrintsTheReportWithLineFeeds) {
    const CliResult r =
        RunCliWithInput("birthchart --surname 王 --given 一 --date 2008-09-10 --hour 15");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("\n天格:5  地格:2  人格:5  外格:2  总格:5  三才:土土木\n"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("\n农历：戊子年八月十一日申时\n"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find('\r'), std::string::npos);
    EXPECT_EQ(r.err, "");
}

TEST(BirthChartCli, AnswersTheStripListQuestionFromTheOptions) {
    const std::string question = "'公司老板姓名'内含非中文字符'1a',是否清除?";
    const CliResult no = RunCliWithInput("birthchart --surname 王A1 --given 一 --date 2008-09-10");
    EXPECT_EQ(no.err, question + " no\n");
    EXPECT_NE(no.out.find("公司老板姓名:王A1一"), std::string::npos) << no.out;
    const CliResult yes =
        RunCliWithInput("birthchart --surname 王A1 --given 一 --date 2008-09-10 --yes");
    EXPECT_EQ(yes.err, question + " yes\n");
    EXPECT_NE(yes.out.find("公司老板姓名:王一  (wang  yi)\n"), std::string::npos) << yes.out;
}

TEST(BirthChartCli, DatesAndArgumentsItRefuses) {
    const CliResult missing =
        RunCliWithInput("birthchart --surname 王 --given 一 --date 2008-02-30");
    EXPECT_EQ(missing.status, 0);
    EXPECT_EQ(missing.out, "所选时间不存在\n");
    EXPECT_EQ(RunCliWithInput("birthchart --surname 王 --given 一 --date 2008/09/10").status, 1);
    EXPECT_NE(
        RunCliWithInput("birthchart --surname 王 --given 一 --date 2008-09-10 --hour 24").status,
        0);
    EXPECT_EQ(RunCliWithInput("birthchart --surname '\xff' --given 一 --date 2008-09-10").status,
              2);
    EXPECT_EQ(RunCliWithInput("birthchart --help").status, 0);
    EXPECT_EQ(RunCliWithInput("lunar --help").status, 0);
}

}  // namespace
