#include "device/hid/VirtualHidSocket.h"

namespace VirtualHid {

bool ReceiveMessages(Socket s, Decoder& decoder, const std::function<void(Message&&)>& handle) {
    uint8_t buf[4096];
    int n = ReceiveSome(s, buf);
    if (n <= 0)
        return false;
    decoder.Feed(std::span(buf, static_cast<size_t>(n)));
    while (auto message = decoder.Next())
        handle(std::move(*message));
    return !decoder.Failed();
}

} // namespace VirtualHid
