#include "text/units.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velandor {
namespace {

template <typename Walk>
std::vector<std::string> Collect(const Walk& walk) {
    return {walk.begin(), walk.end()};
}

TEST(GbkCharacters, KeepsDoubleByteCharactersWhole) {
    using V = std::vector<std::string>;
    EXPECT_EQ(Collect(GbkCharacters("A\xBD\xF0"
                                    "B")),
              (V{"A", "\xBD\xF0", "B"}));
    EXPECT_EQ(Collect(GbkCharacters("\xBD")), V{"\xBD"}) << "a lone lead byte at the end";
    EXPECT_EQ(Collect(GbkCharacters("\x80\xFF")), (V{"\x80", "\xFF"}));
}

}  // namespace
}  // namespace velandor
