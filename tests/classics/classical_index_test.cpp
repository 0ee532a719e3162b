#include "classics/classical_index.h"

#include <gtest/gtest.h>

#include <string>

#include "recommend/recommendation.h"
#include "test_text.h"

namespace velandor {
namespace {

using test::G;
using test::U;

// The best source of a body: side by side before apart, then the older work, then the shorter line.
TEST(ClassicalIndex, FindsTheBestSourceOfABody) {
    const struct {
        const char* body;
        const char* work;  // empty: no source
        const char* chapter;
        bool adjacent;
    } cases[] = {
        {"恒升", "诗经", "小雅·天保", false},  // 如月之恒，如日之升
        {"雎鸠", "诗经", "周南·关雎", true},   // 关关雎鸠，在河之洲
        {"芯码", "", "", false},
        {"码芯", "", "", false},
    };
    const ClassicalIndex& index = ClassicalIndex::Instance();
    for (const auto& c : cases) {
        const std::vector<ClassicalSource> sources = index.SourcesOf(G(c.body));
        if (std::string(c.work).empty()) {
            EXPECT_TRUE(sources.empty()) << c.body << ": " << U(SourceText(*sources[0].line));
            EXPECT_EQ(index.AdjacentSource(G(c.body)), nullptr) << c.body;
            continue;
        }
        ASSERT_FALSE(sources.empty()) << c.body;
        EXPECT_EQ(U(sources[0].line->work), c.work) << c.body;
        EXPECT_EQ(U(sources[0].line->chapter), c.chapter) << c.body;
        EXPECT_EQ(sources[0].adjacent, c.adjacent) << c.body;
        EXPECT_EQ(index.AdjacentSource(G(c.body)) != nullptr, c.adjacent) << c.body;
    }
}

// 明月 stands side by side in many lines and apart in others: every side-by-side line comes first,
// and among them the older works first.
TEST(ClassicalIndex, PutsSideBySideBeforeApartAndOlderWorksFirst) {
    const std::vector<ClassicalSource> sources =
        ClassicalIndex::Instance().SourcesOf(G("明月"), 10000);
    ASSERT_GT(sources.size(), 10u);
    bool apart_seen = false;
    for (std::size_t i = 0; i < sources.size(); ++i) {
        apart_seen = apart_seen || !sources[i].adjacent;
        EXPECT_FALSE(apart_seen && sources[i].adjacent) << "row " << i;
        if (i > 0 && sources[i].adjacent == sources[i - 1].adjacent) {
            EXPECT_LE(sources[i - 1].line->standing, sources[i].line->standing) << "row " << i;
        }
    }
    EXPECT_TRUE(apart_seen);
    EXPECT_TRUE(ClassicalIndex::Instance().SourcesOf(G("明")).empty()) << "one character";
}

TEST(ClassicalIndex, SearchAndSourceText) {
    const ClassicalIndex& index = ClassicalIndex::Instance();
    const std::vector<const ClassicalLine*> found = index.Search(G("月之恒"));
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(U(SourceText(*found[0])), "出自《诗经·小雅·天保》：如月之恒，如日之升");
    const std::vector<const ClassicalLine*> poem = index.Search(G("欲穷千里目"));
    ASSERT_FALSE(poem.empty());
    EXPECT_EQ(U(SourceText(*poem[0])),
              "出自《唐诗三百首·登鹳雀楼》（王之涣）：欲穷千里目，更上一层楼");
    EXPECT_TRUE(index.Search(G("芯片")).empty());
    EXPECT_GT(index.LineCount(), 20000u);
}

// The 推荐度 says where two characters of good sense stand side by side, and adds for it.
TEST(ClassicalIndex, ASourceCountsInTheRecommendation) {
    const Recommendation r = Recommend(G("雎鸠"), 26, {});
    EXPECT_NE(U(r.source).find("出自《诗经·周南·关雎》"), std::string::npos) << U(r.source);
    std::string reasons;
    for (const RecommendReason& reason : Recommend(G("明月"), 26, {}).reasons) {
        reasons += U(reason.text) + "\n";
    }
    EXPECT_NE(reasons.find("有出处，出自《"), std::string::npos) << reasons;
    EXPECT_TRUE(Recommend(G("芯码"), 26, {}).source.empty());
}

}  // namespace
}  // namespace velandor
