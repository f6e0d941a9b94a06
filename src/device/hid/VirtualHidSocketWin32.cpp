#include "device/hid/VirtualHidSocket.h"

#include <winsock2.h>

#include <windows.h>

#include <ws2tcpip.h>

#include <algorithm>

namespace VirtualHid {
namespace {

// Winsock is started once for the process and left running until it ends.
bool StartWinsock() {
    static const bool started = [] {
        WSADATA data;
        return WSAStartup(MAKEWORD(2, 2), &data) == 0;
    }();
    return started;
}

SOCKET Raw(Socket s) {
    return static_cast<SOCKET>(s);
}

std::string ErrorText(int code) {
    wchar_t* text = nullptr;
    DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, static_cast<DWORD>(code), 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    while (length > 0 && (text[length - 1] == L'\r' || text[length - 1] == L'\n'))
        --length;
    std::string utf8 = "error " + std::to_string(code);
    if (length > 0) {
        int size = WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(length), nullptr, 0,
                                       nullptr, nullptr);
        utf8.assign(static_cast<size_t>(size), '\0');
        WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(length), utf8.data(), size, nullptr,
                            nullptr);
    }
    LocalFree(text);
    return utf8;
}

Socket Fail(Socket& s, std::string* error, const std::string& what) {
    int code = WSAGetLastError();
    if (error)
        *error = what + ": " + ErrorText(code);
    CloseSocket(s);
    return kNoSocket;
}

sockaddr_in LoopbackAddress(uint16_t port) {
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(port);
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return addr;
}

// Not inherited, so a program started from here cannot keep the bus open.
Socket NewSocket() {
    if (!StartWinsock())
        return kNoSocket;
    SOCKET s = WSASocketW(AF_INET, SOCK_STREAM, IPPROTO_TCP, nullptr, 0,
                          WSA_FLAG_OVERLAPPED | WSA_FLAG_NO_HANDLE_INHERIT);
    return s == INVALID_SOCKET ? kNoSocket : static_cast<Socket>(s);
}

} // namespace

void TuneConnection(Socket s) {
    BOOL one = TRUE;
    setsockopt(Raw(s), IPPROTO_TCP, TCP_NODELAY, reinterpret_cast<const char*>(&one), sizeof one);
    // A peer that stops reading must not hold a writer forever.
    DWORD timeoutMs = 2000;
    setsockopt(Raw(s), SOL_SOCKET, SO_SNDTIMEO, reinterpret_cast<const char*>(&timeoutMs),
               sizeof timeoutMs);
}

Socket ListenLoopback(uint16_t port, uint16_t* bound, std::string* error) {
    Socket s = NewSocket();
    if (s == kNoSocket)
        return Fail(s, error, "socket");
    // Windows' SO_REUSEADDR would let another program take the port; exclusive use is the
    // default there.
    sockaddr_in addr = LoopbackAddress(port);
    if (bind(Raw(s), reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0)
        return Fail(s, error, "cannot listen on 127.0.0.1:" + std::to_string(port));
    if (listen(Raw(s), 4) != 0)
        return Fail(s, error, "listen");
    int len = sizeof addr;
    getsockname(Raw(s), reinterpret_cast<sockaddr*>(&addr), &len);
    *bound = ntohs(addr.sin_port);
    return s;
}

Socket ConnectLoopback(uint16_t port, std::string* error) {
    Socket s = NewSocket();
    if (s == kNoSocket)
        return Fail(s, error, "socket");
    sockaddr_in addr = LoopbackAddress(port);
    if (connect(Raw(s), reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0)
        return Fail(s, error, "cannot connect to 127.0.0.1:" + std::to_string(port));
    TuneConnection(s);
    return s;
}

Socket Accept(Socket listener) {
    SOCKET s = accept(Raw(listener), nullptr, nullptr);
    if (s == INVALID_SOCKET)
        return kNoSocket;
    SetHandleInformation(reinterpret_cast<HANDLE>(s), HANDLE_FLAG_INHERIT, 0);
    TuneConnection(static_cast<Socket>(s));
    return static_cast<Socket>(s);
}

bool SendAll(Socket s, std::span<const uint8_t> bytes) {
    while (!bytes.empty()) {
        int chunk = static_cast<int>(std::min<size_t>(bytes.size(), 1 << 20));
        int n = send(Raw(s), reinterpret_cast<const char*>(bytes.data()), chunk, 0);
        if (n <= 0)
            return false;
        bytes = bytes.subspan(static_cast<size_t>(n));
    }
    return true;
}

int ReceiveSome(Socket s, std::span<uint8_t> buffer) {
    int length = static_cast<int>(std::min<size_t>(buffer.size(), 1 << 20));
    int n = recv(Raw(s), reinterpret_cast<char*>(buffer.data()), length, 0);
    return n == SOCKET_ERROR ? -1 : n;
}

void SetReceiveTimeout(Socket s, std::chrono::milliseconds timeout) {
    DWORD ms = static_cast<DWORD>(timeout.count());
    setsockopt(Raw(s), SOL_SOCKET, SO_RCVTIMEO, reinterpret_cast<const char*>(&ms), sizeof ms);
}

void Shutdown(Socket s) {
    if (s != kNoSocket)
        shutdown(Raw(s), SD_BOTH);
}

void CloseSocket(Socket& s) {
    if (s != kNoSocket)
        closesocket(Raw(s));
    s = kNoSocket;
}

// Windows has no pipe that select() can wait on: the wake end is a connected loopback pair.
WakePipe::WakePipe() {
    uint16_t port = 0;
    Socket listener = ListenLoopback(0, &port, nullptr);
    if (listener == kNoSocket)
        return;
    ends_[1] = ConnectLoopback(port, nullptr);
    if (ends_[1] != kNoSocket)
        ends_[0] = Accept(listener);
    CloseSocket(listener);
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
    send(Raw(ends_[1]), &b, 1, 0);
}

void WakePipe::Clear() {
    char buf[64];
    while (recv(Raw(ends_[0]), buf, sizeof buf, 0) > 0) {
    }
}

bool WakePipe::WaitReadable(Socket s) {
    for (;;) {
        fd_set readable;
        FD_ZERO(&readable);
        FD_SET(Raw(s), &readable);
        FD_SET(Raw(ends_[0]), &readable);
        // A failed wait is not passing: the waiter gives up as if woken.
        if (select(0, &readable, nullptr, nullptr, nullptr) == SOCKET_ERROR)
            return false;
        return !FD_ISSET(Raw(ends_[0]), &readable);
    }
}

} // namespace VirtualHid
