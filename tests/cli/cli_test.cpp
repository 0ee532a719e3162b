// Runs velandor-cli as a user would and checks what it prints and how it exits.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#ifndef _WIN32
#include <sys/wait.h>
#endif

namespace {

struct CliResult {
    int status;
    std::string out;
    std::string err;
};

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// `arguments` are passed through the shell as written, so tests quote them themselves.
CliResult RunCli(const std::string& arguments) {
    const auto dir = std::filesystem::temp_directory_path();
    // Test processes run in parallel: each run needs files of its own.
    const auto out = dir / ("velandor-cli-test-" + std::to_string(std::random_device{}()) + ".out");
    const auto err = std::filesystem::path(out).replace_extension(".err");
    const std::string command = std::string("\"") + VELANDOR_CLI_PATH + "\" " + arguments + " >\"" +
                                out.string() + "\" 2>\"" + err.string() + "\"";
    int status = std::system(command.c_str());
#ifndef _WIN32
    status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
#endif
    CliResult result{status, ReadFile(out), ReadFile(err)};
    std::filesystem::remove(out);
    std::filesystem::remove(err);
    return result;
}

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

}  // namespace
