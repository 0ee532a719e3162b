// The stream cpp-httplib reads one request from and writes its answer to: the bytes already read
// while the request head was awaited come first, then the socket. Reads stop at the request's
// deadline; the bytes written are counted, so that the log tells a cut answer from a full one.
#pragma once

#include <httplib.h>

#include <chrono>
#include <cstddef>
#include <string>

namespace velandor::server {

class BufferedSocketStream : public httplib::Stream {
  public:
    using Clock = std::chrono::steady_clock;

    // `pending`: bytes of the connection read already (at least the request head).
    BufferedSocketStream(socket_t socket, std::string pending, Clock::time_point read_deadline,
                         std::chrono::milliseconds read_timeout,
                         std::chrono::milliseconds write_timeout);

    bool is_readable() const override;
    bool is_writable() const override;
    ssize_t read(char* ptr, std::size_t size) override;
    ssize_t write(const char* ptr, std::size_t size) override;
    void get_remote_ip_and_port(std::string& ip, int& port) const override;
    void get_local_ip_and_port(std::string& ip, int& port) const override;
    socket_t socket() const override { return socket_; }

    // The bytes read from the socket but not consumed: the start of the next request, if any.
    std::string TakeUnread();

    // The bytes of the answer's body written so far (everything after the final head).
    std::size_t BodyBytesWritten() const {
        return written_ > head_bytes_ ? written_ - head_bytes_ : 0;
    }

  private:
    // Waits until the socket can be read (or written) within `limit`; false on time-out or error.
    bool WaitFor(short events, std::chrono::milliseconds limit) const;
    std::chrono::milliseconds ReadLimit() const;

    socket_t socket_;
    std::string buffer_;
    std::size_t position_ = 0;
    Clock::time_point read_deadline_;
    std::chrono::milliseconds read_timeout_;
    std::chrono::milliseconds write_timeout_;
    std::size_t written_ = 0;
    std::size_t head_bytes_ = 0;
    bool head_written_ = false;
};

}  // namespace velandor::server
