/*
 * Implements the same loopback socket calls and helpers with Winsock, where each Socket value
 * holds a SOCKET. Winsock is started on the first NewTcpSocket call. Sockets are created
 * non-inheritable, and accepted ones have inheritance cleared afterwards. Error text comes from
 * the system message table and is converted to UTF-8. Because select waits only on sockets,
 * WakePipe is a connected loopback TCP pair: Wake sends a byte on ends_[1], WaitReadable selects
 * on the target socket and ends_[0], and Clear drains the nonblocking ends_[0].
 */
#include "device/hid/VirtualHidSocket.h"
#include "device/hid/VirtualHidSocketCalls.h"

#include <winsock2.h>

#include <windows.h>

#include <ws2tcpip.h>

#include <algorithm>

namespace VirtualHid {
namespace {

// Winsock is started once for the process and left running until it ends.
bool StartWinsock() {
    // A function-local static is initialised only once, even when threads race, so WSAStartup runs
    // once. A failure is remembered, and every later call fails without retrying.
    static const bool started = [] {
        WSADATA data;
        // Requests Winsock version 2.2.
        return WSAStartup(MAKEWORD(2, 2), &data) == 0;
    }();
    return started;
}

SOCKET Raw(Socket s) {
    return static_cast<SOCKET>(s);
}

sockaddr_in LoopbackAddress(uint16_t port) {
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(port);
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return addr;
}

// FormatMessageW allocates the text itself because of FORMAT_MESSAGE_ALLOCATE_BUFFER, and
// LocalFree releases it. When no message exists, the result stays "error N".
std::string ErrorText(int code) {
    wchar_t* text = nullptr;
    DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, static_cast<DWORD>(code), 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    // Strips the trailing line break that system messages end with; a text ending in "\r\n" loses
    // 2 characters.
    while (length > 0 && (text[length - 1] == L'\r' || text[length - 1] == L'\n'))
        --length;
    std::string utf8 = "error " + std::to_string(code);
    if (length > 0) {
        // Two passes: the first call returns the UTF-8 size, and the second writes into a string
        // of exactly that size.
        int size = WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(length), nullptr, 0,
                                       nullptr, nullptr);
        utf8.assign(static_cast<size_t>(size), '\0');
        WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(length), utf8.data(), size, nullptr,
                            nullptr);
    }
    LocalFree(text);
    return utf8;
}

} // namespace

