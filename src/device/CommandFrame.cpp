/*
 * Builds fixed-length feature reports with a header, payload and checksum, and sends them through
 * the current route. CommandSender writes each frame, waits, then reads the reply; failures are
 * retried up to kAttempts times. silent_ records a timed-out request, and while it is set,
 * Transfer makes no attempt and counts a give-up.
 */
#include "device/CommandFrame.h"

#include "device/DeviceClock.h"
#include "device/hid/HidBus.h"

#include <algorithm>
#include <numeric>
#include <vector>

namespace {

constexpr uint8_t kPairingReport = 0xBC;
constexpr uint8_t kPairingCode = 0x03;
constexpr size_t kPairingLength = 8;
constexpr size_t kChecksumByte = 4;

} // namespace

uint8_t CommandFrame::Checksum(std::span<const uint8_t, kLength> frame) {
    // Every byte except the checksum byte is added, so its old value does not matter; the sum is
    // cut to 8 bits, so 0x1A3 gives 0xA3.
    const unsigned sum = std::accumulate(frame.begin(), frame.end(), 0u) - frame[kChecksumByte];
    return static_cast<uint8_t>(sum);
}

CommandFrame CommandFrame::Build(CommandCode code, uint8_t sequence, uint8_t packet,
                                 std::span<const uint8_t> payload) {
    CommandFrame frame;
    frame.bytes[0] = kReportId;
    frame.bytes[1] = static_cast<uint8_t>(code);
    frame.bytes[2] = sequence;
    frame.bytes[3] = packet;
    // Payload beyond kPayloadLength is dropped.
    std::copy_n(payload.begin(), std::min(payload.size(), kPayloadLength),
                frame.bytes.begin() + kPayloadOffset);
    // Computed last, after every other byte is in place.
    frame.bytes[kChecksumByte] = Checksum(frame.bytes);
    return frame;
}

CommandSender::CommandSender(DeviceClock& clock, Route route)
    : clock_(clock), route_(std::move(route)) {}

bool CommandSender::Send(CommandCode code, uint8_t packet, std::span<const uint8_t> payload) {
    return Transfer(code, packet, payload, kAckWaitMs);
}

bool CommandSender::SendMacroChunk(uint8_t packet, std::span<const uint8_t> payload) {
    return Transfer(CommandCode::MacroData, packet, payload, kMacroAckWaitMs);
}

bool CommandSender::Transfer(CommandCode code, uint8_t packet, std::span<const uint8_t> payload,
                             uint32_t ackWaitMs) {
    // The handle is looked up for each transfer; with no handle the call fails without counting a
    // give-up.
    HidHandle* handle = route_();
    if (!handle)
        return false;
    for (int attempt = 1; attempt <= kAttempts && !silent_; ++attempt) {
        if (Attempt(*handle, code, packet, payload, ackWaitMs))
            return true;
        // The retry pause is skipped once the device has timed out.
        if (!silent_)
            clock_.SleepMs(kRetryWaitMs);
    }
    ++givenUp_;
    return false;
}

bool CommandSender::Attempt(HidHandle& handle, CommandCode code, uint8_t packet,
                            std::span<const uint8_t> payload, uint32_t ackWaitMs) {
    // Every attempt, retries included, takes a new sequence number.
    const CommandFrame frame = CommandFrame::Build(code, sequence_++, packet, payload);
    // The lighting write carries one zero byte more than the frame.
    std::vector<uint8_t> wire(frame.bytes.begin(), frame.bytes.end());
    if (code == CommandCode::SetLighting)
        wire.push_back(0);
    const bool written = handle.SetFeature(wire);
    // Both are updated even when the write failed.
    commandSent_ = true;
    ++framesWritten_;
    // Only a write that failed by timeout marks the device silent; other failures are retried.
    silent_ = !written && handle.LastRequestTimedOut();
    if (silent_)
        return false;
    clock_.SleepMs(ackWaitMs);
    const auto reply = handle.GetFeature(CommandFrame::kReportId, CommandFrame::kLength);
    silent_ = !reply && handle.LastRequestTimedOut();
    // Success needs a reply longer than one byte whose byte 1 is nonzero.
    return reply && reply->size() > 1 && (*reply)[1] != 0;
}

bool RequestPairing(HidHandle* receiver) {
    if (!receiver)
        return false;
    // Eight bytes, the first two set and the rest zero; a null receiver fails without sending.
    std::array<uint8_t, kPairingLength> report{};
    report[0] = kPairingReport;
    report[1] = kPairingCode;
    return receiver->SetFeature(report);
}
