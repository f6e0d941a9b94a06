/*
 * Tests DeviceLink over an emulated mouse on an in-process HID bus, with the test thread pumping a
 * UI queue in place of the window's message loop. The fixture gives the link a report handler that
 * records each report with its connection kind, then registers for device changes. Plug and unplug
 * notifications reach the link only while Settle pumps the queue. A CommandSender asks the link
 * for its current command handle on every send, so SendAndSeeWhere shows which connection commands
 * are routed to. A second fixture builds links over hand-made interfaces to check which interface
 * indices the scan picks.
 */
#include "DeviceTestSupport.h"
#include "HidVirtualTestSupport.h"
#include "SimTestSupport.h"
#include "device/CommandFrame.h"
#include "device/DeviceClock.h"
#include "device/DeviceLink.h"
#include "device/hid/InProcessHidBus.h"

#include <gtest/gtest.h>

namespace {

using devicetest::PumpUntil;

// A link over the emulated mouse on the in-process bus, pumped by the test as the UI thread.
class DeviceLinkThreaded : public testing::Test {
  protected:
    void SetUp() override {
        // Every report is appended with its connection kind, so tests can check both where reports
        // came from and their order.
        link.SetReportHandler([this](ConnectionKind kind, const std::vector<uint8_t>& report) {
            reports.emplace_back(kind, report);
        });
        // Without this, plugging and unplugging on the bus would not make the link scan; the
        // arrival test relies on Settle alone opening a newly plugged receiver.
        link.RegisterForDeviceChanges();
    }

    // Lets the bus notifications of a plug or unplug reach the link.
    void Settle() {
        // Keeps pumping in 20 ms waits until a wait runs nothing, so notifications posted while
        // earlier ones were handled also get through.
        while (queue.WaitAndPump(std::chrono::milliseconds(20)) > 0) {
        }
    }

    // Clears the recorded frames, sends one SwitchProfile with payload 1 and returns the
    // connection of the last frame the mouse saw. If no frame arrived, the expectation fails and
    // Ble is returned, which no test here expects, so the comparison fails as well.
    MouseConnection SendAndSeeWhere() {
        mouse.ClearFrames();
        const uint8_t payload[] = {1};
        sender.Send(CommandCode::SwitchProfile, kSinglePacket, payload);
        const auto frames = mouse.Frames();
        EXPECT_FALSE(frames.empty());
        return frames.empty() ? MouseConnection::Ble : frames.back().kind;
    }

