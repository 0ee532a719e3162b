// Runs velandor-cli as a user would and checks what it prints and how it exits.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "cli_runner.h"
#include "online/one_answer_server.h"
#include "platform/test_environment.h"

namespace {

using velandor::test::CliResult;
using velandor::test::ReadFile;
using velandor::test::RunCli;

TEST(Cli, CharPrintsOneLinePerCharacter) {
    const CliResult r = RunCli("char 苏州水天软件有限公司");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("苏\t7\t22\tsu\t金\t蘇\n"), std::string::npos) << r.out;
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 10);
    int kangxi_total = 0;
    std::istringstream lines(r.out);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        std::string character;
        int simplified = 0;
        int kangxi = 0;
        fields >> character >> simplified >> kangxi;
        kangxi_total += kangxi;
    }
    EXPECT_EQ(kangxi_total, 82);
}

TEST(Cli, LuckGridAndExplain) {
    EXPECT_EQ(RunCli("luck 82").out, "82\t2\t凶\t98\n");
    EXPECT_EQ(RunCli("grid 王 一").out, "5\t5\t2\t2\t5\t土土木\n");
    // Blanks typed around a name are no part of it, full-width ones neither.
    EXPECT_EQ(RunCli("grid ' 王' '一 '").out, "5\t5\t2\t2\t5\t土土木\n");
    EXPECT_EQ(RunCli("grid 王 '一　'").out, "5\t5\t2\t2\t5\t土土木\n");
    const CliResult explain = RunCli("explain 1");
    EXPECT_EQ(explain.status, 0);
    EXPECT_NE(explain.out.find("最吉之数"), std::string::npos);
    EXPECT_NE(explain.out.find("<table"), std::string::npos);
    const CliResult outside = RunCli("explain 82");
    EXPECT_EQ(outside.status, 1);
    EXPECT_EQ(outside.out, "");
}

TEST(Cli, MalformedUtf8IsRefusedWithStatus2) {
    const CliResult r = RunCli("char '\xff\xfe'");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("not valid UTF-8"), std::string::npos) << r.err;
    EXPECT_EQ(RunCli("grid '\xc0\x80' 一").status, 2);
}

TEST(Cli, VersionAndHelp) {
    EXPECT_EQ(RunCli("--version").out, "Velandor 22.0\n");
    for (const char* command : {"char", "luck", "explain", "grid"}) {
        const CliResult help = RunCli(std::string(command) + " --help");
        EXPECT_EQ(help.status, 0) << command;
        EXPECT_NE(help.out.find("Usage"), std::string::npos) << command;
    }
    EXPECT_NE(RunCli("").status, 0) << "a command is required";
}

TEST(Cli, GenerateCombinationPrintsEveryColumn) {
    velandor::test::TempDirectory data;
    const CliResult r = RunCli("--data-dir \"" + data.Path().string() +
                               "\" generate --mode combination --chars 美达威 --length 2 "
                               "--region 苏州 --suffix 软件有限公司");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out,
              "1\t苏州美达软件有限公司\t65\t蘇州美達軟件有限公司\t99\t水火\t98\t美达\n"
              "2\t苏州美威软件有限公司\t68\t蘇州美威軟件有限公司\t92\t水土\t98\t美威\n"
              "3\t苏州达美软件有限公司\t65\t蘇州達美軟件有限公司\t99\t火水\t98\t达美\n"
              "4\t苏州达威软件有限公司\t65\t蘇州達威軟件有限公司\t99\t火土\t98\t达威\n"
              "5\t苏州威美软件有限公司\t68\t蘇州威美軟件有限公司\t92\t土水\t98\t威美\n"
              "6\t苏州威达软件有限公司\t65\t蘇州威達軟件有限公司\t99\t土火\t98\t威达\n");
    const CliResult four = RunCli("--data-dir \"" + data.Path().string() +
                                  "\" generate --mode combination --chars 美达威金 --length 4");
    EXPECT_EQ(four.status, 1);
    EXPECT_NE(four.err.find("组合模式只支持二字名和三字名"), std::string::npos);
}

