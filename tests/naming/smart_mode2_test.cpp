#include "naming/smart_mode2.h"

#include <gtest/gtest.h>

#include <set>

#include "naming/recording_front_end.h"

namespace velandor {
namespace {

using test::G;
using test::Request;
using test::U;

test::RecordingFrontEnd RunModeTwo(NamingRequest request,
                                   const GeneratorData& data = BuiltinGeneratorData()) {
    test::RecordingFrontEnd front_end;
    std::mt19937_64 random(11);
    RunSmartMode2(std::move(request), data, front_end, random, {});
    return front_end;
}

std::set<std::string> WordsOf(const GeneratorData& data) {
    std::set<std::string> words;
    for (std::size_t i = 0; i + 4 <= data.word_pool.size(); i += 4) {
        words.insert(U(data.word_pool.substr(i, 4)));
    }
    return words;
}

TEST(SmartMode2, LeadCharactersAreTheNinetyTwo) {
    const std::string lead = U(LeadCharacters());
    EXPECT_EQ(lead.size(), 92u * 3);
    std::set<std::string> distinct;
    for (std::size_t i = 0; i < lead.size(); i += 3) {
        distinct.insert(lead.substr(i, 3));
    }
    EXPECT_EQ(distinct.size(), 92u);
}

TEST(SmartMode2, TwoCharacterBodiesAreWordsFirstThenPairs) {
    const GeneratorData data = BuiltinGeneratorData();
    const auto front_end = RunModeTwo(Request(2), data);
    ASSERT_TRUE(front_end.ended);
    EXPECT_LE(front_end.rows.size(), 450u);
    const auto words = WordsOf(data);
    const std::string pool = U(data.char_pool);
    const auto bodies = front_end.Bodies();
    ASSERT_GT(bodies.size(), 30u);
    EXPECT_TRUE(words.contains(bodies[0])) << bodies[0];
    for (const std::string& body : bodies) {
        EXPECT_TRUE(words.contains(body) || (pool.find(body.substr(0, 3)) != std::string::npos &&
                                             pool.find(body.substr(3, 3)) != std::string::npos))
            << body;
    }
}

TEST(SmartMode2, LongerBodiesAreALeadCharacterAndAWordOrTwoWords) {
    const GeneratorData data = BuiltinGeneratorData();
    const auto words = WordsOf(data);
    const std::string lead = U(LeadCharacters());
    const auto three = RunModeTwo(Request(3), data);
    EXPECT_LE(three.rows.size(), 300u);
    for (const std::string& body : three.Bodies()) {
        EXPECT_NE(lead.find(body.substr(0, 3)), std::string::npos) << body;
        EXPECT_TRUE(words.contains(body.substr(3))) << body;
    }
    const auto four = RunModeTwo(Request(4), data);
    for (const std::string& body : four.Bodies()) {
        EXPECT_TRUE(words.contains(body.substr(0, 6)) && words.contains(body.substr(6))) << body;
    }
}

TEST(SmartMode2, AttemptsFollowNamesPerRun) {
    EXPECT_EQ(SmartMode2Attempts(2000, 2), 450);
    EXPECT_EQ(SmartMode2Attempts(2000, 3), 300);
    GeneratorData data = BuiltinGeneratorData();
    data.names_per_run = 1700;
    const auto front_end = RunModeTwo(Request(4), data);
    EXPECT_TRUE(front_end.rows.empty());
    EXPECT_TRUE(front_end.ended) << "an empty run still ends normally";
}

TEST(SmartMode2, RestrictionTextsAreNeitherCleanedNorUsed) {
    NamingRequest request = Request(3);
    request.restrictions = {G("A1"), G("水"), "", ""};
    request.region_prefix = G("苏州2");
    const auto front_end = RunModeTwo(request);
    EXPECT_EQ(front_end.questions.size(), 1u) << "the prefix is still asked about";
    EXPECT_EQ(U(front_end.cleaned.restrictions[0]), "A1");
}

}  // namespace
}  // namespace velandor
