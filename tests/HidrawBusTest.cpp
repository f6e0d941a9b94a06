/*
 * Exercises HidrawBus against the host's own /dev tree: the order of enumerated hidraw nodes, the
 * error Open reports for missing, unreadable and non-device paths, and Cancel ending a blocked
 * read. A pseudo-terminal stands in for a device that never sends a report, and cases that depend
 * on the machine skip rather than fail.
 */
#include "device/hid/HidrawBus.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <thread>

namespace {

namespace fs = std::filesystem;

TEST(HidrawBus, EnumerationListsHidrawNodesInDeviceOrder) {
    HidrawBus bus;
    bus.SetChangeListener([](HidChange) {}); // the monitor must still stop with the bus
    auto list = bus.Enumerate();
    int last = -1;
    for (const auto& info : list) {
        ASSERT_TRUE(info.path.starts_with("/dev/hidraw")) << info.path;
        // substr(11) drops the 11 characters of /dev/hidraw. The numbers must rise, so hidraw2
        // comes before hidraw10, a numeric rather than text order.
        int number = std::stoi(info.path.substr(11));
        EXPECT_GT(number, last) << info.path;
        last = number;
    }
}

TEST(HidrawBus, OpenRefusesMissingPathsAndPlainFilesWithTheReason) {
    const fs::path file = fs::temp_directory_path() / "corvex-hidraw-plain-file";
    std::ofstream(file) << "not a device";
    struct Case {
        std::string path;
        HidOpenError error;
    };
    const Case cases[] = {{"/dev/hidraw-none-such", HidOpenError::NotFound},
                          {"", HidOpenError::NotFound},
                          {file.string() + "/below-a-file", HidOpenError::NotFound},
                          {file.string(), HidOpenError::Failed}};
    HidrawBus bus;
    for (const auto& c : cases) {
        HidOpenError error = HidOpenError::None;
        EXPECT_FALSE(bus.Open(c.path, &error)) << c.path;
        EXPECT_EQ(error, c.error) << c.path;
    }
    fs::remove(file);
}

TEST(HidrawBus, ANodeThisUserMayNotOpenIsAccessDenied) {
    // Root is not held back by file permissions, so the denied case can only be seen as another
    // user.
    if (geteuid() == 0)
        GTEST_SKIP() << "root opens every node";
    const fs::path file = fs::temp_directory_path() / "corvex-hidraw-no-access";
    std::ofstream(file) << "no access";
    fs::permissions(file, fs::perms::none);
    HidrawBus bus;
    HidOpenError error = HidOpenError::None;
    EXPECT_FALSE(bus.Open(file.string(), &error));
    EXPECT_EQ(error, HidOpenError::AccessDenied);
    fs::remove(file);
}

// A pseudo-terminal stands in for a character device that never delivers a report.
TEST(HidrawBus, CancelEndsABlockedReadAndFeatureCallsOnANonHidDeviceFail) {
    HidrawBus bus;
    auto handle = bus.Open("/dev/ptmx");
    if (!handle)
        GTEST_SKIP() << "no /dev/ptmx here";
    std::vector<uint8_t> frame(32, 0);
    frame[0] = 6;
    // Feature requests are refused on a terminal, which is not a HID device.
    EXPECT_FALSE(handle->SetFeature(frame));
    EXPECT_FALSE(handle->GetFeature(6, 32));

    std::optional<std::vector<uint8_t>> result{std::vector<uint8_t>{1}};
    std::thread reader([&] {
        result = handle->ReadInput(32);
    });
    handle->Cancel();
    reader.join();
    EXPECT_FALSE(result);
    EXPECT_FALSE(handle->ReadInput(32)) << "later reads fail at once";
}

} // namespace
