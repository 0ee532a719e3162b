#include "naming/input_cleaning.h"

#include <gtest/gtest.h>

#include "naming/recording_front_end.h"

namespace velandor {
namespace {

using test::G;
using test::Request;
using test::U;

TEST(InputCleaning, TheStripListHas56Characters) {
    EXPECT_EQ(kAsciiStripList.size(), 56u);
}

TEST(InputCleaning, AsksAboutNonChineseCharactersInThePrefixAndRemovesThemOnYes) {
    NamingRequest request = Request(2);
    request.region_prefix = G("苏州2");
    test::RecordingFrontEnd front_end({true});
    CleanNamingInputs(request, front_end, true);
    ASSERT_EQ(front_end.questions.size(), 1u);
    EXPECT_EQ(front_end.questions[0], "'地区前缀'内含非中文字符'2',是否清除?");
    EXPECT_EQ(U(request.region_prefix), "苏州");
}

TEST(InputCleaning, NamesTheCharactersInListOrderAndKeepsTheTextOnNo) {
    NamingRequest request = Request(2);
    request.region_prefix = G("A苏1州");
    request.industry_suffix = G("软件-公司");
    test::RecordingFrontEnd front_end({false, false});
    CleanNamingInputs(request, front_end, true);
    ASSERT_EQ(front_end.questions.size(), 2u);
    EXPECT_EQ(front_end.questions[0], "'地区前缀'内含非中文字符'1a',是否清除?");
    EXPECT_EQ(front_end.questions[1], "'行业后缀'内含非中文字符'-',是否清除?");
    EXPECT_EQ(U(request.region_prefix), "A苏1州");
    EXPECT_EQ(U(request.industry_suffix), "软件-公司");
}

TEST(InputCleaning, RestrictionTextsAreCleanedSilentlyAndOnlyWhenAsked) {
    NamingRequest request = Request(2);
    request.restrictions = {G(" 水A"), G("1"), "", G("天.")};
    test::RecordingFrontEnd front_end;
    NamingRequest untouched = request;
    CleanNamingInputs(untouched, front_end, false);
    EXPECT_EQ(untouched.restrictions, request.restrictions) << "smart mode 2 leaves them as typed";
    CleanNamingInputs(request, front_end, true);
    EXPECT_EQ(U(request.restrictions[0]), "水");
    EXPECT_EQ(request.restrictions[1], "");
    EXPECT_EQ(U(request.restrictions[3]), "天");
    EXPECT_TRUE(front_end.questions.empty());
}

TEST(InputCleaning, NeverTakesATrailByteForALetter) {
    // 乣 is 81 61: its trail byte is the letter a.
    NamingRequest request = Request(2);
    request.region_prefix = "\x81\x61";
    request.restrictions[0] = "\x81\x61";
    test::RecordingFrontEnd front_end({true});
    CleanNamingInputs(request, front_end, true);
    EXPECT_TRUE(front_end.questions.empty());
    EXPECT_EQ(request.region_prefix, "\x81\x61");
    EXPECT_EQ(request.restrictions[0], "\x81\x61");
}

}  // namespace
}  // namespace velandor
