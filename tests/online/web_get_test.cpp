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

}  // namespace
}  // namespace velandor
