#include "charkb/kangxi_strokes.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "test_text.h"

namespace velandor {
namespace {

using test::G;

class KangxiCorrectionsTest : public testing::Test {
  protected:
    void TearDown() override { SetKangxiCorrections(""); }
};

TEST_F(KangxiCorrectionsTest, ACorrectionWinsOverEveryList) {
    ASSERT_EQ(KangxiStrokes(G("海")), 11);
    SetKangxiCorrections(G("龙-3/海-12/海-15/"));
    EXPECT_EQ(KangxiStrokes(G("海")), 12) << "the first entry of a character counts";
    EXPECT_EQ(KangxiStrokes(G("龙")), 3);
    EXPECT_EQ(KangxiStrokes(G("金")), 8) << "characters without an entry keep their count";
    SetKangxiCorrections("");
    EXPECT_EQ(KangxiStrokes(G("海")), 11);
}

TEST_F(KangxiCorrectionsTest, EntriesThatDoNotReadAsCountsAreIgnored) {
    SetKangxiCorrections(G("海-/海12/海-x/-5/A-4/金-9"));
    EXPECT_EQ(KangxiStrokes(G("海")), 11);
    EXPECT_EQ(KangxiStrokes(G("金")), 9) << "the last entry needs no slash";
    EXPECT_EQ(KangxiStrokes("A"), 0);
}

TEST_F(KangxiCorrectionsTest, CanBeSetWhileOtherThreadsLookUp) {
    const std::string hai = G("海");
    const std::string corrections = G("海-12/");
    std::atomic<bool> stop{false};
    std::atomic<int> wrong{0};
    std::vector<std::thread> readers;
    for (int i = 0; i < 3; ++i) {
        readers.emplace_back([&] {
            while (!stop) {
                const int count = KangxiStrokes(hai);
                if (count != 11 && count != 12) {
                    ++wrong;
                }
            }
        });
    }
    for (int i = 0; i < 2000; ++i) {
        SetKangxiCorrections(i % 2 == 0 ? corrections : std::string());
    }
    stop = true;
    for (std::thread& reader : readers) {
        reader.join();
    }
    EXPECT_EQ(wrong, 0);
}

}  // namespace
}  // namespace velandor
