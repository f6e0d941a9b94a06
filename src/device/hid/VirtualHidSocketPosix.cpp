/*
 * Implements the loopback socket calls and the shared socket helpers with POSIX Berkeley sockets,
 * where each Socket value is a file descriptor. Every socket and accepted connection is created
 * close-on-exec, so programs started with exec do not inherit it. Send, receive and poll retry
 * when a signal interrupts them (EINTR) and report other failures as -1 or false. WakePipe is a
 * nonblocking pipe that lets another thread end a wait on a socket: Wake writes a byte,
 * WaitReadable returns false once the pipe is readable, and Clear drains it before the next wait.
 */
#include "device/hid/VirtualHidSocket.h"
#include "device/hid/VirtualHidSocketCalls.h"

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

// Shutdown and CloseSocket below treat a negative value as holding no descriptor.
int Fd(Socket s) {
    return static_cast<int>(s);
}

} // namespace

namespace Calls {

Socket NewTcpSocket() {
    // SOCK_CLOEXEC sets close-on-exec in the same call, so no child started in between can inherit
    // the descriptor.
    int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    return fd < 0 ? kNoSocket : fd;
}

bool BindLoopback(Socket s, uint16_t port) {
    int one = 1;
    // SO_REUSEADDR lets the port be bound again while older connections on it linger in TIME_WAIT;
    // its result is ignored and only bind decides success.
    setsockopt(Fd(s), SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr = LoopbackAddress(port);
    return bind(Fd(s), reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
}

bool Listen(Socket s, int backlog) {
    return listen(Fd(s), backlog) == 0;
}

uint16_t LocalPort(Socket s) {
    sockaddr_in addr{};
    socklen_t len = sizeof addr;
    // After binding port 0, this reads back the port the kernel chose.
    getsockname(Fd(s), reinterpret_cast<sockaddr*>(&addr), &len);
    return ntohs(addr.sin_port);
}

bool ConnectLoopback(Socket s, uint16_t port) {
    sockaddr_in addr = LoopbackAddress(port);
    return connect(Fd(s), reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
}

Socket AcceptOne(Socket listener) {
    // accept4 with SOCK_CLOEXEC gives the accepted socket the same no-inherit rule as
    // NewTcpSocket.
    int fd = accept4(Fd(listener), nullptr, nullptr, SOCK_CLOEXEC);
    return fd < 0 ? kNoSocket : fd;
}

int SendSome(Socket s, std::span<const uint8_t> bytes) {
    for (;;) {
        // MSG_NOSIGNAL makes a send to a closed peer fail with EPIPE rather than raise SIGPIPE,
        // which would end the process. A partial count is returned as is, so the caller loops for
        // the rest.
        ssize_t n = send(Fd(s), bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        return n < 0 ? -1 : static_cast<int>(n);
    }
}

void SetNoDelay(Socket s) {
    int one = 1;
    setsockopt(Fd(s), IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
}

void SetTimeout(Socket s, Direction direction, std::chrono::milliseconds timeout) {
    // Splits milliseconds into seconds and microseconds: 1500 ms becomes 1 s and 500 * 1000 =
    // 500000 us.
    timeval tv{static_cast<time_t>(timeout.count() / 1000),
               static_cast<suseconds_t>(timeout.count() % 1000 * 1000)};
    setsockopt(Fd(s), SOL_SOCKET, direction == Direction::Send ? SO_SNDTIMEO : SO_RCVTIMEO, &tv,
               sizeof tv);
}

std::string LastErrorText() {
    // Reads errno, so it must run before any other call can change it.
    return std::strerror(errno);
}

} // namespace Calls

int ReceiveSome(Socket s, std::span<uint8_t> buffer) {
    for (;;) {
        // A return of 0 means the peer closed in order; -1 means any error other than EINTR.
        ssize_t n = recv(Fd(s), buffer.data(), buffer.size(), 0);
        if (n < 0 && errno == EINTR)
            continue;
        return n < 0 ? -1 : static_cast<int>(n);
    }
}

void Shutdown(Socket s) {
    // Ends both directions but keeps the descriptor open; CloseSocket releases it.
    if (s >= 0)
        shutdown(Fd(s), SHUT_RDWR);
}

void CloseSocket(Socket& s) {
    if (s >= 0)
        close(Fd(s));
    // Resetting to kNoSocket makes a second CloseSocket on the same variable do nothing.
    s = kNoSocket;
}

WakePipe::WakePipe() {
    int fds[2];
    // O_NONBLOCK lets Clear's read loop stop at -1 once the pipe is empty, and keeps Wake from
    // blocking on a full pipe.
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
    // The result is ignored: a write that fails because the pipe is full still finds it readable,
    // so the waiter is woken either way.
    [[maybe_unused]] ssize_t n = write(Fd(ends_[1]), &b, 1);
}

void WakePipe::Clear() {
    uint8_t buf[64];
    // Reads until the pipe is empty, so any number of Wake calls are consumed together.
    while (read(Fd(ends_[0]), buf, sizeof buf) > 0) {
    }
}

bool WakePipe::WaitReadable(Socket s) {
    for (;;) {
        pollfd fds[2] = {{Fd(s), POLLIN, 0}, {Fd(ends_[0]), POLLIN, 0}};
        // A timeout of -1 waits without limit.
        if (poll(fds, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            // A failed wait is not passing: the waiter gives up as if woken.
            return false;
        }
        // When the socket and the pipe are both ready, the wake wins and the result is false; true
        // means only the socket became readable or reported an error.
        return !fds[1].revents;
    }
}

} // namespace VirtualHid
