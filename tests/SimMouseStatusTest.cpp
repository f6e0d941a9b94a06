/*
 * Tests the 32-byte status reports the emulator sends on its status interfaces while both the
 * cable and the receiver are plugged. The fixture records every input report keyed by interface
 * id. The parameterized cases each change one value and check that each status interface gets one
 * report starting with 0x04 that carries the value at a fixed byte. Further tests cover refused
 * values, the receiver's online byte, pairing requests that finish only after Advance has covered
 * the wait, and battery and demo timing. Those timings come from the Options that subclasses pass
 * to the fixture constructor, and time moves only when Advance is called.
 */
#include "SimTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using simtest::EventRecorder;

// Cable and receiver plugged, reports collected per status interface.
class SimMouseStatus : public testing::Test {
  protected:
    // Subclasses pass their own Options here to change the timing.
    explicit SimMouseStatus(MouseEmulator::Options options = {}) : mouse(options) {}

    // Events are hooked before plugging so that everything from the attach events onward is
    // recorded.
    void SetUp() override {
        mouse.SetEvents(events.Events());
        mouse.Plug(MouseConnection::Cable);
        mouse.Plug(MouseConnection::Receiver);
        cable = *mouse.StatusInterface(MouseConnection::Cable);
        receiver = *mouse.StatusInterface(MouseConnection::Receiver);
    }

    MouseEmulator mouse;
    EventRecorder events;
    uint16_t cable = 0;
    uint16_t receiver = 0;
};

// act returns whether the change was accepted. byte and value give the expected position and
// content in the status report.
struct StatusCase {
    const char* name;
    std::function<bool(MouseEmulator&)> act;
    size_t byte;
    uint8_t value;
};

class SimStatusChange : public SimMouseStatus, public testing::WithParamInterface<StatusCase> {};

// Both status interfaces get exactly one report. Byte 1 differs between them: it reads 0 on the
// cable and 1 on the receiver, because the online flag belongs to the receiver, which starts
// online.
TEST_P(SimStatusChange, SendsOneReportOnEveryPluggedKind) {
    const auto& c = GetParam();
    ASSERT_TRUE(c.act(mouse));
    for (uint16_t id : {cable, receiver}) {
        const auto reports = events.InputsOn(id);
        ASSERT_EQ(reports.size(), 1u) << id;
        ASSERT_EQ(reports[0].size(), 32u);
        EXPECT_EQ(reports[0][0], 0x04);
        EXPECT_EQ(reports[0][c.byte], c.value);
    }
    EXPECT_EQ(events.InputsOn(cable)[0][1], 0) << "the online byte is the receiver's";
    EXPECT_EQ(events.InputsOn(receiver)[0][1], 1);
}

// Byte positions in the status report: DPI level at 2, battery at 4, charge at 5, rate class at 8,
// sensor at 9 and profile at 10. The profile button moves from profile 0 to 1.
INSTANTIATE_TEST_SUITE_P(Changes, SimStatusChange,
                         testing::Values(StatusCase{"Profile",
                                                    [](MouseEmulator& m) {
                                                        return m.SetProfile(3);
                                                    },
                                                    10, 3},
                                         StatusCase{"ProfileButton",
                                                    [](MouseEmulator& m) {
                                                        m.PressProfileButton();
                                                        return true;
                                                    },
                                                    10, 1},
                                         StatusCase{"Dpi",
                                                    [](MouseEmulator& m) {
                                                        return m.SetDpiLevel(4);
                                                    },
                                                    2, 4},
                                         StatusCase{"Battery",
                                                    [](MouseEmulator& m) {
                                                        return m.SetBattery(42);
                                                    },
                                                    4, 42},
                                         StatusCase{"Charging",
                                                    [](MouseEmulator& m) {
                                                        return m.SetCharge(1);
                                                    },
                                                    5, 1},
                                         StatusCase{"Full",
                                                    [](MouseEmulator& m) {
                                                        return m.SetCharge(2);
                                                    },
                                                    5, 2},
                                         StatusCase{"RateClass",
                                                    [](MouseEmulator& m) {
                                                        return m.SetRateClass(4);
                                                    },
                                                    8, 4},
                                         StatusCase{"Sensor",
                                                    [](MouseEmulator& m) {
                                                        m.SetSensor(0x25);
                                                        return true;
                                                    },
                                                    9, 0x25}),
                         [](const auto& info) {
                             return info.param.name;
                         });

// Accepted ranges: profile 0 to 4, DPI level below 8, battery up to 100, charge up to 2, and
// launch 1 to 16. Rate class 2 is refused. A refused value produces no report.
TEST_F(SimMouseStatus, BadValuesAreRefusedWithoutAReport) {
    EXPECT_FALSE(mouse.SetProfile(5));
    EXPECT_FALSE(mouse.SetProfile(-1));
    EXPECT_FALSE(mouse.SetDpiLevel(8));
    EXPECT_FALSE(mouse.SetBattery(101));
    EXPECT_FALSE(mouse.SetCharge(3));
    EXPECT_FALSE(mouse.SetRateClass(2));
    EXPECT_FALSE(mouse.Launch(0));
    EXPECT_FALSE(mouse.Launch(17));
    EXPECT_TRUE(events.inputs.empty());
}

