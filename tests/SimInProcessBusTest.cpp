/*
 * Tests the in-process HID bus, which exposes a MouseEmulator's interfaces under "inproc:<id>"
 * paths. Handles from Open send feature requests to the model's command interface, and each handle
 * queues its own copy of the status interface's input reports. Unplugging ends reads and requests
 * on the gone interfaces, Cancel ends reads on one handle, and destroying the bus stops listener
 * calls. The threaded tests run readers and writers while the main thread changes the model.
 */
#include "SimTestSupport.h"
#include "device/hid/InProcessHidBus.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>

namespace {

using namespace std::chrono_literals;

class SimInProcessBus : public testing::Test {
  protected:
    SimInProcessBus() { mouse.Plug(MouseConnection::Cable); }

    std::string StatusPath() const { return simtest::StatusPath(mouse); }
    std::string CommandPath() const { return simtest::CommandPath(mouse); }

    MouseEmulator mouse;
    InProcessHidBus bus{mouse};
};

TEST_F(SimInProcessBus, EnumeratesTheModelsInterfacesWithPaths) {
    mouse.Plug(MouseConnection::Receiver);
    const auto list = bus.Enumerate();
    const auto model = mouse.Interfaces();
    ASSERT_EQ(list.size(), model.size());
    for (size_t i = 0; i < list.size(); ++i) {
        // Enumeration keeps the model's order, and each path is the prefix followed by the decimal
        // interface id.
        EXPECT_EQ(list[i].path, "inproc:" + std::to_string(model[i].id));
        EXPECT_EQ(list[i].product, model[i].info.product);
        EXPECT_EQ(list[i].inputReportLength, model[i].info.inputReportLength);
    }
}

TEST_F(SimInProcessBus, OpenRefusesAbsentAndMalformedPathsAsNotFound) {
    for (const char* path :
         {"inproc:999", "inproc:", "inproc:1x", "inproc:-1", "inproc:70000", "hidraw:1", ""}) {
        HidOpenError error = HidOpenError::None;
        EXPECT_FALSE(bus.Open(path, &error)) << path;
        EXPECT_EQ(error, HidOpenError::NotFound) << path;
    }
    // Starting from Failed shows that a successful Open resets the reason to None.
    HidOpenError error = HidOpenError::Failed;
    EXPECT_TRUE(bus.Open(StatusPath(), &error));
    EXPECT_EQ(error, HidOpenError::None);
}

TEST_F(SimInProcessBus, FeatureReportsReachTheModel) {
    auto handle = bus.Open(CommandPath());
    ASSERT_TRUE(handle);
    EXPECT_TRUE(handle->SetFeature(simtest::MakeFrame(0x09, 0x01, {6})));
    const auto reply = handle->GetFeature(0x06, 32);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->size(), 32u);
    // Byte 1 of the reply echoes the acknowledged command code 0x09, and the new debounce shows
    // the frame was applied.
    EXPECT_EQ((*reply)[1], 0x09);
    EXPECT_EQ(mouse.Firmware().debounce, 6);
}

TEST_F(SimInProcessBus, SilentModelTimesOutAtOnceAndADetachedOneDoesNot) {
    auto handle = bus.Open(CommandPath());
    ASSERT_TRUE(handle);
    mouse.GoSilent();
    EXPECT_FALSE(handle->SetFeature(simtest::MakeFrame(0x09, 0x01, {6})));
    // A silent model leaves requests unanswered, so they fail at once as timeouts and change no
    // state.
    EXPECT_TRUE(handle->LastRequestTimedOut());
    EXPECT_EQ(mouse.Firmware().debounce, 0) << "a hung mouse takes nothing";
    EXPECT_FALSE(handle->GetFeature(0x06, 32));
    EXPECT_TRUE(handle->LastRequestTimedOut());
    mouse.Unplug(MouseConnection::Cable);
    EXPECT_FALSE(handle->GetFeature(0x06, 32));
    // Once the interface is gone the failure is no timeout, so a hung device can be told apart
    // from a removed one.
    EXPECT_FALSE(handle->LastRequestTimedOut()) << "a device that went is no timeout";
}

