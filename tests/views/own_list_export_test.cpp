#include "views/own_list_export.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/file_io.h"
#include "platform/test_environment.h"
#include "platform/text_viewer.h"
#include "test_text.h"

namespace velandor {
namespace {

using test::G;

std::string Spaces(std::size_t n) {
    return std::string(n, ' ');
}

TEST(OwnListExport, PlainIsOneLinePerEntry) {
    EXPECT_EQ(OwnListExportText({G("瑞天"), "", G("天成")}, false), G("瑞天\r\n\r\n天成\r\n"));
    EXPECT_EQ(OwnListExportText({}, false), "");
    EXPECT_EQ(OwnListExportText({}, true), "");
}

// The counts of spaces below are worked out by hand from the field widths: the body 10 bytes, then
// W + 4, W, W, W with W = 26 or 20.
TEST(OwnListExport, FirstEntrySetsTheColumnWidthOfEveryLine) {
    // 苏 su 7 22 蘇 木; 州 zhou 6 6 金; 水 shui 4 4 水; 天 tian 4 4 火
    const std::string four_line1 = G("苏州水天") + Spaces(2) + G("苏(su)州(zhou)水(shui)天(tian)") +
                                   G("苏(7)州(6)水(4)天(4)") + Spaces(6) +
                                   G("苏(22)州(6)水(4)天(4)") + Spaces(5) +
                                   G("蘇(木)州(金)水(水)天(火)") + Spaces(2) + "\r\n";
    const std::string one_line_w26 = G("苏") + Spaces(8) + G("苏(su)") + Spaces(24) + G("苏(7)") +
                                     Spaces(21) + G("苏(22)") + Spaces(20) + G("蘇(木)") +
                                     Spaces(20) + "\r\n";
    EXPECT_EQ(OwnListExportText({G("苏州水天"), G("苏")}, true), four_line1 + one_line_w26);

    // A shorter first entry gives W = 20, and fields longer than their column stay whole.
    const std::string one_line_w20 = G("苏") + Spaces(8) + G("苏(su)") + Spaces(18) + G("苏(7)") +
                                     Spaces(15) + G("苏(22)") + Spaces(14) + G("蘇(木)") +
                                     Spaces(14) + "\r\n";
    const std::string four_line_w20 = G("苏州水天") + Spaces(2) +
                                      G("苏(su)州(zhou)水(shui)天(tian)苏(7)州(6)水(4)天(4)") +
                                      G("苏(22)州(6)水(4)天(4)蘇(木)州(金)水(水)天(火)") + "\r\n";
    EXPECT_EQ(OwnListExportText({G("苏"), G("苏州水天")}, true), one_line_w20 + four_line_w20);

    // Four characters means eight bytes: a five-character first entry is not one.
    const std::string five = OwnListExportText({G("苏州水天瑞"), G("苏")}, true);
    EXPECT_EQ(five.substr(five.find("\r\n") + 2), one_line_w20);
}

TEST(OwnListExport, LongBodyPushesTheFollowingFields) {
    const std::string text = OwnListExportText({G("苏州水天瑞成")}, true);
    EXPECT_EQ(text.rfind(G("苏州水天瑞成苏(su)州(zhou)"), 0), 0u) << test::U(text);
}

TEST(OwnListExport, EmptyRowKeepsItsPlace) {
    const std::string text = OwnListExportText({G("苏"), "", G("苏")}, true);
    // Built in two steps: GCC 12 warns falsely (-Warray-bounds) about a temporary + "\r\n" here.
    std::string blank = Spaces(10 + 24 + 20 + 20 + 20);
    blank += "\r\n";
    EXPECT_NE(text.find("\r\n" + blank), std::string::npos) << test::U(text);
}

TEST(OwnListExport, WritesTheExportFileInTheProductDirectory) {
    test::TempDirectory temp;
    const std::filesystem::path product = temp / "Velandor";
    const std::filesystem::path written = OwnListExportPath(product);
    EXPECT_EQ(written, product / PathFromGbk(G("导出列表.txt")));
    EXPECT_TRUE(WriteOwnListExport(product, {G("瑞天"), G("天成")}, false));
    EXPECT_EQ(ReadFileBytes(written), G("瑞天\r\n天成\r\n"));

    // Exporting again replaces the file.
    EXPECT_TRUE(WriteOwnListExport(product, {G("苏")}, false));
    EXPECT_EQ(ReadFileBytes(written), G("苏\r\n"));
}

#ifndef _WIN32
// The export stays GBK with CR LF; editors here are shown a private UTF-8 copy of it.
TEST(OwnListExport, TheViewerGetsAPrivateUtf8CopyOfTheExport) {
    test::TempDirectory temp;
    ASSERT_TRUE(WriteOwnListExport(temp / "Velandor", {G("瑞天"), G("天成")}, false));
    const std::filesystem::path written = OwnListExportPath(temp / "Velandor");
    const auto copy = ViewableCopyOfGbkText(written);
    ASSERT_TRUE(copy);
    EXPECT_NE(*copy, written);
    EXPECT_EQ(copy->parent_path(), std::filesystem::temp_directory_path());
    EXPECT_EQ(copy->extension(), ".txt");
    EXPECT_EQ(ReadFileBytes(*copy), "瑞天\n天成\n");
    EXPECT_EQ(std::filesystem::status(*copy).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_EQ(ReadFileBytes(written), G("瑞天\r\n天成\r\n"));
    // Each viewing gets a name of its own.
    const auto second = ViewableCopyOfGbkText(written);
    ASSERT_TRUE(second);
    EXPECT_NE(*second, *copy);
    std::filesystem::remove(*copy);
    std::filesystem::remove(*second);
}
#endif

}  // namespace
}  // namespace velandor