TEST_F(SimMouseStatus, ReportCarriesTheWholeState) {
    mouse.SetFeature(*mouse.CommandInterface(MouseConnection::Cable),
                     simtest::MakeFrame(0x04, 0x01, {0x12}));
    mouse.SetBattery(37);
    mouse.SetCharge(2);
    const auto r = mouse.StatusBytes(MouseConnection::Receiver);
    // Byte 3 carries the 0x12 from the 0x04 frame. Byte 4 reads 100 rather than 37 because
    // SetCharge(2) came after SetBattery(37). The remaining bytes are launch 0, rate class 8,
    // sensor 0x95 and profile 0.
    const std::vector<uint8_t> head{0x04, 1, 0, 0x12, 100, 2, 1, 0, 8, 0x95, 0};
    EXPECT_EQ(std::vector<uint8_t>(r.begin(), r.begin() + 11), head);
    EXPECT_TRUE(std::all_of(r.begin() + 11, r.end(), [](uint8_t b) {
        return b == 0;
    }));
}

// Profiles run from 0 to 4, so pressing the button on profile 4 wraps around to 0 and reports it.
TEST_F(SimMouseStatus, ProfileButtonWrapsAfterTheFifthProfile) {
    mouse.SetProfile(4);
    mouse.PressProfileButton();
    EXPECT_EQ(mouse.Firmware().profile, 0);
    EXPECT_EQ(events.InputsOn(cable).back()[10], 0);
}

// A launch sends two reports, the first with the requested number in byte 7 and the second with 0.
TEST_F(SimMouseStatus, LaunchRequestIsFollowedByZero) {
    ASSERT_TRUE(mouse.Launch(5));
    const auto reports = events.InputsOn(cable);
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0][7], 5);
    EXPECT_EQ(reports[1][7], 0);
}

// Going offline reports only on the receiver. After that, a DPI change reaches the cable but not
// the receiver, and a frame sent through the receiver gets a zero acknowledgement and the log note
// "mouse offline".
TEST_F(SimMouseStatus, OfflineReceiverReportsOnlyItsOwnState) {
    ASSERT_TRUE(mouse.SetOnline(false));
    ASSERT_EQ(events.InputsOn(receiver).size(), 1u);
    EXPECT_EQ(events.InputsOn(receiver)[0][1], 0);
    EXPECT_TRUE(events.InputsOn(cable).empty());
    mouse.SetDpiLevel(3);
    EXPECT_EQ(events.InputsOn(receiver).size(), 1u);
    EXPECT_EQ(events.InputsOn(cable).size(), 1u);
    // Frames through the receiver go nowhere while the mouse is away.
    const uint16_t command = *mouse.CommandInterface(MouseConnection::Receiver);
    mouse.SetFeature(command, simtest::MakeFrame(0x09, 0x01, {3}));
    EXPECT_EQ((*mouse.GetFeature(command, 0x06, 32))[1], 0);
    EXPECT_EQ(mouse.Frames().back().note, "mouse offline");
    mouse.SetOnline(true);
    EXPECT_EQ(events.InputsOn(receiver).back()[1], 1);
}

struct PairingCase {
    const char* name;
    bool online;      // before the request
    bool pairable;    // before the request
    bool stopHalfway; // the mouse stops looking for the receiver during the wait
    bool onlineAfter;
};

class SimPairing : public SimMouseStatus, public testing::WithParamInterface<PairingCase> {
  protected:
    // Sends the 8-byte pairing report on the receiver's command interface. The write is accepted
    // even in the cases where pairing will not succeed.
    void Request() {
        const std::vector<uint8_t> pairing{kPairingReport, kPairingCode, 0, 0, 0, 0, 0, 0};
        ASSERT_TRUE(mouse.SetFeature(*mouse.CommandInterface(MouseConnection::Receiver), pairing));
    }
};

