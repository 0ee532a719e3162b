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

TEST(TrimTypedName, NeverCutsACharacterWhoseTrailByteLooksLikeABlank) {
    // 啊 is B0 A1; a stray A1 after it is no full-width blank.
    EXPECT_EQ(TrimTypedName("\xB0\xA1\xA1"), "\xB0\xA1\xA1");
    EXPECT_EQ(TrimTypedName("\xB0\xA1\xA1\xA1"), "\xB0\xA1");
}

}  // namespace
}  // namespace velandor