    MouseEmulator mouse;
    InProcessHidBus inner{mouse};
    // Tests read this wrapper's enumeration count and fill its denied paths, so the link must see
    // the mouse through it rather than through the inner bus.
    devicetest::WrappedHidBus bus{inner};
    PumpedUiQueue queue;
    RecordingDeviceEffects effects;
    DeviceStatus status;
    // Members are built in declaration order, so bus, queue, effects and status exist before the
    // link. They are destroyed in reverse order, so the link goes first.
    DeviceLink link{bus, queue, effects, status};
    SimulatedDeviceClock clock;
    // The handle is looked up again on each send, so commands follow the link after a plug or
    // unplug changes its open connections.
    CommandSender sender{clock, [this] {
                             return link.CommandHandle();
                         }};
    std::vector<std::pair<ConnectionKind, std::vector<uint8_t>>> reports;
};

// With cable and receiver both present, the wired connection wins for the display icon and for
// commands. Once the cable goes, commands move to the receiver and the display switches, with no
// last-device notice.
TEST_F(DeviceLinkThreaded, CableAndReceiverTogetherRouteToTheCableUntilItGoes) {
    mouse.Plug(MouseConnection::Cable);
    mouse.Plug(MouseConnection::Receiver);
    Settle();
    link.ScanDevices();
    EXPECT_TRUE(link.Present(ConnectionKind::Wired));
    EXPECT_TRUE(link.Present(ConnectionKind::Receiver));
    EXPECT_FALSE(link.Present(ConnectionKind::Ble));
    EXPECT_TRUE(link.ReaderRunning(ConnectionKind::Wired));
    EXPECT_TRUE(link.ReaderRunning(ConnectionKind::Receiver));
    ASSERT_FALSE(effects.displays.empty());
    EXPECT_EQ(effects.displays.back().icon, ConnectionKind::Wired);
    EXPECT_EQ(SendAndSeeWhere(), MouseConnection::Cable);

    effects.Clear();
    mouse.Unplug(MouseConnection::Cable);
    Settle();
    EXPECT_FALSE(link.Present(ConnectionKind::Wired));
    EXPECT_FALSE(link.CommandOpen(ConnectionKind::Wired));
    // The wired reader stops on its own thread, so its end is seen only after pumping.
    EXPECT_TRUE(PumpUntil(queue, [&] {
        return !link.ReaderRunning(ConnectionKind::Wired);
    }));
    EXPECT_EQ(SendAndSeeWhere(), MouseConnection::Receiver);
    // "attention 155" belongs to losing the last device, as the next test shows, and must not
    // appear while the receiver remains.
    EXPECT_EQ(effects.Count("attention 155"), 0u);
    ASSERT_FALSE(effects.displays.empty());
    EXPECT_EQ(effects.displays.back().icon, ConnectionKind::Receiver);
}

// No explicit scan follows the plugs here. The arrival notification alone opens the receiver.
// Removing the last device posts the notice and closes windows once, and a later arrival clears
// the pending notice and closes windows again.
TEST_F(DeviceLinkThreaded, ArrivalScansAndRemovalOfTheLastDeviceOpensTheNotice) {
    link.ScanDevices();
    EXPECT_FALSE(link.AnyPresent());
    EXPECT_EQ(link.CommandHandle(), nullptr);

    mouse.Plug(MouseConnection::Receiver);
    Settle();
    EXPECT_TRUE(link.Present(ConnectionKind::Receiver));
    EXPECT_TRUE(link.CommandOpen(ConnectionKind::Receiver));
    EXPECT_GE(effects.Count("refresh"), 1u);
    EXPECT_GE(effects.Count("timer 110 1000"), 1u);

    effects.Clear();
    mouse.Unplug(MouseConnection::Receiver);
    Settle();
    EXPECT_FALSE(link.AnyPresent());
    EXPECT_TRUE(link.AttentionPending());
    EXPECT_EQ(effects.Count("attention 155"), 1u);
    EXPECT_EQ(effects.Count("close windows"), 1u);

    effects.Clear();
    mouse.Plug(MouseConnection::Cable);
    Settle();
    EXPECT_TRUE(link.Present(ConnectionKind::Wired));
    EXPECT_FALSE(link.AttentionPending());
    EXPECT_EQ(effects.Count("close windows"), 1u);
}

// The count is taken after the scan, so it measures only the arrival. With cable, receiver and
// Bluetooth all present there is nothing left to find, and the bus is not enumerated.
TEST_F(DeviceLinkThreaded, ArrivalWhileAllThreeArePresentIsIgnored) {
    for (auto kind : {MouseConnection::Cable, MouseConnection::Receiver, MouseConnection::Ble})
        mouse.Plug(kind);
    Settle();
    link.ScanDevices();
    const int before = bus.enumerations;
    link.OnDeviceChange(HidChange::Arrival);
    EXPECT_EQ(bus.enumerations, before);
}

// The plug's own arrival scan runs inside Settle, before the count is taken.
TEST_F(DeviceLinkThreaded, OneEnumerationPerScan) {
    mouse.Plug(MouseConnection::Cable);
    Settle();
    const int before = bus.enumerations;
    link.ScanDevices();
    EXPECT_EQ(bus.enumerations, before + 1);
}

// Both the command and status nodes are refused. The scan still counts the mouse as present, but
// it opens no handle and starts no reader, and it reports each refused path as "denied <path>".
// Once the refusals are lifted, a plain scan opens both.
TEST_F(DeviceLinkThreaded, ARefusedNodeIsReportedAndTheMouseStaysPresentWithoutHandles) {
    mouse.Plug(MouseConnection::Cable);
    const std::string command = simtest::CommandPath(mouse);
    const std::string status = simtest::StatusPath(mouse);
    bus.denied = {command, status};
    // The denied list is set before settling, so the scan run by the arrival meets the refusals.
    Settle(); // the arrival scans
    EXPECT_TRUE(link.Present(ConnectionKind::Wired));
    EXPECT_FALSE(link.CommandOpen(ConnectionKind::Wired));
    EXPECT_FALSE(link.ReaderRunning(ConnectionKind::Wired));
    EXPECT_GE(effects.Count("denied " + command), 1u);
    EXPECT_GE(effects.Count("denied " + status), 1u);

    bus.denied.clear();
    effects.Clear();
    link.ScanDevices();
    EXPECT_TRUE(link.CommandOpen(ConnectionKind::Wired));
    EXPECT_TRUE(link.ReaderRunning(ConnectionKind::Wired));
    EXPECT_EQ(effects.Count("denied " + command), 0u);
}

// Three level changes arrive as three wired reports in order. Byte 2 carries the level, giving 3,
// 4 and 5.
TEST_F(DeviceLinkThreaded, ReportsReachTheHandlerOnThePumpingThreadInOrder) {
    mouse.Plug(MouseConnection::Cable);
    Settle();
    link.ScanDevices();
    for (int level = 3; level <= 5; ++level)
        mouse.SetDpiLevel(level);
    ASSERT_TRUE(PumpUntil(queue, [&] {
        return reports.size() >= 3;
    }));
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(reports[i].first, ConnectionKind::Wired);
        // at(2) throws on a report shorter than three bytes, so a truncated report fails the test
        // instead of reading past the end.
        EXPECT_EQ(reports[i].second.at(2), 3 + i);
    }
}

