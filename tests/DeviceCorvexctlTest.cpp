/*
 * Tests corvexctl's device verbs against an emulated mouse served over the virtual HID bus. SetUp
 * plugs the cable and starts the server, and Run passes the server's port through
 * --virtual-device, so the tool talks to this emulator. Exit codes seen here are 0 on success, 1
 * for an unreadable file and 2 for an argument out of range. Code 3 means no mouse or receiver was
 * found, and 4 means the mouse did not acknowledge or stopped answering.
 */
#include "CorvexctlRunner.h"
#include "DeviceTestSupport.h"
#include "MouseEmulator.h"
#include "device/hid/VirtualHidServer.h"
#include "settings/ProfileFile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>

namespace {

// corvexctl's device verbs against the emulator served on the virtual HID bus.
class DeviceCorvexctl : public testing::Test {
  protected:
    void SetUp() override {
        mouse.Plug(MouseConnection::Cable);
        ASSERT_TRUE(server.Start(0, nullptr));
    }
    void TearDown() override { server.Stop(); }

    CorvexctlRun Run(const std::string& verb,
                     const std::function<void(const std::string&)>& onLine = {}) {
        return Corvexctl("--virtual-device 127.0.0.1:" + std::to_string(server.Port()) + " " + verb,
                         onLine);
    }

    MouseEmulator mouse;
    VirtualHidServer server{mouse};
};

TEST_F(DeviceCorvexctl, SwitchSendsTheProfileAndChecksItsRange) {
    auto run = Run("switch 3");
    EXPECT_EQ(run.code, 0) << run.out;
    EXPECT_EQ(mouse.Firmware().profile, 3);
    // Profiles run from 0 to 4, so 7 is a usage error whose message names the range.
    run = Run("switch 7");
    EXPECT_EQ(run.code, 2) << run.out;
    EXPECT_NE(run.out.find("0 to 4"), std::string::npos) << run.out;
}

TEST_F(DeviceCorvexctl, UnacknowledgedFrameIsExit4) {
    mouse.NakAll();
    auto run = Run("factory-reset");
    EXPECT_EQ(run.code, 4) << run.out;
    EXPECT_NE(run.out.find("did not acknowledge FactoryReset after 4 attempts"), std::string::npos)
        << run.out;
    // Four frames, one for each attempt the message reports.
    EXPECT_EQ(mouse.Frames().size(), 4u);
}

TEST_F(DeviceCorvexctl, FactoryResetAndPairing) {
    EXPECT_EQ(Run("factory-reset").code, 0);
    EXPECT_EQ(mouse.Firmware().factoryResets, 1u);
    // Pairing needs the receiver; with only the cable plugged in, pair exits 3.
    auto run = Run("pair");
    EXPECT_EQ(run.code, 3) << run.out;
    EXPECT_NE(run.out.find("no receiver"), std::string::npos) << run.out;
    mouse.Plug(MouseConnection::Receiver);
    run = Run("pair");
    EXPECT_EQ(run.code, 0) << run.out;
    EXPECT_EQ(mouse.Firmware().pairingRequests, 1u);
}

TEST_F(DeviceCorvexctl, NoMouseIsExit3) {
    // With the cable unplugged no mouse is present, and every verb exits 3.
    mouse.Unplug(MouseConnection::Cable);
    for (const char* verb : {"status", "switch 1", "factory-reset"}) {
        auto run = Run(verb);
        EXPECT_EQ(run.code, 3) << verb << run.out;
        EXPECT_NE(run.out.find("no mouse found"), std::string::npos) << run.out;
    }
}

TEST_F(DeviceCorvexctl, StatusPrintsPresenceAndDecodedReports) {
    // The presence lines come once the status reader is open, so a report sent then is seen.
    auto run = Run("status --wait 1500", [this](const std::string& line) {
        if (line.starts_with("Ble: "))
            mouse.SetDpiLevel(5);
    });
    EXPECT_EQ(run.code, 0) << run.out;
    EXPECT_NE(run.out.find("Wired: present, command interface 0, status interface 1"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("Receiver: absent"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("Wired: profile 0, DPI level 5, polling 1000Hz, battery 100%"),
              std::string::npos)
        << run.out;
}

TEST_F(DeviceCorvexctl, ApplyUploadsTheWholeProfileWithItsMacros) {
    devicetest::DeviceWorld w;
    // Profile 0's button 6 gets a macro pressing and releasing key 0x41, and then its raw bytes
    // are set to 90 21 01; the firmware checks show both the button bytes and a six-step macro
    // arrived.
    w.AssignMacro(0, 6, w.AddMacro(u"A", {devicetest::Press(0x41), devicetest::Release(0x41)}));
    ProfileSettings& p = w.world.table[0];
    p.Keys[6].Value.bytes = {0x90, 0x21, 1};
    // A polling rate value of 0 must reach the firmware as code 0x08.
    p.PollingRateValue[0] = 0;
    p.SetKeyDebounce(0);
    p.SetMotionSync(0);
    const auto file = w.world.data.root / "apply.psf";
    ASSERT_TRUE(ProfileFile::Write(p, file));
    auto run = Run("apply " + file.string());
    EXPECT_EQ(run.code, 0) << run.out;
    const auto f = mouse.Firmware();
    EXPECT_EQ(f.pollingCode, 0x08);
    EXPECT_EQ(f.buttons[6], (std::array<uint8_t, 3>{0x90, 0x21, 1}));
    EXPECT_EQ(f.macros[1].steps.size(), 6u);
    std::vector<std::string> names;
    for (const auto& frame : mouse.Frames())
        names.emplace_back(CommandName(frame.bytes[1]));
    for (const char* name : {"SetPowerOptions", "SetMotionOptions", "SetDebounce", "SetLighting"})
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;

    // A missing file exits 1 with "is not a profile file".
    run = Run("apply " + (w.world.data.root / "missing.psf").string());
    EXPECT_EQ(run.code, 1) << run.out;
    EXPECT_NE(run.out.find("is not a profile file"), std::string::npos) << run.out;
}

TEST_F(DeviceCorvexctl, ApplyThatTheMouseDidNotTakeIsExit4AndNotApplied) {
    devicetest::DeviceWorld w;
    const auto file = w.world.data.root / "apply.psf";
    ASSERT_TRUE(ProfileFile::Write(w.world.table[0], file));
    mouse.NakAll();
    auto run = Run("apply " + file.string());
    EXPECT_EQ(run.code, 4) << run.out;
    // With every frame refused the tool exits 4 and never reports the file as applied.
    EXPECT_EQ(run.out.find("applied " + file.string()), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("frames were given up (not acknowledged after 4 attempts)"),
              std::string::npos)
        << run.out;

    mouse.NakFrames(0);
    // NakFrames(0) stops the refusals, and GoSilent makes the mouse stop answering, which must
    // also give exit 4 but with a different message; the elapsed time is only printed.
    mouse.GoSilent();
    const auto start = std::chrono::steady_clock::now();
    run = Run("apply " + file.string());
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(run.code, 4) << run.out;
    EXPECT_NE(run.out.find("the mouse stopped answering"), std::string::npos) << run.out;
    std::printf("apply to a silent mouse over the virtual bus took %lld ms\n",
                static_cast<long long>(
                    std::chrono::duration_cast<std::chrono::milliseconds>(took).count()));
}

} // namespace
