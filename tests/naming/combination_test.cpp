#include "naming/combination.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "naming/recording_front_end.h"
#include "platform/file_io.h"
#include "platform/test_environment.h"

namespace velandor {
namespace {

using test::G;
using test::Request;
using test::U;

test::RecordingFrontEnd RunCombination(std::string_view typed_utf8, int length) {
    const CombinationExtraction extraction = ExtractCombinationCharacters(G(typed_utf8));
    test::RecordingFrontEnd front_end;
    RunCombination(Request(length, GenerationMode::Combination), extraction.characters, front_end,
                   {});
    return front_end;
}

TEST(Combination, EveryArrangementInIndexOrder) {
    using V = std::vector<std::string>;
    const auto two = RunCombination("美达威", 2);
    EXPECT_EQ(two.Bodies(), (V{"美达", "美威", "达美", "达威", "威美", "威达"}));
    EXPECT_EQ(two.rows.back().number, 6);
    EXPECT_EQ(U(two.rows[0].full_name), "苏州美达软件有限公司");
    const auto three = RunCombination("美达威", 3);
    EXPECT_EQ(three.Bodies(), (V{"美达威", "美威达", "达美威", "达威美", "威美达", "威达美"}));
}

TEST(Combination, TheDefaultTextGivesItsFullCount) {
    const std::string typed = U(CombinationDefaultText());
    EXPECT_EQ(RunCombination(typed, 2).rows.size(), 240u);
    EXPECT_EQ(RunCombination(typed, 3).rows.size(), 3360u);
}

TEST(Combination, TooFewCharactersOrFourCharacterBodiesWriteNoRows) {
    for (const auto& [typed, length] : std::initializer_list<std::pair<const char*, int>>{
             {"美", 2}, {"美达", 3}, {"美达威金", 4}, {"", 2}}) {
        const auto front_end = RunCombination(typed, length);
        EXPECT_TRUE(front_end.rows.empty()) << typed;
        EXPECT_TRUE(front_end.ended) << typed;
    }
}

TEST(Combination, ProgressEveryTenthRowNeverReaches100) {
    const auto front_end = RunCombination("美达威金誉嘉", 3);  // 120 rows out of 216 index tuples
    ASSERT_FALSE(front_end.statuses.empty());
    EXPECT_EQ(front_end.statuses.front(), "进度：0/216");
    EXPECT_EQ(front_end.statuses.back(), "进度：110/216");
    EXPECT_EQ(front_end.captions.front(), "%0");
    EXPECT_EQ(front_end.captions.back(), "%50");  // 110/216 is 50.9 percent
    // The button's caption and the bar show the same number at every step: each changes only
    // when the whole percent does, so both record the same sequence.
    std::vector<std::string> bar_captions;
    for (const int position : front_end.positions) {
        bar_captions.push_back("%" + std::to_string(position));
    }
    EXPECT_EQ(front_end.captions, bar_captions);
}

TEST(Extraction, KeepsDistinctChineseCharactersInFirstSeenOrder) {
    struct Case {
        const char* typed;
        std::vector<std::string> characters;
    };
    for (const Case& c : std::initializer_list<Case>{
             {"美，美 达a达", {"美", "达"}},
             {"金\r\n木、水。火（土）", {"金", "木", "水", "火", "土"}},
             {"ＡＢ１２金Ｚ", {"金"}},      // full-width letters and digits become ASCII and go
             {"美…达", {"美", "…", "达"}},  // a mark not in the list counts as a character
             {"美★达☆", {"美", "达"}},
             {"", {}},
         }) {
        const CombinationExtraction extraction = ExtractCombinationCharacters(G(c.typed));
        std::vector<std::string> characters;
        for (const std::string& character : extraction.characters) {
            characters.push_back(U(character));
        }
        EXPECT_EQ(characters, c.characters) << c.typed;
        EXPECT_EQ(U(extraction.joined), [&] {
            std::string joined;
            for (const std::string& character : c.characters) {
                joined += character;
            }
            return joined;
        }()) << c.typed;
    }
}

TEST(Extraction, CleansTheTextTheWindowShows) {
    EXPECT_EQ(U(ExtractCombinationCharacters(G("美，ａ 达！")).cleaned_text), "美达");
    EXPECT_EQ(U(ToHalfWidth(G("，￥　～★"))), ",$ ~*");
}

TEST(Extraction, SkipsBytesThatFormNoCharacter) {
    // 丂 (81 40) has a low trail byte; a lone lead byte at the end pairs with nothing.
    const auto extraction = ExtractCombinationCharacters(G("丂金") + "\xBD");
    ASSERT_EQ(extraction.characters.size(), 1u);
    EXPECT_EQ(U(extraction.characters[0]), "金");
}

TEST(Extraction, TheLimitCountsDistinctCharacters) {
    std::string fifty;
    for (int i = 0; i < 50; ++i) {
        fifty += DoubleByteCode(DoubleByteIndexOf(0xB0, 0xA1 + i));
    }
    EXPECT_EQ(ExtractCombinationCharacters(fifty + fifty).characters.size(), 50u);
    EXPECT_EQ(ExtractCombinationCharacters(fifty + G("金")).characters.size(), 51u);
    EXPECT_EQ(U(CombinationLimitMessage(51)), "为保证正常运行,请不要输入超过50个汉字.当前字数:51");
}

TEST(CombinationArchive, SurvivesAndCreatesTheProductDirectory) {
    test::TempDirectory temp;
    const auto product = temp / "Velandor";
    EXPECT_EQ(LoadCombinationArchive(product), "") << "a missing archive reads as empty";
    ASSERT_TRUE(SaveCombinationArchive(product, G("美达")));
    EXPECT_EQ(U(LoadCombinationArchive(product)), "美达");
    EXPECT_TRUE(CombinationArchivePath(product).filename().u8string() == u8"组词模式存档.txt");
}

}  // namespace
}  // namespace velandor
