// WebGet: one HTTP GET to the product's web server, as raw bytes.
#pragma once

#include <chrono>
#include <stop_token>
#include <string>
#include <string_view>

namespace velandor {

struct WebGetTimeouts {
    std::chrono::milliseconds connect{5000};
    std::chrono::milliseconds total{20000};
};

// The response body of a GET of `address` (sent with "Content-Type:
// application/x-www-form-urlencoded" and "Connection: close"), whatever the status; empty bytes
// when the request fails, so a dead server never hangs a window past the time-outs. Blocks: call it
// from worker threads. A stop requested through `stop` ends the request at once, with empty bytes.
std::string WebGet(std::string_view address, WebGetTimeouts timeouts = {},
                   std::stop_token stop = {});

}  // namespace velandor
