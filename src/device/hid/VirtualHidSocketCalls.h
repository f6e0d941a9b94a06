#pragma once

#include "device/hid/VirtualHidSocket.h"

#include <chrono>
#include <cstdint>
#include <span>
#include <string>

// The OS calls under the loopback pieces, one implementation per platform; the logic that
// strings them together lives once in VirtualHidSocket.cpp.
namespace VirtualHid::Calls {

// A TCP socket that programs started later do not inherit; kNoSocket on failure.
Socket NewTcpSocket();
// Binds to 127.0.0.1:port, ready to listen.
bool BindLoopback(Socket s, uint16_t port);
bool Listen(Socket s, int backlog);
uint16_t LocalPort(Socket s);
bool ConnectLoopback(Socket s, uint16_t port);
// The next connection, not inherited either; kNoSocket on failure.
Socket AcceptOne(Socket listener);
// Writes some of `bytes`: the count written, or -1.
int SendSome(Socket s, std::span<const uint8_t> bytes);
void SetNoDelay(Socket s);
enum class Direction { Send, Receive };
void SetTimeout(Socket s, Direction direction, std::chrono::milliseconds timeout);
// The reason the last failed call gives, as text.
std::string LastErrorText();

} // namespace VirtualHid::Calls
