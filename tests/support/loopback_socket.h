// The few socket calls the tests' web server makes, on the sockets of both POSIX and Windows, and
// always on 127.0.0.1.
#pragma once

#include <string>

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

namespace velandor::test::loopback {

#ifdef _WIN32
using Socket = SOCKET;
inline constexpr Socket kNoSocket = INVALID_SOCKET;
inline constexpr int kNoSignal = 0;
using Length = int;
using PollCount = unsigned long;
inline void Close(Socket s) {
    closesocket(s);
}
inline int Poll(pollfd* fds, PollCount count, int ms) {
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
// Sockets are not inherited by the processes a test starts unless asked for.
inline Socket OpenStream() {
    return ::socket(AF_INET, SOCK_STREAM, 0);
}
inline Socket Accept(Socket listener) {
    return ::accept(listener, nullptr, nullptr);
}
#else
using Socket = int;
inline constexpr Socket kNoSocket = -1;
inline constexpr int kNoSignal = MSG_NOSIGNAL;
using Length = socklen_t;
using PollCount = nfds_t;
inline void Close(Socket s) {
    ::close(s);
}
inline int Poll(pollfd* fds, PollCount count, int ms) {
    return ::poll(fds, count, ms);
}
inline void Start() {}
// Close-on-exec, so that the programs a test starts do not hold the server's sockets open.
inline Socket OpenStream() {
    return ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
}
inline Socket Accept(Socket listener) {
    return ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
}
#endif

// A socket bound to 127.0.0.1 and a port the system hands out; the port is 0 when that fails.
inline Socket BoundSocket(int& port) {
    Start();
    const Socket s = OpenStream();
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

}  // namespace velandor::test::loopback