TEST(Cli, GenerateAnswersTheQuestionsFromItsOptions) {
    const CliResult no = RunCli("generate --region 苏州2 --seed 1 --builtin-pools");
    EXPECT_NE(no.err.find("'地区前缀'内含非中文字符'2',是否清除? no"), std::string::npos) << no.err;
    EXPECT_TRUE(no.out.starts_with("1\t苏州2")) << no.out.substr(0, 40);
    const CliResult yes = RunCli("generate --region 苏州2 --seed 1 --builtin-pools --yes --json");
    EXPECT_TRUE(yes.out.starts_with("[\n  {\"编号\": 1, \"公司名\": \"苏州"))
        << yes.out.substr(0, 60);
    EXPECT_EQ(yes.out.find("苏州2"), std::string::npos);
}

TEST(Cli, FilterTakesOnePageOfConditions) {
    velandor::test::TempDirectory data;
    std::ofstream(data / "bodies.txt") << "水天\n林森\n天诺\n";
    EXPECT_EQ(RunCli("filter --contains 天 < \"" + (data / "bodies.txt").string() + "\"").out,
              "水天\n天诺\n");
    const CliResult two_pages = RunCli("filter --contains 天 --range1 1-5 < /dev/null");
    EXPECT_EQ(two_pages.status, 1);
    EXPECT_NE(two_pages.err.find("one page only"), std::string::npos);
}

TEST(Cli, EvaluateWritesTheReportAndPrintsTheNumbers) {
    velandor::test::TempDirectory data;
    const CliResult r = RunCli("--data-dir \"" + data.Path().string() +
                               "\" evaluate --region 苏州 --body 水天 --suffix 软件有限公司");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "8\t82\t8\t2\t100\t98\n");
    EXPECT_TRUE(std::filesystem::exists(data / "temp.htm"));
    EXPECT_EQ(
        RunCli("--data-dir \"" + data.Path().string() + "\" evaluate --body 水天 --general").out,
        "8\t8\t8\t8\t100\t\n");
    EXPECT_EQ(RunCli("--data-dir \"" + data.Path().string() + "\" evaluate --body abc").status, 1);
}

TEST(Cli, PagesWritesOnePageAndPrintsItsCaption) {
    velandor::test::TempDirectory data;
    {
        std::ofstream bodies(data / "bodies.txt");
        for (int i = 0; i < 60; ++i) {
            bodies << (i % 2 ? "水天\n" : "金鑫\n");
        }
    }
    const CliResult r = RunCli("pages --bodies \"" + (data / "bodies.txt").string() +
                               "\" --page 3 --out \"" + (data / "namelist.htm").string() + "\"");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "查看各名称属性 (当前页 3 / 总页数 3) \n");
    EXPECT_TRUE(std::filesystem::exists(data / "arrow_200.gif"));
    const std::string page = ReadFile(data / "namelist.htm");
    std::size_t rows = 0;
    for (auto at = page.find("ok.htm?name="); at != std::string::npos;
         at = page.find("ok.htm?name=", at + 1)) {
        ++rows;
    }
    EXPECT_EQ(rows, 10u);
}

// The duplicate check prints the server's answer, names or the note of an empty registry (exit 0),
// and tells a server that could not be asked from one that found nothing (exit 3).
TEST(Cli, DuplicateCheckTellsAFailedQueryFromAnAnswer) {
    using velandor::test::OneAnswerServer;
    // 样例水天 and 示例水天 are GBK D1 F9 C0 FD CB AE CC EC and CA BE C0 FD CB AE CC EC.
    OneAnswerServer names(200,
                          "\xD1\xF9\xC0\xFD\xCB\xAE\xCC\xEC<br>\xCA\xBE\xC0\xFD\xCB\xAE\xCC\xEC");
    CliResult r = RunCli("duplicate-check ' 水天1' --server " + names.Root());
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "样例水天\n示例水天\n");
    EXPECT_EQ(names.Requested(),
              std::vector<std::string>{"/P20111229/companyname_gs/list.asp?key=%CB%AE%CC%EC"});

    OneAnswerServer nothing(200, "");
    r = RunCli("duplicate-check 水天 --server " + nothing.Root());
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "");

    OneAnswerServer failing(500, "<html>error</html>");
    for (const std::string& root : {std::string("http://127.0.0.1:1/"), failing.Root()}) {
        r = RunCli("duplicate-check 水天 --server " + root);
        EXPECT_EQ(r.status, 3) << root;
        EXPECT_EQ(r.out, "") << root;
        EXPECT_NE(r.err.find("velandor-cli: the server could not be asked"), std::string::npos)
            << r.err;
    }
}

}  // namespace
