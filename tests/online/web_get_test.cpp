#include "online/web_get.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "support/http_test_server.h"

namespace velandor {
namespace {

using namespace std::chrono_literals;
using test::HttpTestServer;
using test::RefusingRoot;

constexpr WebGetTimeouts kShort{2000ms, 4000ms};

TEST(WebGet, TheBodyOfTheAnswerWithTheTwoHeaders) {
    HttpTestServer server({.status = 200, .body = "line one\r\n\xBF\xC6\xBC\xBC\r\n"});
    const WebGetResult result = WebGet(server.ServerRoot() + "ver/cname.txt?key=%BF%C6", kShort);
    ASSERT_TRUE(result.Ok()) << result.Error().detail;
    EXPECT_EQ(result.Body(), "line one\r\n\xBF\xC6\xBC\xBC\r\n");
    EXPECT_EQ(server.Targets(), std::vector<std::string>{"/ver/cname.txt?key=%BF%C6"});
    ASSERT_EQ(server.Requests().size(), 1u);
    const std::string head = server.Requests()[0].head;
    EXPECT_NE(head.find("\r\nContent-Type: application/x-www-form-urlencoded"), std::string::npos)
        << head;
    EXPECT_NE(head.find("\r\nConnection: close"), std::string::npos) << head;
}

TEST(WebGet, AnEmptyAnswerIsAnAnswer) {
    HttpTestServer empty({.status = 200, .body = ""});
    const WebGetResult result = WebGet(empty.ServerRoot(), kShort);
    ASSERT_TRUE(result.Ok()) << result.Error().detail;
    EXPECT_EQ(result.Body(), "");
}

// Every way a GET can fail is an error of its own kind, never an empty answer.
TEST(WebGet, AFailureIsAnErrorWithItsReason) {
    const auto start = std::chrono::steady_clock::now();
    const WebGetResult refused = WebGet(RefusingRoot() + "ver/cname.txt", kShort);
    ASSERT_FALSE(refused.Ok());
    EXPECT_EQ(refused.Error().kind, WebGetError::Kind::Unreachable) << refused.Error().detail;
    EXPECT_LT(std::chrono::steady_clock::now() - start, 2000ms) << "no wait for the time-outs";

    HttpTestServer missing({.status = 404, .body = "<html>404</html>"});
    const WebGetResult not_found = WebGet(missing.ServerRoot() + "x", kShort);
    ASSERT_FALSE(not_found.Ok());
    EXPECT_EQ(not_found.Error().kind, WebGetError::Kind::HttpStatus);
    EXPECT_EQ(not_found.Error().http_status, 404);
    EXPECT_EQ(not_found.Body(), "") << "an error page is no answer";

    HttpTestServer failing({.status = 500, .body = "oops"});
    EXPECT_EQ(WebGet(failing.ServerRoot(), kShort).Error().http_status, 500);

    for (const char* address : {"not an address", "file:///etc/passwd"}) {
        const WebGetResult refused_address = WebGet(address);
        ASSERT_FALSE(refused_address.Ok()) << address;
        EXPECT_EQ(refused_address.Error().kind, WebGetError::Kind::Other) << address;
    }
}

// A server that takes the connection and never answers, and one that answers too late: the
// total time-out ends the wait.
TEST(WebGet, AServerThatDoesNotAnswerInTimeTimesOut) {
    HttpTestServer silent;
    silent.Hold(true);
    HttpTestServer late({.status = 200, .body = "late", .delay = 3000ms});
    for (const std::string& root : {silent.ServerRoot(), late.ServerRoot()}) {
        const auto start = std::chrono::steady_clock::now();
        const WebGetResult result = WebGet(root, {1000ms, 300ms});
        EXPECT_LT(std::chrono::steady_clock::now() - start, 2000ms) << root;
        ASSERT_FALSE(result.Ok()) << root;
        EXPECT_EQ(result.Error().kind, WebGetError::Kind::TimedOut) << result.Error().detail;
    }
}

TEST(WebGet, AStopEndsTheRequestAtOnce) {
    HttpTestServer late({.status = 200, .body = "late", .delay = 3000ms});
    std::stop_source stop;
    std::jthread stopper([&stop] {
        std::this_thread::sleep_for(200ms);
        stop.request_stop();
    });
    const auto start = std::chrono::steady_clock::now();
    const WebGetResult result = WebGet(late.ServerRoot(), {1000ms, 10000ms}, stop.get_token());
    EXPECT_LT(std::chrono::steady_clock::now() - start, 2000ms);
    ASSERT_FALSE(result.Ok());
    EXPECT_EQ(result.Error().kind, WebGetError::Kind::Stopped) << result.Error().detail;
}

}  // namespace
}  // namespace velandor
