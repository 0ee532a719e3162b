// The ArticleList of the knowledge viewer: the built-in list, and that every page it names is in
// the folder the server serves.
#include "online/article_list.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "test_text.h"

namespace velandor {
namespace {

using test::G;
using test::U;

TEST(ArticleList, TheBuiltInListStartsWithTheSummary) {
    const std::vector<ArticleEntry>& entries = ArticleListEntries();
    ASSERT_GE(entries.size(), 20u);
    EXPECT_EQ(entries.front().title, G("重要取名知识(必看)"));
    EXPECT_EQ(entries.front().file, "xuzhi.htm");
    // Titles are GBK and hold no separator left over from a line.
    for (const ArticleEntry& entry : entries) {
        EXPECT_FALSE(entry.title.empty()) << entry.file;
        EXPECT_EQ(U(entry.title).find('|'), std::string::npos) << U(entry.title);
    }
    EXPECT_EQ(&ArticleListEntries(), &entries);  // read once
}

TEST(ArticleList, EveryFileIsAnAsciiPageOfTheServedFolder) {
    const std::filesystem::path folder =
        std::filesystem::path(VELANDOR_SOURCE_DIR) / "site" / "page_Gs";
    ASSERT_TRUE(std::filesystem::is_directory(folder)) << folder;
    std::set<std::string> seen;
    for (const ArticleEntry& entry : ArticleListEntries()) {
        const std::string& file = entry.file;
        ASSERT_FALSE(file.empty()) << U(entry.title);
        for (const char c : file) {
            const auto b = static_cast<unsigned char>(c);
            EXPECT_TRUE(b > 0x20 && b < 0x7F && c != '/' && c != '\\') << U(entry.title);
        }
        EXPECT_TRUE(file.ends_with(".htm")) << file;
        EXPECT_TRUE(std::filesystem::is_regular_file(folder / file)) << file;
        EXPECT_TRUE(seen.insert(file).second) << "listed twice: " << file;
    }
}

TEST(ArticleList, LinesSplitAtTheFirstBarAndBecomeGbk) {
    const std::vector<ArticleEntry> entries = ParseArticleList(
        "# a comment|not.htm\n"
        "\n"
        "字号|a.htm\r\n"
        "没有页面的一行\n"
        "甲|乙|b.htm\n"
        "|c.htm\n"
        "亅|d.htm");  // GBK 81 7C: its trail byte is the byte of "|"
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0].title, G("字号"));
    EXPECT_EQ(entries[0].file, "a.htm");
    EXPECT_EQ(entries[1].title, G("甲"));
    EXPECT_EQ(entries[1].file, G("乙|b.htm"));
    EXPECT_EQ(entries[2].title, "");
    EXPECT_EQ(entries[2].file, "c.htm");
    EXPECT_EQ(entries[3].title, G("亅"));
    EXPECT_EQ(entries[3].file, "d.htm");
}

}  // namespace
}  // namespace velandor
