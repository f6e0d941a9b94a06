/*
 * Builds the link, command sender, synchroniser and report reader around one DeviceStatus and
 * wires them together. The members are built in declaration order, so sync_ and reader_ receive a
 * link and a sender that already exist. Each transfer asks the link for its current command
 * handle, and every status report the link's readers post is passed to the report reader's Decode.
 */
#include "device/DeviceSession.h"

DeviceSession::DeviceSession(HidBus& bus, UiQueue& queue, DeviceEffects& effects,
                             DeviceClock& clock, const DeviceContext& context)
    : link_(bus, queue, effects, status_), sender_(clock,
                                                   [this] {
                                                       // Evaluated afresh for each transfer, so commands
                                                       // follow whichever handle is open at the time.
                                                       return link_.CommandHandle();
                                                   }),
      sync_(context, status_, sender_, link_, effects),
      reader_(context, status_, link_, sync_, effects) {
    link_.SetReportHandler([this](ConnectionKind kind, const std::vector<uint8_t>& report) {
        reader_.Decode(kind, report);
    });
}

void DeviceSession::Reset() {
    status_ = DeviceStatus{};
    status_.deviceOnline = true;
    sync_.Pending() = PendingFlags{};
    sync_.ClearDeferredSave();
}

void DeviceSession::Start() {
    link_.RegisterForDeviceChanges();
    sync_.PrimeCaches();
    link_.ScanDevices();
}

void DeviceSession::SwitchProfile(uint8_t index) {
    PendingFlags& pending = sync_.Pending();
    pending.buttons = true;
    pending.settings = true;
    sync_.RequestProfileSwitch(index);
    // Set after the request is queued; nothing is sent until timer 30 fires.
    status_.skipReports = StatusReportReader::kSkipAfterSwitch;
    sync_.StartApplyTimer();
}

bool DeviceSession::RequestPairing() {
    // With no receiver handle open, the pairing request returns false without writing anything.
    return ::RequestPairing(link_.ReceiverHandle());
}

bool DeviceSession::SendFactoryReset() {
    const uint8_t payload[] = {0xFF};
    return sender_.Send(CommandCode::FactoryReset, kSinglePacket, payload);
}
