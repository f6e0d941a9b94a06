/*
 * Supplies the hidraw bus, found through libudev, as the native HID transport.
 */
#include "device/hid/HidNativeBus.h"
#include "device/hid/HidrawBus.h"

std::unique_ptr<HidBus> MakeNativeHidBus() {
    return std::make_unique<HidrawBus>();
}
