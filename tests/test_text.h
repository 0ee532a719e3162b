// Tests write their texts in UTF-8; the core works in GBK.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "text/gbk.h"

namespace velandor::test {

// The GBK form of a UTF-8 literal.
inline std::string G(std::string_view utf8) {
    auto gbk = Utf8ToGbk(utf8);
    EXPECT_TRUE(gbk.has_value()) << "malformed test literal";
    return gbk.value_or(std::string());
}

// The UTF-8 form of GBK text, for readable failure messages.
inline std::string U(std::string_view gbk) {
    return GbkToUtf8(gbk);
}

}  // namespace velandor::test