TEST_F(SimInProcessBus, EveryOpenHandleGetsTheInputTruncatedToItsLength) {
    auto a = bus.Open(StatusPath());
    auto b = bus.Open(StatusPath());
    // One DPI change sends a report to each open handle. Each read is cut to the length asked (32
    // and 11 bytes), and byte 2 holds the level.
    mouse.SetDpiLevel(3);
    const auto ra = a->ReadInput(32);
    const auto rb = b->ReadInput(11);
    ASSERT_TRUE(ra && rb);
    EXPECT_EQ(ra->size(), 32u);
    EXPECT_EQ(rb->size(), 11u);
    EXPECT_EQ((*rb)[2], 3);
}

TEST_F(SimInProcessBus, QueueKeepsTheNewestSixtyFourReports) {
    auto handle = bus.Open(StatusPath());
    for (int i = 0; i < 70; ++i)
        mouse.SetBattery(i);
    // Seventy reports into a 64-slot queue drop the oldest 6, so reads return battery values 6 to
    // 69 from byte 4.
    for (int i = 6; i < 70; ++i)
        EXPECT_EQ((*handle->ReadInput(32))[4], i);
    mouse.SetBattery(99);
    EXPECT_EQ((*handle->ReadInput(32))[4], 99);
}

TEST_F(SimInProcessBus, ClosedHandlesGetNothingAndDetachEndsEverything) {
    bus.Open(StatusPath()).reset();
    auto handle = bus.Open(StatusPath());
    auto command = bus.Open(CommandPath());
    mouse.SetDpiLevel(1);
    mouse.Unplug(MouseConnection::Cable);
    // The DPI 1 report was already queued when the cable went, yet the read fails, so unplugging
    // drops pending reports.
    EXPECT_FALSE(handle->ReadInput(32)) << "a gone interface fails its reads";
    EXPECT_FALSE(command->SetFeature(simtest::MakeFrame(0x09, 0x01, {6})));
    EXPECT_FALSE(command->GetFeature(0x06, 32));
    mouse.Plug(MouseConnection::Cable);
    mouse.SetDpiLevel(2);
    // Replugging gives the interfaces new ids, so the old handle stays dead even though a new
    // report is sent.
    EXPECT_FALSE(handle->ReadInput(32)) << "a new plug has new ids";
}

TEST_F(SimInProcessBus, CancelEndsReadsForGood) {
    auto handle = bus.Open(StatusPath());
    mouse.SetDpiLevel(1);
    handle->Cancel();
    // The report queued before Cancel is not returned, and neither are reports sent after it.
    EXPECT_FALSE(handle->ReadInput(32));
    mouse.SetDpiLevel(2);
    EXPECT_FALSE(handle->ReadInput(32));
}

TEST_F(SimInProcessBus, ListenerHearsArrivalAndRemovalAndMayEnumerate) {
    std::vector<HidChange> changes;
    std::vector<size_t> sizes;
    bus.SetChangeListener([&](HidChange c) {
        changes.push_back(c);
        // The callback calls back into the bus, which must allow this while it is notifying.
        sizes.push_back(bus.Enumerate().size());
    });
    mouse.Plug(MouseConnection::Ble);
    mouse.Unplug(MouseConnection::Ble);
    // Plugging BLE adds three interfaces and unplugging takes the same three away: three arrivals,
    // then three removals.
    ASSERT_EQ(changes.size(), 6u);
    EXPECT_EQ(std::count(changes.begin(), changes.begin() + 3, HidChange::Arrival), 3);
    EXPECT_EQ(std::count(changes.begin() + 3, changes.end(), HidChange::Removal), 3);
    // After the last removal, only the three cable interfaces from the fixture remain listed.
    EXPECT_EQ(sizes.back(), 3u);
    int replaced = 0;
    bus.SetChangeListener([&](HidChange) {
        ++replaced;
    });
    // The new listener replaces the first, so the old lambda hears none of these arrivals.
    mouse.Plug(MouseConnection::Ble);
    EXPECT_EQ(replaced, 3);
    EXPECT_EQ(changes.size(), 6u);
}

