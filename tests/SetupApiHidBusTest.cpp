/*
 * Tests the SetupApi-backed HID bus against the real system. They cover listing whatever
 * interfaces the machine has, the reason Open gives for paths that name no HID device, and
 * WM_DEVICECHANGE messages passing from the bus's message window to the change listener. They also
 * check that Cancel ends a read, skipping when no interface can be opened.
 */
#include "device/hid/SetupApiHidBus.h"

#include <windows.h>

#include <dbt.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>

namespace {

namespace fs = std::filesystem;

// Wine and real machines alike have HID interfaces of their own (Wine's virtual keyboard and
// mouse): nothing here assumes an empty bus.
TEST(SetupApiHidBus, EnumerationDescribesEveryInterfaceItLists) {
    SetupApiHidBus bus;
    for (const auto& info : bus.Enumerate()) {
        EXPECT_FALSE(info.path.empty());
        // Each listed interface must carry at least one of vendor and product id, because the OR
        // is zero only when both are.
        EXPECT_NE(info.vendor | info.product, 0) << info.path;
    }
}

TEST(SetupApiHidBus, OpenRefusesMissingPathsAndFilesThatAreNoHidDeviceWithTheReason) {
    const fs::path file = fs::temp_directory_path() / "corvex-setupapi-plain-file";
    std::ofstream(file) << "not a device";
    struct Case {
        std::string path;
        HidOpenError error;
    };
    // An absent device path, an empty path and a path below a regular file all count as NotFound.
    // A regular file that opens but is no HID device counts as Failed.
    const Case cases[] = {
        {R"(\\?\hid#vid_04f3&pid_026e#none-such#{4d1e55b2-f16f-11cf-88cb-001111000030})",
         HidOpenError::NotFound},
        {"", HidOpenError::NotFound},
        {file.string() + "\\below-a-file", HidOpenError::NotFound},
        {file.string(), HidOpenError::Failed},
    };
    SetupApiHidBus bus;
    for (const auto& c : cases) {
        HidOpenError error = HidOpenError::None;
        EXPECT_FALSE(bus.Open(c.path, &error)) << c.path;
        EXPECT_EQ(error, c.error) << c.path;
    }
    fs::remove(file);
}

// The notification window runs on the bus's own thread; a WM_DEVICECHANGE sent to it the way
// the system sends one reaches the listener, and only interface arrival and removal count.
TEST(SetupApiHidBus, DeviceInterfaceNotificationsReachTheListener) {
    SetupApiHidBus bus;
    ASSERT_TRUE(bus.Monitoring());
    std::vector<HidChange> changes;
    bus.SetChangeListener([&](HidChange change) {
        changes.push_back(change);
    });
    // The window is message-only, so it is found among HWND_MESSAGE windows by its class name.
    HWND window = FindWindowExW(HWND_MESSAGE, nullptr, L"CorvexHidMonitor", nullptr);
    ASSERT_NE(window, nullptr);
    struct Case {
        WPARAM event;
        DWORD deviceType;
    };
    const Case cases[] = {{DBT_DEVICEARRIVAL, DBT_DEVTYP_DEVICEINTERFACE},
                          {DBT_DEVICEREMOVECOMPLETE, DBT_DEVTYP_DEVICEINTERFACE},
                          {DBT_DEVICEARRIVAL, DBT_DEVTYP_VOLUME},
                          {DBT_DEVNODES_CHANGED, DBT_DEVTYP_DEVICEINTERFACE}};
    for (const auto& c : cases) {
        DEV_BROADCAST_HDR header{};
        header.dbch_size = sizeof header;
        header.dbch_devicetype = c.deviceType;
        // SendMessageW to a window on another thread waits until that thread has handled the
        // message, so changes is complete once the loop ends.
        SendMessageW(window, WM_DEVICECHANGE, c.event, reinterpret_cast<LPARAM>(&header));
    }
    // Of the four messages, only interface-type arrival and removal become changes. The volume
    // arrival and DBT_DEVNODES_CHANGED are dropped.
    EXPECT_EQ(changes, (std::vector<HidChange>{HidChange::Arrival, HidChange::Removal}));
}

TEST(SetupApiHidBus, CancelEndsABlockedReadOnAnInterfaceThatSendsNothing) {
    SetupApiHidBus bus;
    std::unique_ptr<HidHandle> handle;
    for (const auto& info : bus.Enumerate()) {
        if ((handle = bus.Open(info.path)))
            break;
    }
    if (!handle)
        GTEST_SKIP() << "no HID interface here may be opened for reading";
    // The result starts non-empty, so EXPECT_FALSE proves the reader really stored an empty
    // optional.
    std::optional<std::vector<uint8_t>> result{std::vector<uint8_t>{1}};
    std::thread reader([&] {
        result = handle->ReadInput(64);
    });
    // Cancel may run before or after the reader blocks, and either order must end the read.
    handle->Cancel();
    reader.join();
    EXPECT_FALSE(result);
    EXPECT_FALSE(handle->ReadInput(64)) << "later reads fail at once";
}

} // namespace
