#include "text/typed_name.h"

#include <gtest/gtest.h>

#include "test_text.h"

namespace velandor {
namespace {

TEST(TrimTypedName, DropsAsciiAndFullWidthBlanksAroundTheNameOnly) {
    const struct {
        const char* typed;
        const char* trimmed;
    } cases[] = {
        // "　" is the full-width blank, alone and mixed with ASCII ones.
        {"一 ", "一"},
        {" \t王", "王"},
        {"　苏州　 ", "苏州"},
        {"水 天", "水 天"},
        {"水　天", "水　天"},
        {"   ", ""},
        {"　", ""},
        {"", ""},
        {"A ", "A"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TrimTypedName(test::G(c.typed)), test::G(c.trimmed)) << c.typed;
    }
}

TEST(RemoveBlanks, DropsEveryBlankButNeverHalfACharacter) {
    EXPECT_EQ(RemoveBlanks(test::G(" 杭\t州　科 技")), test::G("杭州科技"));
    EXPECT_EQ(RemoveBlanks(test::G("　 ")), "");
    // 啊 is B0 A1: with a full-width blank after it, only the blank goes.
    EXPECT_EQ(RemoveBlanks("\xB0\xA1\xA1\xA1"), "\xB0\xA1");
}

TEST(TrimTypedName, NeverCutsACharacterWhoseTrailByteLooksLikeABlank) {
    // 啊 is B0 A1; a stray A1 after it is no full-width blank.
    EXPECT_EQ(TrimTypedName("\xB0\xA1\xA1"), "\xB0\xA1\xA1");
    EXPECT_EQ(TrimTypedName("\xB0\xA1\xA1\xA1"), "\xB0\xA1");
}

}  // namespace
}  // namespace velandor
