// Small web servers for tests of the program's HTTP client, on 127.0.0.1 and ports the system
// hands out, on the sockets of both POSIX and Windows.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#ifdef _WIN32
#include <winsock2.h>
#include <ws2tcpip.h>
#else
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace velandor::test {

namespace socket_api {
#ifdef _WIN32
using Socket = SOCKET;
inline constexpr Socket kNoSocket = INVALID_SOCKET;
inline constexpr int kNoSignal = 0;
using Length = int;
inline void Close(Socket s) {
    closesocket(s);
}
inline int Poll(pollfd* fds, unsigned long count, int ms) {
    return WSAPoll(fds, count, ms);
}
// Winsock needs starting once per process; it stays started until the process ends.
inline void Start() {
    static const bool started = [] {
        WSADATA data;
        return WSAStartup(MAKEWORD(2, 2), &data) == 0;
    }();
    (void)started;
}
#else
using Socket = int;
inline constexpr Socket kNoSocket = -1;
inline constexpr int kNoSignal = MSG_NOSIGNAL;
using Length = socklen_t;
inline void Close(Socket s) {
    ::close(s);
}
inline int Poll(pollfd* fds, nfds_t count, int ms) {
    return ::poll(fds, count, ms);
}
inline void Start() {}
#endif

// A socket bound to 127.0.0.1 and a port the system hands out; the port is 0 when that fails.
inline Socket BoundLoopbackSocket(int& port) {
    Start();
    const Socket s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    Length length = sizeof address;
    auto* generic = reinterpret_cast<sockaddr*>(&address);
    port =
        s != kNoSocket && ::bind(s, generic, length) == 0 && ::getsockname(s, generic, &length) == 0
            ? ntohs(address.sin_port)
            : 0;
    return s;
}
}  // namespace socket_api

// A web server that gives every GET the same answer and records the request targets and heads.
class OneAnswerServer {
  public:
    // Answers every request with `status` and `body`, after `delay` (to outlast a time-out).
    OneAnswerServer(int status, std::string body,
                    std::chrono::milliseconds delay = std::chrono::milliseconds(0))
        : status_(status), body_(std::move(body)), delay_(delay) {
        listener_ = socket_api::BoundLoopbackSocket(port_);
        if (port_ == 0 || ::listen(listener_, 8) != 0) {
            ADD_FAILURE() << "the test server cannot listen";
            return;
        }
        thread_ = std::thread([this] { Run(); });
    }
    ~OneAnswerServer() {
        stop_ = true;
        if (thread_.joinable()) {
            thread_.join();
        }
        if (listener_ != socket_api::kNoSocket) {
            socket_api::Close(listener_);
        }
    }
    OneAnswerServer(const OneAnswerServer&) = delete;
    OneAnswerServer& operator=(const OneAnswerServer&) = delete;

    std::string Root() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
    // The request targets (path and query) in the order they came.
    std::vector<std::string> Requested() const {
        std::lock_guard lock(mutex_);
        return requested_;
    }
    // The request heads (request line and header fields) in the order they came.
    std::vector<std::string> Heads() const {
        std::lock_guard lock(mutex_);
        return heads_;
    }

  private:
    void Run() {
        while (!stop_) {
            pollfd waiting{listener_, POLLIN, 0};
            if (socket_api::Poll(&waiting, 1, 50) <= 0) {
                continue;
            }
            const socket_api::Socket client = ::accept(listener_, nullptr, nullptr);
            if (client != socket_api::kNoSocket) {
                Serve(client);
                socket_api::Close(client);
            }
        }
    }

    void Serve(socket_api::Socket client) {
        std::string request;
        char buffer[4096];
        while (request.find("\r\n\r\n") == std::string::npos) {
            const auto n = ::recv(client, buffer, sizeof buffer, 0);
            if (n <= 0) {
                return;
            }
            request.append(buffer, static_cast<std::size_t>(n));
        }
        const std::size_t target_start = request.find(' ') + 1;
        {
            std::lock_guard lock(mutex_);
            requested_.push_back(
                request.substr(target_start, request.find(' ', target_start) - target_start));
            heads_.push_back(request.substr(0, request.find("\r\n\r\n")));
        }
        for (auto waited = std::chrono::milliseconds(0); waited < delay_ && !stop_;
             waited += std::chrono::milliseconds(10)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        const std::string reply =
            "HTTP/1.1 " + std::to_string(status_) + (status_ == 200 ? " OK" : " Not Found") +
            "\r\nContent-Type: text/plain\r\nContent-Length: " + std::to_string(body_.size()) +
            "\r\nConnection: close\r\n\r\n" + body_;
        std::size_t sent = 0;
        while (sent < reply.size()) {
            const auto n = ::send(client, reply.data() + sent,
                                  static_cast<int>(reply.size() - sent), socket_api::kNoSignal);
            if (n <= 0) {
                return;
            }
            sent += static_cast<std::size_t>(n);
        }
    }

    int status_;
    std::string body_;
    std::chrono::milliseconds delay_;
    socket_api::Socket listener_ = socket_api::kNoSocket;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
    mutable std::mutex mutex_;
    std::vector<std::string> requested_;
    std::vector<std::string> heads_;
};

// A server that takes connections and never answers: the system completes them, nobody reads.
class SilentServer {
  public:
    SilentServer() {
        listener_ = socket_api::BoundLoopbackSocket(port_);
        if (port_ == 0 || ::listen(listener_, 4) != 0) {
            ADD_FAILURE() << "the test server cannot listen";
        }
    }
    ~SilentServer() {
        if (listener_ != socket_api::kNoSocket) {
            socket_api::Close(listener_);
        }
    }
    SilentServer(const SilentServer&) = delete;
    SilentServer& operator=(const SilentServer&) = delete;

    std::string Root() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

  private:
    socket_api::Socket listener_ = socket_api::kNoSocket;
    int port_ = 0;
};

// A server root on 127.0.0.1 where nothing listens: a port the system just handed out and took
// back.
inline std::string RootWhereNothingListens() {
    int port = 0;
    const socket_api::Socket s = socket_api::BoundLoopbackSocket(port);
    if (s != socket_api::kNoSocket) {
        socket_api::Close(s);
    }
    return "http://127.0.0.1:" + std::to_string(port) + "/";
}

}  // namespace velandor::test
