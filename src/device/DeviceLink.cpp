/*
 * Keeps the presence, command handle and status reader of each connection kind in step with the
 * HID bus. ScanDevices enumerates once, ProbeInterfaces marks kinds present and records their
 * status and command paths, then readers are started and command handles reopened for present
 * kinds and dropped for absent ones, before the icon and the Ble history are updated. Bus
 * notifications and reader reports reach the link only as tasks posted to the UI queue that hold
 * alive_ weakly, so tasks run after destruction do nothing.
 */
#include "device/DeviceLink.h"

#include "device/DeviceAccess.h"
#include "device/DeviceEffects.h"
#include "device/UiQueue.h"

namespace {

constexpr uint32_t kBatteryTimerMs = 1000;
constexpr uint32_t kOfflineTimerMs = 1000;
constexpr uint32_t kBleRescanMs = 300;

} // namespace

DeviceLink::DeviceLink(HidBus& bus, UiQueue& queue, DeviceEffects& effects,
                       const DeviceStatus& status)
    : bus_(bus), queue_(queue), effects_(effects), status_(status) {}

DeviceLink::~DeviceLink() {
    // Cleared first so the bus starts no new notification while the link is being torn down.
    bus_.SetChangeListener({});
    // Dropping the only strong owner makes every later weak lock fail, including tasks the readers
    // post before they are joined below.
    alive_.reset();
    for (auto& kind : kinds_) {
        kind.command.reset();
        StopReader(*kind.reader);
    }
}

void DeviceLink::RegisterForDeviceChanges() {
    // With no command handle left, the next ScanDevices reopens each present kind's command
    // interface.
    for (auto& kind : kinds_)
        kind.command.reset();
    std::weak_ptr<DeviceLink*> weak = alive_;
    UiQueue& queue = queue_;
    // The listener only posts; OnDeviceChange runs later from the UI queue, and the queue is
    // captured by reference, so it must outlive the link.
    bus_.SetChangeListener([weak, &queue](HidChange change) {
        queue.Post([weak, change] {
            if (auto self = weak.lock())
                (*self)->OnDeviceChange(change);
        });
    });
}

void DeviceLink::ScanDevices() {
    // Presence is rebuilt from scratch, so a kind missing from this enumeration reads absent.
    for (auto& kind : kinds_)
        kind.present = false;
    anyPresent_ = false;
    ProbeInterfaces(bus_.Enumerate());
    for (const auto& kind : kinds_)
        anyPresent_ = anyPresent_ || kind.present;
    // A device came back after the no-device notice: the notice and the other secondary windows
    // are closed once.
    if (anyPresent_ && attentionPending_) {
        attentionPending_ = false;
        effects_.CloseSecondaryWindows();
    }
    for (const auto& info : kConnectionKindTable) {
        KindState& kind = Of(info.kind);
        if (kind.present) {
            StartReader(info.kind);
            // Reopened also when the command interface moved to another path while a handle stayed
            // open on the old one.
            if (!kind.command || kind.openPath != kind.commandPath)
                OpenCommandInterface(info.kind);
        } else {
            kind.command.reset();
            // A reader whose device went ends with its failing read; this only hastens it.
            if (kind.reader->handle)
                kind.reader->handle->Cancel();
        }
    }
    ShowConnection();
    UpdateHistory();
}

// One enumeration serves every index; when several interfaces of a kind qualify the later one
// wins, as the per-index probes did.
void DeviceLink::ProbeInterfaces(const std::vector<HidInterfaceInfo>& list) {
    for (auto& kind : kinds_) {
        kind.statusIndex.reset();
        kind.commandIndex.reset();
    }
    // Interfaces at index 150 and beyond are never probed, even when they belong to the mouse.
    for (size_t index = 0; index < list.size() && index < kMaxInterfaces; ++index)
        ProbeInterface(index, list[index]);
}

void DeviceLink::ProbeInterface(size_t index, const HidInterfaceInfo& info) {
    const auto kind = MouseKindOf(info);
    if (!kind)
        return;
    KindState& state = Of(*kind);
    // The status test comes first: input length 32 makes a status interface whatever its page.
    if (info.inputReportLength == kStatusInputLength) {
        state.statusIndex = index;
        state.statusPath = info.path;
        state.statusLength = info.inputReportLength;
    } else if (info.usagePage == kCommandUsagePage) {
        state.present = true;
        state.commandIndex = index;
        state.commandPath = info.path;
    }
}

void DeviceLink::OpenCommandInterface(ConnectionKind kind) {
    KindState& state = Of(kind);
    // The old node is closed before the new one opens, and openPath is cleared so a failed open
    // leaves no stale path behind.
    state.command.reset();
    state.openPath.clear();
    state.command = OpenNode(state.commandPath);
    if (state.command) {
        state.openPath = state.commandPath;
        // Counts successful opens only; DeviceSync compares this count to decide whether a silent
        // sender may be revived.
        ++commandOpens_;
    }
}

