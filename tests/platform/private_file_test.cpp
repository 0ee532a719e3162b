#include "platform/private_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/test_environment.h"

namespace velandor {
namespace {

namespace fs = std::filesystem;
using test::TempDirectory;

#ifndef _WIN32
// A file that anybody but its owner could write or swap is not private: each case opens one way.
TEST(IsPrivateFile, OnlyAFileNoOtherUserCanWriteOrSwap) {
    struct Case {
        const char* what;
        fs::perms file;
        fs::perms directory;
        bool link;
        bool is_private;
    };
    constexpr fs::perms kOwner = fs::perms::owner_read | fs::perms::owner_write;
    constexpr fs::perms kOwnerDirectory = fs::perms::owner_all;
    for (const Case& c : {
             Case{"owner only", kOwner, kOwnerDirectory, false, true},
             Case{"others may read", kOwner | fs::perms::others_read, kOwnerDirectory, false, true},
             Case{"the group may write the file", kOwner | fs::perms::group_write, kOwnerDirectory,
                  false, false},
             Case{"others may write the file", kOwner | fs::perms::others_write, kOwnerDirectory,
                  false, false},
             Case{"others may write the directory", kOwner, kOwnerDirectory | fs::perms::others_all,
                  false, false},
             Case{"a link to a private file", kOwner, kOwnerDirectory, true, false},
         }) {
        const TempDirectory temp;
        const fs::path directory = temp / "job";
        fs::create_directory(directory);
        const fs::path target = directory / "target";
        std::ofstream(target) << "x";
        fs::permissions(target, c.file);
        fs::path file = target;
        if (c.link) {
            file = directory / "link";
            fs::create_symlink(target, file);
        }
        fs::permissions(directory, c.directory);
        EXPECT_EQ(IsPrivateFile(file), c.is_private) << c.what;
        fs::permissions(directory, kOwnerDirectory);
    }
    const TempDirectory temp;
    EXPECT_FALSE(IsPrivateFile(temp / "missing"));
    EXPECT_FALSE(IsPrivateFile(temp.Path())) << "a directory is no file";
}
#endif

}  // namespace
}  // namespace velandor
