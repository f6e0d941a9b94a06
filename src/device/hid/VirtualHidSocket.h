#pragma once

#include "device/hid/VirtualHidWire.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <span>
#include <string>

// Loopback TCP pieces shared by both ends of the virtual HID bus. The logic is written once
// (VirtualHidSocket.cpp); the calls to the OS are made per platform (VirtualHidSocketPosix.cpp,
// VirtualHidSocketWin32.cpp).
namespace VirtualHid {

// A file descriptor, or a Winsock SOCKET; both fit.
using Socket = std::intptr_t;
inline constexpr Socket kNoSocket = -1;

// A listening socket on 127.0.0.1; port 0 picks a free one, reported in *bound. kNoSocket on
// failure, with the reason in *error.
Socket ListenLoopback(uint16_t port, uint16_t* bound, std::string* error);
// A connected socket to 127.0.0.1:port, or kNoSocket.
Socket ConnectLoopback(uint16_t port, std::string* error);
// The next connection on a listening socket, tuned; kNoSocket when accepting failed.
Socket Accept(Socket listener);
// No delay for small messages, and a bounded wait when the peer stops reading.
void TuneConnection(Socket s);
// Writes every byte; false when the peer is gone or the write timed out.
bool SendAll(Socket s, std::span<const uint8_t> bytes);
// Reads what is there into `buffer`: the byte count, 0 at the end of the stream, -1 on an error
// or when the receive timeout passed.
int ReceiveSome(Socket s, std::span<uint8_t> buffer);
// A receive that waits longer than `timeout` fails instead.
void SetReceiveTimeout(Socket s, std::chrono::milliseconds timeout);
// Reads what is there and hands each whole message on. False on end of stream, a read error or
// a protocol error: the connection is done.
bool ReceiveMessages(Socket s, Decoder& decoder, const std::function<void(Message&&)>& handle);
// Ends both directions, so a read blocked on another thread returns.
void Shutdown(Socket s);
void CloseSocket(Socket& s);

// Wakes a thread waiting on a socket from another thread.
class WakePipe {
  public:
    WakePipe();
    ~WakePipe();
    WakePipe(const WakePipe&) = delete;
    WakePipe& operator=(const WakePipe&) = delete;
    void Wake();
    // Takes back every wake so the pipe can serve again.
    void Clear();
    // Blocks until `s` can be read (true) or the pipe is woken (false).
    bool WaitReadable(Socket s);

  private:
    Socket ends_[2] = {kNoSocket, kNoSocket};
};

} // namespace VirtualHid