std::unique_ptr<HidHandle> DeviceLink::OpenNode(const std::string& path) {
    HidOpenError error = HidOpenError::None;
    std::unique_ptr<HidHandle> handle = bus_.Open(path, &error);
    // Other open errors are not reported; the handle is returned, possibly null, in every case.
    if (error == HidOpenError::AccessDenied)
        effects_.AccessDenied(path);
    return handle;
}

HidHandle* DeviceLink::CommandHandle() const {
    for (const auto kind : kCommandRouteOrder)
        if (const auto& handle = Of(kind).command)
            return handle.get();
    return nullptr;
}

void DeviceLink::StartReader(ConnectionKind kind) {
    KindState& state = Of(kind);
    Reader& reader = *state.reader;
    // A reader still running is left alone, even when the status path has changed since it
    // started.
    if (reader.running || !state.statusIndex)
        return;
    // Joins a reader thread that has already ended and drops its handle before a new node is
    // opened.
    StopReader(reader);
    std::shared_ptr<HidHandle> handle = OpenNode(state.statusPath);
    if (!handle)
        return;
    reader.handle = handle;
    reader.running = true;
    std::weak_ptr<DeviceLink*> weak = alive_;
    // The thread keeps its own shared handle; `reader` lives behind a unique_ptr in kinds_, so the
    // reference stays valid until StopReader joins the thread.
    reader.thread =
        std::thread([&reader, &queue = queue_, handle, weak, kind, length = state.statusLength] {
            // The loop ends at the first failed read, which is what Cancel or the loss of the
            // device causes.
            while (auto report = handle->ReadInput(length)) {
                queue.Post([weak, kind, report = std::move(*report)] {
                    if (auto self = weak.lock())
                        (*self)->OnReport(kind, report);
                });
            }
            // Written on the reader thread and read on the UI thread, hence the atomic flag.
            reader.running = false;
        });
}

void DeviceLink::StopReader(Reader& reader) {
    if (reader.handle)
        reader.handle->Cancel();
    if (reader.thread.joinable())
        reader.thread.join();
    reader.handle.reset();
}

void DeviceLink::OnReport(ConnectionKind kind, const std::vector<uint8_t>& report) {
    // Reports that arrive before a handler is set are dropped.
    if (reportHandler_)
        reportHandler_(kind, report);
}

void DeviceLink::ShowConnection() {
    ConnectionDisplay display;
    // With no device the display keeps its defaults: no icon, header enabled, rate class 0, and
    // neither timer is started.
    if (!anyPresent_) {
        effects_.ShowConnection(display);
        return;
    }
    effects_.StartTimer(DeviceTimer::BatteryDisplay, kBatteryTimerMs);
    // Wired outranks Ble, which outranks Receiver, when several kinds are present.
    if (Present(ConnectionKind::Wired)) {
        display.icon = ConnectionKind::Wired;
    } else if (Present(ConnectionKind::Ble)) {
        display.icon = ConnectionKind::Ble;
        // presentBefore is updated only in UpdateHistory, after this call, so the collapse is
        // asked for only on the first scan that finds Ble present.
        display.collapsePerformanceHeader = !Of(ConnectionKind::Ble).presentBefore;
        display.performanceHeaderEnabled = false;
    } else {
        display.icon = ConnectionKind::Receiver;
        display.receiverRateClass = status_.rateClass;
    }
    effects_.ShowConnection(display);
    effects_.StartTimer(DeviceTimer::OfflineNotice, kOfflineTimerMs);
}

void DeviceLink::UpdateHistory() {
    KindState& ble = Of(ConnectionKind::Ble);
    if (ble.present != ble.presentBefore) {
        ble.presentBefore = ble.present;
        // Losing Ble starts timer 120, which leads to RescanAfterBleLoss after 300 ms.
        if (!ble.present)
            effects_.StartTimer(DeviceTimer::BleRescan, kBleRescanMs);
    }
    for (const auto kind : {ConnectionKind::Receiver, ConnectionKind::Wired})
        Of(kind).presentBefore = Of(kind).present;
}

void DeviceLink::OnDeviceChange(HidChange change) {
    bool allPresent = true;
    for (const auto& kind : kinds_)
        allPresent = allPresent && kind.present;
    if (change == HidChange::Arrival) {
        // An arrival changes nothing when every kind is already present.
        if (allPresent)
            return;
        ScanDevices();
        effects_.RefreshPages();
        return;
    }
    // A removal while nothing was present needs no scan; when something remains after the scan, no
    // notice is opened.
    if (!anyPresent_)
        return;
    ScanDevices();
    if (anyPresent_)
        return;
    effects_.CloseSecondaryWindows();
    attentionPending_ = true;
    effects_.OpenAttention(kNoDeviceText);
}

void DeviceLink::RescanAfterBleLoss() {
    // UpdateHistory at the end of the scan sets this again from the receiver's current presence.
    Of(ConnectionKind::Receiver).presentBefore = false;
    ScanDevices();
}
