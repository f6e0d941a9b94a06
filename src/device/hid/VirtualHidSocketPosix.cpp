#include "device/hid/VirtualHidSocket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace VirtualHid {
namespace {

sockaddr_in LoopbackAddress(uint16_t port) {
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(port);
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return addr;
}

Socket Fail(Socket& s, std::string* error, const std::string& what) {
    if (error)
        *error = what + ": " + std::strerror(errno);
    CloseSocket(s);
    return kNoSocket;
}

int Fd(Socket s) {
    return static_cast<int>(s);
}

} // namespace

void TuneConnection(Socket s) {
    int one = 1;
    setsockopt(Fd(s), IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    // A peer that stops reading must not hold a writer forever.
    timeval tv{2, 0};
    setsockopt(Fd(s), SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
}

Socket ListenLoopback(uint16_t port, uint16_t* bound, std::string* error) {
    Socket s = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (s < 0)
        return Fail(s, error, "socket");
    int one = 1;
    setsockopt(Fd(s), SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr = LoopbackAddress(port);
    if (bind(Fd(s), reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0)
        return Fail(s, error, "cannot listen on 127.0.0.1:" + std::to_string(port));
    if (listen(Fd(s), 4) != 0)
        return Fail(s, error, "listen");
    socklen_t len = sizeof addr;
    getsockname(Fd(s), reinterpret_cast<sockaddr*>(&addr), &len);
    *bound = ntohs(addr.sin_port);
    return s;
}

Socket ConnectLoopback(uint16_t port, std::string* error) {
    Socket s = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (s < 0)
        return Fail(s, error, "socket");
    sockaddr_in addr = LoopbackAddress(port);
    if (connect(Fd(s), reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0)
        return Fail(s, error, "cannot connect to 127.0.0.1:" + std::to_string(port));
    TuneConnection(s);
    return s;
}

Socket Accept(Socket listener) {
    int fd = accept4(Fd(listener), nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0)
        return kNoSocket;
    TuneConnection(fd);
    return fd;
}

bool SendAll(Socket s, std::span<const uint8_t> bytes) {
    while (!bytes.empty()) {
        ssize_t n = send(Fd(s), bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        bytes = bytes.subspan(static_cast<size_t>(n));
    }
    return true;
}

int ReceiveSome(Socket s, std::span<uint8_t> buffer) {
    for (;;) {
        ssize_t n = recv(Fd(s), buffer.data(), buffer.size(), 0);
        if (n < 0 && errno == EINTR)
            continue;
        return n < 0 ? -1 : static_cast<int>(n);
    }
}

void SetReceiveTimeout(Socket s, std::chrono::milliseconds timeout) {
    timeval tv{static_cast<time_t>(timeout.count() / 1000),
               static_cast<suseconds_t>(timeout.count() % 1000 * 1000)};
    setsockopt(Fd(s), SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
}

void Shutdown(Socket s) {
    if (s >= 0)
        shutdown(Fd(s), SHUT_RDWR);
}

void CloseSocket(Socket& s) {
    if (s >= 0)
        close(Fd(s));
    s = kNoSocket;
}

WakePipe::WakePipe() {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC | O_NONBLOCK) == 0) {
        ends_[0] = fds[0];
        ends_[1] = fds[1];
    }
}

WakePipe::~WakePipe() {
    CloseSocket(ends_[0]);
    CloseSocket(ends_[1]);
}

void WakePipe::Wake() {
    uint8_t b = 1;
    [[maybe_unused]] ssize_t n = write(Fd(ends_[1]), &b, 1);
}

void WakePipe::Clear() {
    uint8_t buf[64];
    while (read(Fd(ends_[0]), buf, sizeof buf) > 0) {
    }
}

bool WakePipe::WaitReadable(Socket s) {
    for (;;) {
        pollfd fds[2] = {{Fd(s), POLLIN, 0}, {Fd(ends_[0]), POLLIN, 0}};
        if (poll(fds, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            // A failed wait is not passing: the waiter gives up as if woken.
            return false;
        }
        return !fds[1].revents;
    }
}

} // namespace VirtualHid
