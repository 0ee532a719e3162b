// One line per request on a stream (stderr in the program): when, method, path, status, bytes of
// the body, time taken. Never the query (it holds what people search for) nor any header.
#pragma once

#include <cstddef>
#include <mutex>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace velandor::server {

class AccessLog {
  public:
    explicit AccessLog(std::ostream& out) : out_(out) {}

    // "2026-12-13T19:51:00Z GET /P20111229/html3/37329.html 200 2345 0.42ms"; the method and the
    // path go through LoggablePath and LoggableToken; "-" for an unknown method or time (a request
    // refused before it was read). `bytes` are the body bytes sent; an answer cut short (the
    // client went away, the server stopped) ends with " cut".
    void Write(std::string_view method, std::string_view raw_target, int status, std::size_t bytes,
               std::optional<double> milliseconds, bool cut = false);

    // A line of the server's own (start, stop), with the same time stamp.
    void Note(std::string_view text);

  private:
    void WriteLine(const std::string& line);

    std::mutex mutex_;
    std::ostream& out_;
};

}  // namespace velandor::server
