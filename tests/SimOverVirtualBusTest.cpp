/*
 * Serves the emulator through VirtualHidServer and reaches it as a host would, through
 * VirtualHidBus over loopback TCP. Each test starts the server on port 0, connects to the port it
 * reports, and stops the server at the end. The first test checks enumeration, a frame and its
 * acknowledgement, a pairing request and a status input report. The second checks that requests to
 * a silent mouse time out and succeed again once it comes back.
 */
#include "SimTestSupport.h"
#include "device/hid/VirtualHidBus.h"
#include "device/hid/VirtualHidServer.h"

#include <gtest/gtest.h>

namespace {

// The emulator's bytes as a host sees them through the TCP bus.
TEST(SimOverVirtualBus, HostSeesInterfacesAcknowledgementsAndStatus) {
    MouseEmulator mouse;
    mouse.Plug(MouseConnection::Receiver);
    VirtualHidServer server(mouse);
    std::string error;
    // Port 0 lets the system choose a free port, which Port() then returns.
    ASSERT_TRUE(server.Start(0, &error)) << error;
    auto bus = VirtualHidBus::Connect("127.0.0.1:" + std::to_string(server.Port()), &error);
    ASSERT_TRUE(bus) << error;

    const auto list = bus->Enumerate();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].usagePage, 0x000A);
    EXPECT_EQ(list[1].inputReportLength, 32);
    auto command = bus->Open(list[0].path);
    auto status = bus->Open(list[1].path);
    ASSERT_TRUE(command && status);

    // The 0x0A frame with payload 3 sets profile 3, which shows up later in status byte 10. Byte 1
    // of the reply echoes 0x0A.
    ASSERT_TRUE(command->SetFeature(simtest::MakeFrame(0x0A, 0x01, {3})));
    const auto reply = command->GetFeature(0x06, 32);
    ASSERT_TRUE(reply);
    EXPECT_EQ((*reply)[1], 0x0A);
    std::vector<uint8_t> pairing{0xBC, 0x03, 0, 0, 0, 0, 0, 0};
    EXPECT_TRUE(command->SetFeature(pairing));
    EXPECT_EQ(mouse.Firmware().pairingRequests, 1u);

    mouse.SetDpiLevel(5);
    // Reads the report that SetDpiLevel(5) emitted, with the level in byte 2.
    const auto report = status->ReadInput(32);
    ASSERT_TRUE(report);
    EXPECT_EQ((*report)[0], 0x04);
    EXPECT_EQ((*report)[2], 5);
    EXPECT_EQ((*report)[10], 3);
    server.Stop();
}

// A hung mouse: the opens still succeed, every request then runs into the reply timeout and
// says so, unlike a refusal; once it is back the requests are answered again.
TEST(SimOverVirtualBus, SilentMouseLetsRequestsTimeOut) {
    MouseEmulator mouse;
    mouse.Plug(MouseConnection::Cable);
    VirtualHidServer server(mouse);
    ASSERT_TRUE(server.Start(0, nullptr));
    auto bus = VirtualHidBus::Connect("127.0.0.1:" + std::to_string(server.Port()), nullptr);
    ASSERT_TRUE(bus);
    // A 50 ms timeout keeps the silent requests short.
    bus->SetReplyTimeout(std::chrono::milliseconds(50));
    mouse.GoSilent();
    auto command = bus->Open(bus->Enumerate()[0].path);
    ASSERT_TRUE(command);
    EXPECT_FALSE(command->SetFeature(simtest::MakeFrame(0x0A, 0x01, {3})));
    EXPECT_TRUE(command->LastRequestTimedOut());
    EXPECT_FALSE(command->GetFeature(0x06, 32));
    EXPECT_TRUE(command->LastRequestTimedOut());
    // A zero-length read is refused locally, so it is not counted as a timeout.
    EXPECT_FALSE(command->GetFeature(0x33, 0)) << "refused before anything is sent";
    EXPECT_FALSE(command->LastRequestTimedOut());

    mouse.ComeBack();
    EXPECT_TRUE(command->SetFeature(simtest::MakeFrame(0x0A, 0x01, {3})));
    EXPECT_FALSE(command->LastRequestTimedOut());
    EXPECT_EQ(mouse.Firmware().profile, 3);
    server.Stop();
}

} // namespace
