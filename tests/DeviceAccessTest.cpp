/*
 * Tests the device-access checks: which of the mouse's interfaces cannot be opened, the message
 * shown for a refused node, and which vendor and product pairs count as the mouse. The fixture
 * plugs three fake interfaces into an in-process HID bus and wraps that bus, so a test can list
 * the paths whose open is refused.
 */
#include "DeviceTestSupport.h"
#include "HidVirtualTestSupport.h"
#include "device/DeviceAccess.h"
#include "device/hid/InProcessHidBus.h"

#include <gtest/gtest.h>

namespace {

// The cable's command and status interfaces, a third of its interfaces and a foreign device.
class DeviceAccess : public ::testing::Test {
  protected:
    void SetUp() override {
        model.Plug(FakeDeviceModel::Make(1, 0x026E, 0x000A, 0));
        model.Plug(FakeDeviceModel::Make(2, 0x026E, 0xFF00, 32));
        // Same product and values as interface 1, but vendor 0x1234 makes it a foreign device.
        auto foreign = FakeDeviceModel::Make(3, 0x026E, 0x000A, 0);
        foreign.info.vendor = 0x1234;
        model.Plug(foreign);
    }

    FakeDeviceModel model;
    InProcessHidBus inner{model};
    devicetest::WrappedHidBus bus{inner};
};

TEST_F(DeviceAccess, TheFirstRefusedInterfaceOfTheMouseIsNamed) {
    EXPECT_EQ(FirstDeniedInterface(bus, bus.Enumerate()), std::nullopt) << "every node opens";
    // Refusing only the foreign interface still gives no result, since only the mouse's interfaces
    // are checked.
    bus.denied = {"inproc:3"};
    EXPECT_EQ(FirstDeniedInterface(bus, bus.Enumerate()), std::nullopt) << "not the mouse's";
    // With both mouse interfaces refused the answer is inproc:1, even though it is listed second:
    // enumeration order decides, not the order of the denied list.
    bus.denied = {"inproc:2", "inproc:1"};
    EXPECT_EQ(FirstDeniedInterface(bus, bus.Enumerate()), "inproc:1");
}

TEST(DeviceAccessLine, NamesTheNodeAndTheUdevRule) {
    EXPECT_EQ(AccessDeniedLine("corvexctl", "/dev/hidraw3"),
              "corvexctl: cannot open /dev/hidraw3: permission denied; install the udev rule "
              "assets/udev/70-corvex.rules as the README shows under \"Using a real mouse on "
              "Linux\"");
}

TEST(DeviceAccessKind, OnlyTheMouseVendorAndItsThreeProducts) {
    HidInterfaceInfo info;
    info.vendor = kMouseVendorId;
    // Each table row's product maps to its kind; product 0x0270 under the mouse vendor, and 0x026E
    // under another vendor, both give no kind.
    for (const auto& kind : kConnectionKindTable) {
        info.product = kind.product;
        EXPECT_EQ(MouseKindOf(info), kind.kind);
    }
    info.product = 0x0270;
    EXPECT_EQ(MouseKindOf(info), std::nullopt);
    info.vendor = 0x1234;
    info.product = 0x026E;
    EXPECT_EQ(MouseKindOf(info), std::nullopt);
}

} // namespace
