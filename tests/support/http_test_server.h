// The web server of the tests: on 127.0.0.1 and a port the system hands out, in a thread of its
// own, so tests with and without an event loop use it alike, on POSIX and Windows sockets. It
// answers GET requests from a table of request targets (or a handler), records every request, and
// can answer late or hold requests unanswered until released. Also a server root where nothing
// listens.
#pragma once

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "support/loopback_socket.h"

namespace velandor::test {

// A request as the client sent it.
struct HttpTestRequest {
    std::string head;    // the request line and header fields
    std::string target;  // as sent: the path and the query
    std::string path;    // the target up to the "?"
    std::string query;   // the target after the "?"; empty without one
};

struct HttpTestAnswer {
    int status = 200;
    std::string content_type = "text/plain";
    std::string body;
    bool held = false;                   // no answer until Release(): the connection stays open
    std::chrono::milliseconds delay{0};  // the answer waits this long (to outlast a time-out)
    std::string headers{};               // further header lines, each ended by CR LF
};

class HttpTestServer {
  public:
    using Handler = std::function<HttpTestAnswer(const HttpTestRequest&)>;

    // Answers from the routes, and with `otherwise` for the targets they do not name.
    explicit HttpTestServer(HttpTestAnswer otherwise = {404, "text/plain", "missing"})
        : fallback_(std::move(otherwise)) {
        Listen();
    }
    // Answers every request with what `answer` makes of it (called on the server's thread).
    explicit HttpTestServer(Handler answer) : handler_(std::move(answer)) { Listen(); }

    ~HttpTestServer() {
        stop_ = true;
        if (thread_.joinable()) {
            thread_.join();
        }
        for (const Client& client : clients_) {
            loopback::Close(client.fd);
        }
        if (listener_ != loopback::kNoSocket) {
            loopback::Close(listener_);
        }
    }
    HttpTestServer(const HttpTestServer&) = delete;
    HttpTestServer& operator=(const HttpTestServer&) = delete;

    // "http://127.0.0.1:PORT", for addresses that go on with a path.
    std::string Root() const { return "http://127.0.0.1:" + std::to_string(port_); }
    // "http://127.0.0.1:PORT/", the form VELANDOR_SERVER_ROOT takes.
    std::string ServerRoot() const { return Root() + "/"; }

    // The answer to GET `target` (path and query, as sent).
    void SetRoute(const std::string& target, HttpTestAnswer answer) {
        std::lock_guard lock(mutex_);
        routes_[target] = std::move(answer);
    }
    // With `hold` set every request is held.
    void Hold(bool hold) {
        std::lock_guard lock(mutex_);
        hold_ = hold;
    }
    // Answers the requests held so far.
    void Release() {
        std::lock_guard lock(mutex_);
        release_ = true;
    }

    std::vector<HttpTestRequest> Requests() const {
        std::lock_guard lock(mutex_);
        return requests_;
    }
    std::vector<std::string> Targets() const {
        std::vector<std::string> targets;
        for (const HttpTestRequest& request : Requests()) {
            targets.push_back(request.target);
        }
        return targets;
    }
    // Requests held so far, and how many of their connections are closed: by the client, or by
    // the answer after Release().
    std::size_t HeldCount() const {
        std::lock_guard lock(mutex_);
        return held_count_;
    }
    std::size_t HeldClosed() const {
        std::lock_guard lock(mutex_);
        return held_closed_;
    }

  private:
    using Clock = std::chrono::steady_clock;

    struct Client {
        loopback::Socket fd;
        std::string received;
        bool held = false;
        bool late = false;  // answered at `due`
        Clock::time_point due;
        HttpTestAnswer answer;
    };

    void Listen() {
        listener_ = loopback::BoundSocket(port_);
        if (port_ == 0 || ::listen(listener_, 16) != 0) {
            std::abort();  // no test can go on without its server
        }
        thread_ = std::thread([this] { Run(); });
    }

    void Run() {
        while (!stop_) {
            std::vector<pollfd> waiting{{listener_, POLLIN, 0}};
            for (const Client& client : clients_) {
                waiting.push_back({client.fd, POLLIN, 0});
            }
            loopback::Poll(waiting.data(), static_cast<loopback::PollCount>(waiting.size()), 20);
            if ((waiting[0].revents & POLLIN) != 0) {
                if (const loopback::Socket fd = loopback::Accept(listener_);
                    fd != loopback::kNoSocket) {
                    clients_.push_back(Client{fd, {}, false, false, {}, {}});
                }
            }
            for (std::size_t i = 0; i < clients_.size(); ++i) {
                if (i + 1 < waiting.size() && waiting[i + 1].revents != 0) {
                    Read(clients_[i]);
                }
            }
            AnswerLateOnes();
            ReleaseIfAsked();
            std::erase_if(clients_,
                          [](const Client& client) { return client.fd == loopback::kNoSocket; });
        }
    }

