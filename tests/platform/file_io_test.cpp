#include "platform/file_io.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <system_error>

#include "platform/test_environment.h"

namespace velandor {
namespace {

using test::TempDirectory;

TEST(ReadWholeFile, GivesTheBytesOrWhyNot) {
    const TempDirectory temp;
    const std::string bytes("\xCB\xAE\r\n\0\xFF", 6);
    std::ofstream(temp / "file", std::ios::binary) << bytes;
    std::ofstream(temp / "empty", std::ios::binary).close();

    const FileRead read = ReadWholeFile(temp / "file");
    EXPECT_TRUE(read);
    EXPECT_EQ(read.bytes, bytes);
    EXPECT_TRUE(ReadWholeFile(temp / "empty")) << "an empty file is read, not missing";

    const FileRead missing = ReadWholeFile(temp / "missing");
    EXPECT_FALSE(missing);
    EXPECT_EQ(missing.error, std::errc::no_such_file_or_directory);
    const FileRead directory = ReadWholeFile(temp.Path());
    EXPECT_FALSE(directory);
    EXPECT_EQ(directory.error, std::errc::is_a_directory);
    EXPECT_EQ(ReadFileBytes(temp.Path()), "") << "the quiet form reads failures as empty text";
}

}  // namespace
}  // namespace velandor
