#include "buffered_socket_stream.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <array>

namespace velandor::server {
namespace {

constexpr std::size_t kReadChunk = 16384;

void AddressOf(const sockaddr_storage& address, std::string& ip, int& port) {
    std::array<char, INET6_ADDRSTRLEN> text{};
    if (address.ss_family == AF_INET) {
        const auto& v4 = reinterpret_cast<const sockaddr_in&>(address);
        inet_ntop(AF_INET, &v4.sin_addr, text.data(), text.size());
        port = ntohs(v4.sin_port);
    } else if (address.ss_family == AF_INET6) {
        const auto& v6 = reinterpret_cast<const sockaddr_in6&>(address);
        inet_ntop(AF_INET6, &v6.sin6_addr, text.data(), text.size());
        port = ntohs(v6.sin6_port);
    }
    ip = text.data();
}

}  // namespace

BufferedSocketStream::BufferedSocketStream(socket_t socket, std::string pending,
                                           Clock::time_point read_deadline,
                                           std::chrono::milliseconds read_timeout,
                                           std::chrono::milliseconds write_timeout)
    : socket_(socket),
      buffer_(std::move(pending)),
      read_deadline_(read_deadline),
      read_timeout_(read_timeout),
      write_timeout_(write_timeout) {}

std::chrono::milliseconds BufferedSocketStream::ReadLimit() const {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(read_deadline_ - Clock::now());
    return std::clamp(left, std::chrono::milliseconds(0), read_timeout_);
}

bool BufferedSocketStream::WaitFor(short events, std::chrono::milliseconds limit) const {
    pollfd descriptor{socket_, events, 0};
    const int ready = ::poll(&descriptor, 1, static_cast<int>(limit.count()));
    return ready > 0 && (descriptor.revents & events) != 0;
}

bool BufferedSocketStream::is_readable() const {
    return position_ < buffer_.size() || WaitFor(POLLIN, ReadLimit());
}

bool BufferedSocketStream::is_writable() const {
    return WaitFor(POLLOUT, write_timeout_);
}

ssize_t BufferedSocketStream::read(char* ptr, std::size_t size) {
    if (position_ == buffer_.size()) {
        // A request (its head and body) must arrive before its deadline, however it trickles in.
        if (!WaitFor(POLLIN, ReadLimit())) {
            return -1;
        }
        buffer_.resize(kReadChunk);
        position_ = 0;
        const ssize_t got = ::recv(socket_, buffer_.data(), buffer_.size(), 0);
        buffer_.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
        if (got <= 0) {
            return got;
        }
    }
    const std::size_t n = std::min(size, buffer_.size() - position_);
    std::copy_n(buffer_.data() + position_, n, ptr);
    position_ += n;
    return static_cast<ssize_t>(n);
}

ssize_t BufferedSocketStream::write(const char* ptr, std::size_t size) {
    if (!is_writable()) {
        return -1;
    }
    const ssize_t sent = ::send(socket_, ptr, size, MSG_NOSIGNAL);
    if (sent <= 0) {
        return -1;
    }
    // cpp-httplib hands the status line and headers over as one piece before any body (an interim
    // "100 Continue" is not the answer's head); a piece sent in parts still counts whole.
    if (!head_written_) {
        head_bytes_ = written_ + size;
        head_written_ = !std::string_view(ptr, size).starts_with("HTTP/1.1 1");
    }
    written_ += static_cast<std::size_t>(sent);
    return sent;
}

void BufferedSocketStream::get_remote_ip_and_port(std::string& ip, int& port) const {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (::getpeername(socket_, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
        AddressOf(address, ip, port);
    }
}

void BufferedSocketStream::get_local_ip_and_port(std::string& ip, int& port) const {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
        AddressOf(address, ip, port);
    }
}

std::string BufferedSocketStream::TakeUnread() {
    std::string rest = buffer_.substr(position_);
    buffer_.clear();
    position_ = 0;
    return rest;
}

}  // namespace velandor::server
