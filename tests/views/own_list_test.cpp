#include "views/own_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/file_io.h"
#include "platform/test_environment.h"
#include "shell/questions.h"
#include "test_text.h"

namespace velandor {
namespace {

using test::G;

class FixedAnswer : public Questions {
  public:
    explicit FixedAnswer(bool answer) : answer_(answer) {}
    bool AskYesNo(std::string_view question) override {
        asked.emplace_back(question);
        return answer_;
    }
    std::vector<std::string> asked;

  private:
    bool answer_;
};

class OwnListTest : public ::testing::Test {
  protected:
    std::filesystem::path Product() const { return dir_ / "Velandor"; }
    std::filesystem::path ListWith(std::string_view text) const {
        const std::filesystem::path file = OwnListPath(Product(), G("苏州"), G("软件有限公司"));
        EXPECT_TRUE(WriteFileAtomically(file, text));
        return file;
    }

    test::TempDirectory dir_;
};

TEST_F(OwnListTest, OneFilePerRegionAndSuffix) {
    const std::filesystem::path product = dir_ / "data" / "Velandor";
    const std::filesystem::path suzhou = OwnListPath(product, G("苏州"), G("软件有限公司"));
    EXPECT_EQ(suzhou, product / PathFromGbk(G("软件有限公司_苏州__Name.txt")));
    EXPECT_TRUE(std::filesystem::is_directory(product)) << "created with its parents";

    const std::filesystem::path shanghai = OwnListPath(product, G("上海"), G("软件有限公司"));
    EXPECT_NE(suzhou, shanghai);
    EXPECT_TRUE(OwnListAdd(suzhou, G("瑞天")).changed);
    EXPECT_TRUE(OwnListAdd(shanghai, G("瑞天")).changed);
    EXPECT_TRUE(OwnListRemove(shanghai, G("瑞天")).changed);
    EXPECT_EQ(OwnListEntries(suzhou), std::vector<std::string>{G("瑞天")});
}

TEST_F(OwnListTest, UserTextCannotLeadOutOfTheProductDirectory) {
    struct Case {
        std::string prefix;
        std::string kept_as;  // what the prefix becomes in the file name
    };
    const Case cases[] = {
        {"..", "__"},
        {"...", "___"},
        {"../..", "_____"},
        {"a/b", "a_b"},
        {"a\\b", "a_b"},
        {"C:", "C_"},
        {"C:\\Windows", "C__Windows"},
        {"/etc/passwd", "_etc_passwd"},
        {"*?\"<>|", "______"},
        {"a\tb\x01", "a_b_"},
        {"a.b", "a.b"},        // a lone dot is harmless
        {"\x81/x", "\x81_x"},  // a stray lead byte does not shield the slash after it
        {G("苏州"), G("苏州")},
        // Trail bytes 5C "\" and 7C "|" belong to their characters (昞 95 5C, 晐 95 7C).
        {G("昞晐"), G("昞晐")},
        {G("昞") + "/" + G("晐"), G("昞") + "_" + G("晐")},
    };
    for (const Case& c : cases) {
        const std::filesystem::path file = OwnListPath(Product(), c.prefix, G("有限公司"));
        EXPECT_EQ(file, Product() / PathFromGbk(G("有限公司_") + c.kept_as + "__Name.txt"))
            << test::U(c.prefix);
        EXPECT_EQ(file.parent_path(), Product()) << test::U(c.prefix);
    }
    // The suffix is user text too.
    EXPECT_EQ(OwnListPath(Product(), G("苏州"), "../x"),
              Product() / PathFromGbk("___x_" + G("苏州") + "__Name.txt"));

    // And the file really lands there.
    const std::filesystem::path escaped = OwnListPath(Product(), "../..", "x");
    EXPECT_TRUE(OwnListAdd(escaped, G("瑞天")).changed);
    EXPECT_EQ(ReadFileBytes(Product() / ("x" + std::string(8, '_') + "Name.txt")),
              G("瑞天") + "\r\n");
}

TEST_F(OwnListTest, EntriesAreTheLinesOfTheFile) {
    struct Case {
        std::string text;
        std::vector<std::string> entries;
    };
    const Case cases[] = {
        {"", {}},
        {"\r\n", {""}},
        {G("瑞天\r\n\r\n天成\r\n"), {G("瑞天"), "", G("天成")}},
        {G("瑞天\r\n天成"), {G("瑞天"), G("天成")}},  // edited by hand: last line kept
        {G("瑞天\n天成\n"), {G("瑞天"), G("天成")}},  // edited by hand with LF ends
        {G("瑞天\r\n\r\n"), {G("瑞天"), ""}},
        {G("a\rb\r\n"), {G("a\rb")}},  // a lone CR ends nothing
    };
    for (const Case& c : cases) {
        EXPECT_EQ(OwnListEntries(ListWith(c.text)), c.entries) << test::U(c.text);
    }
    EXPECT_TRUE(OwnListEntries(dir_ / "missing.txt").empty());
}

TEST_F(OwnListTest, AddAppendsOnlyWhatTheFileDoesNotHold) {
    const std::filesystem::path file = ListWith(G("瑞天成\r\n"));
    EXPECT_FALSE(OwnListAdd(file, G("天成")).changed) << "part of a longer entry counts as present";
    EXPECT_EQ(ReadFileBytes(file), G("瑞天成\r\n"));

    // 天成 is CC EC B3 C9; EC B3 is 斐, which straddles the two and is not in the text.
    EXPECT_TRUE(OwnListAdd(file, G("斐")).changed);
    EXPECT_TRUE(OwnListAdd(file, "Abc").changed);
    EXPECT_TRUE(OwnListAdd(file, "abc").changed) << "no case folding";
    EXPECT_FALSE(OwnListAdd(file, "abc").changed);
    EXPECT_EQ(ReadFileBytes(file), G("瑞天成\r\n斐\r\nAbc\r\nabc\r\n"));

    EXPECT_FALSE(OwnListAdd(file, G("瑞\r\n天")).changed) << "a body is one line";
    EXPECT_FALSE(OwnListAdd(file, "").changed);
    EXPECT_EQ(ReadFileBytes(file), G("瑞天成\r\n斐\r\nAbc\r\nabc\r\n"));
}

TEST_F(OwnListTest, AddCreatesTheFileAndNeverGluesToAnUnfinishedLine) {
    const std::filesystem::path file = OwnListPath(Product(), G("苏州"), G("软件有限公司"));
    EXPECT_TRUE(OwnListAdd(file, G("瑞天")).changed);
    EXPECT_EQ(ReadFileBytes(file), G("瑞天\r\n"));

    const std::filesystem::path edited = ListWith(G("瑞天"));
    EXPECT_TRUE(OwnListAdd(edited, G("天成")).changed);
    EXPECT_EQ(ReadFileBytes(edited), G("瑞天\r\n天成\r\n"));
}

TEST_F(OwnListTest, RemoveTakesOutWholeEntriesOnly) {
    const std::filesystem::path file = ListWith(G("瑞天成\r\n天成\r\n"));
    EXPECT_TRUE(OwnListRemove(file, G("天成")).changed);
    EXPECT_EQ(ReadFileBytes(file), G("瑞天成\r\n"));

    const std::filesystem::path duplicates = ListWith(G("天成\r\n\r\n瑞天\r\n天成"));
    EXPECT_TRUE(OwnListRemove(duplicates, G("天成")).changed);
    EXPECT_EQ(ReadFileBytes(duplicates), G("\r\n瑞天\r\n")) << "every copy goes, empty rows stay";

    const std::filesystem::path untouched = ListWith(G("瑞天\n天成"));
    EXPECT_FALSE(OwnListRemove(untouched, G("瑞")).changed);
    EXPECT_EQ(ReadFileBytes(untouched), G("瑞天\n天成")) << "nothing removed, nothing rewritten";

    const std::filesystem::path missing = dir_ / "missing.txt";
    EXPECT_FALSE(OwnListRemove(missing, G("瑞天")).changed);
    EXPECT_FALSE(std::filesystem::exists(missing));
}

TEST_F(OwnListTest, ClearAsksFirst) {
    const std::filesystem::path file = ListWith(G("瑞天\r\n天成\r\n"));
    FixedAnswer no(false);
    EXPECT_FALSE(OwnListClear(file, no).changed);
    EXPECT_EQ(no.asked, std::vector<std::string>{G("是否清空自选列表？")});
    EXPECT_EQ(ReadFileBytes(file), G("瑞天\r\n天成\r\n"));

    FixedAnswer yes(true);
    EXPECT_TRUE(OwnListClear(file, yes).changed);
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(ReadFileBytes(file), "");
}

// The reason of a failed write: the POSIX one here; Windows gives codes of its own (a path through
// a file is a path not found, and 100 characters are no name too long for it).
void ExpectWriteError(const std::error_code& error, std::errc posix_reason) {
#ifdef _WIN32
    (void)posix_reason;
    EXPECT_TRUE(error);
#else
    EXPECT_EQ(error, posix_reason) << error.message();
#endif
}

// A change that cannot be written says why and leaves the list as it was. (Tests may run as root,
// who writes anywhere, so the failures come from the file system's limits.)
TEST_F(OwnListTest, AChangeThatCannotBeWrittenSaysWhy) {
    std::string long_prefix;
    for (int i = 0; i < 100; ++i) {
        long_prefix += G("苏");  // 300 bytes in the UTF-8 file name
    }
    const std::filesystem::path too_long = OwnListPath(Product(), long_prefix, G("软件有限公司"));
    ExpectWriteError(OwnListAdd(too_long, G("瑞天")).error, std::errc::filename_too_long);

    const std::filesystem::path in_a_file = ListWith(G("瑞天\r\n")) / "list.txt";
    FixedAnswer yes(true);
    for (const OwnListChange& change :
         {OwnListAdd(in_a_file, G("天成")), OwnListRemove(in_a_file, G("瑞天")),
          OwnListClear(in_a_file, yes)}) {
        EXPECT_FALSE(change.changed);
        ExpectWriteError(change.error, std::errc::not_a_directory);
    }
    EXPECT_EQ(ReadFileBytes(in_a_file.parent_path()), G("瑞天\r\n"));
}

}  // namespace
}  // namespace velandor