using SimInProcessBusThreaded = SimInProcessBus;

TEST(SimInProcessBusLife, DestroyedBusNoLongerHearsTheModel) {
    MouseEmulator mouse;
    int heard = 0;
    {
        InProcessHidBus bus(mouse);
        bus.SetChangeListener([&](HidChange) {
            ++heard;
        });
        mouse.Plug(MouseConnection::Cable);
    }
    mouse.Unplug(MouseConnection::Cable);
    // The plug's three arrivals are heard. The unplug after the bus is gone adds nothing, so
    // destruction detaches the bus from the model.
    EXPECT_EQ(heard, 3);
}

TEST_F(SimInProcessBusThreaded, ReaderGetsEveryReportThenEndsOnUnplug) {
    auto handle = bus.Open(StatusPath());
    auto reader = std::async(std::launch::async, [&] {
        std::vector<uint8_t> levels;
        // The loop ends when ReadInput returns an empty optional once the interface is gone.
        while (auto report = handle->ReadInput(32))
            levels.push_back((*report)[2]);
        return levels;
    });
    for (int i = 0; i < 40; ++i)
        mouse.SetDpiLevel(i % 8);
    mouse.Unplug(MouseConnection::Cable);
    ASSERT_EQ(reader.wait_for(10s), std::future_status::ready);
    const auto levels = reader.get();
    // Reports the reader had not taken when the interface went are dropped with it.
    ASSERT_LE(levels.size(), 40u);
    // Forty reports never fill the 64-slot queue, so whatever arrived is in order with no gaps,
    // matching i % 8.
    for (size_t i = 0; i < levels.size(); ++i)
        EXPECT_EQ(levels[i], i % 8);
}

TEST_F(SimInProcessBusThreaded, CancelEndsABlockedRead) {
    auto handle = bus.Open(StatusPath());
    auto reader = std::async(std::launch::async, [&] {
        return handle->ReadInput(32);
    });
    handle->Cancel();
    ASSERT_EQ(reader.wait_for(10s), std::future_status::ready);
    EXPECT_FALSE(reader.get());
}

TEST_F(SimInProcessBusThreaded, CommandsAndMouseEventsRunTogether) {
    auto command = bus.Open(CommandPath());
    auto status = bus.Open(StatusPath());
    auto writer = std::async(std::launch::async, [&] {
        int acknowledged = 0;
        for (uint8_t i = 0; i < 100; ++i) {
            // Each frame carries i as both the debounce value and the sequence number, so the last
            // one leaves debounce at 99.
            command->SetFeature(simtest::MakeFrame(0x09, 0x01, {i}, i));
            const auto reply = command->GetFeature(0x06, 32);
            // Counts replies whose byte 1 echoes 0x09. All 100 must be acknowledged while reports
            // and enumeration run alongside.
            acknowledged += reply && (*reply)[1] == 0x09;
        }
        return acknowledged;
    });
    auto reader = std::async(std::launch::async, [&] {
        std::vector<uint8_t> batteries;
        while (auto report = status->ReadInput(32))
            batteries.push_back((*report)[4]);
        return batteries;
    });
    for (int i = 0; i < 100; ++i) {
        mouse.SetBattery(i);
        mouse.Advance(10);
        bus.Enumerate();
    }
    ASSERT_EQ(writer.wait_for(10s), std::future_status::ready);
    EXPECT_EQ(writer.get(), 100);
    // The cable stays plugged, so only Cancel ends the reader's loop.
    status->Cancel();
    ASSERT_EQ(reader.wait_for(10s), std::future_status::ready);
    const auto batteries = reader.get();
    // Reports may be dropped when a queue is full, so only their order is checked, not their
    // count.
    EXPECT_TRUE(std::is_sorted(batteries.begin(), batteries.end())) << "reports keep their order";
    EXPECT_EQ(mouse.Firmware().debounce, 99);
}

} // namespace