// Splits the default pairingMs wait into a first half, then the second half less 1 ms, then 1 ms.
// The online state must not change before the final millisecond. A receiver report appears only
// when the mouse goes from offline to online, so PairedAlready ends online without any report.
TEST_P(SimPairing, AnOfflinePairableMouseComesOnlineAfterTheWait) {
    const PairingCase& c = GetParam();
    mouse.SetOnline(c.online);
    mouse.SetPairable(c.pairable);
    // Drops the reports caused by SetOnline and SetPairable so that only the pairing outcome is
    // counted.
    events.inputs.clear();
    Request();
    mouse.Advance(MouseEmulator::Options{}.pairingMs / 2);
    if (c.stopHalfway)
        mouse.SetPairable(false);
    mouse.Advance(MouseEmulator::Options{}.pairingMs / 2 - 1);
    EXPECT_EQ(mouse.Status().online, c.online) << "not before the wait is over";
    mouse.Advance(1);
    EXPECT_EQ(mouse.Status().online, c.onlineAfter);
    EXPECT_FALSE(mouse.PairingInProgress());
    const auto reports = events.InputsOn(receiver);
    EXPECT_EQ(reports.size(), c.onlineAfter && !c.online ? 1u : 0u);
    if (!reports.empty()) {
        EXPECT_EQ(reports.back()[1], 1) << "the receiver reports the mouse online";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, SimPairing,
                         testing::Values(PairingCase{"Pairs", false, true, false, true},
                                         PairingCase{"SwitchedOff", false, false, false, false},
                                         PairingCase{"StopsLooking", false, true, true, false},
                                         PairingCase{"PairedAlready", true, true, false, true}),
                         [](const auto& info) {
                             return info.param.name;
                         });

// Unplugging the receiver cancels the pending pairing, and after that SetPairable is refused
// because there is no receiver.
TEST_F(SimMouseStatus, UnpluggingTheReceiverEndsThePairing) {
    mouse.SetOnline(false);
    mouse.SetFeature(*mouse.CommandInterface(MouseConnection::Receiver),
                     std::vector<uint8_t>{kPairingReport, kPairingCode, 0, 0, 0, 0, 0, 0});
    ASSERT_TRUE(mouse.PairingInProgress());
    mouse.Unplug(MouseConnection::Receiver);
    EXPECT_FALSE(mouse.PairingInProgress());
    EXPECT_FALSE(mouse.SetPairable(true)) << "no receiver";
}

TEST(SimMouseStatusAlone, OnlineNeedsAReceiver) {
    MouseEmulator mouse;
    mouse.Plug(MouseConnection::Cable);
    EXPECT_FALSE(mouse.SetOnline(false));
}

class SimMouseTime : public SimMouseStatus {
  protected:
    // With these options the battery drains one percent per 1000 ms and charging adds one percent
    // per 500 ms, as the tests below trace.
    SimMouseTime() : SimMouseStatus({1, 1000, 500, 2000}) {}
};

// After 999 ms nothing has happened. At 2500 ms two intervals have passed, so the battery goes 100
// → 99 → 98 with one report for each step.
TEST_F(SimMouseTime, BatteryDrainsOnePercentPerInterval) {
    mouse.Advance(999);
    EXPECT_TRUE(events.inputs.empty());
    mouse.Advance(1501);
    EXPECT_EQ(mouse.Status().battery, 98);
    const auto reports = events.InputsOn(cable);
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[1][4], 98);
}

// A battery at 0 neither drains further nor reports.
TEST_F(SimMouseTime, EmptyBatteryStaysQuiet) {
    mouse.SetBattery(0);
    events.inputs.clear();
    mouse.Advance(5000);
    EXPECT_EQ(mouse.Status().battery, 0);
    EXPECT_TRUE(events.inputs.empty());
}

// 500 ms raises 98 to 99 while the mouse is still charging. Once the battery reaches 100 it stops
// there and the charge state becomes 2, which is reported.
TEST_F(SimMouseTime, ChargingFillsUntilFull) {
    mouse.SetBattery(98);
    mouse.SetCharge(1);
    mouse.Advance(500);
    EXPECT_EQ(mouse.Status().battery, 99);
    EXPECT_EQ(mouse.Status().charge, 1);
    mouse.Advance(5000);
    EXPECT_EQ(mouse.Status().battery, 100);
    EXPECT_EQ(mouse.Status().charge, 2);
    EXPECT_EQ(events.InputsOn(cable).back()[5], 2);
}

// No battery intervals, so only the demo changes anything.
class SimMouseDemo : public SimMouseStatus {
  protected:
    SimMouseDemo() : SimMouseStatus({1, 0, 0, 2000}) {}
};

// The demo is off until SetDemo(true). Then 8000 ms give four steps, one per 2000 ms: DPI levels
// 1, 2 and 3, followed by profile 1. Turning it off stops further reports.
TEST_F(SimMouseDemo, StepsThroughDpiLevelsThenProfiles) {
    mouse.Advance(4000);
    EXPECT_TRUE(events.inputs.empty()) << "demo is off until asked for";
    mouse.SetDemo(true);
    mouse.Advance(8000);
    const auto reports = events.InputsOn(cable);
    ASSERT_EQ(reports.size(), 4u);
    EXPECT_EQ(reports[0][2], 1);
    EXPECT_EQ(reports[2][2], 3);
    EXPECT_EQ(reports[3][10], 1);
    mouse.SetDemo(false);
    mouse.Advance(8000);
    EXPECT_EQ(events.InputsOn(cable).size(), 4u);
}

} // namespace
