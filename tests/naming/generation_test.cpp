// The front door of generation: modes by name, the refused request, the choice of pools.
#include "naming/generation.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/test_environment.h"
#include "recording_front_end.h"

namespace velandor {
namespace {

using test::Request;
using test::U;

TEST(Generation, ModesByName) {
    for (const GenerationMode mode : {GenerationMode::SmartMode1, GenerationMode::SmartMode2,
                                      GenerationMode::Combination, GenerationMode::Meaning}) {
        EXPECT_EQ(GenerationModeNamed(GenerationModeName(mode)), mode);
    }
    EXPECT_EQ(GenerationModeNamed("Smart2"), GenerationMode::SmartMode2);
    EXPECT_EQ(GenerationModeNamed("MEANING"), GenerationMode::Meaning);
    EXPECT_EQ(GenerationModeNamed("smart3"), std::nullopt);
    EXPECT_EQ(GenerationModeNamed(""), std::nullopt);
}

TEST(Generation, FourCharacterCombinationAndMeaningRunsAreRefusedAndWriteNothing) {
    const struct {
        GenerationMode mode;
        const char* refusal;
    } cases[] = {
        {GenerationMode::Combination,
         "组合模式只支持二字名和三字名！请在<字词限定>选项里修改设置！"},
        {GenerationMode::Meaning,
         "寓意模式只支持二字名和三字名！请在<字词限定>选项里改为二字或三字！"},
    };
    for (const auto& c : cases) {
        const NamingRequest four = Request(4, c.mode);
        ASSERT_TRUE(GenerationRefusal(four));
        EXPECT_EQ(U(*GenerationRefusal(four)), c.refusal);
        EXPECT_FALSE(GenerationRefusal(Request(3, c.mode)));

        test::RecordingFrontEnd front_end;
        std::mt19937_64 random(1);
        RunGeneration(four, BuiltinGeneratorData(), {"a", "b"}, front_end, random, {});
        EXPECT_TRUE(front_end.rows.empty());
        EXPECT_FALSE(front_end.ended);
    }
    EXPECT_FALSE(GenerationRefusal(Request(4, GenerationMode::SmartMode2)));
}

TEST(Generation, PoolsChosenAndTheirErrorsNamed) {
    const GeneratorData builtin = BuiltinGeneratorData();
    EXPECT_EQ(LoadPools(PoolChoiceOfSetting("builtin")).data.char_pool, builtin.char_pool);
    const GeneratorDataLoad shipped = LoadPools(PoolChoiceOfSetting(""));
    EXPECT_EQ(shipped.error, "");
    EXPECT_EQ(shipped.data.char_pool, ShippedGeneratorData().data.char_pool);

    const test::TempDirectory temp;
    const GeneratorDataLoad missing = LoadPools({PoolChoice::Source::File, temp / "pools.txt"});
    EXPECT_EQ(missing.data.char_pool, builtin.char_pool);
    EXPECT_EQ(missing.error, "pool file " + (temp / "pools.txt").string() +
                                 ": the file is missing or empty; using the built-in pools");
    std::ofstream(temp / "bad.txt") << "[NamesPerRun]\n2000\n";
    EXPECT_EQ(LoadPools({PoolChoice::Source::File, temp / "bad.txt"}).error,
              "pool file " + (temp / "bad.txt").string() +
                  ": section [TwoCharPool] is missing; using the built-in pools");
}

}  // namespace
}  // namespace velandor