    // Reads what the client sent; a complete request is answered or held, a closed connection
    // is closed here too.
    void Read(Client& client) {
        char buffer[4096];
        const auto n = ::recv(client.fd, buffer, sizeof buffer, 0);
        if (n <= 0) {
            Close(client);
            return;
        }
        if (client.held || client.late) {
            return;  // a request waiting for its answer; what else comes is not read
        }
        client.received.append(buffer, static_cast<std::size_t>(n));
        const std::size_t head_end = client.received.find("\r\n\r\n");
        if (head_end == std::string::npos) {
            return;
        }
        HttpTestRequest request;
        request.head = client.received.substr(0, head_end + 4);
        const std::size_t target_start = request.head.find(' ') + 1;
        request.target =
            request.head.substr(target_start, request.head.find(' ', target_start) - target_start);
        const std::size_t mark = request.target.find('?');
        request.path = request.target.substr(0, mark);
        request.query = mark == std::string::npos ? std::string() : request.target.substr(mark + 1);
        Handler handler;
        {
            std::lock_guard lock(mutex_);
            requests_.push_back(request);
            handler = handler_;
        }
        HttpTestAnswer answer;
        if (handler) {
            answer = handler(request);
        } else {
            std::lock_guard lock(mutex_);
            const auto found = routes_.find(request.target);
            answer = found == routes_.end() ? fallback_ : found->second;
        }
        {
            std::lock_guard lock(mutex_);
            if (hold_ || answer.held) {
                client.held = true;
                client.answer = std::move(answer);
                ++held_count_;
                return;
            }
        }
        if (answer.delay.count() > 0) {
            client.late = true;
            client.due = Clock::now() + answer.delay;
            client.answer = std::move(answer);
            return;
        }
        Write(client, answer);
    }

    void AnswerLateOnes() {
        const Clock::time_point now = Clock::now();
        for (Client& client : clients_) {
            if (client.late && client.fd != loopback::kNoSocket && client.due <= now) {
                Write(client, client.answer);
            }
        }
    }

    void ReleaseIfAsked() {
        {
            std::lock_guard lock(mutex_);
            if (!release_) {
                return;
            }
            release_ = false;
        }
        for (Client& client : clients_) {
            if (client.held && client.fd != loopback::kNoSocket) {
                Write(client, client.answer);
            }
        }
    }

    void Write(Client& client, const HttpTestAnswer& answer) {
        const std::string reply = "HTTP/1.1 " + std::to_string(answer.status) +
                                  (answer.status == 200 ? " OK" : " Not Found") +
                                  "\r\nContent-Type: " + answer.content_type +
                                  "\r\nContent-Length: " + std::to_string(answer.body.size()) +
                                  "\r\nConnection: close\r\n" + answer.headers + "\r\n" +
                                  answer.body;
        for (std::size_t sent = 0; sent < reply.size();) {
            const auto n = ::send(client.fd, reply.data() + sent,
                                  static_cast<int>(reply.size() - sent), loopback::kNoSignal);
            if (n <= 0) {
                break;
            }
            sent += static_cast<std::size_t>(n);
        }
        Close(client);
    }

    void Close(Client& client) {
        if (client.fd == loopback::kNoSocket) {
            return;
        }
        loopback::Close(client.fd);
        client.fd = loopback::kNoSocket;
        if (client.held) {
            std::lock_guard lock(mutex_);
            ++held_closed_;
        }
    }

    Handler handler_;
    HttpTestAnswer fallback_;
    loopback::Socket listener_ = loopback::kNoSocket;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::vector<Client> clients_;  // the server thread's own

    mutable std::mutex mutex_;
    std::map<std::string, HttpTestAnswer> routes_;
    std::vector<HttpTestRequest> requests_;
    bool hold_ = false;
    bool release_ = false;
    std::size_t held_count_ = 0;
    std::size_t held_closed_ = 0;

    std::thread thread_;
};

// A server root on 127.0.0.1 where nothing listens (a port the system just handed out and took
// back): requests fail at once.
inline int RefusingPort() {
    int port = 0;
    const loopback::Socket s = loopback::BoundSocket(port);
    if (s != loopback::kNoSocket) {
        loopback::Close(s);
    }
    return port;
}
inline std::string RefusingRoot() {
    return "http://127.0.0.1:" + std::to_string(RefusingPort()) + "/";
}

}  // namespace velandor::test
