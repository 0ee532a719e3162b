// Runs `velandor-cli shortlist` as a user would, against a data directory of the test's own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <system_error>

#include "cli_runner.h"

namespace {

using velandor::test::CliResult;
using velandor::test::ReadFile;
using velandor::test::RunCli;

class ShortlistCli : public ::testing::Test {
  protected:
    ShortlistCli() {
        std::random_device random;
        dir_ = std::filesystem::temp_directory_path() /
               ("velandor-shortlist-cli-" + std::to_string(random()) + std::to_string(random()));
        std::filesystem::create_directories(dir_);
    }
    ~ShortlistCli() override {
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }

    // `arguments` go through the shell as written; the data directory is the test's own.
    CliResult Run(const std::string& arguments) const {
        return RunCli("--data-dir \"" + (dir_ / "data").string() + "\" " + arguments);
    }

    std::filesystem::path Product() const { return dir_ / "data" / "Velandor"; }
    std::filesystem::path ListFile() const {
        return Product() / std::filesystem::path(u8"软件有限公司_苏州__Name.txt");
    }

    std::filesystem::path dir_;
};

const std::string kSuzhou = "shortlist --region 苏州 --suffix 软件有限公司 ";

TEST_F(ShortlistCli, AddListRemoveExportClear) {
    CliResult r = Run(kSuzhou + "add 瑞天成");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "added\n");
    EXPECT_EQ(Run(kSuzhou + "add 天成").out, "already in the list\n");
    EXPECT_EQ(Run(kSuzhou + "add 瑞天成").status, 0);
    EXPECT_EQ(Run("shortlist add 天成 --suffix 软件有限公司 --region 苏州").out,
              "already in the list\n")
        << "options may follow the action";
    EXPECT_EQ(Run(kSuzhou + "add 'Abc 1'").out, "added\n");
    // The file is GBK: 瑞天成 is C8 F0 CC EC B3 C9.
    EXPECT_EQ(ReadFile(ListFile()), "\xC8\xF0\xCC\xEC\xB3\xC9\r\nAbc 1\r\n");

    r = Run(kSuzhou + "list");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "瑞天成\nAbc 1\n");
    EXPECT_EQ(Run("shortlist --region 上海 --suffix 软件有限公司 list").out, "");

    EXPECT_EQ(Run(kSuzhou + "remove 天成").out, "not in the list\n");
    EXPECT_EQ(Run(kSuzhou + "remove 'Abc 1'").out, "removed\n");

    EXPECT_EQ(Run(kSuzhou + "add 金成").out, "added\n");
    r = Run(kSuzhou + "export --plain");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "瑞天成\n金成\n");
    const std::filesystem::path exported = Product() / std::filesystem::path(u8"导出列表.txt");
    EXPECT_EQ(r.err,
              reinterpret_cast<const char*>(exported.u8string().c_str()) + std::string("\n"));
    EXPECT_EQ(ReadFile(exported), "\xC8\xF0\xCC\xEC\xB3\xC9\r\n\xBD\xF0\xB3\xC9\r\n");

    r = Run(kSuzhou + "export --attributes");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.rfind("瑞天成    瑞(rui)天(tian)成(cheng)", 0), 0u) << r.out;

    r = Run(kSuzhou + "clear");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("--yes"), std::string::npos) << r.err;
    EXPECT_EQ(Run(kSuzhou + "list").out, "瑞天成\n金成\n") << "nothing cleared without --yes";

    r = Run(kSuzhou + "clear --yes");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Run(kSuzhou + "list").out, "");
    EXPECT_EQ(ReadFile(ListFile()), "");
}

TEST_F(ShortlistCli, RefusesIncompleteOrMalformedInput) {
    EXPECT_NE(Run("shortlist --region 苏州 list").status, 0) << "--suffix is required";
    EXPECT_NE(Run("shortlist --suffix 软件有限公司 list").status, 0) << "--region is required";
    EXPECT_NE(Run(kSuzhou).status, 0) << "an action is required";
    EXPECT_NE(Run(kSuzhou + "export").status, 0) << "--plain or --attributes";
    EXPECT_NE(Run(kSuzhou + "export --plain --attributes").status, 0);
    EXPECT_EQ(Run(kSuzhou + "add '\xff\xfe'").status, 2);
    EXPECT_EQ(Run("shortlist --region '\xc0\x80' --suffix 软件有限公司 list").status, 2);
    EXPECT_FALSE(std::filesystem::exists(ListFile())) << "nothing was written";
}

// A write that fails is never reported as done: the message goes to standard error and the status
// is 1. Root may write anywhere, so the failures come from the file system's own limits: a data
// "directory" that is a file, a region whose file name is too long.
TEST_F(ShortlistCli, AFailedWriteSaysSoAndExits1) {
    const std::filesystem::path not_a_directory = dir_ / "a-file";
    std::ofstream(not_a_directory) << "x";
    const std::string in_a_file = "--data-dir \"" + not_a_directory.string() + "\" " + kSuzhou;
    std::string long_region = "shortlist --suffix 软件有限公司 --region ";
    for (int i = 0; i < 100; ++i) {
        long_region += "苏";  // 100 characters, 300 bytes of UTF-8 in the file name
    }
    long_region += " ";
    const std::string cases[] = {
        in_a_file + "add 瑞天",       in_a_file + "remove 瑞天", in_a_file + "clear --yes",
        in_a_file + "export --plain", long_region + "add 瑞天",
    };
    for (const std::string& arguments : cases) {
        const CliResult r =
            arguments.starts_with("--data-dir") ? RunCli(arguments) : Run(arguments);
        EXPECT_EQ(r.status, 1) << arguments;
        EXPECT_EQ(r.out, "") << arguments;
        EXPECT_NE(r.err.find("velandor-cli: cannot write "), std::string::npos) << r.err;
    }
}

// Two programs adding to one list at once take turns: 2 x 200 different bodies give 400 entries.
TEST_F(ShortlistCli, TwoProcessesAddingAtOnceLoseNothing) {
    const std::string loop = "for i in $(seq -w 1 200); do \"" VELANDOR_CLI_PATH
                             "\" --data-dir \"" +
                             (dir_ / "data").string() + "\" " + kSuzhou + "add ";
    const std::string script =
        "(" + loop + "甲$i >/dev/null; done) & (" + loop + "乙$i >/dev/null; done) & wait";
    ASSERT_EQ(std::system(script.c_str()), 0);
    const CliResult listed = Run(kSuzhou + "list");
    EXPECT_EQ(std::count(listed.out.begin(), listed.out.end(), '\n'), 400) << listed.out;
}

}  // namespace
