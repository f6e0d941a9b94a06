/*
 * Socket helpers shared by both ends, built on the per-platform Calls. They listen on and connect
 * to loopback, tune each connection with no delay and a send timeout, write whole buffers in
 * bounded chunks, and feed received bytes to a Decoder that hands out whole messages.
 */
#include "device/hid/VirtualHidSocket.h"

#include "device/hid/VirtualHidSocketCalls.h"

#include <algorithm>

namespace VirtualHid {
namespace {

// A peer that stops reading must not hold a writer forever.
constexpr std::chrono::milliseconds kSendTimeout{2000};
constexpr int kListenBacklog = 4;
// Keeps one write's count within an int on every platform.
constexpr size_t kMaxSendChunk = 1 << 20;

// Records the step and the OS error text, closes the socket, and returns kNoSocket so callers can
// return it directly.
Socket Fail(Socket& s, std::string* error, const std::string& what) {
    if (error)
        *error = what + ": " + Calls::LastErrorText();
    CloseSocket(s);
    return kNoSocket;
}

} // namespace

void TuneConnection(Socket s) {
    Calls::SetNoDelay(s);
    Calls::SetTimeout(s, Calls::Direction::Send, kSendTimeout);
}

Socket ListenLoopback(uint16_t port, uint16_t* bound, std::string* error) {
    Socket s = Calls::NewTcpSocket();
    if (s == kNoSocket)
        return Fail(s, error, "socket");
    if (!Calls::BindLoopback(s, port))
        return Fail(s, error, "cannot listen on 127.0.0.1:" + std::to_string(port));
    if (!Calls::Listen(s, kListenBacklog))
        return Fail(s, error, "listen");
    *bound = Calls::LocalPort(s);
    return s;
}

Socket ConnectLoopback(uint16_t port, std::string* error) {
    Socket s = Calls::NewTcpSocket();
    if (s == kNoSocket)
        return Fail(s, error, "socket");
    if (!Calls::ConnectLoopback(s, port))
        return Fail(s, error, "cannot connect to 127.0.0.1:" + std::to_string(port));
    TuneConnection(s);
    return s;
}

Socket Accept(Socket listener) {
    Socket s = Calls::AcceptOne(listener);
    if (s != kNoSocket)
        TuneConnection(s);
    return s;
}

bool SendAll(Socket s, std::span<const uint8_t> bytes) {
    while (!bytes.empty()) {
        // A 3 MiB buffer goes out in writes of at most 1 MiB, and each partial write advances by
        // the count actually sent.
        int n = Calls::SendSome(s, bytes.first(std::min(bytes.size(), kMaxSendChunk)));
        // Zero or a negative count, which includes the send timeout, ends the write with false.
        if (n <= 0)
            return false;
        bytes = bytes.subspan(static_cast<size_t>(n));
    }
    return true;
}

void SetReceiveTimeout(Socket s, std::chrono::milliseconds timeout) {
    Calls::SetTimeout(s, Calls::Direction::Receive, timeout);
}

bool ReceiveMessages(Socket s, Decoder& decoder, const std::function<void(Message&&)>& handle) {
    // One read takes at most 4096 bytes; a larger message spans several calls, with the Decoder
    // holding the partial bytes.
    uint8_t buf[4096];
    int n = ReceiveSome(s, buf);
    if (n <= 0)
        return false;
    decoder.Feed(std::span(buf, static_cast<size_t>(n)));
    while (auto message = decoder.Next())
        handle(std::move(*message));
    // A decode failure returns false even after earlier whole messages in this read were handled.
    return !decoder.Failed();
}

} // namespace VirtualHid
