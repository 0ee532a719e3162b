#include "online/web_get.h"

#include <gtest/gtest.h>

#include <chrono>

#include "support/http_test_server.h"

namespace velandor {
namespace {

using test::HttpTestServer;

constexpr WebGetTimeouts kShort{std::chrono::milliseconds(2000), std::chrono::milliseconds(4000)};

// Every way a GET can fail is an error of its own kind, never an empty answer.
TEST(WebGet, AFailureIsAnErrorWithItsReason) {
    const WebGetResult refused = WebGet(test::RefusingRoot() + "ver/cname.txt", kShort);
    ASSERT_FALSE(refused.Ok());
    EXPECT_EQ(refused.Error().kind, WebGetError::Kind::Unreachable) << refused.Error().detail;

    HttpTestServer missing({404, "text/plain", "<html>404</html>"});
    const WebGetResult not_found = WebGet(missing.ServerRoot() + "x", kShort);
    ASSERT_FALSE(not_found.Ok());
    EXPECT_EQ(not_found.Error().kind, WebGetError::Kind::HttpStatus);
    EXPECT_EQ(not_found.Error().http_status, 404);
    EXPECT_EQ(not_found.Body(), "") << "an error page is no answer";

    HttpTestServer failing({500, "text/plain", "oops"});
    EXPECT_EQ(WebGet(failing.ServerRoot(), kShort).Error().http_status, 500);

    for (const char* address : {"not an address", "file:///etc/passwd"}) {
        const WebGetResult refused_address = WebGet(address);
        ASSERT_FALSE(refused_address.Ok()) << address;
        EXPECT_EQ(refused_address.Error().kind, WebGetError::Kind::Other) << address;
    }
}

// A server that takes the connection and never answers: the time-out ends the wait.
TEST(WebGet, AServerThatNeverAnswersTimesOut) {
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), length), 0);
    ASSERT_EQ(::listen(listener, 4), 0);  // the kernel completes the connection; nobody reads
    ASSERT_EQ(::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length), 0);
    const WebGetResult result =
        WebGet("http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/",
               {std::chrono::milliseconds(1000), std::chrono::milliseconds(300)});
    ::close(listener);
    ASSERT_FALSE(result.Ok());
    EXPECT_EQ(result.Error().kind, WebGetError::Kind::TimedOut) << result.Error().detail;
}

TEST(WebGet, AnEmptyAnswerIsAnAnswer) {
    HttpTestServer empty({200, "text/plain", ""});
    const WebGetResult result = WebGet(empty.ServerRoot(), kShort);
    ASSERT_TRUE(result.Ok()) << result.Error().detail;
    EXPECT_EQ(result.Body(), "");
    HttpTestServer some({200, "text/plain", "a<br>b"});
    EXPECT_EQ(WebGet(some.ServerRoot(), kShort).Body(), "a<br>b");
}

}  // namespace
}  // namespace velandor
