#include "shell/directories.h"

#include <gtest/gtest.h>

#include "platform/file_io.h"
#include "platform/test_environment.h"
#include "test_text.h"

namespace velandor {
namespace {

using test::G;
using test::ScopedEnvironment;

TEST(Directories, WritableDataDirectoryGetsTheNoticeAndTheSettings) {
    test::TempDirectory temp;
    const std::filesystem::path data = temp / "nested" / "Kestrin";  // parents are created too
    ScopedEnvironment override("VELANDOR_DATA_DIR", data.string());

    const std::filesystem::path notice = data / PathFromGbk(G("用户注意.txt"));
    const std::string notice_text =
        G("本目录为数据保存目录,用户请勿手动修改或删除本目录下任何文件,以免相应的软件运行出错") +
        "\r\n";
    EXPECT_EQ(ResolveDataDirectory(), data);
    EXPECT_EQ(ReadFileBytes(notice), notice_text);
    EXPECT_EQ(ResolveSettingsPath(), data / "Kestrinsoft.p");
    EXPECT_EQ(ProductDirectoryOf(data), data / "Velandor");

    // An existing directory is just as good, and the notice is written again, not appended to.
    EXPECT_EQ(ResolveDataDirectory(), data);
    EXPECT_EQ(ReadFileBytes(notice), notice_text);
}

#ifndef _WIN32
// The fallbacks lie under the home and configuration directories, which the test moves into its
// own temporary directory. (On Windows they are fixed system paths, which a test must not touch.)
TEST(Directories, UnwritableDataDirectoryFallsBack) {
    test::TempDirectory temp;
    ASSERT_TRUE(WriteFileAtomically(temp / "a file", "x"));
    ScopedEnvironment data("VELANDOR_DATA_DIR", (temp / "a file" / "Kestrin").string());
    ScopedEnvironment home("HOME", (temp / "home").string());
    ScopedEnvironment config("XDG_CONFIG_HOME", (temp / "config").string());

    const std::filesystem::path fallback = temp / "home" / ".Kestrin" / "3d";
    EXPECT_EQ(ResolveDataDirectory(), fallback);
    EXPECT_TRUE(std::filesystem::is_directory(fallback));
    EXPECT_FALSE(std::filesystem::exists(fallback / PathFromGbk(G("用户注意.txt"))))
        << "the fallback is used without a write test";
    EXPECT_EQ(ResolveSettingsPath(), temp / "config" / "Parvex.txt");
}

TEST(Directories, XdgDataHomeIsThePreferredPlace) {
    test::TempDirectory temp;
    ScopedEnvironment data("VELANDOR_DATA_DIR", "");  // empty counts as unset
    ScopedEnvironment home("HOME", (temp / "home").string());
    {
        ScopedEnvironment xdg("XDG_DATA_HOME", (temp / "xdg").string());
        EXPECT_EQ(ResolveDataDirectory(), temp / "xdg" / "Kestrin");
    }
    {
        // A relative XDG path is to be ignored; the default under the home takes its place.
        ScopedEnvironment xdg("XDG_DATA_HOME", "relative/xdg");
        ScopedEnvironment config("XDG_CONFIG_HOME", std::nullopt);
        EXPECT_EQ(ResolveDataDirectory(), temp / "home" / ".local" / "share" / "Kestrin");
        EXPECT_EQ(ResolveSettingsPath(),
                  temp / "home" / ".local" / "share" / "Kestrin" / "Kestrinsoft.p");
    }
}
#endif

}  // namespace
}  // namespace velandor
