// The virtual HID bus decoder fed in chunks. The first byte sets the chunk length; the rest is
// the stream. Chunks decode to what the whole stream decodes to, and every message decoded
// encodes and decodes again to itself.
#include "FuzzSupport.h"
#include "device/hid/VirtualHidWire.h"

#include <algorithm>
#include <vector>

namespace {

using VirtualHid::Decoder;
using VirtualHid::Message;

std::vector<Message> Drain(Decoder& decoder) {
    std::vector<Message> messages;
    while (auto message = decoder.Next())
        messages.push_back(std::move(*message));
    return messages;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    const size_t chunk = 1 + data[0] % 64;
    const std::span<const uint8_t> stream(data + 1, size - 1);

    Decoder whole;
    whole.Feed(stream);
    const std::vector<Message> expected = Drain(whole);

    Decoder pieces;
    std::vector<Message> got;
    for (size_t at = 0; at < stream.size(); at += chunk) {
        pieces.Feed(stream.subspan(at, std::min(chunk, stream.size() - at)));
        for (auto& message : Drain(pieces))
            got.push_back(std::move(message));
    }
    fuzz::Check(got == expected, "chunks decode to what the whole stream decodes to");
    fuzz::Check(pieces.Failed() == whole.Failed(), "chunks fail where the whole stream fails");

    for (const Message& message : expected) {
        const std::vector<uint8_t> bytes = VirtualHid::Encode(message);
        if (bytes.empty())
            continue;
        Decoder again;
        again.Feed(bytes);
        const auto decoded = again.Next();
        fuzz::Check(decoded && *decoded == message, "a decoded message encodes to itself");
        fuzz::Check(!again.Next() && !again.Failed(), "and to nothing more");
    }
    return 0;
}