namespace Calls {

Socket NewTcpSocket() {
    if (!StartWinsock())
        return kNoSocket;
    // WSA_FLAG_NO_HANDLE_INHERIT makes the socket non-inheritable when it is created;
    // WSA_FLAG_OVERLAPPED allows overlapped I/O on it.
    SOCKET s = WSASocketW(AF_INET, SOCK_STREAM, IPPROTO_TCP, nullptr, 0,
                          WSA_FLAG_OVERLAPPED | WSA_FLAG_NO_HANDLE_INHERIT);
    return s == INVALID_SOCKET ? kNoSocket : static_cast<Socket>(s);
}

// Windows' SO_REUSEADDR would let another program take the port; exclusive use is the default
// there.
bool BindLoopback(Socket s, uint16_t port) {
    sockaddr_in addr = LoopbackAddress(port);
    return bind(Raw(s), reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
}

bool Listen(Socket s, int backlog) {
    return listen(Raw(s), backlog) == 0;
}

uint16_t LocalPort(Socket s) {
    sockaddr_in addr{};
    int len = sizeof addr;
    getsockname(Raw(s), reinterpret_cast<sockaddr*>(&addr), &len);
    return ntohs(addr.sin_port);
}

bool ConnectLoopback(Socket s, uint16_t port) {
    sockaddr_in addr = LoopbackAddress(port);
    return connect(Raw(s), reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
}

Socket AcceptOne(Socket listener) {
    SOCKET s = accept(Raw(listener), nullptr, nullptr);
    if (s == INVALID_SOCKET)
        return kNoSocket;
    // accept has no flag for inheritance, so the flag is cleared on the handle right after accept
    // returns.
    SetHandleInformation(reinterpret_cast<HANDLE>(s), HANDLE_FLAG_INHERIT, 0);
    return static_cast<Socket>(s);
}

int SendSome(Socket s, std::span<const uint8_t> bytes) {
    // The size is cast to the int that Winsock's send takes, and a partial count is returned for
    // the caller to loop on.
    int n = send(Raw(s), reinterpret_cast<const char*>(bytes.data()),
                 static_cast<int>(bytes.size()), 0);
    return n == SOCKET_ERROR ? -1 : n;
}

void SetNoDelay(Socket s) {
    BOOL one = TRUE;
    setsockopt(Raw(s), IPPROTO_TCP, TCP_NODELAY, reinterpret_cast<const char*>(&one), sizeof one);
}

void SetTimeout(Socket s, Direction direction, std::chrono::milliseconds timeout) {
    // Winsock takes the timeout as a DWORD of milliseconds, not the POSIX timeval.
    DWORD ms = static_cast<DWORD>(timeout.count());
    setsockopt(Raw(s), SOL_SOCKET, direction == Direction::Send ? SO_SNDTIMEO : SO_RCVTIMEO,
               reinterpret_cast<const char*>(&ms), sizeof ms);
}

std::string LastErrorText() {
    // Socket errors are read through WSAGetLastError.
    return ErrorText(WSAGetLastError());
}

} // namespace Calls

int ReceiveSome(Socket s, std::span<uint8_t> buffer) {
    // recv takes an int length, so the request is capped at 1 << 20 = 1048576 bytes to keep the
    // cast in range; larger buffers simply fill over several calls.
    int length = static_cast<int>(std::min<size_t>(buffer.size(), 1 << 20));
    int n = recv(Raw(s), reinterpret_cast<char*>(buffer.data()), length, 0);
    return n == SOCKET_ERROR ? -1 : n;
}

void Shutdown(Socket s) {
    if (s == kNoSocket)
        return;
    shutdown(Raw(s), SD_BOTH);
    // Windows need not end a receive that already waits; cancelling its I/O does.
    CancelIoEx(reinterpret_cast<HANDLE>(Raw(s)), nullptr);
}

void CloseSocket(Socket& s) {
    if (s != kNoSocket)
        closesocket(Raw(s));
    s = kNoSocket;
}

// Windows has no pipe that select() can wait on: the wake end is a connected loopback pair.
WakePipe::WakePipe() {
    uint16_t port = 0;
    // Port 0 lets the system choose a free port, which is written back into port for the connect.
    Socket listener = ListenLoopback(0, &port, nullptr);
    if (listener == kNoSocket)
        return;
    // The connect completes into the listener's backlog, where the following Accept picks it up.
    // The listener is closed once the pair exists or fails, and a failed step leaves ends_ as they
    // were.
    ends_[1] = ConnectLoopback(port, nullptr);
    if (ends_[1] != kNoSocket)
        ends_[0] = Accept(listener);
    CloseSocket(listener);
    // Only the read end is made nonblocking, so Clear's recv loop ends with an error once nothing
    // is left.
    u_long nonBlocking = 1;
    if (ends_[0] != kNoSocket)
        ioctlsocket(Raw(ends_[0]), FIONBIO, &nonBlocking);
}

WakePipe::~WakePipe() {
    CloseSocket(ends_[0]);
    CloseSocket(ends_[1]);
}

void WakePipe::Wake() {
    char b = 1;
    // One byte is enough to make ends_[0] readable for WaitReadable.
    send(Raw(ends_[1]), &b, 1, 0);
}

void WakePipe::Clear() {
    char buf[64];
    while (recv(Raw(ends_[0]), buf, sizeof buf, 0) > 0) {
    }
}

bool WakePipe::WaitReadable(Socket s) {
    fd_set readable;
    FD_ZERO(&readable);
    FD_SET(Raw(s), &readable);
    FD_SET(Raw(ends_[0]), &readable);
    // A failed wait is not passing: the waiter gives up as if woken.
    if (select(0, &readable, nullptr, nullptr, nullptr) == SOCKET_ERROR)
        return false;
    // As on POSIX, a readable wake end wins over a readable socket and gives false.
    return !FD_ISSET(Raw(ends_[0]), &readable);
}

} // namespace VirtualHid
