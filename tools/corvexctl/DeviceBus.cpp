/*
 * Opens the native HID bus when no virtual address is given, otherwise the virtual bus.
 */
#include "DeviceBus.h"

#include "device/hid/HidNativeBus.h"
#include "device/hid/VirtualHidBus.h"

std::unique_ptr<HidBus> OpenDeviceBus(const std::string& virtualDevice, std::string* error) {
    if (virtualDevice.empty())
        return MakeNativeHidBus();
    return VirtualHidBus::Connect(virtualDevice, error);
}