// After the report arrives, the extra 50 ms pump gives a second reader time to deliver a
// duplicate. Exactly one report shows only one reader runs.
TEST_F(DeviceLinkThreaded, ASecondScanStartsNoSecondReader) {
    mouse.Plug(MouseConnection::Cable);
    Settle();
    link.ScanDevices();
    link.ScanDevices();
    mouse.SetDpiLevel(6);
    ASSERT_TRUE(PumpUntil(queue, [&] {
        return !reports.empty();
    }));
    queue.WaitAndPump(std::chrono::milliseconds(50));
    EXPECT_EQ(reports.size(), 1u);
}

// A Bluetooth arrival shows the Ble icon with the performance header collapsed on the first
// display and disabled on the last. An explicit scan redisplays without the collapse. Losing the
// connection posts "timer 120 300" once.
TEST_F(DeviceLinkThreaded, LosingBluetoothStartsTheRescanTimer) {
    mouse.Plug(MouseConnection::Ble);
    Settle();
    ASSERT_TRUE(link.Present(ConnectionKind::Ble));
    ASSERT_FALSE(effects.displays.empty());
    EXPECT_EQ(effects.displays.back().icon, ConnectionKind::Ble);
    EXPECT_TRUE(effects.displays.front().collapsePerformanceHeader);
    EXPECT_FALSE(effects.displays.back().performanceHeaderEnabled);
    link.ScanDevices();
    EXPECT_FALSE(effects.displays.back().collapsePerformanceHeader);
    mouse.Unplug(MouseConnection::Ble);
    Settle();
    EXPECT_EQ(effects.Count("timer 120 300"), 1u);
}

// Interface selection on hand-made interfaces.
class DeviceLinkSelectionThreaded : public testing::Test {
  protected:
    // There is no link member here. Each test plugs its interfaces first and builds its own link
    // afterwards.
    FakeDeviceModel model;
    InProcessHidBus bus{model};
    PumpedUiQueue queue;
    RecordingDeviceEffects effects;
    DeviceStatus status;
};

// An interface's index is its id minus one. Id 2 counts as a status interface although its page
// matches the command ones, so the status check comes first. Ids 1 and 3 are both command
// candidates on the wired product, and the higher index, 2, wins. Id 4, on the receiver's product,
// fits neither role, so the receiver stays absent. Id 5 has a foreign vendor.
TEST_F(DeviceLinkSelectionThreaded, StatusTestFirstAndTheHigherIndexWins) {
    model.Plug(FakeDeviceModel::Make(1, 0x026E, 0x000A, 0));
    model.Plug(FakeDeviceModel::Make(2, 0x026E, 0x000A, 32)); // status despite its page
    model.Plug(FakeDeviceModel::Make(3, 0x026E, 0x000A, 8));  // a later command interface
    model.Plug(FakeDeviceModel::Make(4, 0x026F, 0xFF00, 8));  // neither: receiver stays absent
    auto foreign = FakeDeviceModel::Make(5, 0x026D, 0x000A, 0);
    foreign.info.vendor = 0x1234;
    model.Plug(foreign);
    {
        DeviceLink link(bus, queue, effects, status);
        link.ScanDevices();
        EXPECT_TRUE(link.Present(ConnectionKind::Wired));
        EXPECT_EQ(link.CommandIndex(ConnectionKind::Wired), 2u);
        EXPECT_EQ(link.StatusIndex(ConnectionKind::Wired), 1u);
        EXPECT_FALSE(link.Present(ConnectionKind::Receiver));
        EXPECT_FALSE(link.Present(ConnectionKind::Ble));
    }
}

// Ids 1 to 150 fill indices 0 to 149 with interfaces on an unrelated product. The receiver
// interface at index 150 is never looked at, so the display gets no icon.
TEST_F(DeviceLinkSelectionThreaded, IndicesBeyond149AreNeverExamined) {
    for (uint16_t id = 1; id <= 150; ++id)
        model.Plug(FakeDeviceModel::Make(id, 0x1111, 0x0001, 4));
    model.Plug(FakeDeviceModel::Make(151, 0x026F, 0x000A, 0)); // index 150
    DeviceLink link(bus, queue, effects, status);
    link.ScanDevices();
    EXPECT_FALSE(link.Present(ConnectionKind::Receiver));
    EXPECT_EQ(effects.displays.back().icon, std::nullopt);
}

// The rate class is set in the status before the link is built. The receiver display carries it,
// and "timer 80 1000" is started once.
TEST_F(DeviceLinkSelectionThreaded, ReceiverDisplayCarriesTheRateClass) {
    model.Plug(FakeDeviceModel::Make(1, 0x026F, 0x000A, 0));
    status.rateClass = 4;
    DeviceLink link(bus, queue, effects, status);
    link.ScanDevices();
    ASSERT_FALSE(effects.displays.empty());
    EXPECT_EQ(effects.displays.back().icon, ConnectionKind::Receiver);
    EXPECT_EQ(effects.displays.back().receiverRateClass, 4);
    EXPECT_EQ(effects.Count("timer 80 1000"), 1u);
}

} // namespace
