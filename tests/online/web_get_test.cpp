#include "online/web_get.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "online/loopback_server.h"

namespace velandor {
namespace {

using namespace std::chrono_literals;
using test::LoopbackServer;
using test::RootWhereNothingListens;

TEST(WebGet, TheBodyOfTheAnswerWithTheTwoHeaders) {
    LoopbackServer server(200, "line one\r\n\xBF\xC6\xBC\xBC\r\n");
    EXPECT_EQ(WebGet(server.Root() + "ver/cname.txt?key=%BF%C6"),
              "line one\r\n\xBF\xC6\xBC\xBC\r\n");
    EXPECT_EQ(server.Requested(), std::vector<std::string>{"/ver/cname.txt?key=%BF%C6"});
    ASSERT_EQ(server.Heads().size(), 1u);
    const std::string head = server.Heads()[0];
    EXPECT_NE(head.find("\r\nContent-Type: application/x-www-form-urlencoded"), std::string::npos)
        << head;
    EXPECT_NE(head.find("\r\nConnection: close"), std::string::npos) << head;
}

TEST(WebGet, AnErrorPageIsAnsweredLikeAnyOther) {
    LoopbackServer server(404, "<html>missing</html>");
    EXPECT_EQ(WebGet(server.Root() + "none.htm"), "<html>missing</html>");
}

// A refused connection gives empty bytes without waiting for the time-outs.
TEST(WebGet, AServerThatIsNotThereGivesEmptyBytes) {
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(WebGet(RootWhereNothingListens() + "ver/cname.txt", {2000ms, 4000ms}), "");
    EXPECT_LT(std::chrono::steady_clock::now() - start, 2000ms);
    EXPECT_EQ(WebGet("not an address"), "");
    EXPECT_EQ(WebGet("file:///etc/passwd"), "") << "only http and https";
}

TEST(WebGet, AServerSlowerThanTheTotalTimeGivesEmptyBytes) {
    LoopbackServer server(200, "late", 3000ms);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(WebGet(server.Root(), {1000ms, 500ms}), "");
    EXPECT_LT(std::chrono::steady_clock::now() - start, 2500ms);
}

TEST(WebGet, AStopEndsTheRequestAtOnce) {
    LoopbackServer server(200, "late", 3000ms);
    std::stop_source stop;
    std::jthread stopper([&stop] {
        std::this_thread::sleep_for(200ms);
        stop.request_stop();
    });
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(WebGet(server.Root(), {1000ms, 10000ms}, stop.get_token()), "");
    EXPECT_LT(std::chrono::steady_clock::now() - start, 2500ms);
}

TEST(PercentEncode, EveryByteThatCouldChangeTheAddress) {
    EXPECT_EQ(PercentEncode("\xBF\xC6\xBC\xBC"), "%BF%C6%BC%BC");  // 科技 in GBK
    EXPECT_EQ(PercentEncode("a&b=c#d?e/f g%"), "a%26b%3Dc%23d%3Fe%2Ff%20g%25");
    EXPECT_EQ(PercentEncode("AZaz09-_.~"), "AZaz09-_.~");
    EXPECT_EQ(PercentEncode(""), "");
}

}  // namespace
}  // namespace velandor
