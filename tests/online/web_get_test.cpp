#include "online/web_get.h"

#include <gtest/gtest.h>

#include <chrono>

namespace velandor {
namespace {

// Port 9 (discard) has no listener here: the request is refused and WebGet gives empty bytes
// without waiting for its time-outs.
TEST(WebGet, AServerThatIsNotThereGivesEmptyBytes) {
    EXPECT_EQ(WebGet("http://127.0.0.1:9/ver/cname.txt",
                     {std::chrono::milliseconds(2000), std::chrono::milliseconds(4000)}),
              "");
    EXPECT_EQ(WebGet("not an address"), "");
    EXPECT_EQ(WebGet("file:///etc/passwd"), "") << "only http and https";
}

TEST(PercentEncode, EveryByteThatCouldChangeTheAddress) {
    EXPECT_EQ(PercentEncode("\xBF\xC6\xBC\xBC"), "%BF%C6%BC%BC");  // 科技 in GBK
    EXPECT_EQ(PercentEncode("a&b=c#d?e/f g%"), "a%26b%3Dc%23d%3Fe%2Ff%20g%25");
    EXPECT_EQ(PercentEncode("AZaz09-_.~"), "AZaz09-_.~");
    EXPECT_EQ(PercentEncode(""), "");
}

}  // namespace
}  // namespace velandor
