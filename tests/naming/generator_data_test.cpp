#include "naming/generator_data.h"

#include <gtest/gtest.h>

#include <set>

#include "naming/recording_front_end.h"
#include "naming/smart_mode1.h"

namespace velandor {
namespace {

using test::G;
using test::U;

std::set<std::string> Distinct(std::string_view gbk, std::size_t width) {
    std::set<std::string> entries;
    for (std::size_t i = 0; i + width <= gbk.size(); i += width) {
        entries.emplace(gbk.substr(i, width));
    }
    return entries;
}

TEST(GeneratorData, TheBuiltInPoolsAreTheProgramsOwn) {
    const GeneratorData data = BuiltinGeneratorData();
    EXPECT_TRUE(data.IsLoaded());
    EXPECT_EQ(data.two_char_pool.size(), 35u * 2);
    EXPECT_EQ(Distinct(data.two_char_pool, 2).size(), 32u) << "耀, 天 and 冠 stand twice";
    EXPECT_EQ(data.word_pool.size(), 37u * 4);
    EXPECT_EQ(data.names_per_run, 2000);
}

TEST(GeneratorData, TheShippedPoolsLoadAndAreLarge) {
    const GeneratorDataLoad load = ShippedGeneratorData();
    ASSERT_EQ(load.error, "");
    EXPECT_GE(Distinct(load.data.char_pool, 2).size(), 300u);
    EXPECT_GE(Distinct(load.data.word_pool, 4).size(), 500u);
    EXPECT_GE(Distinct(load.data.two_char_pool, 2).size(), 250u);
}

// The mode promises 2000-odd names a run; the shipped pools keep that promise.
TEST(GeneratorData, ASmartMode1RunWithTheShippedPoolsGivesWellOver1500Rows) {
    test::RecordingFrontEnd front_end;
    std::mt19937_64 random(5);
    RunSmartMode1(test::Request(2), ShippedGeneratorData().data, front_end, random, {});
    EXPECT_GT(front_end.rows.size(), 1900u);
}

TEST(GeneratorData, AFileThatBreaksTheRulesGivesTheBuiltInPools) {
    const std::string good_tail =
        "[TwoCharPool]\n美汇\n[CharPool]\n美 汇 邦\n[WordPool]\n富瑞 惠科\n";
    struct Case {
        std::string text;
        const char* error_part;
    };
    for (const Case& c : std::initializer_list<Case>{
             {"[NamesPerRun]\nmany\n" + good_tail, "NamesPerRun"},
             {"[NamesPerRun]\n0\n" + good_tail, "NamesPerRun"},
             {good_tail, "[NamesPerRun] is missing"},
             {"[NamesPerRun]\n10\n[Extra]\n" + good_tail, "unknown section"},
             {"[NamesPerRun]\n10\n[NamesPerRun]\n10\n" + good_tail, "twice"},
             {"[NamesPerRun]\n10\n[TwoCharPool]\n美A\n[CharPool]\n美\n[WordPool]\n富瑞\n", "\"A\""},
             {"[NamesPerRun]\n10\n[TwoCharPool]\n美\n[CharPool]\n美\n[WordPool]\n富瑞惠\n",
              "two-character"},
             {"[NamesPerRun]\n10\n[TwoCharPool]\n美😀\n[CharPool]\n美\n[WordPool]\n富瑞\n",
              "not a Chinese"},
             {"[NamesPerRun]\n10\n[TwoCharPool]\n\n[CharPool]\n美\n[WordPool]\n富瑞\n", "empty"},
             {"美汇\n", "before the first section"},
             {"[NamesPerRun]\n10\n[TwoCharPool]\n美\n[CharPool]\n美\n[WordPool]\n富瑞\n\xff",
              "not a Chinese"},
         }) {
        const GeneratorDataLoad load = ParseGeneratorPools(c.text);
        EXPECT_NE(load.error.find(c.error_part), std::string::npos)
            << c.text << " -> " << load.error;
        EXPECT_EQ(load.data.two_char_pool, BuiltinGeneratorData().two_char_pool) << c.text;
    }
}

TEST(GeneratorData, AGoodFileIsReadWhateverTheSectionOrder) {
    const GeneratorDataLoad load = ParseGeneratorPools(
        "# pools\n[WordPool]\n富瑞 惠科\n远航\n[CharPool]\n美 汇\n邦\n[TwoCharPool]\n美汇\n"
        "[NamesPerRun]\n 300 \n");
    ASSERT_EQ(load.error, "");
    EXPECT_EQ(U(load.data.word_pool), "富瑞惠科远航");
    EXPECT_EQ(U(load.data.char_pool), "美汇邦");
    EXPECT_EQ(load.data.names_per_run, 300);
}

}  // namespace
}  // namespace velandor
