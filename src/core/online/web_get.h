// WebGet: one HTTP GET to the product's web server, as raw bytes.
#pragma once

#include <chrono>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>

namespace velandor {

struct WebGetTimeouts {
    std::chrono::milliseconds connect{5000};
    std::chrono::milliseconds total{20000};
};

// Why a GET brought no answer.
struct WebGetError {
    enum class Kind {
        Unreachable,  // no connection: nothing listens, the host is unknown, the network is down
        TimedOut,     // connected or not, the answer did not come within the time-outs
        HttpStatus,   // the server answered with an error status (not 2xx)
        Stopped,      // the caller asked to stop
        Other,        // a malformed address, a refused scheme, a broken transfer
    };
    Kind kind = Kind::Other;
    long http_status = 0;  // the status of HttpStatus
    std::string detail;    // libcurl's own words, for messages in English

    bool operator==(const WebGetError&) const = default;
};

// The answer of a GET: the body the server sent with a 2xx status (which may be empty), or the
// error. A failure can never be taken for an empty answer.
class [[nodiscard]] WebGetResult {
  public:
    WebGetResult(std::string body) : body_(std::move(body)) {}
    WebGetResult(WebGetError error) : error_(std::move(error)) {}

    bool Ok() const { return !error_.has_value(); }
    const std::string& Body() const { return body_; }     // empty when !Ok()
    const WebGetError& Error() const { return *error_; }  // only when !Ok()

  private:
    std::string body_;
    std::optional<WebGetError> error_;
};

// A GET of `address` (sent with "Content-Type: application/x-www-form-urlencoded" and
// "Connection: close"), following up to 5 redirections within http and https. The time-outs keep
// a dead server from hanging a window. Blocks: call it from worker threads. A stop requested
// through `stop` ends the request at once (WebGetError::Kind::Stopped).
WebGetResult WebGet(std::string_view address, WebGetTimeouts timeouts = {},
                    std::stop_token stop = {});

}  // namespace velandor
